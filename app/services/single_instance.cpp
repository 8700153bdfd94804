#include "services/single_instance.h"

#include "core/log_categories.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace tavro {

namespace {

constexpr int answerWaitMs = 1000;
// The longest line either side sends ("probe", "window").
constexpr qint64 maxLineBytes = 16;

QByteArray requestLine(SingleInstance::Request request)
{
    return request == SingleInstance::Request::Show ? QByteArrayLiteral("show\n")
                                                    : QByteArrayLiteral("probe\n");
}

QByteArray roleLine(SingleInstance::Role role)
{
    return role == SingleInstance::Role::Window ? QByteArrayLiteral("window\n") : QByteArrayLiteral("host\n");
}

const char* roleName(SingleInstance::Role role)
{
    return role == SingleInstance::Role::Window ? "the program's window" : "\"kelvane-tavro host\"";
}

} // namespace

SingleInstance::SingleInstance(const QString& settingsPath, QObject* parent) : QObject(parent)
{
    // The runtime folder is this user's alone (Qt checks its owner and mode), so nobody else can stand in for
    // the running copy. The name follows the store's absolute path: copies with separate stores may run.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QByteArray store = QFileInfo(settingsPath).absoluteFilePath().toUtf8();
    const QByteArray tag = QCryptographicHash::hash(store, QCryptographicHash::Sha256).toHex().left(16);
    m_path = QDir(folder).filePath(QStringLiteral("kelvane-tavro-") + QString::fromLatin1(tag));
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
}

std::optional<SingleInstance::Role> SingleInstance::askRunning(Request request) const
{
    // Runs before the program's event loop exists: bounded blocking waits on a local socket, no nested loop.
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(answerWaitMs))
        return std::nullopt;
    socket.write(requestLine(request));
    if (!socket.waitForBytesWritten(answerWaitMs))
        return std::nullopt;
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < maxLineBytes && socket.waitForReadyRead(answerWaitMs))
        answer += socket.read(maxLineBytes - answer.size());
    for (const Role role : {Role::Window, Role::Host})
        if (answer == roleLine(role)) {
            qCInfo(Log::services, "%s already runs for this settings store%s", roleName(role),
                   request == Request::Show && role == Role::Window ? "; it was asked to show its window"
                                                                    : "");
            return role;
        }
    // A socket that does not answer as ours is a copy that ended without removing it.
    qCDebug(Log::services, "%s did not answer as a running copy", qUtf8Printable(m_path));
    return std::nullopt;
}

bool SingleInstance::claim(Role role)
{
    m_role = role;
    bool listening = m_server.listen(m_path);
    if (!listening) {
        // Nobody answered before this call, so what holds the name is a socket left by a copy that ended.
        QLocalServer::removeServer(m_path);
        listening = m_server.listen(m_path);
    }
    if (listening)
        qCDebug(Log::services, "later starts find %s at %s", roleName(role), qUtf8Printable(m_path));
    return listening;
}

void SingleInstance::onConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A caller that never finishes its line is let go.
        QTimer::singleShot(answerWaitMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > maxLineBytes)
                    socket->abort();
                return;
            }
            const QByteArray line = socket->readLine(maxLineBytes + 1);
            socket->write(roleLine(m_role));
            socket->flush();
            socket->disconnectFromServer();
            const bool show = line == requestLine(Request::Show) && m_role == Role::Window;
            qCInfo(Log::services, "a later start asked %s",
                   show ? "for the window: showing it" : "whether a copy runs: told it does");
            if (show)
                Q_EMIT showRequested();
        });
    }
}

} // namespace tavro
