/*
 * Turns keysyms into keycodes over a fixed layout plus a pool of spare keycodes, and writes out
 * the resulting map. The constructor sorts the layout's keys into a first-level table and the
 * spares; `keycodeFor` searches the table, then the spares, and `prepare` fills spares ahead for a
 * whole list. A new assignment sets `m_changed`, which a successful `text` clears. `keyChanged`
 * must hear of each press and release, since the held keycodes it records are what protects a
 * spare from reuse.
 */
#include "wayland/virtual_keymap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xkbcommon/xkbcommon.h>

namespace tavro {

namespace {
// The components that the rules make of the model "pc105" and the layout "us" on evdev.
constexpr const char* keymapHead = "xkb_keymap {\n"
                                   "xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
                                   "xkb_types { include \"complete\" };\n"
                                   "xkb_compat { include \"complete\" };\n"
                                   "xkb_symbols { include \"pc+us+inet(evdev)\"\n";
// Closes the symbols section and the keymap. `text` puts its lines for the spares before this, so
// they land inside the symbols section.
constexpr const char* keymapTail = "};\n};\n";
// X clients (through Xwayland) know no keycode above this one.
constexpr uint32_t maxKeycode = 255;
// The protocol's keycodes are evdev's, which XKB's are 8 above.
constexpr uint32_t evdevOffset = 8;

xkb_keymap* compile(xkb_context* context, const QByteArray& text)
{
    return xkb_keymap_new_from_string(context, text.constData(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                      XKB_KEYMAP_COMPILE_NO_FLAGS);
}
} // namespace

std::unique_ptr<VirtualKeymap> VirtualKeymap::create()
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    if (!context)
        return nullptr;
    xkb_keymap* layout = compile(context, QByteArray(keymapHead) + keymapTail);
    if (!layout) {
        xkb_context_unref(context);
        return nullptr;
    }
    // The new object takes over both references; from here on its destructor releases them.
    return std::unique_ptr<VirtualKeymap>(new VirtualKeymap(context, layout));
}

VirtualKeymap::VirtualKeymap(xkb_context* context, xkb_keymap* layout)
    : m_context(context), m_layout(layout), m_state(xkb_state_new(layout))
{
    const uint32_t last = std::min<uint32_t>(xkb_keymap_max_keycode(layout), maxKeycode);
    // Starting no lower than 8 keeps the later subtraction of `evdevOffset` from wrapping round.
    for (uint32_t code = std::max<uint32_t>(xkb_keymap_min_keycode(layout), evdevOffset); code <= last;
         ++code) {
        // `text` refers to a key by its name, so a keycode without one could not be given a
        // keysym.
        if (!xkb_keymap_key_get_name(layout, code))
            continue;
        if (xkb_keymap_num_layouts_for_key(layout, code) == 0) {
            m_spares.push_back({code});
            continue;
        }
        const xkb_keysym_t* syms = nullptr;
        if (xkb_keymap_key_get_syms_by_level(layout, code, 0, 0, &syms) == 1)
            m_firstLevel.emplace_back(syms[0], code);
    }
    // The lowest keycode of a keysym first: that is the main key for it (Return rather than keypad Enter's).
    std::stable_sort(m_firstLevel.begin(), m_firstLevel.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

VirtualKeymap::~VirtualKeymap()
{
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_layout);
    xkb_context_unref(m_context);
}

VirtualKeymap::Spare* VirtualKeymap::spareFor(uint32_t keysym, bool assign)
{
    const auto own = std::find_if(m_spares.begin(), m_spares.end(),
                                  [keysym](const Spare& s) { return s.keysym == keysym; });
    // A match counts even while held, so a key's release finds the keycode its press used.
    if (own != m_spares.end() || !assign)
        return own == m_spares.end() ? nullptr : &*own;
    Spare* oldest = nullptr;
    for (Spare& spare : m_spares) {
        // With last uses 5, 0 and 3 and the second spare held, the third is taken. Spares never
        // used have 0 and so go first.
        if (!m_held.count(spare.code) && (!oldest || spare.lastUse < oldest->lastUse))
            oldest = &spare;
    }
    if (oldest) {
        oldest->keysym = keysym;
        m_changed = true;
    }
    return oldest;
}

std::optional<uint32_t> VirtualKeymap::keycodeFor(uint32_t keysym)
{
    // An unassigned spare holds this same value, so the search below would match it.
    if (keysym == XKB_KEY_NoSymbol)
        return std::nullopt;
    const auto first = std::lower_bound(m_firstLevel.begin(), m_firstLevel.end(), keysym,
                                        [](const auto& entry, uint32_t s) { return entry.first < s; });
    // For the keysym of "a" the table gives XKB keycode 38, returned as 30.
    if (first != m_firstLevel.end() && first->first == keysym)
        return first->second - evdevOffset;
    Spare* spare = spareFor(keysym, true);
    if (!spare)
        return std::nullopt;
    spare->lastUse = ++m_uses;
    return spare->code - evdevOffset;
}

void VirtualKeymap::prepare(const std::vector<uint32_t>& keysyms)
{
    // Marked as just used, those placed here are not taken back for the next ones of the same list.
    size_t placed = 0;
    for (const uint32_t keysym : keysyms) {
        if (placed == m_spares.size())
            return;
        const auto first = std::lower_bound(m_firstLevel.begin(), m_firstLevel.end(), keysym,
                                            [](const auto& entry, uint32_t s) { return entry.first < s; });
        if (keysym == XKB_KEY_NoSymbol || (first != m_firstLevel.end() && first->first == keysym))
            continue;
        Spare* spare = spareFor(keysym, false);
        // The marks made for this list are the newest `placed` ones: with `m_uses` at 10 and 2
        // placed, they are 9 and 10, both above 8. A spare marked 8 or less holds its keysym from
        // earlier and is marked again below, without a map change.
        if (spare && spare->lastUse > m_uses - placed)
            continue; // already placed for this list
        if (!spare)
            spare = spareFor(keysym, true);
        if (!spare)
            return;
        spare->lastUse = ++m_uses;
        ++placed;
    }
}

std::optional<VirtualKeymap::Modifiers> VirtualKeymap::keyChanged(uint32_t keycode, bool down)
{
    const uint32_t code = keycode + evdevOffset;
    if (down)
        m_held.insert(code);
    else
        m_held.erase(code);
    // Modifier keys are all keys of the layout, the same in every map: its state is every map's.
    const Modifiers before = modifiers();
    // Left Shift, keycode 42, is 50 here: its press takes `depressed` from 0 to 1, so the
    // modifiers are returned. Pressing "a" after that changes nothing and returns none.
    xkb_state_update_key(m_state, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    const Modifiers after = modifiers();
    return after == before ? std::nullopt : std::optional(after);
}

VirtualKeymap::Modifiers VirtualKeymap::modifiers() const
{
    return {xkb_state_serialize_mods(m_state, XKB_STATE_MODS_DEPRESSED),
            xkb_state_serialize_mods(m_state, XKB_STATE_MODS_LATCHED),
            xkb_state_serialize_mods(m_state, XKB_STATE_MODS_LOCKED),
            xkb_state_serialize_layout(m_state, XKB_STATE_LAYOUT_EFFECTIVE)};
}

QByteArray VirtualKeymap::text()
{
    QByteArray source(keymapHead);
    for (const Spare& spare : m_spares) {
        char name[64] = {};
        if (spare.keysym == XKB_KEY_NoSymbol || xkb_keysym_get_name(spare.keysym, name, sizeof name) <= 0)
            continue;
        source +=
            QByteArray("key <") + xkb_keymap_key_get_name(m_layout, spare.code) + "> { [ " + name + " ] };\n";
    }
    source += keymapTail;
    xkb_keymap* keymap = compile(m_context, source);
    if (!keymap)
        return {};
    // Written back from the compiled map, the text has its includes resolved, so the receiver
    // needs no keyboard data files for them. On either failure `m_changed` stays as it was, so a
    // pending change is not lost.
    char* resolved = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    xkb_keymap_unref(keymap);
    if (!resolved)
        return {};
    // `strlen` leaves out the closing NUL; the 1 added makes it part of the array's size.
    QByteArray result(resolved, qsizetype(std::strlen(resolved)) + 1);
    std::free(resolved);
    m_changed = false;
    return result;
}

} // namespace tavro
