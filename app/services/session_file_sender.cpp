#include "services/session_file_sender.h"

#include "core/app_settings.h"
#include "transfer/transfer_manager.h"
#include "viewer/remote_session.h"

#include <memory>

namespace tavro {

QCoro::Task<QString> sendFilesOverSession(FileTarget target, QStringList files, AppSettings& settings,
                                          TransferManager& transfers)
{
    if (files.isEmpty())
        co_return QString();
    RemoteSession::Options options;
    options.filesOnly = true;
    options.transfers = &transfers;
    options.settings = &settings;
    auto session = std::make_unique<RemoteSession>(target.address, target.name, settings.deviceId(),
                                                   settings.deviceName(), target.port, options);
    session->connectToHost();
    QString error = co_await session->ready();
    if (error.isEmpty())
        error = co_await transfers.sendFiles(session.get(), files);
    co_await session->close();
    session->dispose();
    co_return error;
}

} // namespace tavro
