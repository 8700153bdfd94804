#include "services/session_file_sender.h"

#include "core/app_settings.h"
#include "transfer/transfer_manager.h"
#include "viewer/remote_session.h"

#include <memory>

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
    session->connectToHost();
    Result<> sent = co_await session->ready();
    if (sent)
        sent = co_await transfers.sendFiles(session.get(), files);
    co_await session->close();
    session->dispose();
    co_return sent;
}

} // namespace tavro
