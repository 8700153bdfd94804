/*
 * Holds back the latest pointer move and passes other input straight to the link. A move waits in
 * m_pendingMove while m_moveTimer runs; buttons, scrolls, keys and text flush it first, so they
 * reach the link in the order given.
 */
#include "viewer/input_sender.h"

#include "core/messages.h"
#include "viewer/session_link.h"

namespace tavro {

InputSender::InputSender(SessionLink& link, std::chrono::milliseconds moveInterval) : m_link(link)
{
    // The interval is what the host sees; a coarse timer could fire 5 % early.
    m_moveTimer.setSingleShot(true);
    m_moveTimer.setTimerType(Qt::PreciseTimer);
    m_moveTimer.setInterval(moveInterval);
    QObject::connect(&m_moveTimer, &QTimer::timeout, &m_moveTimer, [this] { flush(); });
}

void InputSender::pointer(PointerKind kind, double x, double y, RemoteButton button)
{
    Json message = Messages::ptr(kind, button, x, y);
    if (kind == PointerKind::Move) {
        m_pendingMove = std::move(message);
        // A running timer is not restarted, or a steady run of moves would keep postponing the
        // send.
        if (!m_moveTimer.isActive())
            m_moveTimer.start();
        return;
    }
    flush();
    m_link.send(message);
}

void InputSender::flush()
{
    m_moveTimer.stop();
    if (!m_pendingMove)
        return;
    const Json move = std::move(*m_pendingMove);
    // Moving out of an optional leaves it engaged, so without the reset the next flush would send
    // an emptied message.
    m_pendingMove.reset();
    m_link.send(move);
}

void InputSender::drop()
{
    m_moveTimer.stop();
    m_pendingMove.reset();
}

void InputSender::click(double x, double y, RemoteButton button)
{
    // The Down below flushes this move, so it goes out before the press.
    pointer(PointerKind::Move, x, y, button);
    pointer(PointerKind::Down, x, y, button);
    pointer(PointerKind::Up, x, y, button);
}

void InputSender::scroll(double x, double y, double dx, double dy)
{
    flush();
    m_link.send(Messages::scroll(x, y, dx, dy));
}

void InputSender::key(const QString& name, bool down)
{
    flush();
    m_link.send(Messages::key(name, down));
}

void InputSender::tapKey(const QString& name)
{
    key(name, true);
    key(name, false);
}

void InputSender::text(const QString& s)
{
    if (s.isEmpty())
        return;
    flush();
    m_link.send(Messages::text(s));
}

} // namespace tavro
