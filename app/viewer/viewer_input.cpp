/*
 * Translates local input into session calls along three paths. Pointer positions are mapped
 * through the layout to fractions of the picture; recognised touch gestures become clicks, drags,
 * scrolls or zoom changes; keys go out as text or as named presses. State kept between events
 * pairs what was started with its end: the mouse buttons, the drag flag and the set of pressed key
 * names. The touch handlers share one remote pointer position, which also serves as the origin for
 * trackpad movement.
 */
#include "viewer/viewer_input.h"

#include "viewer/key_map.h"
#include "viewer/remote_session.h"
#include "viewer/viewer_layout.h"

#include <algorithm>
#include <cmath>

namespace tavro {

const QString ViewerInput::softSentinel = QString(2, QChar(0x200B));

namespace {

// Right before middle before left: a press with several buttons counts as its most specific one.
RemoteButton buttonOf(int buttons)
{
    if (buttons & Qt::RightButton)
        return RemoteButton::Right;
    if (buttons & Qt::MiddleButton)
        return RemoteButton::Middle;
    return RemoteButton::Left;
}

} // namespace

ViewerInput::ViewerInput(RemoteSession& session, ViewerLayout& layout, DeviceOs peerOs, QObject* parent)
    : QObject(parent), m_session(session), m_layout(layout), m_peerOs(peerOs)
{
    connect(&m_gestures, &TouchGestures::tapped, this, &ViewerInput::tap);
    // The position is dropped because double taps are enabled in trackpad mode alone, where clicks
    // land at the remote pointer.
    connect(&m_gestures, &TouchGestures::doubleTapped, this, [this](QPointF) { doubleTap(); });
    connect(&m_gestures, &TouchGestures::longPressed, this, &ViewerInput::longPress);
    connect(&m_gestures, &TouchGestures::scaleStarted, this, &ViewerInput::scaleStart);
    connect(&m_gestures, &TouchGestures::scaleUpdated, this, &ViewerInput::scaleUpdate);
    connect(&m_gestures, &TouchGestures::scaleEnded, this, &ViewerInput::scaleEnd);
}

void ViewerInput::setTrackpad(bool on)
{
    m_trackpad = on;
    // Double taps exist only in trackpad mode; elsewhere they would hold back every single tap.
    m_gestures.setDoubleTapEnabled(on);
}

// ---- mouse and laptop trackpad ----

void ViewerInput::mouseDown(QPointF pos, Qt::MouseButtons buttons)
{
    // Kept for mouseUp, which is given no buttons and must release the same one.
    m_mouseButtons = int(buttons);
    const QPointF q = m_layout.norm(pos);
    // The move goes first so that the remote pointer is already in place when the button goes
    // down.
    m_session.pointer(PointerKind::Move, q.x(), q.y());
    m_session.pointer(PointerKind::Down, q.x(), q.y(), buttonOf(m_mouseButtons));
}

void ViewerInput::mouseMove(QPointF pos)
{
    // Panning comes before the mapping: it shifts the picture under the mouse, so a point computed
    // earlier would belong to the old layout.
    if (m_layout.followMouse(pos))
        Q_EMIT viewChanged();
    const QPointF q = m_layout.norm(pos);
    m_session.pointer(PointerKind::Move, q.x(), q.y());
}

void ViewerInput::mouseUp(QPointF pos)
{
    // A release carries no buttons: it ends the press it belongs to.
    const QPointF q = m_layout.norm(pos);
    m_session.pointer(PointerKind::Up, q.x(), q.y(), buttonOf(m_mouseButtons));
    m_mouseButtons = 0;
}

void ViewerInput::wheel(QPointF pos, QPoint pixelDelta, QPoint angleDelta)
{
    const QPointF q = m_layout.norm(pos);
    if (!pixelDelta.isNull()) {
        // The content follows the fingers; the remote wants the distance towards the end of the content.
        m_session.scroll(q.x(), q.y(), -pixelDelta.x(), -pixelDelta.y());
        return;
    }
    if (angleDelta.isNull())
        return;
    // Qt counts a wheel turned away from the user (towards the start) as positive.
    const double notch = pixelsPerWheelNotch / 120.0;
    // One notch away from the user is angleDelta.y 120, which gives 120 * 50 / 120 = 50 pixels,
    // sent as -50, towards the start.
    m_session.scroll(q.x(), q.y(), -angleDelta.x() * notch, -angleDelta.y() * notch);
}

// ---- touch and stylus ----

QPointF ViewerInput::touchTarget(QPointF pos) const
{
    return m_trackpad ? m_cursor : m_layout.norm(pos);
}

void ViewerInput::tap(QPointF pos)
{
    const QPointF target = touchTarget(pos);
    // In direct touch the remote pointer follows the tap, so a later switch to trackpad mode
    // continues from there.
    if (!m_trackpad)
        m_cursor = target;
    m_session.click(target.x(), target.y());
}

void ViewerInput::doubleTap()
{
    m_session.click(m_cursor.x(), m_cursor.y());
    m_session.click(m_cursor.x(), m_cursor.y());
}

void ViewerInput::longPress(QPointF pos)
{
    Q_EMIT longPressFeedback();
    const QPointF target = touchTarget(pos);
    m_session.click(target.x(), target.y(), RemoteButton::Right);
}

void ViewerInput::scaleStart(QPointF focal, int pointers)
{
    m_gesturePointers = pointers;
    m_startZoom = m_layout.zoom();
    // Only a single finger in direct touch presses the button. In trackpad mode, or with more
    // fingers, nothing is sent until the first update.
    if (pointers == 1 && !m_trackpad) {
        m_dragging = true;
        m_cursor = m_layout.norm(focal);
        m_session.pointer(PointerKind::Move, m_cursor.x(), m_cursor.y());
        m_session.pointer(PointerKind::Down, m_cursor.x(), m_cursor.y());
    }
}

void ViewerInput::scaleUpdate(QPointF focal, QPointF focalDelta, double scale, int pointers)
{
    if (pointers < 2) {
        if (m_trackpad) {
            // An empty picture would make the divisions below divide by zero.
            const QRectF r = m_layout.imageRect();
            if (r.width() <= 0 || r.height() <= 0)
                return;
            // Movement is measured against the drawn picture: 100 pixels across a picture drawn
            // 800 wide moves the pointer 100 / 800 * 1.6 = 0.2 of its width.
            const QPointF d(focalDelta.x() / r.width() * trackpadGain,
                            focalDelta.y() / r.height() * trackpadGain);
            m_cursor = QPointF(std::clamp(m_cursor.x() + d.x(), 0.0, 1.0),
                               std::clamp(m_cursor.y() + d.y(), 0.0, 1.0));
            m_session.pointer(PointerKind::Move, m_cursor.x(), m_cursor.y());
        } else if (m_dragging) {
            // Reached only while the drag is held. Once a second finger has ended it, a remaining
            // single finger sends nothing.
            m_cursor = m_layout.norm(focal);
            m_session.pointer(PointerKind::Move, m_cursor.x(), m_cursor.y());
        }
        return;
    }
    // A second finger ends the drag at its last position, so the remote does not keep dragging
    // during the pinch or scroll.
    if (m_dragging) {
        m_session.pointer(PointerKind::Up, m_cursor.x(), m_cursor.y());
        m_dragging = false;
    }
    if (m_gesturePointers < 2) {
        // The pinch counts from the moment the second finger landed.
        m_gesturePointers = pointers;
        m_startZoom = m_layout.zoom();
    }
    // The scale applies to the zoom at the start, not to the previous update's zoom: from zoom 2,
    // scale 1.5 gives 3, while scale 3 gives 6 and is held at 5.
    const double z = std::clamp(m_startZoom * scale, 1.0, ViewerLayout::maxZoom);
    if (std::abs(scale - 1) > pinchThreshold) {
        // Actual-size mode must be off first, since the layout run by setZoomPan would otherwise
        // replace the zoom with its own.
        m_layout.setOneToOne(false);
        m_layout.setZoomPan(z, m_layout.pan() + focalDelta);
        Q_EMIT viewChanged();
    } else if (m_layout.zoom() > 1.01) {
        m_layout.setZoomPan(m_layout.zoom(), m_layout.pan() + focalDelta);
        Q_EMIT viewChanged();
    } else if (!focalDelta.isNull()) {
        // A finger joining or leaving moves nothing; a zero scroll would only be noise.
        const QPointF q = m_layout.norm(focal);
        // The sign is reversed as for the wheel: fingers moving up by 10 give a delta of -10 and a
        // scroll of 20 towards the end.
        m_session.scroll(q.x(), q.y(), -twoFingerScrollGain * focalDelta.x(),
                         -twoFingerScrollGain * focalDelta.y());
    }
}

void ViewerInput::scaleEnd()
{
    // Without this release the remote button would stay down after the finger lifts.
    if (m_dragging) {
        m_session.pointer(PointerKind::Up, m_cursor.x(), m_cursor.y());
        m_dragging = false;
    }
    m_gesturePointers = 0;
}

// ---- keys ----

namespace {
// Alt+Shift gives Meta on many X keyboard maps, so Meta stands in for Alt in the chord.
bool chordModifier(int qtKey)
{
    return qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Shift ||
           qtKey == Qt::Key_Meta;
}
} // namespace

// Tracks the held modifiers as a set. Completion is noted once all three are down together and
// survives the first releases, so the signal waits for the last one. Pressing Control, Alt, Shift
// and letting go emits it; pressing a letter in between spoils that round.
void ViewerInput::followChord(const KeyRecord& event)
{
    if (event.kind == KeyRecord::Kind::Repeat)
        return;
    const bool down = event.kind == KeyRecord::Kind::Down;
    if (!chordModifier(event.qtKey)) {
        if (down)
            m_chordSpoiled = true;
        return;
    }
    if (down) {
        // The first modifier of a new round clears what earlier typing left behind, since any
        // ordinary key sets the spoiled flag.
        if (m_chordHeld.isEmpty()) {
            m_chordComplete = false;
            m_chordSpoiled = false;
        }
        m_chordHeld.insert(event.qtKey);
        const bool alt = m_chordHeld.contains(Qt::Key_Alt) || m_chordHeld.contains(Qt::Key_Meta);
        if (alt && m_chordHeld.contains(Qt::Key_Control) && m_chordHeld.contains(Qt::Key_Shift))
            m_chordComplete = true;
        return;
    }
    // A release whose press came before focus does not end a chord that never began.
    if (!m_chordHeld.remove(event.qtKey) || !m_chordHeld.isEmpty())
        return;
    if (m_chordComplete && !m_chordSpoiled)
        Q_EMIT escapeChord();
    m_chordComplete = false;
}

QStringList ViewerInput::keysOf(RemoteShortcut shortcut, DeviceOs hostOs)
{
    const bool apple = Os::isApple(hostOs);
    switch (shortcut) {
    case RemoteShortcut::ControlAltDelete:
        return {QStringLiteral("Control"), QStringLiteral("Alt"), QStringLiteral("Delete")};
    case RemoteShortcut::LockScreen:
        if (apple)
            return {QStringLiteral("Control"), QStringLiteral("Meta"), QStringLiteral("q")};
        return {QStringLiteral("Meta"), QStringLiteral("l")};
    case RemoteShortcut::SwitchWindow:
        return {apple ? QStringLiteral("Meta") : QStringLiteral("Alt"), QStringLiteral("Tab")};
    }
    return {};
}

void ViewerInput::sendShortcut(RemoteShortcut shortcut)
{
    // Already in the host's names: no translation.
    const QStringList keys = keysOf(shortcut, m_peerOs);
    // These presses are not entered in m_pressedKeys, because each is released below.
    for (const QString& name : keys)
        m_session.key(name, true);
    for (auto it = keys.crbegin(); it != keys.crend(); ++it)
        m_session.key(*it, false);
}

bool ViewerInput::key(const KeyRecord& event)
{
    // Runs before the returns below, so the chord also sees keys that go out as text or stay
    // unhandled.
    followChord(event);
    const std::optional<QString> name = KeyMap::nameOf(event.qtKey);
    const bool down = event.kind != KeyRecord::Kind::Up;
    // Shift is left out on purpose: its effect is already in the text, so Shift with a letter
    // travels as the capital.
    const bool modified = event.modifiers & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
    if (down && !modified && !event.text.isEmpty()) {
        const char16_t first = event.text.at(0).unicode();
        // Control characters such as carriage return (13), backspace (8) and delete (127) are not
        // text and go on to be sent by name.
        if (first >= 32 && first != 127) {
            m_session.text(event.text);
            return true;
        }
    }
    if (!name)
        return false;
    if (event.kind == KeyRecord::Kind::Repeat) {
        m_session.key(KeyMap::translate(*name, m_peerOs), true);
        return true;
    }
    // A key-up whose down went out as text, or came before the page had focus.
    if (!down && !m_pressedKeys.contains(*name))
        return true;
    // The set holds names before translation; releaseKeys translates them for the same host
    // system, so each up matches its down.
    if (down)
        m_pressedKeys.insert(*name);
    else
        m_pressedKeys.remove(*name);
    m_session.key(KeyMap::translate(*name, m_peerOs), down);
    return true;
}

void ViewerInput::releaseKeys()
{
    m_chordHeld.clear();
    m_chordComplete = false;
    // The set is emptied first; a key-up arriving later for one of these keys is then not found
    // and is swallowed by key().
    const QSet<QString> keys = std::exchange(m_pressedKeys, {});
    for (const QString& name : keys)
        m_session.key(KeyMap::translate(name, m_peerOs), false);
}

QString ViewerInput::softChanged(const QString& text)
{
    // Text as long as the sentinel falls through both branches and sends nothing.
    if (text.size() < softSentinel.size()) {
        m_session.tapKey(QStringLiteral("Backspace")); // a backspace ate a sentinel
    } else if (text.size() > softSentinel.size()) {
        QString typed = text;
        typed.remove(QChar(0x200B));
        // Folded so that one line break gives one Enter.
        typed.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QStringList lines = typed.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (!lines[i].isEmpty())
                m_session.text(lines[i]);
            // Enter goes between lines, not after the last: "a\nb" sends a, Enter, b, and "a\n"
            // splits into "a" and an empty line, sending a, Enter.
            if (i + 1 < lines.size())
                m_session.tapKey(QStringLiteral("Enter"));
        }
    }
    return softSentinel;
}

} // namespace tavro
