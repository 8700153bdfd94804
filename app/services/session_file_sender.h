#pragma once

#include "core/result.h"
#include "core/wire_constants.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace tavro {

class AppSettings;
class TransferManager;

// Where to send files: a host's address, session port and display name, and the device id it is known by
// (empty when it is reached by address alone): the certificate pinned for that id is then required of
// whoever answers.
struct FileTarget {
    QString address;
    quint16 port = Wire::sessionPort;
    QString name;
    QString hostId{};
};

// Opens a files-only session to `target`, sends `files` through `transfers` and closes the session, which is
// disposed of on every path. Succeeds when every file was sent (each file's own outcome is in its Transfer
// record), else fails with the first error: the session's failure ("Not connected" when it gives none) or why
// sending stopped. A file interrupted by a drop goes on after the session's own reconnect; when the session
// gives up, so does the file. An empty list opens nothing. `settings` and `transfers` must outlive the call.
QCoro::Task<Result<>> sendFilesOverSession(FileTarget target, QStringList files, AppSettings& settings,
                                           TransferManager& transfers);

} // namespace tavro
