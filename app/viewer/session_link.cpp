#include "viewer/session_link.h"

#include "core/app_settings.h"
#include "core/device_identity.h"
#include "core/log_categories.h"
#include "core/msg.h"
#include "core/outside_text.h"

#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QUrl>
#include <QWebSocket>
#include <algorithm>

namespace tavro {

namespace {

// Why a socket ended, for the log: the socket's error, else the close the host sent (its words are its own).
QString endOf(const QWebSocket& socket)
{
    if (socket.error() != QAbstractSocket::UnknownSocketError)
        return OutsideText::escaped(socket.errorString());
    return QStringLiteral("closed by the host (code %1, \"%2\")")
        .arg(int(socket.closeCode()))
        .arg(OutsideText::escaped(socket.closeReason()));
}

} // namespace

SessionLink::SessionLink(QString host, quint16 port, const RemoteSessionTiming& timing,
                         qint64 maxMessageBytes, AppSettings* settings, QObject* parent)
    : QObject(parent), m_host(std::move(host)), m_port(port), m_timing(timing),
      m_maxMessageBytes(maxMessageBytes), m_settings(settings)
{
    // The limit is what users and hosts see; a coarse timer could fire 5 % early.
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setTimerType(Qt::PreciseTimer);
    m_connectTimer.setInterval(m_timing.connectLimit);
    QObject::connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        if (m_socket && !m_connected) {
            m_unanswered = true;
            onAttemptFailed(QStringLiteral("no answer within %1 ms").arg(m_timing.connectLimit.count()));
        }
    });
    m_tlsTimer.setSingleShot(true);
    m_tlsTimer.setInterval(m_timing.connectLimit / 2);
    QObject::connect(&m_tlsTimer, &QTimer::timeout, this, [this] {
        if (m_socket && m_tls && !m_encrypted)
            onAttemptFailed(QStringLiteral("started no TLS handshake"));
    });
    m_keepAliveTimer.setInterval(m_timing.keepAlive);
    QObject::connect(&m_keepAliveTimer, &QTimer::timeout, this, &SessionLink::onKeepAlive);
}

void SessionLink::open(bool tls)
{
    openSocket(tls, false);
}

void SessionLink::openSocket(bool tls, bool fallback)
{
    Q_EMIT opening();
    ++m_generation;
    m_connected = false;
    m_pingSent = false;
    m_tls = tls;
    m_tcpReached = false;
    m_unanswered = false;
    m_encrypted = false;
    m_hostFingerprint.clear();
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setProxy(QNetworkProxy::NoProxy);
    m_socket->setMaxAllowedIncomingMessageSize(quint64(m_maxMessageBytes));
    m_socket->setMaxAllowedIncomingFrameSize(quint64(m_maxMessageBytes));
    QObject::connect(m_socket, &QWebSocket::connected, this, [this] {
        m_connectTimer.stop();
        m_connected = true;
        m_pingSent = false;
        m_keepAliveTimer.start();
        // Nagle's algorithm would hold back input events and acknowledgements behind unacknowledged data.
        if (auto* transport = m_socket->findChild<QAbstractSocket*>())
            transport->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        qCDebug(Log::viewer).noquote()
            << "connected to" << where() << (m_encrypted ? "over TLS" : "without TLS");
        Q_EMIT connected();
    });
    QObject::connect(m_socket, &QWebSocket::textMessageReceived, this, &SessionLink::textReceived);
    QObject::connect(m_socket, &QWebSocket::binaryMessageReceived, this, &SessionLink::binaryReceived);
    // Frames rather than messages: one big picture or file piece on a slow link takes a while to arrive
    // whole.
    const auto heard = [this] { m_heard = true; };
    QObject::connect(m_socket, &QWebSocket::pong, this, heard);
    QObject::connect(m_socket, &QWebSocket::textFrameReceived, this, heard);
    QObject::connect(m_socket, &QWebSocket::binaryFrameReceived, this, heard);
    // An error is normally followed by `disconnected`; whichever comes first is reported, once, because
    // `end` disconnects the socket from this link.
    QObject::connect(m_socket, &QWebSocket::disconnected, this, &SessionLink::onGone);
    QObject::connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                     &SessionLink::onGone);

    if (m_tls) {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setProtocol(QSsl::TlsV1_3OrLater);
        // Hosts' certificates are self-signed: trust comes from the pin checked at "hello", not from an
        // authority.
        config.setPeerVerifyMode(QSslSocket::QueryPeer);
        if (m_settings && !m_settings->identity().isNull()) {
            config.setLocalCertificate(m_settings->identity().certificate());
            config.setPrivateKey(m_settings->identity().key());
        }
        m_socket->setSslConfiguration(config);
        QWebSocket* socket = m_socket;
        QObject::connect(m_socket, &QWebSocket::sslErrors, m_socket, [socket] { socket->ignoreSslErrors(); });
    }

    QUrl url;
    url.setScheme(m_tls ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setHost(m_host);
    url.setPort(m_port);
    url.setPath(QStringLiteral("/tavro"));
    if (!fallback)
        m_connectTimer.start(m_timing.connectLimit);
    const quint64 generation = m_generation;
    m_socket->open(url);
    // Opening fails inside the call when there is no route to the host (the network is down): the owner has
    // then ended this socket already.
    if (m_tls && m_socket && m_generation == generation)
        watchTransport();
}

void SessionLink::watchTransport()
{
    // The WebSocket hides its TCP connection, yet only that tells a host that does not speak TLS (it accepted
    // the connection, then no handshake came) from one that cannot be reached.
    auto* transport = m_socket->findChild<QSslSocket*>();
    if (!transport)
        return;
    QObject::connect(transport, &QSslSocket::connected, this, [this] {
        m_tcpReached = true;
        m_tlsTimer.start();
    });
    QObject::connect(transport, &QSslSocket::encrypted, this, [this, transport] {
        m_encrypted = true;
        m_hostFingerprint = DeviceIdentity::fingerprintOf(transport->peerCertificate());
    });
}

void SessionLink::onGone()
{
    if (!m_socket)
        return;
    if (!m_connected) {
        // The WebSocket reports a failed attempt before its TCP socket reports why: whether the host refused
        // is known once this signal's emitter has finished.
        const quint64 generation = m_generation;
        QTimer::singleShot(0, this, [this, generation] {
            if (m_socket && m_generation == generation && !m_connected) {
                const QAbstractSocket::SocketError error = socketError();
                m_unanswered = error == QAbstractSocket::HostNotFoundError ||
                               error == QAbstractSocket::NetworkError ||
                               error == QAbstractSocket::SocketTimeoutError;
                onAttemptFailed(endOf(*m_socket), error == QAbstractSocket::ConnectionRefusedError);
            }
        });
        return;
    }
    qCInfo(Log::viewer).noquote() << "link to" << where() << "ended:" << endOf(*m_socket);
    // A host that closes its end, with or without the close handshake, was reached; any other failure is
    // the network's.
    const QAbstractSocket::SocketError error = socketError();
    Q_EMIT dropped(error != QAbstractSocket::UnknownSocketError &&
                   error != QAbstractSocket::RemoteHostClosedError);
}

QAbstractSocket::SocketError SessionLink::socketError() const
{
    if (m_socket->error() != QAbstractSocket::UnknownSocketError)
        return m_socket->error();
    const auto* transport = m_socket->findChild<QAbstractSocket*>();
    return transport ? transport->error() : QAbstractSocket::UnknownSocketError;
}

void SessionLink::onAttemptFailed(const QString& why, bool refused)
{
    m_tlsTimer.stop();
    if (m_tls && m_tcpReached && !m_encrypted && m_connectTimer.isActive()) {
        // The host took the connection but answered no TLS handshake: a peer that speaks only the plain
        // protocol. Whether that may be used is decided at its "hello", against the pin. The plain try has
        // what is left of the attempt's limit.
        const int left = std::max(1, m_connectTimer.remainingTime());
        qCInfo(Log::viewer).noquote()
            << "connecting to" << where()
            << QStringLiteral("without TLS: it took the connection, then %1").arg(why);
        end(false);
        openSocket(false, true);
        m_connectTimer.start(left);
        return;
    }
    qCInfo(Log::viewer).noquote() << "could not reach" << where() << (m_tls ? "over TLS:" : "without TLS:")
                                  << why;
    Q_EMIT unreachable(refused);
}

void SessionLink::onKeepAlive()
{
    if (!m_socket || !m_connected)
        return;
    if (m_pingSent && !m_heard) {
        // Silence for a whole interval after a ping: the link is dead even if TCP has not noticed. The pong
        // alone is not awaited: on a slow link busy with a file or pictures it waits behind megabytes.
        qCInfo(Log::viewer).noquote() << "link to" << where() << "ended: nothing heard for"
                                      << m_timing.keepAlive.count() << "ms after a keep-alive ping";
        Q_EMIT dropped(true);
        return;
    }
    m_pingSent = true;
    m_heard = false;
    m_socket->ping();
}

QPointer<QWebSocket> SessionLink::end(bool graceful)
{
    m_connectTimer.stop();
    m_tlsTimer.stop();
    m_keepAliveTimer.stop();
    m_connected = false;
    if (!m_socket)
        return {};
    QWebSocket* socket = m_socket;
    m_socket = nullptr;
    QObject::disconnect(socket, nullptr, this, nullptr);
    if (graceful && socket->state() == QAbstractSocket::ConnectedState) {
        // Let the close handshake finish on its own, but not forever.
        QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(m_timing.closeWait, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        socket->close();
    } else {
        socket->abort();
        socket->deleteLater();
    }
    return socket;
}

void SessionLink::send(const Json& message)
{
    if (!m_socket || !m_connected)
        return;
    try {
        m_socket->sendTextMessage(Msg::encode(message));
    } catch (const Json::exception&) {
        // Not encodable: dropped.
    }
}

void SessionLink::sendBinary(const QByteArray& bytes)
{
    if (m_socket && m_connected)
        m_socket->sendBinaryMessage(bytes);
}

QString SessionLink::where() const
{
    return QStringLiteral("%1 port %2").arg(m_host).arg(m_port);
}

} // namespace tavro
