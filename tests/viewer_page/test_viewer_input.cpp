// Viewer input against a real RemoteSession talking to a scripted host on 127.0.0.1: which messages the host
// receives for which mouse, wheel, touch, key and on-screen keyboard events.

#include "core/msg.h"
#include "scripted_host.h"
#include "viewer/remote_session.h"
#include "viewer/viewer_input.h"
#include "viewer/viewer_layout.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace tavro;
using namespace std::chrono_literals;

namespace {

// Rounds to six significant digits, so the expected strings need no floating-point tails: 0.5 +
// 120/540 × 1.6 prints as 0.855556. Changing the precision means changing such literals in the
// tests.
QString num(const Json& v)
{
    // + 0.0 turns a negative zero into zero.
    return QString::number(v.get<double>() + 0.0, 'g', 6);
}

// One input message in a short readable form: "ptr down 0.5 0.25 1", "scroll …", "key Control 1", "text é".
QString brief(const Json& m)
{
    // The fields differ by message type, so the type is checked before any of them is read. For
    // "ptr" the order is kind, x, y, button, and a plain move carries a button number too.
    const std::string t = Msg::name(m);
    if (t == "ptr")
        return QStringLiteral("ptr %1 %2 %3 %4")
            .arg(QString::fromStdString(m["k"].get<std::string>()), num(m["x"]), num(m["y"]))
            .arg(m["b"].get<int>());
    if (t == "scroll")
        return QStringLiteral("scroll %1 %2 %3 %4").arg(num(m["x"]), num(m["y"]), num(m["dx"]), num(m["dy"]));
    if (t == "key")
        return QStringLiteral("key %1 %2")
            .arg(QString::fromStdString(m["k"].get<std::string>()))
            .arg(m["d"].get<bool>() ? 1 : 0);
    if (t == "text")
        return QStringLiteral("text ") + QString::fromStdString(m["s"].get<std::string>());
    // Any other message type gives an empty string, which sent() skips. Session traffic that isn't
    // input therefore can't disturb the expected lists.
    return {};
}

// The modifiers are the state reported with the event, not something worked out from the key. Rows
// that care pass them explicitly; the others leave them empty.
KeyRecord press(int key, const QString& text = {}, Qt::KeyboardModifiers mods = {})
{
    return {KeyRecord::Kind::Down, key, text, mods};
}
KeyRecord repeat(int key, const QString& text = {}, Qt::KeyboardModifiers mods = {})
{
    return {KeyRecord::Kind::Repeat, key, text, mods};
}
KeyRecord release(int key, const QString& text = {}, Qt::KeyboardModifiers mods = {})
{
    return {KeyRecord::Kind::Up, key, text, mods};
}

// Each list is the full set of fingers on the glass at that moment, not a change. A finger lifts
// by being absent from the next list, so update({}) lifts whatever is left.
QList<TouchPoint> at(std::initializer_list<std::pair<int, QPointF>> points)
{
    QList<TouchPoint> out;
    for (const auto& [id, pos] : points)
        out << TouchPoint{id, pos};
    return out;
}

// Travels as ordinary text, so it queues behind the input sent before it. A test must not type
// exactly this string, because sent() would take it for the end.
const QString marker = QStringLiteral("#end");

} // namespace

// Each test row runs between its own init() and cleanup(), so no key, finger, zoom or cursor
// position carries over. Most tests drive m_input, then compare what sent() returns. The _data
// slots supply the rows for the slot of the same name.
class ViewerInputTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScriptedHost> m_host;
    std::unique_ptr<RemoteSession> m_session;
    // Shared with m_input, not copied into it: tests change the scale here and the input follows,
    // and the input's pans and zooms are read back here.
    ViewerLayout m_layout;
    std::unique_ptr<ViewerInput> m_input;
    int m_seen = 0; // input messages already returned by sent()

    // Replaces the current input with a fresh one that holds no keys and has its cursor in the
    // middle. The peer's system is fixed at construction, so a test for another system calls this
    // again. Signal spies must be created after it, since they watch one particular object.
    void makeInput(DeviceOs peerOs) { m_input = std::make_unique<ViewerInput>(*m_session, m_layout, peerOs); }

    // The input messages the host received since the last call, in order. A marker text sent last tells
    // when everything before it has arrived.
    QStringList sent()
    {
        // The marker goes straight to the session, bypassing m_input, so asking for the messages
        // doesn't alter the key, button or gesture state under test.
        m_session->text(marker);
        QStringList out;
        const auto arrived = [&] {
            // The check runs repeatedly while messages trickle in and starts from the first
            // message each time. Without this clear, a message seen on two tries would be listed
            // twice.
            out.clear();
            for (const Json& m : m_host->received) {
                const QString b = brief(m);
                if (b == QStringLiteral("text ") + marker)
                    return true;
                if (!b.isEmpty())
                    out << b;
            }
            return false;
        };
        // qWaitFor runs the event loop between tries, which the session needs to get its messages
        // out. After five seconds the placeholder comes back instead; it matches no expected list,
        // so the caller's comparison fails, even one that expects nothing.
        if (!QTest::qWaitFor(arrived, 5000))
            return {QStringLiteral("<marker never arrived>")};
        // Forget everything up to and including the marker.
        m_host->received.clear();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        // The host comes first because the session needs its port.
        m_host = std::make_unique<ScriptedHost>();
        RemoteSession::Options options;
        // The interval within which pointer moves are merged. mouseMovesFollowThePicture() relies
        // on it.
        options.timing.move = 16ms;
        m_session = std::make_unique<RemoteSession>(QStringLiteral("127.0.0.1"), QStringLiteral("Studio"),
                                                    QStringLiteral("viewer-1"), QStringLiteral("Tester"),
                                                    m_host->port(), options);
        m_session->connectToHost();
        // Input is tested only on a streaming session. If the wait fails, init() returns early and
        // QtTest doesn't run the test itself.
        QTRY_COMPARE(m_session->state(), SessionState::Streaming);
        // A 1920 × 1080 picture fitted into 960 × 600: drawn at (0, 30) 960 × 540.
        m_layout = ViewerLayout();
        m_layout.layout({960, 600}, {1920, 1080}, 1);
        makeInput(DeviceOs::Windows);
        // Wait for the session's own "stream" message before clearing; otherwise it could land
        // after the clear, and the test would not start from an empty list.
        QTRY_VERIFY(!m_host->named("stream").isEmpty());
        m_host->received.clear();
    }

    void cleanup()
    {
        // Tear down in reverse order of creation: the input works on the session, and the session
        // is connected to the host. Resetting the session first would leave the input with a
        // reference to a destroyed object.
        m_input.reset();
        m_session.reset();
        m_host.reset();
    }

    // ---- mouse ----

    void mouseButtons_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("wire");
        QTest::newRow("left") << int(Qt::LeftButton) << 0;
        QTest::newRow("right") << int(Qt::RightButton) << 1;
        QTest::newRow("middle") << int(Qt::MiddleButton) << 2;
        // The wire carries one button number, so a combination has to be reduced to one. Right
        // wins over middle here, and middle wins over left in the next row.
        QTest::newRow("right and middle count as right") << int(Qt::RightButton | Qt::MiddleButton) << 1;
        QTest::newRow("left and middle count as middle") << int(Qt::LeftButton | Qt::MiddleButton) << 2;
    }
    void mouseButtons()
    {
        QFETCH(int, buttons);
        QFETCH(int, wire);
        m_input->mouseDown({720, 165}, Qt::MouseButtons(buttons));
        // mouseButtons() keeps the whole Qt mask while only one number goes out. For right and
        // middle it is 2 | 4 = 6, and the host sees button 1.
        QCOMPARE(m_input->mouseButtons(), buttons);
        // The release reports no buttons; it ends the press with the press's button.
        m_input->mouseUp({720, 165});
        QCOMPARE(m_input->mouseButtons(), 0);
        // In the picture, x is 720 / 960 = 0.75 and y is (165 − 30) / 540 = 0.25, the 30 being the
        // bar above it. A move precedes the press, so the remote pointer is in place before the
        // button goes down.
        QCOMPARE(sent(),
                 QStringList({"ptr move 0.75 0.25 0", QStringLiteral("ptr down 0.75 0.25 %1").arg(wire),
                              QStringLiteral("ptr up 0.75 0.25 %1").arg(wire)}));
    }

    void mouseMovesFollowThePicture()
    {
        m_input->mouseMove({-50, 10}); // outside the picture: clamped to its corner
        QCOMPARE(sent(), QStringList({"ptr move 0 0 0"}));
        m_input->mouseMove({240, 435});
        QCOMPARE(sent(), QStringList({"ptr move 0.25 0.75 0"}));
        // Moves within 16 ms leave as one, with the newest position; a press sends it at once.
        m_input->mouseMove({100, 100});
        m_input->mouseMove({480, 300});
        m_input->mouseDown({480, 300}, Qt::LeftButton);
        m_input->mouseUp({480, 300});
        // The move to (100, 100) never leaves, because (480, 300) replaces it while it is waiting.
        // The press must not overtake the waiting move, or the click would land at the old place.
        QCOMPARE(sent(), QStringList({"ptr move 0.5 0.5 0", "ptr down 0.5 0.5 0", "ptr up 0.5 0.5 0"}));
    }

    void mouseMovesPanInActualSize()
    {
        QSignalSpy view(m_input.get(), &ViewerInput::viewChanged);
        m_layout.toggleScale(); // 1920 × 1080 at dpr 1 in 960 × 600: pans by ±480, ±240
        m_input->mouseMove({960, 600});
        QCOMPARE(view.size(), 1);
        QCOMPARE(m_layout.imageRect().bottomRight(), QPointF(960, 600));
        // The pan comes before the mapping. In the centred picture, whose left edge is at −480,
        // this corner would be x = (960 + 480) / 1920 = 0.75; after the full pan it is the
        // picture's own corner, 1.
        QCOMPARE(sent(), QStringList({"ptr move 1 1 0"}));
    }

    void wheelAndTrackpadScroll()
    {
        // A wheel notch towards the user scrolls towards the end of the content.
        m_input->wheel({480, 300}, {}, {0, -120});
        // A touchpad's two-finger pan: the content follows the fingers.
        m_input->wheel({720, 165}, {12, 30}, {0, 0});
        // Nothing to scroll.
        m_input->wheel({480, 300}, {}, {});
        // The second argument of wheel() is the pixel delta and the third the angle delta. A notch
        // of −120 becomes 50, while pixel deltas keep their size and only change sign: (12, 30)
        // becomes (−12, −30). The call with two zero deltas adds no message.
        QCOMPARE(sent(), QStringList({"scroll 0.5 0.5 0 50", "scroll 0.75 0.25 -12 -30"}));
    }

    // ---- touch, direct ----

    void directTapClicksUnderTheFinger()
    {
        m_input->gestures().update(at({{1, {720, 165}}}));
        m_input->gestures().update({});
        // A direct tap also takes the cursor along, unlike the long press in the next test.
        QCOMPARE(m_input->cursor(), QPointF(0.75, 0.25));
        QCOMPARE(sent(), QStringList({"ptr move 0.75 0.25 0", "ptr down 0.75 0.25 0", "ptr up 0.75 0.25 0"}));
    }

    void longPressRightClicks()
    {
        QSignalSpy feedback(m_input.get(), &ViewerInput::longPressFeedback);
        m_input->gestures().update(at({{1, {240, 435}}}));
        // The finger stays down and still while the event loop runs, so the gesture's own timer
        // decides when the press is long enough.
        QTRY_COMPARE(feedback.size(), 1);
        // The whole click, down and up, goes out while the finger is still on the glass. Lifting
        // it must add nothing, as the empty list further down checks.
        QCOMPARE(sent(), QStringList({"ptr move 0.25 0.75 1", "ptr down 0.25 0.75 1", "ptr up 0.25 0.75 1"}));
        m_input->gestures().update({});
        QCOMPARE(m_input->cursor(), QPointF(0.5, 0.5)); // unchanged
        QCOMPARE(sent(), QStringList());
    }

    void oneFingerDragThenASecondFinger()
    {
        TouchGestures& g = m_input->gestures();
        g.update(at({{1, {240, 300}}}));
        g.update(at({{1, {288, 300}}})); // past the slop: the drag presses the left button
        // The button goes down where the drag is recognised, not where the finger landed: 288 /
        // 960 = 0.3 rather than 240 / 960 = 0.25.
        QVERIFY(m_input->dragging());
        g.update(at({{1, {336, 300}}}));
        QCOMPARE(sent(), QStringList({"ptr move 0.3 0.5 0", "ptr down 0.3 0.5 0", "ptr move 0.35 0.5 0"}));

        // A second finger lands: the button goes up at once.
        g.update(at({{1, {336, 300}}, {2, {432, 300}}}));
        // The up is sent at the last drag position, 0.35, not at the new midpoint between the
        // fingers. Were the button left down, the two-finger scroll would go on as a drag on the
        // remote.
        QVERIFY(!m_input->dragging());
        QCOMPARE(sent(), QStringList({"ptr up 0.35 0.5 0"}));

        // Both move right by 24 without pinching at zoom 1: the remote scrolls by twice that, inverted.
        g.update(at({{1, {360, 300}}, {2, {456, 300}}}));
        // The scroll is placed at the fingers' new midpoint: (360 + 456) / 2 = 408, and 408 / 960
        // = 0.425. The distance between them stays 96, so this is no pinch.
        QCOMPARE(sent(), QStringList({"scroll 0.425 0.5 -48 0"}));
        QCOMPARE(m_layout.zoom(), 1.0);

        // The fingers leave one at a time. The one that remains must not start a new drag or count
        // as a tap.
        g.update(at({{2, {456, 300}}}));
        g.update({});
        QCOMPARE(sent(), QStringList()); // no second up
        QCOMPARE(m_input->gesturePointers(), 0);
    }

    void pinchZooms()
    {
        QSignalSpy view(m_input.get(), &ViewerInput::viewChanged);
        TouchGestures& g = m_input->gestures();
        // Fingers 20 apart spread to 160 apart: a pinch by 8 from zoom 1 ends at 5.
        g.update(at({{1, {470, 300}}, {2, {490, 300}}}));
        g.update(at({{1, {400, 300}}, {2, {560, 300}}}));
        // 160 / 20 = 8, cut to the upper limit of 5. The midpoint stays at (480, 300), so this
        // step tests the zoom alone.
        QCOMPARE(m_layout.zoom(), 5.0);
        QVERIFY(view.size() >= 1);
        // Moving the magnified picture with two fingers moves it, sends nothing.
        const QPointF before = m_layout.pan();
        g.update(at({{1, {430, 320}}, {2, {590, 320}}}));
        // The midpoint goes from (480, 300) to (510, 320) while the distance stays 160, so the pan
        // changes by exactly (30, 20). At zoom 1 the same gesture would scroll the remote instead.
        QCOMPARE(m_layout.pan(), before + QPointF(30, 20));
        g.update({});
        QCOMPARE(sent(), QStringList());
    }

    void pinchLeavesActualSize()
    {
        m_layout.toggleScale();
        // Zoom is relative to the fitted size. Fitting draws 1920 pixels across 960, so actual
        // size counts as zoom 2.
        QCOMPARE(m_layout.zoom(), 2.0);
        TouchGestures& g = m_input->gestures();
        g.update(at({{1, {440, 300}}, {2, {520, 300}}}));
        g.update(at({{1, {420, 300}}, {2, {540, 300}}})); // spread by 1.5
        QVERIFY(!m_layout.oneToOne());
        // 120 / 80 = 1.5, and 2 × 1.5 = 3. A pinch that started again from the fitted size would
        // give 1.5 and make the picture jump.
        QCOMPARE(m_layout.zoom(), 3.0); // from the zoom it had
        g.update({});
        QCOMPARE(sent(), QStringList());
    }

    // ---- touch, trackpad mode ----

    void trackpadDragMovesTheCursor()
    {
        m_input->setTrackpad(true);
        TouchGestures& g = m_input->gestures();
        g.update(at({{1, {100, 300}}}));
        g.update(at({{1, {130, 300}}})); // the gesture starts; no button
        g.update(at({{1, {370, 420}}})); // a quarter of the picture's width: 0.4 with the gain
        // The first 30 pixels only start the gesture and don't move the cursor. From there x is
        // 0.5 + 240 / 960 × 1.6 = 0.9, and y uses the picture's height of 540 in the same way.
        QCOMPARE(m_input->cursor(), QPointF(0.9, 0.5 + 120.0 / 540 * 1.6));
        g.update(at({{1, {1330, 420}}})); // a whole width: clamped at the edge
        QCOMPARE(m_input->cursor().x(), 1.0);
        g.update({});
        const QStringList moves = sent();
        // How many moves arrive depends on timing, since moves within the interval are merged.
        // Only the last is compared in full; the others just have to be moves, which proves that
        // no button was pressed.
        QVERIFY(!moves.isEmpty());
        QCOMPARE(moves.last(), QStringLiteral("ptr move 1 0.855556 0"));
        for (const QString& m : moves)
            QVERIFY2(m.startsWith(QLatin1String("ptr move")), qPrintable(m));
    }

    void trackpadTapsClickAtTheCursor()
    {
        m_input->setTrackpad(true);
        TouchGestures& g = m_input->gestures();
        QSignalSpy taps(&g, &TouchGestures::tapped);
        // The tap is at the left edge; the click goes where the cursor is, once no second tap came.
        g.update(at({{1, {0, 300}}}));
        g.update({});
        // A single tap is held back until a second one can no longer follow, so the test has to
        // wait for the signal before it asks for the messages.
        QTRY_COMPARE(taps.size(), 1);
        QCOMPARE(sent(), QStringList({"ptr move 0.5 0.5 0", "ptr down 0.5 0.5 0", "ptr up 0.5 0.5 0"}));
        QCOMPARE(m_input->cursor(), QPointF(0.5, 0.5));

        // A double tap clicks twice at the cursor.
        g.update(at({{2, {10, 300}}}));
        g.update({});
        g.update(at({{3, {12, 302}}}));
        g.update({});
        // There is no wait here: both clicks must already be queued when the last finger lifts, or
        // the marker would overtake them. The second tap has another id and lies 2 pixels off, and
        // still pairs with the first.
        QCOMPARE(sent(), QStringList({"ptr move 0.5 0.5 0", "ptr down 0.5 0.5 0", "ptr up 0.5 0.5 0",
                                      "ptr move 0.5 0.5 0", "ptr down 0.5 0.5 0", "ptr up 0.5 0.5 0"}));
    }

    // ---- keys ----

    void keys_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QList<KeyRecord>>("events");
        // One entry per event: what key() returned for it.
        QTest::addColumn<QList<bool>>("handled");
        QTest::addColumn<QStringList>("messages");
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers meta = Qt::MetaModifier;

        QTest::newRow("é typed as text, its release sends nothing")
            << "windows" << QList<KeyRecord>{press(0xC9, "é"), release(0xC9, "é")} << QList<bool>{true, true}
            << QStringList{"text é"};
        // With Control held the event's text is the control character \x03, so the "c" on the wire
        // has to come from the key code.
        QTest::newRow("Control+C to windows from this Linux viewer")
            << "windows"
            << QList<KeyRecord>{press(Qt::Key_Control, {}, ctrl), press(Qt::Key_C, "\x03", ctrl),
                                release(Qt::Key_C, "\x03", ctrl), release(Qt::Key_Control)}
            << QList<bool>{true, true, true, true}
            << QStringList{"key Control 1", "key c 1", "key c 0", "key Control 0"};
        // The release of Control carries no modifiers and must still go out as Meta. If the up
        // kept the name Control, Meta would stay down on the remote.
        QTest::newRow("Control+C to macos becomes Command+C")
            << "macos"
            << QList<KeyRecord>{press(Qt::Key_Control, {}, ctrl), press(Qt::Key_C, "\x03", ctrl),
                                release(Qt::Key_C, "\x03", ctrl), release(Qt::Key_Control)}
            << QList<bool>{true, true, true, true}
            << QStringList{"key Meta 1", "key c 1", "key c 0", "key Meta 0"};
        QTest::newRow("Super+C to windows stays Meta")
            << "windows"
            << QList<KeyRecord>{press(Qt::Key_Super_L, {}, meta), press(Qt::Key_C, "c", meta),
                                release(Qt::Key_C, "c", meta), release(Qt::Key_Super_L)}
            << QList<bool>{true, true, true, true}
            << QStringList{"key Meta 1", "key c 1", "key c 0", "key Meta 0"};
        QTest::newRow("Alt+F4 travels by name")
            << "linux"
            << QList<KeyRecord>{press(Qt::Key_Alt, {}, Qt::AltModifier),
                                press(Qt::Key_F4, {}, Qt::AltModifier),
                                release(Qt::Key_F4, {}, Qt::AltModifier), release(Qt::Key_Alt)}
            << QList<bool>{true, true, true, true}
            << QStringList{"key Alt 1", "key F4 1", "key F4 0", "key Alt 0"};
        // Shift itself travels as a key, but the letter goes as the finished text "A". Its release
        // sends nothing, as there was no key down to undo.
        QTest::newRow("Shift does not count as a modifier for text")
            << "windows"
            << QList<KeyRecord>{press(Qt::Key_Shift, {}, Qt::ShiftModifier),
                                press(Qt::Key_A, "A", Qt::ShiftModifier),
                                release(Qt::Key_A, "A", Qt::ShiftModifier), release(Qt::Key_Shift)}
            << QList<bool>{true, true, true, true} << QStringList{"key Shift 1", "text A", "key Shift 0"};
        // The expected string has two spaces: the one brief() puts after "text" and the typed one.
        QTest::newRow("space is text")
            << "windows" << QList<KeyRecord>{press(Qt::Key_Space, " "), release(Qt::Key_Space, " ")}
            << QList<bool>{true, true} << QStringList{"text  "};
        // These events carry text as well, but control characters such as \r and \x1b, which must
        // not be sent as typed text.
        QTest::newRow("enter, tab, escape and delete travel by name")
            << "windows" << QList<KeyRecord>{press(Qt::Key_Return, "\r"),   release(Qt::Key_Return, "\r"),
                                             press(Qt::Key_Tab, "\t"),      release(Qt::Key_Tab, "\t"),
                                             press(Qt::Key_Escape, "\x1b"), release(Qt::Key_Escape, "\x1b"),
                                             press(Qt::Key_Delete, "\x7f"), release(Qt::Key_Delete, "\x7f")}
            << QList<bool>{true, true, true, true, true, true, true, true}
            << QStringList{"key Enter 1",  "key Enter 0",  "key Tab 1",    "key Tab 0",
                           "key Escape 1", "key Escape 0", "key Delete 1", "key Delete 0"};
        QTest::newRow("a held arrow repeats its down")
            << "windows"
            << QList<KeyRecord>{press(Qt::Key_Left), repeat(Qt::Key_Left), repeat(Qt::Key_Left),
                                release(Qt::Key_Left)}
            << QList<bool>{true, true, true, true}
            << QStringList{"key ArrowLeft 1", "key ArrowLeft 1", "key ArrowLeft 1", "key ArrowLeft 0"};
        QTest::newRow("a held letter repeats as text")
            << "windows"
            << QList<KeyRecord>{press(Qt::Key_X, "x"), repeat(Qt::Key_X, "x"), release(Qt::Key_X, "x")}
            << QList<bool>{true, true, true} << QStringList{"text x", "text x"};
        QTest::newRow("a media key is not handled")
            << "windows" << QList<KeyRecord>{press(Qt::Key_VolumeUp), release(Qt::Key_VolumeUp)}
            << QList<bool>{false, false} << QStringList{};
        // The release counts as handled but sends nothing, because the remote never got the
        // matching down.
        QTest::newRow("a release whose press came before focus")
            << "windows" << QList<KeyRecord>{release(Qt::Key_Control)} << QList<bool>{true} << QStringList{};
    }
    void keys()
    {
        QFETCH(QString, peer);
        QFETCH(QList<KeyRecord>, events);
        QFETCH(QList<bool>, handled);
        QFETCH(QStringList, messages);
        makeInput(Os::parse(peer));
        QList<bool> got;
        for (const KeyRecord& e : events)
            got << m_input->key(e);
        QCOMPARE(got, handled);
        QCOMPARE(sent(), messages);
        // Holds for each row: once the events are through, no key is left down on the remote.
        QVERIFY(m_input->pressedKeys().isEmpty());
    }

    void keysStillDownAreReleasedWhenFocusGoes()
    {
        QVERIFY(m_input->key(press(Qt::Key_Control, {}, Qt::ControlModifier)));
        QVERIFY(m_input->key(press(Qt::Key_Shift, {}, Qt::ControlModifier | Qt::ShiftModifier)));
        // The set holds wire names, not Qt key codes.
        QCOMPARE(m_input->pressedKeys(), QSet<QString>({"Control", "Shift"}));
        m_input->releaseKeys();
        QVERIFY(m_input->pressedKeys().isEmpty());
        // Their late releases send nothing more.
        QVERIFY(m_input->key(release(Qt::Key_Shift)));
        QVERIFY(m_input->key(release(Qt::Key_Control)));
        QStringList got = sent();
        // Also protects the sort below: with fewer than two messages this comparison fails and
        // leaves the test before begin() + 2 is formed.
        QCOMPARE(got.mid(0, 2), QStringList({"key Control 1", "key Shift 1"}));
        // The keys come out of a set, so their ups have no fixed order. Only the downs are
        // compared in sequence.
        std::sort(got.begin() + 2, got.end());
        QCOMPARE(got.mid(2), QStringList({"key Control 0", "key Shift 0"}));
    }

    // ---- the escape chord and the shortcuts sent from the menu ----

    void escapeChord_data()
    {
        QTest::addColumn<QList<KeyRecord>>("events");
        QTest::addColumn<int>("chords");
        const Qt::KeyboardModifiers c = Qt::ControlModifier, ca = c | Qt::AltModifier,
                                    cas = ca | Qt::ShiftModifier;
        QTest::newRow("pressed together and released")
            << QList<KeyRecord>{press(Qt::Key_Control, {}, c), press(Qt::Key_Alt, {}, ca),
                                press(Qt::Key_Shift, {}, cas), release(Qt::Key_Shift, {}, ca),
                                release(Qt::Key_Alt, {}, c),   release(Qt::Key_Control)}
            << 1;
        // These presses carry no modifier flags, so the chord has to be tracked from the keys
        // themselves.
        QTest::newRow("in another order, released in another order")
            << QList<KeyRecord>{press(Qt::Key_Shift),     press(Qt::Key_Control), press(Qt::Key_Alt),
                                release(Qt::Key_Control), release(Qt::Key_Shift), release(Qt::Key_Alt)}
            << 1;
        // Meta stands in for Alt as the third key of the chord.
        QTest::newRow("Alt read as Meta while Shift is down")
            << QList<KeyRecord>{press(Qt::Key_Control), press(Qt::Key_Shift),   press(Qt::Key_Meta),
                                release(Qt::Key_Meta),  release(Qt::Key_Shift), release(Qt::Key_Control)}
            << 1;
        // The reason the chord can't be reported on the third press: at that point this row looks
        // the same as a real chord, and only the T that follows makes it a shortcut for the
        // remote.
        QTest::newRow("a shortcut with another key is the remote's")
            << QList<KeyRecord>{press(Qt::Key_Control), press(Qt::Key_Alt),      press(Qt::Key_Shift),
                                press(Qt::Key_T),       release(Qt::Key_T),      release(Qt::Key_Shift),
                                release(Qt::Key_Alt),   release(Qt::Key_Control)}
            << 0;
        QTest::newRow("two of the three") << QList<KeyRecord>{press(Qt::Key_Control), press(Qt::Key_Alt),
                                                              release(Qt::Key_Alt), release(Qt::Key_Control)}
                                          << 0;
        // The count must start afresh once the keys are up, so the same three keys give a second
        // chord.
        QTest::newRow("one held between two chords counts once each")
            << QList<KeyRecord>{press(Qt::Key_Control), press(Qt::Key_Alt),   press(Qt::Key_Shift),
                                release(Qt::Key_Shift), release(Qt::Key_Alt), release(Qt::Key_Control),
                                press(Qt::Key_Control), press(Qt::Key_Alt),   press(Qt::Key_Shift),
                                release(Qt::Key_Shift), release(Qt::Key_Alt), release(Qt::Key_Control)}
            << 2;
        QTest::newRow("releases of keys pressed before focus")
            << QList<KeyRecord>{release(Qt::Key_Control), release(Qt::Key_Alt), release(Qt::Key_Shift)} << 0;
    }
    void escapeChord()
    {
        QFETCH(QList<KeyRecord>, events);
        QFETCH(int, chords);
        QSignalSpy spy(m_input.get(), &ViewerInput::escapeChord);
        for (const KeyRecord& e : events)
            m_input->key(e);
        QCOMPARE(spy.size(), chords);
        // The modifiers still reach the remote as what they are: each press has its release.
        QVERIFY(m_input->pressedKeys().isEmpty());
    }

    void shortcutsFromTheMenu_data()
    {
        QTest::addColumn<QString>("peer");
        // The enum travels through the table as an int and is cast back in the test.
        QTest::addColumn<int>("shortcut");
        QTest::addColumn<QStringList>("messages");
        using S = ViewerInput::RemoteShortcut;
        // Modifiers go down first and come up in reverse order around the key, so the remote sees
        // the key with all of them held.
        QTest::newRow("Ctrl+Alt+Del") << "windows" << int(S::ControlAltDelete)
                                      << QStringList{"key Control 1", "key Alt 1", "key Delete 1",
                                                     "key Delete 0",  "key Alt 0", "key Control 0"};
        QTest::newRow("lock a Linux screen")
            << "linux" << int(S::LockScreen) << QStringList{"key Meta 1", "key l 1", "key l 0", "key Meta 0"};
        // Control stays Control here, although a typed Control becomes Meta for a Mac. Menu
        // shortcuts already name the peer's own keys and must not go through that mapping.
        QTest::newRow("lock a Mac") << "macos" << int(S::LockScreen)
                                    << QStringList{"key Control 1", "key Meta 1", "key q 1",
                                                   "key q 0",       "key Meta 0", "key Control 0"};
        QTest::newRow("switch windows on Windows")
            << "windows" << int(S::SwitchWindow)
            << QStringList{"key Alt 1", "key Tab 1", "key Tab 0", "key Alt 0"};
        QTest::newRow("switch apps on a Mac")
            << "macos" << int(S::SwitchWindow)
            << QStringList{"key Meta 1", "key Tab 1", "key Tab 0", "key Meta 0"};
    }
    void shortcutsFromTheMenu()
    {
        QFETCH(QString, peer);
        QFETCH(int, shortcut);
        QFETCH(QStringList, messages);
        makeInput(Os::parse(peer));
        m_input->sendShortcut(ViewerInput::RemoteShortcut(shortcut));
        QCOMPARE(sent(), messages);
        QVERIFY(m_input->pressedKeys().isEmpty());
    }

    // ---- on-screen keyboard ----

    void onScreenKeyboard_data()
    {
        // What the input field holds at rest. An edit is read as the difference from it: extra
        // characters were typed, and a shortened field means backspace.
        const QString z = ViewerInput::softSentinel;
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("a letter") << z + "a" << QStringList{"text a"};
        QTest::newRow("two lines pasted")
            << z + "a\nb" << QStringList{"text a", "key Enter 1", "key Enter 0", "text b"};
        QTest::newRow("a line break alone") << z + "\n" << QStringList{"key Enter 1", "key Enter 0"};
        // \r\n is one line break and must give one Enter, not two.
        QTest::newRow("windows line ends")
            << z + "a\r\nb" << QStringList{"text a", "key Enter 1", "key Enter 0", "text b"};
        QTest::newRow("typed before the sentinel") << "é" + z << QStringList{"text é"};
        QTest::newRow("backspace") << QString(1, QChar(0x200B))
                                   << QStringList{"key Backspace 1", "key Backspace 0"};
        // Even when the whole field is gone, one change counts as one backspace, however many
        // characters vanished.
        QTest::newRow("emptied") << QString() << QStringList{"key Backspace 1", "key Backspace 0"};
        QTest::newRow("caret moved") << z << QStringList{};
    }
    void onScreenKeyboard()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, messages);
        // The return value is what the field should hold next. It is the sentinel after each edit,
        // so that the next backspace again has something to delete.
        QCOMPARE(m_input->softChanged(field), ViewerInput::softSentinel);
        QCOMPARE(sent(), messages);
    }
};

// Supplies main() with the application object and event loop that the waits above depend on. The
// .moc include has to stay after the class, because a Q_OBJECT class defined in a .cpp file gets
// its meta-object code that way.
QTEST_MAIN(ViewerInputTest)
#include "test_viewer_input.moc"
