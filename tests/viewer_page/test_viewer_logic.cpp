// The viewer page's logic without a window: key names, picture layout, touch gesture recognition and the
// texts and choices of the overlay, the control bar and the connect sheet.

#include "core/device_os.h"
#include "core/messages.h"
#include "ui/viewer/connect_chooser_model.h"
#include "ui/viewer/control_bar_model.h"
#include "ui/viewer/viewer_page_model.h"
#include "ui/viewer/viewer_texts.h"
#include "viewer/key_map.h"
#include "viewer/touch_gestures.h"
#include "viewer/viewer_layout.h"

#include <QSignalSpy>
#include <QTest>

using namespace tavro;

// Lets the enums travel in a QVariant, which is how a data table keeps its cells between the _data
// function that adds them and the QFETCH that reads them.
Q_DECLARE_METATYPE(DeviceOs)
Q_DECLARE_METATYPE(SessionState)
Q_DECLARE_METATYPE(LinkLoss)
Q_DECLARE_METATYPE(QualityPreset)

namespace {
constexpr int none = -1; // a key without a name

// The tolerance is absolute, so it also works where the expected coordinate is 0. It takes up the
// rounding left by dividing by the size of the picture.
bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

// Builds the full set of fingers that are down at one moment. TouchGestures::update() gets such a
// set each time, so landing, moving and lifting show as differences between calls: an id that is
// missing was lifted, and an empty set means that no finger is left.
QList<TouchPoint> at(std::initializer_list<std::pair<int, QPointF>> points)
{
    QList<TouchPoint> out;
    for (const auto& [id, pos] : points)
        out << TouchPoint{id, pos};
    return out;
}
} // namespace

// Checks the viewer's decisions as plain values: a test builds its own model, layout or gesture
// recogniser, feeds it inputs and compares the results, so nothing carries over from one test to
// the next. A slot ending in _data fills the table for the slot of the same name, which then runs
// once for each row.
class ViewerLogicTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- KeyMap ----

    void nameOf_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        // A nullptr name becomes a null QString, which nameOf() reads as "this key must have no
        // name". Going through UTF-8 keeps names outside ASCII intact.
        const auto row = [](const char* tag, int key, const char* name) {
            QTest::newRow(tag) << key << (name ? QString::fromUtf8(name) : QString());
        };
        row("return", Qt::Key_Return, "Enter");
        row("keypad enter", Qt::Key_Enter, "Enter");
        row("tab", Qt::Key_Tab, "Tab");
        // Qt reports Tab with Shift held as a key of its own, so it needs its own entry to come
        // out as Tab. Shift itself is named separately.
        row("shift+tab", Qt::Key_Backtab, "Tab");
        row("backspace", Qt::Key_Backspace, "Backspace");
        row("escape", Qt::Key_Escape, "Escape");
        row("delete", Qt::Key_Delete, "Delete");
        row("space", Qt::Key_Space, "Space");
        row("up", Qt::Key_Up, "ArrowUp");
        row("down", Qt::Key_Down, "ArrowDown");
        row("left", Qt::Key_Left, "ArrowLeft");
        row("right", Qt::Key_Right, "ArrowRight");
        row("home", Qt::Key_Home, "Home");
        row("end", Qt::Key_End, "End");
        row("page up", Qt::Key_PageUp, "PageUp");
        row("page down", Qt::Key_PageDown, "PageDown");
        row("insert", Qt::Key_Insert, "Insert");
        row("caps lock", Qt::Key_CapsLock, "CapsLock");
        row("shift (either side)", Qt::Key_Shift, "Shift");
        row("control", Qt::Key_Control, "Control");
        row("alt", Qt::Key_Alt, "Alt");
        row("meta", Qt::Key_Meta, "Meta");
        row("super left", Qt::Key_Super_L, "Meta");
        row("super right", Qt::Key_Super_R, "Meta");
        row("print", Qt::Key_Print, "PrintScreen");
        row("f1", Qt::Key_F1, "F1");
        row("f7", Qt::Key_F7, "F7");
        row("f12", Qt::Key_F12, "F12");
        // Qt's code for a letter key is the capital character, 0x41 here, whether or not Shift is
        // down. The name is the small letter.
        row("letter, also with shift held", Qt::Key_A, "a");
        row("digit", Qt::Key_1, "1");
        row("minus", Qt::Key_Minus, "-");
        // The same rule outside ASCII: 0x0419 is the capital letter and the expected name is the
        // small one, so the change of case has to go by Unicode and not just by A to Z.
        row("cyrillic letter", 0x0419, "й");
        // From here on the keys must give no name. The function keys stop at F12, and keys that
        // stand for no character and have no fixed name are left out instead of being sent under a
        // made-up one.
        row("f13", Qt::Key_F13, nullptr);
        row("media key", Qt::Key_VolumeUp, nullptr);
        row("altgr picks characters", Qt::Key_AltGr, nullptr);
        row("dead key", Qt::Key_Dead_Acute, nullptr);
        row("unknown", Qt::Key_unknown, nullptr);
        row("no key", 0, nullptr);
    }
    void nameOf()
    {
        QFETCH(int, key);
        QFETCH(QString, name);
        const std::optional<QString> got = KeyMap::nameOf(key);
        // A null name in the table means that nothing may come back. In the other case a missing
        // result is replaced by a visible text, so that the failure message shows it instead of an
        // empty string.
        if (name.isNull())
            QVERIFY2(!got, qPrintable(got.value_or(QString())));
        else
            QCOMPARE(got.value_or(QStringLiteral("<none>")), name);
    }

    void tableCoversTheFixedKeys()
    {
        // Enter twice, Tab twice (with and without Shift), Meta three times (Meta and both Super keys), the
        // rest once, F1 to F12.
        QCOMPARE(KeyMap::namedCount(), 37);
        // A set drops duplicates, so two function keys that share a name would bring the size
        // below 12.
        QSet<QString> functionKeys;
        for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k)
            functionKeys << KeyMap::nameOf(k).value_or(QString());
        QCOMPARE(functionKeys.size(), 12);
    }

    void translate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<DeviceOs>("remote");
        QTest::addColumn<DeviceOs>("local");
        QTest::addColumn<QString>("expected");
        // The remote system comes before the local one, as in KeyMap::translate(), while the row
        // titles start with the viewer, which is the local end.
        const auto row = [](const char* tag, const char* name, DeviceOs remote, DeviceOs local,
                            const char* out) {
            QTest::newRow(tag) << QString::fromUtf8(name) << remote << local << QString::fromUtf8(out);
        };
        // One end is an Apple system: Command and Control trade places.
        row("mac viewer, Command to windows", "Meta", DeviceOs::Windows, DeviceOs::Macos, "Control");
        row("mac viewer, Control to linux", "Control", DeviceOs::Linux, DeviceOs::Macos, "Meta");
        row("mac viewer, Control to android", "Control", DeviceOs::Android, DeviceOs::Macos, "Meta");
        // An unknown remote counts as a system that is not Apple's, so a Mac viewer still swaps. A
        // Linux viewer facing an unknown remote does not, as a later row checks.
        row("mac viewer, Meta to unknown", "Meta", DeviceOs::Unknown, DeviceOs::Macos, "Control");
        row("linux viewer, Control to macos", "Control", DeviceOs::Macos, DeviceOs::Linux, "Meta");
        row("linux viewer, Meta to ios", "Meta", DeviceOs::Ios, DeviceOs::Linux, "Control");
        row("windows viewer, Control to macos", "Control", DeviceOs::Macos, DeviceOs::Windows, "Meta");
        // Both ends alike: unchanged.
        row("mac viewer, Control to macos", "Control", DeviceOs::Macos, DeviceOs::Macos, "Control");
        // What matters is the family and not the exact system: iOS and macOS are both Apple
        // systems, so nothing trades places.
        row("ios viewer, Meta to macos", "Meta", DeviceOs::Macos, DeviceOs::Ios, "Meta");
        row("linux viewer, Control to linux", "Control", DeviceOs::Linux, DeviceOs::Linux, "Control");
        row("linux viewer, Meta to windows", "Meta", DeviceOs::Windows, DeviceOs::Linux, "Meta");
        row("linux viewer, Control to unknown", "Control", DeviceOs::Unknown, DeviceOs::Linux, "Control");
        // Other names never change.
        row("letter", "c", DeviceOs::Windows, DeviceOs::Macos, "c");
        row("Alt", "Alt", DeviceOs::Linux, DeviceOs::Macos, "Alt");
        row("Shift", "Shift", DeviceOs::Macos, DeviceOs::Linux, "Shift");
    }
    void translate()
    {
        QFETCH(QString, name);
        QFETCH(DeviceOs, remote);
        QFETCH(DeviceOs, local);
        QFETCH(QString, expected);
        QCOMPARE(KeyMap::translate(name, remote, local), expected);
    }

    // The form with two arguments takes the system the program runs on as the local end, so its
    // answers must match the rows with a Linux viewer.
    void translateFromThisSystem()
    {
        // This program runs on Linux: only Apple remotes swap.
        QCOMPARE(KeyMap::translate(QStringLiteral("Control"), DeviceOs::Linux), QStringLiteral("Control"));
        QCOMPARE(KeyMap::translate(QStringLiteral("Control"), DeviceOs::Macos), QStringLiteral("Meta"));
    }

    // ---- ViewerLayout ----

    void fitLetterboxes_data()
    {
        QTest::addColumn<double>("dpr");
        QTest::newRow("dpr 1") << 1.0;
        QTest::newRow("dpr 2") << 2.0;
    }
    void fitLetterboxes()
    {
        QFETCH(double, dpr);
        ViewerLayout l;
        l.setZoomPan(1, QPointF(100, 100)); // any pan is forced back at zoom 1
        // The width limits the fit: 960 / 1920 = 0.5 against 600 / 1080 = 0.56. At 0.5 the picture
        // is 960 × 540, and the 60 units left over make a band of 30 above and below. The
        // rectangle is in logical units, so the device pixel ratio does not change it.
        l.layout({960, 600}, {1920, 1080}, dpr);
        QCOMPARE(l.zoom(), 1.0);
        QCOMPARE(l.pan(), QPointF(0, 0));
        QCOMPARE(l.imageRect(), QRectF(0, 30, 960, 540));
        QCOMPARE(l.viewSize(), QSizeF(960, 600));
    }

    void actualSize()
    {
        ViewerLayout l;
        l.layout({960, 600}, {1920, 1080}, 2);
        // One picture pixel per display pixel means a scale of 1 / dpr, here 0.5. The zoom is
        // relative to the fit scale, which is also 0.5, so it comes out as 1.
        l.toggleScale();
        QVERIFY(l.oneToOne());
        // fit 0.5 at dpr 2 is already one picture pixel per display pixel.
        QCOMPARE(l.zoom(), 1.0);
        QCOMPARE(l.imageRect(), QRectF(0, 30, 960, 540));

        // Actual size is a mode that outlives a new layout: at dpr 1 the zoom is worked out again
        // as 1 / 0.5 = 2. The picture is then 1920 × 1080 and centred, so it starts at (960 -
        // 1920) / 2 = -480 and (600 - 1080) / 2 = -240.
        l.layout({960, 600}, {1920, 1080}, 1);
        QCOMPARE(l.zoom(), 2.0);
        QCOMPARE(l.imageRect(), QRectF(-480, -240, 1920, 1080));

        // Back to fit: zoom 1, centred.
        l.setZoomPan(2, QPointF(300, 100));
        // Moves the picture off centre first, so that the switch back to fit has a pan to clear.
        // The mode is still actual size after this call, which is why one toggle leads to fit.
        l.toggleScale();
        QVERIFY(!l.oneToOne());
        QCOMPARE(l.zoom(), 1.0);
        QCOMPARE(l.pan(), QPointF(0, 0));
        QCOMPARE(l.imageRect(), QRectF(0, 30, 960, 540));
    }

    void panStopsAtTheEdges_data()
    {
        QTest::addColumn<QPointF>("asked");
        QTest::addColumn<QPointF>("pan");
        // The pan is counted from the centred position, so its limit is half of what sticks out:
        // (1920 - 960) / 2 = 480 across and (1080 - 600) / 2 = 240 down.
        QTest::newRow("far right and down") << QPointF(5000, 5000) << QPointF(480, 240);
        QTest::newRow("far left and up") << QPointF(-5000, -5000) << QPointF(-480, -240);
        QTest::newRow("inside") << QPointF(100, -50) << QPointF(100, -50);
    }
    void panStopsAtTheEdges()
    {
        QFETCH(QPointF, asked);
        QFETCH(QPointF, pan);
        ViewerLayout l;
        l.layout({960, 600}, {1920, 1080}, 1);
        l.setZoomPan(2, asked); // 1920 × 1080 in 960 × 600
        QCOMPARE(l.pan(), pan);
        // The picture still covers the viewport.
        QVERIFY(l.imageRect().left() <= 0 && l.imageRect().right() >= 960);
        QVERIFY(l.imageRect().top() <= 0 && l.imageRect().bottom() >= 600);
    }

    void zoomIsBounded()
    {
        ViewerLayout l;
        l.layout({960, 600}, {1920, 1080}, 1);
        l.setZoomPan(40, {});
        QCOMPARE(l.zoom(), ViewerLayout::maxZoom);
        // The lower bound is the fit itself: a zoom below 1 would show the picture smaller than
        // the window allows, so 0.2 becomes 1.
        l.setZoomPan(0.2, {});
        QCOMPARE(l.zoom(), 1.0);
    }

    void noPictureKeepsTheRect()
    {
        ViewerLayout l;
        // Without a picture size there is nothing to divide by, so the rectangle stays empty and
        // norm() answers with the centre for any such point.
        l.layout({960, 600}, {}, 1);
        QVERIFY(l.imageRect().isEmpty());
        QCOMPARE(l.norm({10, 10}), QPointF(0.5, 0.5));
        l.layout({960, 600}, {1920, 1080}, 1);
        // A picture size of zero after a real one updates the view size but keeps the last
        // rectangle. It is not fitted to the new 800 × 800 view until a picture size is known
        // again.
        l.layout({800, 800}, {0, 0}, 1);
        QCOMPARE(l.viewSize(), QSizeF(800, 800));
        QCOMPARE(l.imageRect(), QRectF(0, 30, 960, 540));
    }

    void norm_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QPointF>("expected");
        QTest::newRow("centre") << QPointF(480, 300) << QPointF(0.5, 0.5);
        QTest::newRow("top left of the picture") << QPointF(0, 30) << QPointF(0, 0);
        QTest::newRow("bottom right of the picture") << QPointF(960, 570) << QPointF(1, 1);
        QTest::newRow("left of the picture") << QPointF(-40, 300) << QPointF(0, 0.5);
        // Each axis is scaled and limited by itself: 240 / 960 = 0.25 across, while (590 - 30) /
        // 540 is about 1.04 and becomes 1.
        QTest::newRow("below the picture") << QPointF(240, 590) << QPointF(0.25, 1);
        // The top band lies above the picture, so (10 - 30) / 540 is negative and becomes 0, while
        // 720 / 960 = 0.75 still counts.
        QTest::newRow("in the top band") << QPointF(720, 10) << QPointF(0.75, 0);
        QTest::newRow("far outside") << QPointF(5000, -5000) << QPointF(1, 0);
    }
    void norm()
    {
        QFETCH(QPointF, point);
        QFETCH(QPointF, expected);
        ViewerLayout l;
        l.layout({960, 600}, {1920, 1080}, 1);
        QVERIFY2(near(l.norm(point), expected),
                 qPrintable(QStringLiteral("%1, %2").arg(l.norm(point).x()).arg(l.norm(point).y())));
    }

    void followMouseShowsTheEdgeUnderTheMouse()
    {
        ViewerLayout l;
        l.layout({960, 600}, {1920, 1080}, 1);
        QVERIFY(!l.followMouse({960, 600})); // fit mode: nothing moves
        l.toggleScale();
        // At actual size the picture is twice as wide as the view, and the mouse position picks
        // the visible part: in the bottom right corner the pan goes to (-480, -240), which puts
        // the picture's far edges at 960 and 600.
        QVERIFY(l.followMouse({960, 600}));
        QCOMPARE(l.imageRect().right(), 960.0);
        QCOMPARE(l.imageRect().bottom(), 600.0);
        QVERIFY(l.followMouse({0, 0}));
        QCOMPARE(l.imageRect().topLeft(), QPointF(0, 0));
        // The middle of the view maps to the middle of the picture, so the pan is back at zero.
        // The result is true because the pan moved there from the corner.
        QVERIFY(l.followMouse({480, 300}));
        QCOMPARE(l.pan(), QPointF(0, 0));
        QVERIFY(!l.followMouse({480, 300})); // no change, no rebuild

        // A picture that fits even at actual size never pans.
        ViewerLayout small;
        // 640 × 400 at actual size is smaller than 960 × 600 both ways, so there is no hidden edge
        // to bring in and the mouse moves nothing.
        small.layout({960, 600}, {640, 400}, 1);
        small.toggleScale();
        QVERIFY(!small.followMouse({960, 600}));
        QCOMPARE(small.pan(), QPointF(0, 0));
    }

    // ---- TouchGestures ----

    void tapIsALiftWithoutMovement()
    {
        TouchGestures g;
        QSignalSpy taps(&g, &TouchGestures::tapped);
        QSignalSpy starts(&g, &TouchGestures::scaleStarted);
        g.update(at({{1, {100, 100}}}));
        // The finger moved by (10, 5), about 11 units, which still counts as resting. The tap is
        // reported where the finger was last seen and not where it landed.
        g.update(at({{1, {110, 105}}})); // within the slop
        g.update({});
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.at(0).at(0).toPointF(), QPointF(110, 105));
        QCOMPARE(starts.size(), 0);
    }

    void dragIsAOneFingerScale()
    {
        TouchGestures g;
        QSignalSpy taps(&g, &TouchGestures::tapped);
        QSignalSpy starts(&g, &TouchGestures::scaleStarted);
        QSignalSpy updates(&g, &TouchGestures::scaleUpdated);
        QSignalSpy ends(&g, &TouchGestures::scaleEnded);
        g.update(at({{1, {100, 100}}}));
        // 30 units are past the slop, so the drag starts here. The start carries the current
        // position and the number of fingers, and this move is not sent as an update too.
        g.update(at({{1, {130, 100}}}));
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.at(0).at(0).toPointF(), QPointF(130, 100));
        QCOMPARE(starts.at(0).at(1).toInt(), 1);
        // The movement is counted from where the drag started, not from where the finger landed:
        // (150, 90) - (130, 100) = (20, -10). With one finger the scale stays 1.
        g.update(at({{1, {150, 90}}}));
        QCOMPARE(updates.size(), 1);
        QCOMPARE(updates.at(0).at(1).toPointF(), QPointF(20, -10));
        QCOMPARE(updates.at(0).at(2).toDouble(), 1.0);
        g.update({});
        QCOMPARE(ends.size(), 1);
        QCOMPARE(taps.size(), 0);
    }

    void secondFingerContinuesTheGesture()
    {
        TouchGestures g;
        QSignalSpy updates(&g, &TouchGestures::scaleUpdated);
        g.update(at({{1, {100, 100}}}));
        g.update(at({{1, {130, 100}}})); // a one-finger drag
        // The centre jumps from (130, 100) to (140, 100) just because a finger was added. The
        // reference is taken anew at this moment, so the update reports no movement, which keeps
        // the picture from jumping.
        g.update(at({{1, {130, 100}}, {2, {150, 100}}}));
        // The landing itself: two fingers, no movement, no scale yet.
        QCOMPARE(updates.size(), 1);
        QCOMPARE(updates.at(0).at(3).toInt(), 2);
        QCOMPARE(updates.at(0).at(1).toPointF(), QPointF(0, 0));
        QCOMPARE(updates.at(0).at(2).toDouble(), 1.0);
        // Spreading to four times the distance is a scale of 4 from the landing.
        g.update(at({{1, {100, 100}}, {2, {180, 100}}}));
        QCOMPARE(updates.size(), 2);
        // The fingers were 20 apart when the second one landed and are 80 apart now, so the scale
        // is 80 / 20 = 4. Their centre is x = 140 both times, hence no movement.
        QCOMPARE(updates.at(1).at(2).toDouble(), 4.0);
        QCOMPARE(updates.at(1).at(1).toPointF(), QPointF(0, 0)); // the centre stayed
    }

    void twoFingersWithoutMovingDoNothing()
    {
        TouchGestures g;
        QSignalSpy taps(&g, &TouchGestures::tapped);
        QSignalSpy starts(&g, &TouchGestures::scaleStarted);
        QSignalSpy presses(&g, &TouchGestures::longPressed);
        g.update(at({{1, {100, 100}}}));
        g.update(at({{1, {100, 100}}, {2, {200, 100}}}));
        // Waits until well after a long press would have fired: the second finger has to cancel
        // the one that the first finger began.
        QTest::qWait(int(TouchGestures::longPressDelay.count()) + 100);
        // The fingers leave one at a time. The one that stays behind for a moment must not turn
        // into a tap of its own when it lifts.
        g.update(at({{2, {200, 100}}}));
        g.update({});
        QCOMPARE(taps.size(), 0);
        QCOMPARE(starts.size(), 0);
        QCOMPARE(presses.size(), 0);
    }

    void longPress()
    {
        TouchGestures g;
        QSignalSpy taps(&g, &TouchGestures::tapped);
        QSignalSpy presses(&g, &TouchGestures::longPressed);
        QSignalSpy starts(&g, &TouchGestures::scaleStarted);
        g.update(at({{1, {50, 60}}}));
        // The long press is reported while the finger is still down and without another update(),
        // so it comes from a timer and needs the event loop to run.
        QTRY_COMPARE(presses.size(), 1);
        QCOMPARE(presses.at(0).at(0).toPointF(), QPointF(50, 60));
        // Nothing more from this touch, not even when it moves.
        g.update(at({{1, {150, 60}}}));
        g.update({});
        QCOMPARE(taps.size(), 0);
        QCOMPARE(starts.size(), 0);
    }

    void doubleTap()
    {
        TouchGestures g;
        g.setDoubleTapEnabled(true);
        QSignalSpy taps(&g, &TouchGestures::tapped);
        QSignalSpy doubles(&g, &TouchGestures::doubleTapped);
        g.update(at({{1, {100, 100}}}));
        g.update({});
        QCOMPARE(taps.size(), 0); // held back for a possible second tap
        // The second finger has a new id and lands (20, 10) away from the first tap. Nearness in
        // time and place makes the pair, not the id or the exact spot.
        g.update(at({{2, {120, 110}}}));
        g.update({});
        QCOMPARE(doubles.size(), 1);
        // Lets the window run out to show that the first tap was used up by the double tap and
        // does not turn up late as a single one.
        QTest::qWait(int(TouchGestures::doubleTapWindow.count()) + 100);
        QCOMPARE(taps.size(), 0);

        // A lone tap arrives once the window closed.
        g.update(at({{3, {100, 100}}}));
        g.update({});
        QTRY_COMPARE(taps.size(), 1);
        QCOMPARE(doubles.size(), 1);

        // Two taps far apart are two taps.
        g.update(at({{4, {100, 100}}}));
        g.update({});
        // Landing 300 units away rules out a double tap, so the held first tap is released already
        // on this touch, before the finger lifts. With the lone tap from before that makes two.
        // The new tap is then held back in its turn.
        g.update(at({{5, {400, 100}}}));
        QCOMPARE(taps.size(), 2); // the first stands on its own at once
        g.update({});
        QTRY_COMPARE(taps.size(), 3);
        QCOMPARE(taps.at(2).at(0).toPointF(), QPointF(400, 100));
        QCOMPARE(doubles.size(), 1);
    }

    void tapsAreImmediateWithoutDoubleTap()
    {
        TouchGestures g;
        QSignalSpy taps(&g, &TouchGestures::tapped);
        g.update(at({{1, {100, 100}}}));
        g.update({});
        // The same place at once would be a double tap if that were enabled. It is off by default,
        // so both taps are reported on their lift without any wait.
        g.update(at({{2, {100, 100}}}));
        g.update({});
        QCOMPARE(taps.size(), 2);
    }

    // ---- overlay, control bar, connect sheet ----

    void overlayTexts_data()
    {
        QTest::addColumn<SessionState>("state");
        QTest::addColumn<bool>("canCapture");
        // Set while the host asks its own user. It has its own text, which replaces the usual one
        // for connecting.
        QTest::addColumn<bool>("approval");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("connecting") << SessionState::Connecting << false << false << QString()
                                    << "Connecting to Studio…"
                                    << "Opening a session on your Wi-Fi";
        QTest::newRow("streaming, capture allowed")
            << SessionState::Streaming << true << false << QString() << "Waiting for first frame…"
            << "The host is starting screen capture";
        QTest::newRow("streaming, capture not allowed")
            << SessionState::Streaming << false << false << QString() << "Screen capture not allowed on host"
            << "Finish one-time setup on Studio";
        // A reason wins over canCapture: with the same state and no reason, the text would be that
        // the first frame is awaited. The reason itself is shown unchanged as the subtitle.
        QTest::newRow("streaming, the host could not capture")
            << SessionState::Streaming << true << false << "Studio could not share its screen: no DMA-BUF"
            << "Screen sharing failed on Studio"
            << "Studio could not share its screen: no DMA-BUF";
        QTest::newRow("reconnecting")
            << SessionState::Reconnecting << true << false << QString() << "Reconnecting…"
            << "Wi-Fi blip detected, retrying automatically";
        QTest::newRow("failed with a reason")
            << SessionState::Failed << true << false << "Another device took over this session"
            << "Couldn't connect"
            << "Another device took over this session";
        // The subtitle falls back to a general text, since an empty reason would leave the title
        // without an explanation.
        QTest::newRow("failed without a reason")
            << SessionState::Failed << false << false << QString() << "Couldn't connect"
            << "Connection failed";
        QTest::newRow("closed") << SessionState::Closed << true << false << QString() << "Disconnected"
                                << "";
        QTest::newRow("host asks its user")
            << SessionState::Connecting << false << true << QString() << "Waiting for approval…"
            << "Allow this device on Studio to continue";
    }
    void overlayTexts()
    {
        QFETCH(SessionState, state);
        QFETCH(bool, canCapture);
        QFETCH(bool, approval);
        QFETCH(QString, reason);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        const ViewerTexts::Overlay o =
            ViewerTexts::overlay(state, canCapture, approval, QStringLiteral("Studio"), reason);
        QCOMPARE(o.title, title);
        QCOMPARE(o.subtitle, subtitle);
    }

    void reconnectingTextsSayWhatEndedTheLink_data()
    {
        QTest::addColumn<LinkLoss>("loss");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("host closed") << LinkLoss::HostClosed
                                     << "Studio closed the connection, retrying automatically";
        QTest::newRow("silent") << LinkLoss::Silent
                                << "Studio stopped answering: a network problem, retrying automatically";
        // An unknown cause gives the same subtitle as the call in overlayTexts that passes no
        // cause at all, so callers without that knowledge need not name one.
        QTest::newRow("not known") << LinkLoss::Unknown << "Wi-Fi blip detected, retrying automatically";
    }
    void reconnectingTextsSayWhatEndedTheLink()
    {
        QFETCH(LinkLoss, loss);
        QFETCH(QString, subtitle);
        const ViewerTexts::Overlay o =
            ViewerTexts::overlay(SessionState::Reconnecting, true, false, QStringLiteral("Studio"), {}, loss);
        QCOMPARE(o.title, QStringLiteral("Reconnecting…"));
        QCOMPARE(o.subtitle, subtitle);
    }

    // A stalled stream's last figures describe a link that no longer delivers: the pill says it stalled, in
    // amber, without pulsing, whatever the round trip was.
    void aStalledStreamShowsNoFigures()
    {
        ControlBarModel m;
        m.setProperty("state", QStringLiteral("streaming"));
        // Zero frames reads as "Idle" and not as a stall: a still screen sends next to nothing on
        // a healthy link. The stall has to be set separately, as happens below.
        m.setProperty("fps", 0.0);
        m.setProperty("rttMs", 1);
        // A wide window gives the full form of the text. The data rate was not set and shows as
        // 0.0.
        m.setProperty("windowWidth", 1200.0);
        QCOMPARE(m.pillText(), QStringLiteral("Idle · 1 ms · 0.0 Mb/s"));
        QCOMPARE(m.pillColor().rgba(), ControlBarModel::green);
        m.setProperty("stalled", true);
        QCOMPARE(m.pillText(), QStringLiteral("Connection stalled…"));
        QCOMPARE(m.pillColor().rgba(), ControlBarModel::amber);
        QVERIFY(!m.pillPulse());
        m.setProperty("collapsed", true);
        QCOMPARE(m.pillText(), QStringLiteral("Stalled"));
        // Only a streaming session stalls.
        m.setProperty("state", QStringLiteral("reconnecting"));
        // The stalled flag is still set here. The state takes precedence over it, so the flag has
        // no effect on the text or the colour outside streaming.
        QCOMPARE(m.pillText(), QStringLiteral("Reconnecting"));
        QCOMPARE(m.pillColor().rgba(), ControlBarModel::grey);
    }

    void securityTexts()
    {
        // With the first argument false nothing is shown, whatever the second one says, so the
        // viewer makes no statement in either direction. With it true, the second argument picks
        // the text.
        QCOMPARE(ViewerTexts::security(false, false), QString());
        QCOMPARE(ViewerTexts::security(false, true), QString());
        QCOMPARE(ViewerTexts::security(true, true), QStringLiteral("Encrypted"));
        QCOMPARE(ViewerTexts::security(true, false), QStringLiteral("Not encrypted"));
        // The six digits are split into two groups of three for reading aloud. An empty code gives
        // an empty text instead of a sentence with a gap.
        QCOMPARE(ViewerTexts::verification(QStringLiteral("042917"), QStringLiteral("Studio")),
                 QStringLiteral("Verification code 042 917 · Studio shows the same"));
        QCOMPARE(ViewerTexts::verification(QString(), QStringLiteral("Studio")), QString());
    }

    void monitorMenu()
    {
        const QList<MonitorInfo> one{{QStringLiteral("A"), QRect(0, 0, 1920, 1080), true}};
        // With a single monitor, or none, there is nothing to choose, so the list is empty instead
        // of holding one entry.
        QVERIFY(ViewerTexts::monitorEntries(one, QStringLiteral("A")).isEmpty());
        QVERIFY(ViewerTexts::monitorEntries({}, std::nullopt).isEmpty());
        const QList<MonitorInfo> two{one.first(), {QStringLiteral("B"), QRect(1920, 0, 1280, 1024), false}};
        // Builds an entry just as the menu gets it. Whole maps are compared, so an extra or
        // missing key fails the test too.
        const auto row = [](const QString& name, const QString& label, const QString& detail, bool current) {
            return QVariant(QVariantMap{{QStringLiteral("name"), name},
                                        {QStringLiteral("label"), label},
                                        {QStringLiteral("detail"), detail},
                                        {QStringLiteral("current"), current}});
        };
        QCOMPARE(
            ViewerTexts::monitorEntries(two, QStringLiteral("B")),
            (QVariantList{
                row(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("1920 × 1080, primary"), false),
                row(QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("1280 × 1024"), true),
                row(QStringLiteral("*"), QStringLiteral("All monitors"), QString(), false)}));
        // No monitor name means that all are shown, so the mark sits on the last entry, whose name
        // is "*".
        QCOMPARE(
            ViewerTexts::monitorEntries(two, std::nullopt).last().toMap().value(QStringLiteral("current")),
            QVariant(true));
        QCOMPARE(ViewerTexts::monitorLostNotice(QStringLiteral("B"), QStringLiteral("A")),
                 QStringLiteral("B was disconnected: showing A"));
    }

    void grabNotices()
    {
        const QString name = QStringLiteral("Studio");
        QCOMPARE(ViewerTexts::grabNotice(1, name), QStringLiteral("Copying 1 file to your Desktop…"));
        QCOMPARE(ViewerTexts::grabNotice(3, name), QStringLiteral("Copying 3 files to your Desktop…"));
        // A count of 0 is not an empty copy but a hint on what to do. The optional third argument
        // can replace that hint with a more exact one, as the terminal case does.
        QCOMPARE(ViewerTexts::grabNotice(0, name),
                 QStringLiteral("No file selected on Studio. Click a file there once, then press Get file."));
        QCOMPARE(
            ViewerTexts::grabNotice(0, name, QString::fromLatin1(Messages::grabReasonTerminal)),
            QStringLiteral("A terminal is active on Studio, where the copy shortcut would stop the running "
                           "program, so nothing was copied. Click the file in a file manager there, then "
                           "press Get file."));
        // A reason this side does not know reads as no reason.
        QCOMPARE(ViewerTexts::grabNotice(0, name, QStringLiteral("printer")),
                 QStringLiteral("No file selected on Studio. Click a file there once, then press Get file."));
        QCOMPARE(ViewerTexts::dropTitle(name), QStringLiteral("Drop to send to Studio"));
        QCOMPARE(ViewerTexts::dropDetail(), QStringLiteral("Saved in Downloads / KELVANE TAVRO"));
        // Without a desktop folder the files land where dropped files do, and the notice says so.
        QCOMPARE(ViewerTexts::grabNotice(1, name, {}, false),
                 QStringLiteral("Copying 1 file to Downloads / KELVANE TAVRO…"));
        QCOMPARE(ViewerTexts::grabNotice(2, name, {}, false),
                 QStringLiteral("Copying 2 files to Downloads / KELVANE TAVRO…"));
    }

    void pill_data()
    {
        QTest::addColumn<SessionState>("state");
        QTest::addColumn<int>("rtt");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("compact");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("fast") << SessionState::Streaming << 12 << "30 fps · 12 ms · 4.6 Mb/s"
                              << "12 ms" << ControlBarModel::green;
        QTest::newRow("29 ms") << SessionState::Streaming << 29 << "30 fps · 29 ms · 4.6 Mb/s"
                               << "29 ms" << ControlBarModel::green;
        // The limits belong to the slower class: 29 ms is still green, 30 to 89 ms is amber, and
        // from 90 ms on it is red. The pairs of rows pin both edges.
        QTest::newRow("30 ms") << SessionState::Streaming << 30 << "30 fps · 30 ms · 4.6 Mb/s"
                               << "30 ms" << ControlBarModel::amber;
        QTest::newRow("89 ms") << SessionState::Streaming << 89 << "30 fps · 89 ms · 4.6 Mb/s"
                               << "89 ms" << ControlBarModel::amber;
        QTest::newRow("90 ms") << SessionState::Streaming << 90 << "30 fps · 90 ms · 4.6 Mb/s"
                               << "90 ms" << ControlBarModel::red;
        // The round trip of 5 ms would be green while streaming. In any other state it is an old
        // figure, so neither the text nor the colour may use it.
        QTest::newRow("connecting") << SessionState::Connecting << 5 << "Connecting"
                                    << "Connecting" << ControlBarModel::grey;
        QTest::newRow("reconnecting after a fast link") << SessionState::Reconnecting << 5 << "Reconnecting"
                                                        << "Reconnecting" << ControlBarModel::grey;
        QTest::newRow("failed") << SessionState::Failed << 5 << "Failed"
                                << "Failed" << ControlBarModel::grey;
        QTest::newRow("closed") << SessionState::Closed << 5 << "Closed"
                                << "Closed" << ControlBarModel::grey;
    }
    void pill()
    {
        QFETCH(SessionState, state);
        QFETCH(int, rtt);
        QFETCH(QString, full);
        QFETCH(QString, compact);
        QFETCH(QRgb, colour);
        // The inputs are rounded for display: 29.6 becomes 30 fps, and 4567 kbit/s becomes 4.6
        // Mb/s. The last argument asks for the compact form, which keeps only the round trip.
        QCOMPARE(ControlBarModel::pillText(state, 29.6, rtt, 4567, false), full);
        QCOMPARE(ControlBarModel::pillText(state, 29.6, rtt, 4567, true), compact);
        QCOMPARE(ControlBarModel::pillColor(state, rtt).rgba(), colour);
    }

    // A screen that does not change sends a frame a second at most: that is "Idle", not a frame rate.
    void pillSaysIdleOnAStaticScreen_data()
    {
        QTest::addColumn<double>("fps");
        QTest::addColumn<QString>("full");
        QTest::newRow("no frame") << 0.0 << "Idle · 7 ms · 0.1 Mb/s";
        QTest::newRow("one frame") << 1.0 << "Idle · 7 ms · 0.1 Mb/s";
        QTest::newRow("1.4 rounds to one") << 1.4 << "Idle · 7 ms · 0.1 Mb/s";
        // The rounded rate decides, not the raw one: 1.4 becomes 1 and reads as idle, while 1.5
        // becomes 2 and is shown. So "1 fps" does not appear in these rows.
        QTest::newRow("1.5 rounds to two") << 1.5 << "2 fps · 7 ms · 0.1 Mb/s";
        QTest::newRow("moving") << 12.0 << "12 fps · 7 ms · 0.1 Mb/s";
    }
    void pillSaysIdleOnAStaticScreen()
    {
        QFETCH(double, fps);
        QFETCH(QString, full);
        QCOMPARE(ControlBarModel::pillText(SessionState::Streaming, fps, 7, 120, false), full);
        QCOMPARE(ControlBarModel::pillText(SessionState::Streaming, fps, 7, 120, true),
                 QStringLiteral("7 ms"));
    }

    void fittingButtons_data()
    {
        QTest::addColumn<double>("room");
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<int>("fit");
        const QList<double> widths{40, 60, 40};
        QTest::newRow("all fit") << 200.0 << widths << 3;
        // Each button costs its width plus the gap of 2, the last one included: 42 + 62 + 42 =
        // 146. With 145 the third drops out, and the first two need 104.
        QTest::newRow("exactly") << 146.0 << widths << 3;
        QTest::newRow("one pixel short") << 145.0 << widths << 2;
        // The first button takes 42 and the second would bring it to 104, so 100 is enough for
        // just one.
        QTest::newRow("the wide one does not fit") << 100.0 << widths << 1;
        // After the first button 48 are left, enough for the last one with 10 + 2. Counting still
        // stops at the first button that does not fit, so the visible ones are an unbroken start
        // of the list.
        QTest::newRow("a later narrow one stays in the menu too") << 90.0 << QList<double>{40, 60, 10} << 1;
        QTest::newRow("none") << 30.0 << widths << 0;
        QTest::newRow("no room at all") << -5.0 << widths << 0;
        QTest::newRow("no buttons") << 100.0 << QList<double>{} << 0;
    }
    void fittingButtons()
    {
        QFETCH(double, room);
        QFETCH(QList<double>, widths);
        QFETCH(int, fit);
        QCOMPARE(ControlBarModel::fittingButtons(room, widths, 2), fit);
        QVariantList list;
        for (double w : widths)
            list << w;
        // The same rule through the form that takes a list of variants. Both have to agree on each
        // row.
        QCOMPARE(ControlBarModel().fittingCount(room, list, 2), fit);
    }

    // The bar's parts that always show give up, in order, the full statistics, Disconnect's label and then
    // the peer's name (down to its shortest) before the identity goes; a narrow window gets the last look.
    void barLayout_data()
    {
        QTest::addColumn<double>("room");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<bool>("identity");
        QTest::addColumn<double>("identityCut");
        QTest::addColumn<bool>("widePill");
        QTest::addColumn<bool>("disconnectLabel");
        QTest::addColumn<double>("used");
        // fixed 200, identity 150 (100 at its shortest), pills 240 / 100, Disconnect 120 / 44.
        QTest::newRow("everything") << 710.0 << false << true << 0.0 << true << true << 710.0;
        // All parts need 200 + 150 + 240 + 120 = 710. One less, and the compact pill replaces the
        // full one: 200 + 150 + 100 + 120 = 570, leaving much of the room unused.
        QTest::newRow("a pixel short: compact statistics")
            << 709.0 << false << true << 0.0 << false << true << 570.0;
        // 570 no longer fits, so Disconnect shrinks from 120 to 44 and the bar needs 200 + 150 +
        // 100 + 44 = 494.
        QTest::newRow("then Disconnect's icon alone")
            << 569.0 << false << true << 0.0 << false << false << 494.0;
        // Only now does the name give way, and just as far as needed: 494 - 470 = 24. The bar then
        // fills the room exactly.
        QTest::newRow("then the name cut") << 470.0 << false << true << 24.0 << false << false << 470.0;
        QTest::newRow("the name at its shortest")
            << 444.0 << false << true << 50.0 << false << false << 444.0;
        // The name can lose at most 150 - 100 = 50, which ends at 444. With one less the identity
        // goes as a whole, leaving 200 + 100 + 44 = 344.
        QTest::newRow("then no identity") << 443.0 << false << false << 0.0 << false << false << 344.0;
        // 344 is the smallest form. It is reported as used even when the room is smaller, so a
        // caller cannot take used to be within the room.
        QTest::newRow("too little even for that")
            << 100.0 << false << false << 0.0 << false << false << 344.0;
        // The narrow flag picks the smallest form straight away, without looking at the room.
        QTest::newRow("narrow, with room to spare")
            << 2000.0 << true << false << 0.0 << false << false << 344.0;
    }
    void barLayout()
    {
        QFETCH(double, room);
        QFETCH(bool, narrow);
        // The values go by position: fixed, identity, identity at its shortest, full pill, compact
        // pill, Disconnect with its label, Disconnect as an icon. The map passed to layoutFor()
        // names them in the same order.
        const ControlBarModel::BarParts parts{200, 150, 100, 240, 100, 120, 44};
        const ControlBarModel::BarLayout l = ControlBarModel::barLayout(room, parts, narrow);
        QTEST(l.identity, "identity");
        QTEST(l.identityCut, "identityCut");
        QTEST(l.widePill, "widePill");
        QTEST(l.disconnectLabel, "disconnectLabel");
        QTEST(l.used, "used");
        const QVariantMap map = ControlBarModel().layoutFor(room,
                                                            {{QStringLiteral("fixed"), 200},
                                                             {QStringLiteral("identity"), 150},
                                                             {QStringLiteral("identityMin"), 100},
                                                             {QStringLiteral("widePill"), 240},
                                                             {QStringLiteral("compactPill"), 100},
                                                             {QStringLiteral("labelledDisconnect"), 120},
                                                             {QStringLiteral("iconDisconnect"), 44}},
                                                            narrow);
        QCOMPARE(map.value(QStringLiteral("used")).toDouble(), l.used);
        QCOMPARE(map.value(QStringLiteral("identityCut")).toDouble(), l.identityCut);
        QCOMPARE(map.value(QStringLiteral("disconnectLabel")).toBool(), l.disconnectLabel);
    }

    void qualityDetails_data()
    {
        QTest::addColumn<QualityPreset>("preset");
        QTest::addColumn<QString>("detail");
        QTest::newRow("auto") << QualityPreset::Auto << "adapts to Wi-Fi";
        QTest::newRow("smooth") << QualityPreset::Smooth << "30 fps · 1280px";
        QTest::newRow("balanced") << QualityPreset::Balanced << "30 fps · 1920px";
        QTest::newRow("sharp, native width") << QualityPreset::Sharp << "20 fps · native";
    }
    void qualityDetails()
    {
        QFETCH(QualityPreset, preset);
        QFETCH(QString, detail);
        QCOMPARE(ControlBarModel::qualityDetail(preset), detail);
    }

    void controlBarFollowsItsInputs()
    {
        ControlBarModel m;
        QSignalSpy changed(&m, &ControlBarModel::changed);
        // Properties are set by name. A name the class does not declare would silently create a
        // dynamic property and leave the model as it was, so a renamed property shows up here as a
        // wrong result further down.
        m.setProperty("state", QStringLiteral("streaming"));
        m.setProperty("fps", 24.0);
        m.setProperty("rttMs", 42);
        m.setProperty("kbps", 12345.0);
        m.setProperty("preset", QStringLiteral("balanced"));
        m.setProperty("peerName", QStringLiteral("Studio"));
        m.setProperty("peerOs", QStringLiteral("windows"));
        m.setProperty("windowWidth", 560.0);
        // Eight inputs were set to new values, and each has to announce itself at least once. More
        // signals are allowed.
        QVERIFY(changed.size() >= 8);
        QVERIFY(!m.narrow());
        QCOMPARE(m.pillText(), QStringLiteral("24 fps · 42 ms · 12.3 Mb/s"));
        QCOMPARE(m.pillColor().rgba(), ControlBarModel::amber);
        QVERIFY(m.pillPulse());
        QCOMPARE(m.osIcon(), QStringLiteral("os_windows"));
        QCOMPARE(m.qualityLabel(), QStringLiteral("Balanced"));
        QCOMPARE(m.sendTooltip(), QStringLiteral("Send files to Studio (or drag & drop onto the screen)"));

        // 559 is narrow: the pill turns compact.
        m.setProperty("windowWidth", 559.0);
        QVERIFY(m.narrow());
        QCOMPARE(m.pillText(), QStringLiteral("42 ms"));
        // So does a wide bar without room for the full statistics.
        m.setProperty("windowWidth", 1200.0);
        m.setProperty("compactPill", true);
        QCOMPARE(m.pillText(), QStringLiteral("42 ms"));
        // Cleared again so that the collapsed bar is tested by itself. A narrow window, a lack of
        // room and a collapsed bar each turn the pill compact on their own.
        m.setProperty("compactPill", false);
        // So does a collapsed bar in a wide window.
        m.setProperty("windowWidth", 1200.0);
        m.setProperty("collapsed", true);
        QCOMPARE(m.pillText(), QStringLiteral("42 ms"));

        // Quality entries in menu order, the current one marked.
        const QVariantList entries = m.qualityEntries();
        QCOMPARE(entries.size(), 4);
        QStringList names;
        for (const QVariant& e : entries) {
            const QVariantMap entry = e.toMap();
            names << entry.value(QStringLiteral("name")).toString();
            // Exactly the entry whose name equals the preset set above may be marked, so the
            // others are checked for not being marked too.
            QCOMPARE(entry.value(QStringLiteral("current")).toBool(),
                     entry.value(QStringLiteral("name")).toString() == QLatin1String("balanced"));
        }
        QCOMPARE(names, QStringList({"auto", "smooth", "balanced", "sharp"}));

        // An H.264 link adds Fluid at the end, 60 fps at the display's width; the four keep their values.
        QSignalSpy menuChanged(&m, &ControlBarModel::presetChanged);
        m.setProperty("h264", true);
        // The menu must be rebuilt once when the link type changes, although the preset itself
        // stays the same.
        QCOMPARE(menuChanged.size(), 1);
        const QVariantList fast = m.qualityEntries();
        QCOMPARE(fast.size(), 5);
        QCOMPARE(fast.last().toMap().value(QStringLiteral("name")).toString(), QStringLiteral("fluid"));
        QCOMPARE(fast.last().toMap().value(QStringLiteral("detail")).toString(),
                 QStringLiteral("60 fps · native"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(fast[i], entries[i]);
        // Without H.264 the list must be as it was before, mark included, so no trace of the extra
        // entry may stay behind.
        m.setProperty("h264", false);
        QCOMPARE(m.qualityEntries(), entries);

        m.setProperty("state", QStringLiteral("reconnecting"));
        QVERIFY(!m.pillPulse());
        QCOMPARE(m.pillColor().rgba(), ControlBarModel::grey);
    }

    // What the bar says about getting a file, the keyboard and the keys this device would keep.
    void controlBarKeyboardAndGrabTexts_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("linux") << "linux"
                               << QStringList{"Send Ctrl+Alt+Del", "Send lock screen (Super+L)",
                                              "Send switch window (Alt+Tab)"};
        QTest::newRow("windows") << "windows"
                                 << QStringList{"Send Ctrl+Alt+Del", "Send lock screen (Super+L)",
                                                "Send switch window (Alt+Tab)"};
        // Only the lock and the switch shortcut depend on the peer's system. The labels name the
        // keys that the remote side uses, not those of this device.
        QTest::newRow("macos") << "macos"
                               << QStringList{"Send Ctrl+Alt+Del", "Send lock screen (Ctrl+Cmd+Q)",
                                              "Send switch window (Cmd+Tab)"};
    }
    void controlBarKeyboardAndGrabTexts()
    {
        QFETCH(QString, os);
        QFETCH(QStringList, labels);
        ControlBarModel m;
        m.setProperty("peerName", QStringLiteral("Studio"));
        m.setProperty("peerOs", os);
        QStringList names, shown;
        for (const QVariant& e : m.shortcutEntries()) {
            names << e.toMap().value("name").toString();
            shown << e.toMap().value("label").toString();
        }
        // The names are the same for all three systems, so code that acts on an entry can go by
        // the name while the label varies.
        QCOMPARE(names, (QStringList{"controlAltDelete", "lockScreen", "switchWindow"}));
        QCOMPARE(shown, labels);
        QCOMPARE(m.releaseLabel(), QStringLiteral("Release keyboard (Ctrl+Alt+Shift)"));
        QVERIFY(m.keyboardTooltip().contains(QStringLiteral("Ctrl+Alt+Shift")));
        QCOMPARE(
            m.getFileTooltip(),
            QStringLiteral("Get file: select a file on Studio first. This presses the copy shortcut there "
                           "(never in a terminal), copies the selected files to your Desktop and puts the "
                           "clipboard of Studio back as it was."));
    }

    void controlBarToggles()
    {
        ControlBarModel m;
        // The label tells the present state, while the tooltip and the icon tell what a click
        // would do. The two therefore trade texts when the mode changes, as the second half
        // checks.
        QCOMPARE(m.scaleLabel(), QStringLiteral("Fit"));
        QCOMPARE(m.scaleTooltip(), QStringLiteral("Actual size (1:1)"));
        QCOMPARE(m.scaleIcon(), QStringLiteral("crop_free"));
        // The pointer's icon works the other way round and shows the present state: it is crossed
        // out once the pointer is hidden.
        QCOMPARE(m.pointerIcon(), QStringLiteral("pointer"));
        QCOMPARE(m.pointerTooltip(), QStringLiteral("Hide this PC's pointer over the remote screen"));
        QCOMPARE(m.fullscreenTooltip(), QStringLiteral("Fullscreen (Ctrl+Alt+Shift leaves it)"));
        QCOMPARE(m.trackpadTooltip(), QStringLiteral("Direct touch (tap for trackpad)"));
        m.setProperty("oneToOne", true);
        m.setProperty("hideCursor", true);
        m.setProperty("fullscreen", true);
        m.setProperty("trackpad", true);
        QCOMPARE(m.scaleLabel(), QStringLiteral("1:1"));
        QCOMPARE(m.scaleTooltip(), QStringLiteral("Fit to window"));
        QCOMPARE(m.scaleIcon(), QStringLiteral("fit_screen"));
        QCOMPARE(m.pointerIcon(), QStringLiteral("pointer_off"));
        QCOMPARE(
            m.pointerTooltip(),
            QStringLiteral("This PC's pointer is hidden, only the remote pointer shows (click to show it)"));
        QCOMPARE(m.fullscreenTooltip(), QStringLiteral("Exit fullscreen (Ctrl+Alt+Shift)"));
        QCOMPARE(m.fullscreenIcon(), QStringLiteral("fullscreen_exit"));
        QCOMPARE(m.trackpadTooltip(), QStringLiteral("Trackpad mode (tap to switch to direct touch)"));
    }

    void connectChooserPerSystem_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("screen");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("windows") << "windows" << true << "Windows · 10.0.0.7";
        QTest::newRow("macos") << "macos" << true << "macOS · 10.0.0.7";
        QTest::newRow("android") << "android" << true << "Android · 10.0.0.7";
        QTest::newRow("linux") << "linux" << true << "Linux · 10.0.0.7";
        // A system without a name of its own reads as "Device", and its screen can still be
        // chosen. Of the systems listed here only iOS turns the screen off.
        QTest::newRow("unknown") << "unknown" << true << "Device · 10.0.0.7";
        QTest::newRow("ios") << "ios" << false << "iOS · 10.0.0.7";
    }
    void connectChooserPerSystem()
    {
        QFETCH(QString, os);
        QFETCH(bool, screen);
        QFETCH(QString, subtitle);
        ConnectChooserModel m;
        m.setProperty("peerName", QStringLiteral("Studio"));
        m.setProperty("peerOs", os);
        m.setProperty("peerAddress", QStringLiteral("10.0.0.7"));
        QSignalSpy chosen(&m, &ConnectChooserModel::chosen);
        QCOMPARE(m.screenEnabled(), screen);
        QCOMPARE(m.subtitle(), subtitle);
        // The icon's name is made from the system's text as it was passed in, so an unknown system
        // needs an icon of that name as well.
        QCOMPARE(m.osIcon(), QStringLiteral("os_") + os);
        const QString screenText =
            screen ? QStringLiteral("See the screen and control it with mouse, touch and keyboard")
                   : QStringLiteral(
                         "Not available: Apple doesn't let any app share or control an iPhone/iPad screen");
        QCOMPARE(m.screenDescription(), screenText);
        QCOMPARE(m.screenAccessible(), QStringLiteral("Screen access. ") + screenText);
        QCOMPARE(
            m.cameraAccessible(),
            QStringLiteral("Camera access. Live camera view. Use it as a virtual webcam on this device"));

        QCOMPARE(m.choose(QStringLiteral("screen")), screen);
        QVERIFY(m.choose(QStringLiteral("camera")));
        // A mode the sheet does not offer is refused for all systems, and so is the screen on iOS.
        // The return value tells whether the choice was taken.
        QVERIFY(!m.choose(QStringLiteral("files")));
        QStringList modes;
        for (const auto& args : chosen)
            modes << args.at(0).toString();
        // A refused choice must not send the signal, so on iOS the camera is the only entry.
        QCOMPARE(modes, screen ? QStringList({"screen", "camera"}) : QStringList({"camera"}));
    }

    void connectSheetForm_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("sideBySide");
        // There are two separate limits: from 560 on the choices sit side by side, and from 760 on
        // the sheet becomes a dialog. Between them it is side by side but not yet a dialog, as the
        // rows for 560 and 759 show.
        QTest::newRow("759") << 759.0 << false << true;
        QTest::newRow("760") << 760.0 << true << true;
        QTest::newRow("559") << 559.0 << false << false;
        QTest::newRow("560") << 560.0 << false << true;
    }
    void connectSheetForm()
    {
        QFETCH(double, width);
        QFETCH(bool, dialog);
        QFETCH(bool, sideBySide);
        ConnectChooserModel m;
        m.setProperty("windowWidth", width);
        QCOMPARE(m.asDialog(), dialog);
        QCOMPARE(m.sideBySide(), sideBySide);
    }

    void peerFromDiscovery()
    {
        Peer found;
        found.id = QStringLiteral("dev-7");
        found.name = QStringLiteral("Studio");
        found.os = DeviceOs::Windows;
        found.address = QStringLiteral("192.168.1.40");
        found.port = 47800;
        // Set on purpose although the expected map lacks it: the whole map is compared, so this
        // also checks that the latency is not carried over.
        found.latencyMs = 4;
        const QVariantMap map = ViewerPeer::from(found).toMap();
        QCOMPARE(map, QVariantMap({{"id", "dev-7"},
                                   {"name", "Studio"},
                                   {"os", "windows"},
                                   {"address", "192.168.1.40"},
                                   {"port", 47800}}));
    }
};

// Supplies the application object and the event loop that the gesture timers and the waits depend
// on.
QTEST_MAIN(ViewerLogicTest)
#include "test_viewer_logic.moc"
