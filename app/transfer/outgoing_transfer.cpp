#include "transfer/outgoing_transfer.h"

namespace tavro {

OutgoingTransfer::OutgoingTransfer(std::shared_ptr<Transfer> record, FileLink* over, QObject* context)
    : transfer(std::move(record)), link(over), m_context(context)
{
    m_limit.setSingleShot(true);
    // Resuming from inside the timer's own signal could destroy the timer while it emits: hop through the
    // event loop instead.
    QObject::connect(&m_limit, &QTimer::timeout, &m_limit, [this] { schedule(true); });
}

void OutgoingTransfer::Wake::await_suspend(std::coroutine_handle<> handle)
{
    outgoing.m_waiter = handle;
    ++outgoing.m_wait;
    outgoing.m_timedOut = false;
    outgoing.m_limit.start(limit);
}

void OutgoingTransfer::signal()
{
    if (m_waiter)
        schedule(false);
}

void OutgoingTransfer::finish()
{
    completed = true;
    signal();
}

void OutgoingTransfer::resumeNow()
{
    resume(m_wait, false);
}

void OutgoingTransfer::schedule(bool timedOut)
{
    if (!m_context)
        return;
    // The weak reference lets a wake-up that arrives after the transfer is gone do nothing; the strong one
    // taken inside keeps this object alive while the coroutine runs (it may drop the last other reference).
    QMetaObject::invokeMethod(
        m_context,
        [weak = weak_from_this(), wait = m_wait, timedOut] {
            if (auto self = weak.lock())
                self->resume(wait, timedOut);
        },
        Qt::QueuedConnection);
}

void OutgoingTransfer::resume(quint64 wait, bool timedOut)
{
    if (!m_waiter || wait != m_wait)
        return;
    const auto handle = m_waiter;
    m_waiter = {};
    m_limit.stop();
    m_timedOut = timedOut;
    handle.resume();
}

} // namespace tavro
