#include "transfer/transfer_manager.h"

#include "transfer/outgoing_transfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tavro {

struct IncomingTransfer {};
struct SendBatch {};

TransferManager::TransferManager(QObject* parent) : QObject(parent) {}

TransferManager::~TransferManager() = default;

bool TransferManager::handleJson(FileLink*, const Json& message)
{
    if (!message.is_object())
        return false;
    auto t = message.find("t");
    if (t == message.end() || !t->is_string())
        return false;
    const std::string& kind = t->get_ref<const std::string&>();
    return kind == "fstart" || kind == "fack" || kind == "fend" || kind == "fdone" || kind == "ferr" ||
           kind == "fcancel";
}

void TransferManager::handleBinary(FileLink*, const QByteArray&) {}

void TransferManager::linkClosed(FileLink*) {}

QCoro::Task<QString> TransferManager::sendFiles(FileLink*, QStringList, bool)
{
    co_return QStringLiteral("Not available yet");
}

void TransferManager::cancel(const std::shared_ptr<Transfer>&) {}

void TransferManager::dismiss(const std::shared_ptr<Transfer>&) {}

void TransferManager::expectDesktopSave() {}

const QList<std::shared_ptr<Transfer>>& TransferManager::transfers() const
{
    return m_transfers;
}

void TransferManager::setTimeLimits(std::chrono::milliseconds ack, std::chrono::milliseconds confirm)
{
    m_ackLimit = ack;
    m_confirmLimit = confirm;
}

QString TransferManager::defaultSaveDir()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString dir = base + QStringLiteral("/KELVANE TAVRO");
    QDir().mkpath(dir);
    return dir;
}

std::optional<QString> TransferManager::desktopDirectory()
{
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return std::nullopt;
    const QString desktop = home + QStringLiteral("/Desktop");
    if (!QFileInfo(desktop).isDir())
        return std::nullopt;
    return desktop;
}

QString TransferManager::sanitizeName(const QString& name)
{
    return name;
}

QString TransferManager::uniquePath(const QString& directory, const QString& name)
{
    return directory + u'/' + name;
}

quint32 TransferManager::newId(FileLink*) const
{
    return 0;
}

void TransferManager::notify(bool)
{
    Q_EMIT changed();
}

} // namespace tavro
