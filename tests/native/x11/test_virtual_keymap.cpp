// The keyboard map that the virtual keyboard of wlroots-based desktops sends: which evdev keycodes type which
// keysyms, read back from the map's text as any Wayland client's libxkbcommon reads it.

#include "wayland/virtual_keymap.h"

#include <QTest>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

using namespace tavro;

namespace {
// What the first level of evdev keycode `code` types under `text`, as a client compiles that map.
uint32_t typedBy(const QByteArray& text, uint32_t code)
{
    // Without the default include paths the map's text must stand alone: an include statement in
    // it would find no files and the compile would fail.
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    xkb_keymap* keymap = xkb_keymap_new_from_string(context, text.constData(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                    XKB_KEYMAP_COMPILE_NO_FLAGS);
    // NoSymbol stays the answer when the map does not compile or the key has no single keysym, so
    // a comparison with a real keysym fails instead of crashing.
    uint32_t keysym = XKB_KEY_NoSymbol;
    if (keymap) {
        const xkb_keysym_t* syms = nullptr;
        // XKB keycodes are evdev keycodes plus 8, so KEY_Q (16) is looked up as 24. The zeros pick
        // the first layout and its first level, where no modifier is held.
        if (xkb_keymap_key_get_syms_by_level(keymap, code + 8, 0, 0, &syms) == 1)
            keysym = syms[0];
        // The array behind syms belongs to the keymap, so the value is copied out before the
        // reference is dropped.
        xkb_keymap_unref(keymap);
    }
    xkb_context_unref(context);
    return keysym;
}

// The keysym of a shifted Shift (a held modifier) on `code` under `text`: the level Shift selects.
uint32_t shiftedBy(const QByteArray& text, uint32_t code)
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    xkb_keymap* keymap = xkb_keymap_new_from_string(context, text.constData(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                    XKB_KEYMAP_COMPILE_NO_FLAGS);
    uint32_t keysym = XKB_KEY_NoSymbol;
    if (keymap) {
        xkb_state* state = xkb_state_new(keymap);
        // Shift is pressed as a key rather than set as a mask, so this also needs the map to bind
        // left Shift's keycode to the Shift modifier.
        xkb_state_update_key(state, KEY_LEFTSHIFT + 8, XKB_KEY_DOWN);
        keysym = xkb_state_key_get_one_sym(state, code + 8);
        xkb_state_unref(state);
        xkb_keymap_unref(keymap);
    }
    xkb_context_unref(context);
    return keysym;
}
} // namespace

// Each test works on a keymap of its own from init, so keys left held and spares already assigned
// do not carry over to the next test.
class VirtualKeymapTest : public QObject {
    Q_OBJECT
    std::unique_ptr<VirtualKeymap> keymap;

private Q_SLOTS:
    void init()
    {
        keymap = VirtualKeymap::create();
        // A failed check in init makes QTest skip the test function, so the tests can dereference
        // keymap without checking it.
        QVERIFY2(keymap, "libxkbcommon could not compile the US layout (is xkb-data installed?)");
        // The prepared text further down needs eight spares at once: H, é, W, ö, !, A, B and C.
        QVERIFY(keymap->spareCount() >= 8);
    }

    void keysOfTheLayoutTypeOnTheirOwnKeycodes_data()
    {
        // The casts in the rows are needed because QTest wants the streamed type to match the
        // column's type, and the key macros are plain ints.
        QTest::addColumn<uint>("keysym");
        QTest::addColumn<uint>("code");
        QTest::newRow("q") << uint(XKB_KEY_q) << uint(KEY_Q);
        QTest::newRow("digit") << uint(XKB_KEY_4) << uint(KEY_4);
        QTest::newRow("comma") << uint(XKB_KEY_comma) << uint(KEY_COMMA);
        QTest::newRow("Return, not keypad Enter") << uint(XKB_KEY_Return) << uint(KEY_ENTER);
        QTest::newRow("Shift") << uint(XKB_KEY_Shift_L) << uint(KEY_LEFTSHIFT);
        QTest::newRow("Control") << uint(XKB_KEY_Control_L) << uint(KEY_LEFTCTRL);
        QTest::newRow("Alt") << uint(XKB_KEY_Alt_L) << uint(KEY_LEFTALT);
        QTest::newRow("Meta") << uint(XKB_KEY_Super_L) << uint(KEY_LEFTMETA);
        QTest::newRow("F12") << uint(XKB_KEY_F12) << uint(KEY_F12);
        QTest::newRow("ArrowLeft") << uint(XKB_KEY_Left) << uint(KEY_LEFT);
    }
    void keysOfTheLayoutTypeOnTheirOwnKeycodes()
    {
        QFETCH(uint, keysym);
        QFETCH(uint, code);
        // The text is taken before the lookup: a map the client already has must do for these
        // keys, so the lookup may not mark it as changed.
        const QByteArray text = keymap->text();
        QCOMPARE(keymap->keycodeFor(keysym), std::optional<uint32_t>(code));
        QVERIFY(!keymap->changed());
        QCOMPARE(typedBy(text, code), keysym);
    }

    void otherKeysymsGoOnSpareKeycodesThatModifiersDoNotChange_data()
    {
        QTest::addColumn<uint>("keysym");
        QTest::newRow("capital") << uint(XKB_KEY_A);
        QTest::newRow("shifted punctuation") << uint(XKB_KEY_exclam);
        QTest::newRow("latin-1") << uint(XKB_KEY_eacute);
        QTest::newRow("euro") << uint(XKB_KEY_EuroSign);
        // Characters without a keysym of their own use XKB's Unicode form, 0x1000000 plus the code
        // point, here 0x101f600.
        QTest::newRow("emoji") << uint(0x1000000 + 0x1f600);
    }
    void otherKeysymsGoOnSpareKeycodesThatModifiersDoNotChange()
    {
        QFETCH(uint, keysym);
        (void)keymap->text();
        // The text read just before cleared the changed mark, so the mark seen next can come only
        // from this lookup.
        const std::optional<uint32_t> code = keymap->keycodeFor(keysym);
        QVERIFY(code);
        QVERIFY(keymap->changed());
        const QByteArray text = keymap->text();
        QVERIFY(!keymap->changed());
        // QByteArray does not count its own hidden terminator, so this proves that the NUL is part
        // of the size.
        QVERIFY(text.endsWith('\0'));
        QCOMPARE(typedBy(text, *code), keysym);
        // The same keysym must come with Shift down, or a capital typed while a modifier is held
        // would turn into something else.
        QCOMPARE(shiftedBy(text, *code), keysym);
        // Asked again, it stays where it is: the map need not be sent again.
        QCOMPARE(keymap->keycodeFor(keysym), code);
        QVERIFY(!keymap->changed());
    }

    void moreKeysymsThanSparesReuseTheLeastRecentlyUsedButNeverAHeldOne()
    {
        const uint32_t held = XKB_KEY_Greek_alpha;
        const std::optional<uint32_t> heldCode = keymap->keycodeFor(held);
        QVERIFY(heldCode);
        (void)keymap->keyChanged(*heldCode, true);
        // Twice as many other keysyms as there are spares: every other spare is reused, the held one not.
        std::optional<uint32_t> lastCode;
        // With 8 spares this makes 16 keysyms for the 7 that are not held.
        const uint32_t count = uint32_t(keymap->spareCount() * 2);
        for (uint32_t i = 0; i < count; ++i) {
            lastCode = keymap->keycodeFor(0x1000000 + 0x4e00 + i); // CJK ideographs
            QVERIFY(lastCode);
            QVERIFY(*lastCode != *heldCode);
        }
        const QByteArray text = keymap->text();
        QCOMPARE(typedBy(text, *heldCode), held);
        // The last request has i = count - 1, so 16 requests end at 0x4e0f.
        QCOMPARE(typedBy(text, *lastCode), 0x1000000 + 0x4e00 + count - 1);
        // Let go, it is the oldest and goes first.
        (void)keymap->keyChanged(*heldCode, false);
        // Letting go does not count as a use: the lookup long before still decides the age, so the
        // new keysym lands on this very keycode.
        QCOMPARE(keymap->keycodeFor(0x1000000 + 0x3042), heldCode);
    }

    void everySpareHeldLeavesNoKeycode()
    {
        for (size_t i = 0; i < keymap->spareCount(); ++i) {
            // Each code is held before the next lookup, so no spare can be handed out twice.
            const std::optional<uint32_t> code = keymap->keycodeFor(uint32_t(0x1000000 + 0x0410 + i));
            QVERIFY(code);
            (void)keymap->keyChanged(*code, true);
        }
        // With no spare free the lookup gives no keycode rather than change what a held key types.
        QCOMPARE(keymap->keycodeFor(0x1000000 + 0x05d0), std::nullopt);
        // Keys of the layout still type.
        QCOMPARE(keymap->keycodeFor(XKB_KEY_q), std::optional<uint32_t>(KEY_Q));
    }

    void onePreparedMapServesAWholePieceOfText()
    {
        (void)keymap->text();
        std::vector<uint32_t> piece;
        // The loop also visits the literal's terminating zero, which the test on c drops. Latin-1
        // code points are their own keysyms, so é is 0xe9; higher ones would take the Unicode
        // form.
        for (const char32_t c : U"Héllo, Wörld! ABC")
            if (c)
                piece.push_back(c < 0x100 ? uint32_t(c) : 0x1000000 + uint32_t(c));
        keymap->prepare(piece);
        const QByteArray text = keymap->text();
        for (const uint32_t keysym : piece) {
            const std::optional<uint32_t> code = keymap->keycodeFor(keysym);
            QVERIFY(code);
            // The map must stay unchanged after each lookup, as the text was read once before the
            // loop. Repeated letters such as l simply find their keycode again.
            QVERIFY2(!keymap->changed(), qPrintable(QString::number(keysym, 16)));
            QCOMPARE(typedBy(text, *code), keysym);
        }
    }

    void modifierKeysChangeTheModifiersAClientIsTold()
    {
        // The masks as a client of the map knows them.
        const QByteArray text = keymap->text();
        xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
        xkb_keymap* client = xkb_keymap_new_from_string(context, text.constData(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                        XKB_KEYMAP_COMPILE_NO_FLAGS);
        QVERIFY(client);
        // The index is a bit position in the modifier masks: index 2 would give the mask 4.
        const uint32_t shift = 1u << xkb_keymap_mod_get_index(client, XKB_MOD_NAME_SHIFT);
        const uint32_t control = 1u << xkb_keymap_mod_get_index(client, XKB_MOD_NAME_CTRL);
        const uint32_t caps = 1u << xkb_keymap_mod_get_index(client, XKB_MOD_NAME_CAPS);
        xkb_keymap_unref(client);
        xkb_context_unref(context);

        // keyChanged gives the modifiers only when the key changed them, and otherwise nothing.
        std::optional<VirtualKeymap::Modifiers> mods = keymap->keyChanged(KEY_LEFTSHIFT, true);
        QVERIFY(mods);
        QCOMPARE(mods->depressed, shift);
        mods = keymap->keyChanged(KEY_LEFTCTRL, true);
        QVERIFY(mods);
        QCOMPARE(mods->depressed, shift | control);
        // A key that is no modifier changes nothing to tell.
        QCOMPARE(keymap->keyChanged(KEY_Q, true), std::nullopt);
        QCOMPARE(keymap->keyChanged(KEY_Q, false), std::nullopt);
        // Letting go of one modifier leaves the other one depressed.
        QCOMPARE(keymap->keyChanged(KEY_LEFTSHIFT, false)->depressed, control);
        QCOMPARE(keymap->keyChanged(KEY_LEFTCTRL, false)->depressed, 0u);
        // Caps Lock stays on once let go.
        QCOMPARE(keymap->keyChanged(KEY_CAPSLOCK, true)->locked, caps);
        (void)keymap->keyChanged(KEY_CAPSLOCK, false);
        // Read through modifiers(), since the answer to the release was ignored: the lock outlives
        // the key press.
        QCOMPARE(keymap->modifiers().locked, caps);
        QCOMPARE(keymap->modifiers().depressed, 0u);
    }

    void noKeysymNoKeycode() { QCOMPARE(keymap->keycodeFor(XKB_KEY_NoSymbol), std::nullopt); }
};

// These tests show no window, so a core application without a display is enough. The moc include
// is needed because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(VirtualKeymapTest)
#include "test_virtual_keymap.moc"
