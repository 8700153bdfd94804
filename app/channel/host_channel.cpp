/*
 * Passes one call to the registered handler and suspends the caller until the answer comes. The
 * handler's callback stores the reply in an object it shares with the coroutine, which reads it
 * from there.
 */
#include "channel/host_channel.h"

#include <QCoroSignal>
#include <memory>

namespace tavro {

namespace {
// One outstanding call: the handler may answer before `call` reaches its wait, or long after.
class PendingReply : public QObject {
    Q_OBJECT
public:
    bool done = false;
    HostReply reply;
    void finish(HostReply r)
    {
        if (done)
            return;
        done = true;
        reply = std::move(r);
        Q_EMIT finished();
    }
Q_SIGNALS:
    void finished();
};
} // namespace

HostChannel::HostChannel(QObject* parent) : QObject(parent) {}

HostChannel& HostChannel::shared()
{
    static HostChannel channel;
    return channel;
}

QCoro::Task<HostReply> HostChannel::call(QString method, QVariant argument)
{
    if (!m_handler)
        co_return HostReply::notImplemented();
    auto pending = std::make_shared<PendingReply>();
    m_handler->handle(method, argument, [pending](HostReply r) { pending->finish(std::move(r)); });
    // An answer given inside `handle` has already emitted `finished`; waiting for that signal now
    // would never end.
    if (!pending->done)
        co_await qCoro(pending.get(), &PendingReply::finished);
    co_return pending->reply;
}

} // namespace tavro

#include "host_channel.moc"
