#include "services/session_file_sender.h"

#include "core/app_settings.h"
#include "transfer/transfer_manager.h"
#include "viewer/remote_session.h"

#include <memory>
#include <utility>

namespace tavro {

QCoro::Task<Result<>> sendFilesOverSession(FileTarget target, QStringList files, AppSettings& settings,
                                           TransferManager& transfers)
{
    if (files.isEmpty())
        co_return {};
    RemoteSession::Options options;
    options.filesOnly = true;
    options.transfers = &transfers;
    options.settings = &settings;
    options.expectedHostId = target.hostId;
    auto session = std::make_unique<RemoteSession>(target.address, target.name, settings.deviceId(),
                                                   settings.deviceName(), target.port, options);
    // Nothing else can resume a paused file of this call once its session has failed. Queued: the session
    // announces the failure before it tells the engine that the link closed.
    RemoteSession* s = session.get();
    QObject::connect(
        s, &RemoteSession::changed, s,
        [&transfers, s] {
            if (s->state() == SessionState::Failed)
                transfers.giveUp(s);
        },
        Qt::QueuedConnection);
    // While the receiver decides whether to let this device in, a row says so.
    std::shared_ptr<Transfer> waiting;
    const QMetaObject::Connection asking =
        QObject::connect(s, &RemoteSession::changed, s, [&transfers, &waiting, &target, &files, s] {
            if (s->waitingForApproval() && !waiting)
                waiting = transfers.awaitAcceptance(target.name, files);
            else if (!s->waitingForApproval() && waiting)
                transfers.endAwaiting(std::exchange(waiting, nullptr));
        });
    session->connectToHost();
    Result<> sent = co_await session->ready();
    QObject::disconnect(asking);
    transfers.endAwaiting(std::exchange(waiting, nullptr));
    if (sent)
        sent = co_await transfers.sendFiles(session.get(), files);
    co_await session->close();
    session->dispose();
    co_return sent;
}

} // namespace tavro
