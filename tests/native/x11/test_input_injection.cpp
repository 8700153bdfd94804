// Input through the host channel as a test X window receives it.

#include "core/native_host_layer.h"
#include "host_call.h"
#include "test_window.h"
#include "x11/input_injector.h"
#include "xvfb_server.h"

#include <QTest>
#include <QTimer>
#include <X11/keysym.h>
#include <memory>

using namespace tavro;
using namespace tavro::test;
using Kind = TestWindow::Kind;

namespace {
const QSize screen(1280, 800);
using KeyCalls = QList<QPair<QString, bool>>; // key name, down
using Keysyms = QList<unsigned long>;
} // namespace

// One virtual X server, one host layer and one full-screen window serve the whole run. A test
// sends calls through the layer, then polls what the window has recorded until the expected events
// are there. Those events come from another connection and arrive some time after the call has
// returned, so waits are needed before any count is compared. Held keys, scroll remainders and
// queued text live on between tests, so a test has to leave none behind.
class TestInputInjection : public QObject {
    Q_OBJECT

private:
    // The check returns only from this helper. A failed call marks the test as failed, but the
    // lines after it in the caller still run.
    void done(QCoro::Task<NativeHost::Done> call) { QVERIFY(callHost(std::move(call)).ok()); }
    void pointer(const QString& kind, int button, double x, double y)
    {
        // An unknown kind name becomes a move, so a misspelt one shows up as a missing press or
        // release. The button number is cast without a range check, which lets a row send a number
        // such as 7.
        const PointerKind k = parsePointerKind(kind.toStdString()).value_or(PointerKind::Move);
        done(plugin->pointer(k, RemoteButton(button), x, y));
    }
    void scroll(double x, double y, double dx, double dy) { done(plugin->scroll(x, y, dx, dy)); }
    // At the centre, as a viewer's scroll without a position.
    void scroll(double dy) { scroll(0.5, 0.5, 0, dy); }
    void key(const QString& name, bool down) { done(plugin->key(name, down)); }
    void type(const QString& s) { done(plugin->text(s)); }

    // Declared in the order they depend on each other: destruction runs in reverse, so the server
    // outlives the layer and the window that use its display.
    std::unique_ptr<XvfbServer> xvfb;
    std::unique_ptr<NativeHostLayer> plugin;
    std::unique_ptr<TestWindow> window;
    // Reads the window's events as they come, as a live client does.
    QTimer reader;

private Q_SLOTS:
    void initTestCase()
    {
        // The server comes first because the layer and the window are both created from its
        // display name.
        xvfb = std::make_unique<XvfbServer>(screen);
        QVERIFY2(!xvfb->name().isEmpty(), "Xvfb did not start");
        plugin = NativeHostLayer::create(xvfb->name());
        QVERIFY(plugin);
        // The window covers the screen from its origin, so window and screen coordinates are the
        // same and every position a test sends falls on it.
        window = std::make_unique<TestWindow>(xvfb->name(), QRect(QPoint(0, 0), screen), 0xffffff);
        QVERIFY(window->ok());
        // The timer fires only while an event loop runs, as it does inside the QTRY macros and
        // qWait. A plain loop over recorded events would never see new ones.
        connect(&reader, &QTimer::timeout, this, [this] { window->events(); });
        reader.start(2);
    }

    void init()
    {
        // Runs before every data row. It parks the pointer at 0.9 * 1280 = 1152 and 0.9 * 800 =
        // 720, a point no test uses, so the first move of a test really changes the position.
        pointer(QStringLiteral("move"), 0, 0.9, 0.9);
        QTRY_COMPARE(window->pointer(), QPoint(1152, 720));
        // Gives the 2 ms reader several turns to collect what the parking move caused. Otherwise
        // those events could come in after the clear and be counted by the test.
        QTest::qWait(20);
        window->clearEvents();
    }

    void cleanupTestCase()
    {
        // The timer's lambda dereferences the window, so it has to stop before the window is
        // reset. The server goes last, after both of its clients.
        reader.stop();
        plugin.reset();
        window.reset();
        xvfb.reset();
    }

    void movesLandOnThePixelOfTheFraction_data()
    {
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<QPoint>("at");
        // 0.25 * 1280 = 320 and 0.5 * 800 = 400.
        QTest::newRow("quarter, middle") << QPointF(0.25, 0.5) << QPoint(320, 400);
        QTest::newRow("top left") << QPointF(0, 0) << QPoint(0, 0);
        // 1.0 * 1280 would be 1280, one past the last column, so the result has to be held to
        // 1279, and likewise to 799 for the row.
        QTest::newRow("bottom right is the last pixel") << QPointF(1.0, 1.0) << QPoint(1279, 799);
        // Infinity counts as no number here: y is expected at 0, not clamped to the bottom edge.
        QTest::newRow("a position that is no number is the top left")
            << QPointF(qQNaN(), qInf()) << QPoint(0, 0);
        QTest::newRow("right edge, top") << QPointF(1, 0) << QPoint(1279, 0);
    }
    void movesLandOnThePixelOfTheFraction()
    {
        QFETCH(QPointF, position);
        QFETCH(QPoint, at);
        pointer(QStringLiteral("move"), 0, position.x(), position.y());
        // Has to come before the next check, since back() on an empty list is undefined.
        QTRY_VERIFY(!window->eventsOf(Kind::Motion).empty());
        QTRY_COMPARE(window->eventsOf(Kind::Motion).back().at, at);
        QCOMPARE(window->pointer(), at);
    }

    void clicksPressTheMatchingXButton_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<unsigned>("xButton");
        QTest::newRow("left") << 0 << 1u;
        // The two numberings differ: the channel has right as 1 and middle as 2, while X has
        // middle as 2 and right as 3.
        QTest::newRow("right") << 1 << 3u;
        QTest::newRow("middle") << 2 << 2u;
        QTest::newRow("any other is left") << 7 << 1u;
    }
    void clicksPressTheMatchingXButton()
    {
        QFETCH(int, button);
        QFETCH(unsigned, xButton);
        pointer(QStringLiteral("down"), button, 0.5, 0.5);
        pointer(QStringLiteral("up"), button, 0.5, 0.5);
        // The release is the later event of the pair, so once it is recorded the press is too, and
        // both lists can be read without another wait.
        QTRY_COMPARE(window->eventsOf(Kind::Release).size(), size_t(1));
        const auto presses = window->eventsOf(Kind::Press);
        const auto releases = window->eventsOf(Kind::Release);
        QCOMPARE(presses.size(), size_t(1));
        QCOMPARE(presses[0].detail, xButton);
        QCOMPARE(presses[0].at, QPoint(640, 400));
        QCOMPARE(releases[0].detail, xButton);
        QCOMPARE(releases[0].at, QPoint(640, 400));
    }

    void aHeldButtonDrags_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<unsigned>("heldMask");
        // X state masks go by the X button number, so channel button 1, which is X button 3, is
        // held as button3Mask.
        QTest::newRow("left") << 0 << TestWindow::button1Mask;
        QTest::newRow("right") << 1 << TestWindow::button3Mask;
    }
    void aHeldButtonDrags()
    {
        QFETCH(int, button);
        QFETCH(unsigned, heldMask);
        // The path in pixels: press at (128, 80), drag to (384, 160), release there, then move on
        // to (512, 160) with nothing held.
        pointer(QStringLiteral("down"), button, 0.1, 0.1);
        pointer(QStringLiteral("move"), button, 0.3, 0.2);
        pointer(QStringLiteral("up"), button, 0.3, 0.2);
        pointer(QStringLiteral("move"), 0, 0.4, 0.2);
        // The press is also expected to bring the pointer to its point, which with the two moves
        // makes three motions. More are allowed, so the checks below look events up by position or
        // take the last one.
        QTRY_COMPARE(window->eventsOf(Kind::Motion).size() >= 3, true);
        QTRY_COMPARE(window->eventsOf(Kind::Motion).back().at, QPoint(512, 160));

        const auto presses = window->eventsOf(Kind::Press);
        const auto releases = window->eventsOf(Kind::Release);
        QCOMPARE(presses.size(), size_t(1));
        QCOMPARE(releases.size(), size_t(1));
        QCOMPARE(presses[0].at, QPoint(128, 80));
        QCOMPARE(releases[0].at, QPoint(384, 160));
        // X reports the state as it was just before the event, so a release still carries the mask
        // of the button it lets go.
        QVERIFY(releases[0].state & heldMask);
        bool dragged = false;
        // If several motions were recorded at this point, the last one decides.
        for (const auto& e : window->eventsOf(Kind::Motion)) {
            if (e.at == QPoint(384, 160))
                dragged = (e.state & heldMask) != 0;
        }
        QVERIFY2(dragged, "the move while the button was held did not carry the button");
        QCOMPARE(window->eventsOf(Kind::Motion).back().state & heldMask, 0u);
    }

    void scrollTurnsPixelsIntoWheelClicks_data()
    {
        // One wheel click stands for 50 pixels. X has no scroll event here but buttons: 4 up, 5
        // down, 6 left, 7 right. The amounts of each row end on a whole click, so no remainder is
        // left to leak into the next row.
        QTest::addColumn<QList<QPointF>>("amounts"); // (dx, dy) of consecutive scrolls
        QTest::addColumn<QList<unsigned>>("buttons");
        QTest::newRow("down") << QList<QPointF>{{0, 100}} << QList<unsigned>{5, 5};
        QTest::newRow("up") << QList<QPointF>{{0, -50}} << QList<unsigned>{4};
        QTest::newRow("right") << QList<QPointF>{{50, 0}} << QList<unsigned>{7};
        QTest::newRow("left") << QList<QPointF>{{-100, 0}} << QList<unsigned>{6, 6};
        // The first five amounts make 50 and give one click; 20 + 30 make the second.
        QTest::newRow("slow scrolling adds up")
            << QList<QPointF>{{0, 10}, {0, 10}, {0, 10}, {0, 10}, {0, 10}, {0, 20}, {0, 30}}
            << QList<unsigned>{5, 5};
        // 40 - 40 leaves 0, then -50 gives a single click up.
        QTest::newRow("direction changes cancel")
            << QList<QPointF>{{0, 40}, {0, -40}, {0, -50}} << QList<unsigned>{4};
        // 5000 / 50 = 100 clicks. The parentheses matter: they build a list of 100 fives, while
        // braces would build a list of two numbers.
        QTest::newRow("huge amounts are cut to 5000 pixels")
            << QList<QPointF>{{0, 1e12}} << QList<unsigned>(5000 / 50, 5);
    }
    void scrollTurnsPixelsIntoWheelClicks()
    {
        QFETCH(QList<QPointF>, amounts);
        QFETCH(QList<unsigned>, buttons);
        for (const QPointF& d : amounts)
            scroll(0.25, 0.75, d.x(), d.y());
        QTRY_COMPARE(window->eventsOf(Kind::Release).size(), size_t(buttons.size()));
        // The wait above ends at the expected number of releases; this pause lets surplus clicks
        // arrive, so that the comparison below catches them.
        QTest::qWait(50);
        QList<unsigned> pressed;
        for (const auto& e : window->eventsOf(Kind::Press)) {
            pressed.append(e.detail);
            QCOMPARE(e.at, QPoint(320, 600));
        }
        QCOMPARE(pressed, buttons);
    }

    void anOldScrollRemainderIsDropped()
    {
        scroll(30);
        // Waits 100 ms longer than the carry time, so the first 30 pixels have surely expired.
        QTest::qWait(int(InputInjector::scrollCarry.count()) + 100);
        scroll(30);                                   // 30 again, not 60
        pointer(QStringLiteral("move"), 0, 0.1, 0.1); // a marker after the scroll
        QTRY_COMPARE(window->eventsOf(Kind::Motion).back().at, QPoint(128, 80));
        // The marker was sent after both scrolls, so a click from either would already be
        // recorded.
        QCOMPARE(window->eventsOf(Kind::Press).size(), size_t(0));
        scroll(20); // 30 + 20 within the carry time: one click
        QTRY_COMPARE(window->eventsOf(Kind::Press).size(), size_t(1));
    }

    void scrollAtTheCentre()
    {
        scroll(50);
        QTRY_COMPARE(window->eventsOf(Kind::Press).size(), size_t(1));
        QCOMPARE(window->eventsOf(Kind::Press)[0].at, QPoint(640, 400));
        QCOMPARE(window->eventsOf(Kind::Press)[0].detail, 5u);
    }

    void keysArriveAsNamed_data()
    {
        QTest::addColumn<KeyCalls>("calls");
        QTest::addColumn<Keysyms>("presses");
        QTest::addColumn<QList<unsigned>>("states");
        const auto tap = [](const QString& name) { return KeyCalls{{name, true}, {name, false}}; };
        QTest::newRow("letter") << tap(QStringLiteral("a")) << Keysyms{XK_a} << QList<unsigned>{0};
        // A key name stands for the key, not the character: "A" gives a plain a with no Shift.
        // Only a held Shift makes it a capital, as in the Shift+a row.
        QTest::newRow("capital name is the same key")
            << tap(QStringLiteral("A")) << Keysyms{XK_a} << QList<unsigned>{0};
        QTest::newRow("digit") << tap(QStringLiteral("7")) << Keysyms{XK_7} << QList<unsigned>{0};
        QTest::newRow("bracket") << tap(QStringLiteral("[")) << Keysyms{XK_bracketleft} << QList<unsigned>{0};
        QTest::newRow("grave") << tap(QStringLiteral("`")) << Keysyms{XK_grave} << QList<unsigned>{0};
        QTest::newRow("backslash") << tap(QStringLiteral("\\")) << Keysyms{XK_backslash}
                                   << QList<unsigned>{0};
        QTest::newRow("Enter") << tap(QStringLiteral("Enter")) << Keysyms{XK_Return} << QList<unsigned>{0};
        QTest::newRow("Tab") << tap(QStringLiteral("Tab")) << Keysyms{XK_Tab} << QList<unsigned>{0};
        QTest::newRow("Space") << tap(QStringLiteral("Space")) << Keysyms{XK_space} << QList<unsigned>{0};
        QTest::newRow("Backspace") << tap(QStringLiteral("Backspace")) << Keysyms{XK_BackSpace}
                                   << QList<unsigned>{0};
        QTest::newRow("Delete") << tap(QStringLiteral("Delete")) << Keysyms{XK_Delete} << QList<unsigned>{0};
        QTest::newRow("Escape") << tap(QStringLiteral("Escape")) << Keysyms{XK_Escape} << QList<unsigned>{0};
        QTest::newRow("ArrowUp") << tap(QStringLiteral("ArrowUp")) << Keysyms{XK_Up} << QList<unsigned>{0};
        QTest::newRow("ArrowLeft") << tap(QStringLiteral("ArrowLeft")) << Keysyms{XK_Left}
                                   << QList<unsigned>{0};
        QTest::newRow("PageDown") << tap(QStringLiteral("PageDown")) << Keysyms{XK_Next}
                                  << QList<unsigned>{0};
        QTest::newRow("Home") << tap(QStringLiteral("Home")) << Keysyms{XK_Home} << QList<unsigned>{0};
        QTest::newRow("Insert") << tap(QStringLiteral("Insert")) << Keysyms{XK_Insert} << QList<unsigned>{0};
        QTest::newRow("PrintScreen") << tap(QStringLiteral("PrintScreen")) << Keysyms{XK_Print}
                                     << QList<unsigned>{0};
        QTest::newRow("F1") << tap(QStringLiteral("F1")) << Keysyms{XK_F1} << QList<unsigned>{0};
        QTest::newRow("F12") << tap(QStringLiteral("F12")) << Keysyms{XK_F12} << QList<unsigned>{0};
        // The key named Meta arrives as the left Super key, not as an X Meta keysym.
        QTest::newRow("Meta") << tap(QStringLiteral("Meta")) << Keysyms{XK_Super_L} << QList<unsigned>{0};
        QTest::newRow("Alt") << tap(QStringLiteral("Alt")) << Keysyms{XK_Alt_L} << QList<unsigned>{0};
        QTest::newRow("a character off the keyboard")
            << tap(QStringLiteral("é")) << Keysyms{XK_eacute} << QList<unsigned>{0};
        // Only single letters ignore case; longer names have to match exactly.
        QTest::newRow("a name in capitals is nothing")
            << tap(QStringLiteral("ENTER")) << Keysyms{} << QList<unsigned>{};
        QTest::newRow("an unknown name is nothing")
            << tap(QStringLiteral("Hyper")) << Keysyms{} << QList<unsigned>{};
        // The press of Shift itself has state 0, because X reports the modifiers from before the
        // event. The letter after it carries the mask and arrives as XK_A.
        QTest::newRow("Shift+a") << KeyCalls{{QStringLiteral("Shift"), true},
                                             {QStringLiteral("a"), true},
                                             {QStringLiteral("a"), false},
                                             {QStringLiteral("Shift"), false}}
                                 << Keysyms{XK_Shift_L, XK_A} << QList<unsigned>{0, TestWindow::shiftMask};
        QTest::newRow("Control+c") << KeyCalls{{QStringLiteral("Control"), true},
                                               {QStringLiteral("c"), true},
                                               {QStringLiteral("c"), false},
                                               {QStringLiteral("Control"), false}}
                                   << Keysyms{XK_Control_L, XK_c}
                                   << QList<unsigned>{0, TestWindow::controlMask};
    }
    void keysArriveAsNamed()
    {
        QFETCH(KeyCalls, calls);
        QFETCH(Keysyms, presses);
        QFETCH(QList<unsigned>, states);
        for (const auto& [name, down] : calls)
            key(name, down);
        pointer(QStringLiteral("move"), 0, 0.5, 0.5); // a marker after the keys
        // Rows that expect no key have nothing of their own to wait for. The marker's motion, the
        // first since the events were cleared, tells that the keys before it have been handled.
        QTRY_VERIFY(!window->eventsOf(Kind::Motion).empty());
        Keysyms got;
        QList<unsigned> gotStates;
        for (const auto& e : window->eventsOf(Kind::KeyDown)) {
            got.append(e.keysym);
            // Keeps just the two modifiers under test, so other state bits, such as a lock key, do
            // not matter.
            gotStates.append(e.state & (TestWindow::shiftMask | TestWindow::controlMask));
        }
        QCOMPARE(got, presses);
        QCOMPARE(gotStates, states);
        // As many releases as presses, so no key stays down into the next row.
        QCOMPARE(window->eventsOf(Kind::KeyUp).size(), size_t(presses.size()));
    }

    void textArrivesAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QStringLiteral("Hello, World!");
        QTest::newRow("accent") << QStringLiteral("é");
        // The emoji is two UTF-16 units in a QString, a surrogate pair that has to arrive as one
        // character.
        QTest::newRow("emoji") << QStringLiteral("😀");
        QTest::newRow("mixed") << QStringLiteral("a😀b é ü ß €");
        QTest::newRow("line break") << QStringLiteral("one\ntwo");
        // After fifteen x the emoji takes the 16th and 17th units, so a cut after 16 units would
        // split its pair.
        QTest::newRow("emoji across a piece boundary") << QStringLiteral("xxxxxxxxxxxxxxx😀yy");
        // More different characters than the keyboard has spare keys: spare keys are reused.
        QTest::newRow("forty letters") << QStringLiteral("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞàáâãäåæçèé");
        QTest::newRow("many emoji") << QStringLiteral(
            "😀😁😂🤣😃😄😅😆😉😊😋😎😍😘🥰😗😙😚🙂🤗🤩🤔🤨😐"
            "😑");
    }
    void textArrivesAsTyped()
    {
        QFETCH(QString, text);
        type(text);
        // The whole text is compared, so a lost, doubled or swapped character fails the test. The
        // longer limit leaves time for characters that need the keyboard remapped.
        QTRY_COMPARE_WITH_TIMEOUT(window->typedText(), text, 10000);
    }

    void aWindowsLineBreakIsOneLineBreak()
    {
        type(QStringLiteral("a\r\nb"));
        QTRY_COMPARE(window->typedText(), QStringLiteral("a\nb"));
    }

    void textIsTypedWithoutHeldModifiers()
    {
        key(QStringLiteral("Shift"), true);
        type(QStringLiteral("ab"));
        // Shift is still held by the caller, so it has to be back in force after the text: x is
        // expected as X.
        key(QStringLiteral("x"), true);
        key(QStringLiteral("x"), false);
        key(QStringLiteral("Shift"), false);
        QTRY_COMPARE(window->eventsOf(Kind::KeyUp).size(), size_t(5)); // Shift lifted, a, b, x, Shift
        QCOMPARE(window->typedText().right(3), QStringLiteral("abX"));
        for (const auto& e : window->eventsOf(Kind::KeyDown)) {
            if (e.keysym == XK_a || e.keysym == XK_b)
                QCOMPARE(e.state & TestWindow::shiftMask, 0u);
        }
    }

    void textBeyondTheQueueBoundIsDropped()
    {
        // One text as long as the bound fills the queue; what comes while it is typed is not queued.
        const QString longest(InputInjector::maxQueuedTextUnits, u'a');
        type(longest);
        // The call is still expected to end well, since type() checks it: dropping the text is not
        // reported as an error.
        type(QStringLiteral("b"));
        // Waits on the length alone; the content is compared after a pause in which a stray b
        // would show up.
        QTRY_COMPARE_WITH_TIMEOUT(window->typedText().size(), longest.size(), 60000);
        QTest::qWait(100);
        QCOMPARE(window->typedText(), longest);
        // Once typed, the queue takes text again.
        window->clearEvents();
        type(QStringLiteral("c"));
        QTRY_COMPARE(window->typedText(), QStringLiteral("c"));
    }

    void resetDropsTypingAndLiftsModifiers()
    {
        // Characters outside the keymap: each needs a remapping round trip, so this takes a while to type.
        const QString letters = QStringLiteral("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞàáâãäåæçèé");
        // The division rounds down, so the text is whole copies of the letters and stays within
        // the queue bound. A longer one might not be queued, and the reset would have nothing to
        // drop.
        const QString pasted = letters.repeated(InputInjector::maxQueuedTextUnits / letters.size());
        key(QStringLiteral("Shift"), true);
        type(pasted);
        // The text call returns before its text is typed, so the reset meets a queue that is still
        // mostly full.
        done(plugin->resetInput());
        // The next controller's pointer does not wait behind the text, and nothing is typed after it.
        pointer(QStringLiteral("move"), 0, 0.25, 0.25);
        // The short limit is the point of the check: a pointer queued behind the whole text would
        // come too late.
        QTRY_COMPARE_WITH_TIMEOUT(window->pointer(), QPoint(320, 200), 2000);
        // Some characters may have been typed before the reset, so the count is only held below a
        // quarter. It then has to stay the same for 300 ms, which shows that typing has stopped
        // and is not just slow.
        const qsizetype typed = window->typedText().size();
        QVERIFY2(typed < pasted.size() / 4, qPrintable(QString::number(typed)));
        QTest::qWait(300);
        QCOMPARE(window->typedText().size(), typed);
        // Shift was lifted: a key now arrives unshifted.
        window->clearEvents();
        // The test never releases Shift itself, so a lower-case a can only come from the reset
        // having lifted it.
        key(QStringLiteral("a"), true);
        key(QStringLiteral("a"), false);
        QTRY_COMPARE(window->typedText(), QStringLiteral("a"));
    }

    void emptyAndUnknownCallsDoNothing()
    {
        // Both calls have to end well, as the helpers check, and yet press no key.
        type(QString());
        key(QString(), true);
        pointer(QStringLiteral("move"), 0, 0.5, 0.5);
        QTRY_VERIFY(!window->eventsOf(Kind::Motion).empty());
        // The marker has arrived by now; the pause gives a late key press time to show up.
        QTest::qWait(50);
        QVERIFY(window->eventsOf(Kind::KeyDown).empty());
    }
};

// Gives a main with a core application and no GUI: the timer and the waits need an event loop, but
// the test program itself needs no display. The moc include after it is required because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestInputInjection)
#include "test_input_injection.moc"
