#include "ui/viewer/remote_viewport_item.h"

#include "ui/viewer/viewer_page_model.h"

#include <QCursor>
#include <QInputDevice>

namespace tavro {

namespace {

bool fromStylus(const QPointerEvent* event)
{
    const QInputDevice* device = event->device();
    return device && device->type() == QInputDevice::DeviceType::Stylus;
}

// Mouse and laptop trackpad act directly; touch screens and pens go through the gesture recogniser.
bool fromMouse(const QPointerEvent* event)
{
    const QInputDevice* device = event->device();
    // An event with no device counts as the mouse, so hoverMoveEvent still forwards it.
    return !device || device->type() == QInputDevice::DeviceType::Mouse ||
           device->type() == QInputDevice::DeviceType::TouchPad;
}

} // namespace

RemoteViewportItem::RemoteViewportItem(QQuickItem* parent) : QQuickItem(parent)
{
    // A QQuickItem gets no mouse buttons, hover or touch events until it asks for each of them.
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    setAcceptTouchEvents(true);
    setFlag(ItemIsFocusScope, false);
    setCursor(Qt::ArrowCursor);
}

ViewerPageModel* RemoteViewportItem::page() const
{
    return m_page.data();
}

void RemoteViewportItem::setPage(ViewerPageModel* page)
{
    if (page == m_page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
}

void RemoteViewportItem::setHidePointer(bool hide)
{
    if (hide == m_hidePointer)
        return;
    m_hidePointer = hide;
    setCursor(hide ? Qt::BlankCursor : Qt::ArrowCursor);
    Q_EMIT hidePointerChanged();
}

void RemoteViewportItem::mousePressEvent(QMouseEvent* event)
{
    ViewerInput* input = m_page ? m_page->input() : nullptr;
    event->accept();
    // The pen arrives as a mouse event from a stylus device. It becomes touch point 0 and returns
    // before the focus and mouse button state below are touched.
    if (fromStylus(event)) {
        m_stylusDown = true;
        if (input)
            input->gestures().update({TouchPoint{0, event->position()}});
        return;
    }
    forceActiveFocus(Qt::MouseFocusReason);
    m_lastMouse = event->position();
    m_buttonsHeld = true;
    if (input)
        input->mouseDown(event->position(), event->buttons());
}

void RemoteViewportItem::mouseMoveEvent(QMouseEvent* event)
{
    ViewerInput* input = m_page ? m_page->input() : nullptr;
    event->accept();
    // The flag decides here, not the event's device, so everything between pen press and lift
    // stays in one gesture.
    if (m_stylusDown) {
        if (input)
            input->gestures().update({TouchPoint{0, event->position()}});
        return;
    }
    m_lastMouse = event->position();
    if (input)
        input->mouseMove(event->position());
}

void RemoteViewportItem::mouseReleaseEvent(QMouseEvent* event)
{
    ViewerInput* input = m_page ? m_page->input() : nullptr;
    event->accept();
    if (m_stylusDown) {
        // The pen lifts only when no button of it is held any more.
        if (event->buttons() == Qt::NoButton) {
            m_stylusDown = false;
            if (input)
                input->gestures().update({});
        }
        return;
    }
    m_lastMouse = event->position();
    // buttons() no longer contains the button just released. With left and right held, releasing
    // right leaves left, so this stays true and a later ungrab still sends a release.
    m_buttonsHeld = event->buttons() != Qt::NoButton;
    if (input)
        input->mouseUp(event->position());
}

void RemoteViewportItem::mouseUngrabEvent()
{
    // Something else took the mouse while a button was down (a popup, a window switch): release it on the
    // remote too, or it would stay pressed there.
    ViewerInput* input = m_page ? m_page->input() : nullptr;
    if (m_stylusDown) {
        m_stylusDown = false;
        if (input)
            input->gestures().cancel();
        return;
    }
    // The ungrab carries no position, so the last one seen is used. If the last button was already
    // released, the flag is false and no second mouseUp goes out.
    if (input && m_buttonsHeld)
        input->mouseUp(m_lastMouse);
    m_buttonsHeld = false;
}

void RemoteViewportItem::hoverMoveEvent(QHoverEvent* event)
{
    event->accept();
    // Hover from touch screens and pens is dropped, so that a gesture is not sent as mouse
    // movement as well.
    if (!fromMouse(event) || m_stylusDown)
        return;
    m_lastMouse = event->position();
    if (ViewerInput* input = m_page ? m_page->input() : nullptr)
        input->mouseMove(event->position());
}

void RemoteViewportItem::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (ViewerInput* input = m_page ? m_page->input() : nullptr)
        input->wheel(event->position(), event->pixelDelta(), event->angleDelta());
}

void RemoteViewportItem::touchEvent(QTouchEvent* event)
{
    event->accept();
    ViewerInput* input = m_page ? m_page->input() : nullptr;
    if (!input)
        return;
    // Handled before the list is built, so that a cancelled sequence does not look like fingers
    // being lifted.
    if (event->type() == QEvent::TouchCancel) {
        input->gestures().cancel();
        return;
    }
    // A lift shows only as an id missing from the list. With points 1 and 2 down and 2 released in
    // this event, the list holds 1; once 1 lifts too, it is empty.
    QList<TouchPoint> down;
    for (const QEventPoint& p : event->points())
        if (p.state() != QEventPoint::Released)
            down << TouchPoint{p.id(), p.position()};
    input->gestures().update(down);
}

void RemoteViewportItem::touchUngrabEvent()
{
    if (ViewerInput* input = m_page ? m_page->input() : nullptr)
        input->gestures().cancel();
}

bool RemoteViewportItem::event(QEvent* event)
{
    // While the viewport has the keyboard, the program's own shortcuts (Control+Q, F11) are the remote's keys
    // too: accepting the override sends them here as key presses. The escape chord gives the keyboard back.
    if (event->type() == QEvent::ShortcutOverride && m_page && m_page->input()) {
        event->accept();
        return true;
    }
    // With no input yet the override is not claimed, so the program's shortcuts keep working.
    return QQuickItem::event(event);
}

void RemoteViewportItem::keyPressEvent(QKeyEvent* event)
{
    ViewerInput* input = m_page ? m_page->input() : nullptr;
    if (!input) {
        event->ignore();
        return;
    }
    // Until the picture shows, Tab is this device's: the status overlay's Back and Retry are reached by it.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && m_page->overlayShown()) {
        event->ignore();
        return;
    }
    const KeyRecord record{event->isAutoRepeat() ? KeyRecord::Kind::Repeat : KeyRecord::Kind::Down,
                           event->key(), event->text(), event->modifiers()};
    event->setAccepted(input->key(record));
}

void RemoteViewportItem::keyReleaseEvent(QKeyEvent* event)
{
    ViewerInput* input = m_page ? m_page->input() : nullptr;
    if (!input) {
        event->ignore();
        return;
    }
    // X11 repeats a held key as release and press pairs; the key is still down.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    const KeyRecord record{KeyRecord::Kind::Up, event->key(), event->text(), event->modifiers()};
    event->setAccepted(input->key(record));
}

void RemoteViewportItem::focusOutEvent(QFocusEvent* event)
{
    // The key releases that follow go to whatever has the focus next, so held keys must be let go
    // now.
    if (ViewerInput* input = m_page ? m_page->input() : nullptr)
        input->releaseKeys();
    QQuickItem::focusOutEvent(event);
}

} // namespace tavro
