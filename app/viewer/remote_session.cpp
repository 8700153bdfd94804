#include "viewer/remote_session.h"

#include "core/app_settings.h"
#include "core/device_identity.h"
#include "core/device_os.h"
#include "core/message_readers.h"
#include "core/messages.h"
#include "core/msg.h"
#include "core/pairing.h"
#include "core/platform_info.h"
#include "core/wire_constants.h"
#include "transfer/transfer_manager.h"
#include "viewer/jpeg_decoder.h"

#include <QHostAddress>
#include <QMetaMethod>
#include <QNetworkProxy>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QUrl>
#include <QWebSocket>
#include <algorithm>
#include <cmath>
#include <qcoro/qcorotimer.h>

namespace tavro {

namespace {

qint64 nowMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

int RemoteSession::reconnectDelayMs(int attempt)
{
    const int shift = std::clamp(attempt - 1, 0, 16);
    return int(std::clamp<qint64>(qint64(300) << shift, 300, 5000));
}

RemoteSession::RemoteSession(QString host, QString peerName, QString deviceId, QString deviceName,
                             quint16 port, Options options, QObject* parent)
    : QObject(parent), m_host(std::move(host)), m_peerName(std::move(peerName)),
      m_deviceId(std::move(deviceId)), m_deviceName(std::move(deviceName)), m_port(port),
      m_options(std::move(options)), m_preset(m_options.preset), m_decoder(std::make_unique<JpegDecoder>())
{
    m_clipboardOn = m_options.clipboardOn;
    const Timing& t = m_options.timing;
    // The limits and delays are what users and hosts see; a coarse timer could fire 5 % early.
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setTimerType(Qt::PreciseTimer);
    m_connectTimer.setInterval(t.connectLimit);
    QObject::connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        if (m_socket && !m_connected)
            onAttemptFailed();
    });
    m_tlsTimer.setSingleShot(true);
    m_tlsTimer.setInterval(t.connectLimit / 2);
    QObject::connect(&m_tlsTimer, &QTimer::timeout, this, [this] {
        if (m_socket && m_linkTls && !m_linkEncrypted)
            onAttemptFailed();
    });
    m_keepAliveTimer.setInterval(t.keepAlive);
    QObject::connect(&m_keepAliveTimer, &QTimer::timeout, this, &RemoteSession::onKeepAlive);
    m_welcomeTimer.setSingleShot(true);
    m_welcomeTimer.setInterval(t.welcomeLimit);
    QObject::connect(&m_welcomeTimer, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("No answer from %1: it did not let this device in").arg(m_peerName));
    });
    m_pingTimer.setInterval(t.ping);
    QObject::connect(&m_pingTimer, &QTimer::timeout, this, [this] { sendJson(Messages::ping(nowMicros())); });
    m_statsTimer.setInterval(t.stats);
    QObject::connect(&m_statsTimer, &QTimer::timeout, this, &RemoteSession::rollStats);
    m_moveTimer.setSingleShot(true);
    m_moveTimer.setTimerType(Qt::PreciseTimer);
    m_moveTimer.setInterval(t.move);
    QObject::connect(&m_moveTimer, &QTimer::timeout, this, &RemoteSession::flushMove);
    m_cameraRetryTimer.setSingleShot(true);
    m_cameraRetryTimer.setInterval(t.cameraRetry);
    QObject::connect(&m_cameraRetryTimer, &QTimer::timeout, this, [this] {
        if (!m_closed && m_options.cameraMode && m_state == SessionState::Streaming && m_framesTotal == 0)
            requestPictures();
    });
    m_reconnectTimer.setSingleShot(true);
    m_reconnectTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_reconnectTimer, &QTimer::timeout, this, [this] {
        if (!m_closed && m_state == SessionState::Reconnecting)
            open();
    });
    m_approvalTimer.setSingleShot(true);
    m_approvalTimer.setInterval(t.approvalHint);
    QObject::connect(&m_approvalTimer, &QTimer::timeout, this, [this] { setWaitingForApproval(true); });

    QObject::connect(m_decoder.get(), &JpegDecoder::decoded, this, &RemoteSession::onDecoded);
}

RemoteSession::~RemoteSession()
{
    dispose();
}

// ---- connection ----

void RemoteSession::connectToHost()
{
    if (m_disposed)
        return;
    m_closed = false;
    m_mismatchedHostId.clear();
    if (!m_statsTimer.isActive())
        m_statsTimer.start();
    m_reconnectTimer.stop();
    if (m_socket) {
        // A second call while a link exists replaces it.
        endLink(false);
        if (m_options.transfers)
            m_options.transfers->linkClosed(this);
    }
    open();
}

void RemoteSession::open()
{
    m_state = m_attempts > 0 ? SessionState::Reconnecting : SessionState::Connecting;
    notify();

    ++m_generation;
    m_codec = VideoCodec::Jpeg; // until this link's "welcome" says otherwise
    m_resumePeer.clear();
    m_connected = false;
    m_pingSent = false;
    m_hostId.clear();
    const bool fallback = m_fallbackToPlain;
    m_linkTls = m_options.tls && !m_fallbackToPlain && !m_plainHost;
    m_fallbackToPlain = false;
    m_tcpReached = false;
    m_linkEncrypted = false;
    m_hostFingerprint.clear();
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setProxy(QNetworkProxy::NoProxy);
    m_socket->setMaxAllowedIncomingMessageSize(quint64(maxIncomingMessageBytes));
    m_socket->setMaxAllowedIncomingFrameSize(quint64(maxIncomingMessageBytes));
    QObject::connect(m_socket, &QWebSocket::connected, this, &RemoteSession::onConnected);
    QObject::connect(m_socket, &QWebSocket::textMessageReceived, this, &RemoteSession::onText);
    QObject::connect(m_socket, &QWebSocket::binaryMessageReceived, this, &RemoteSession::onBinary);
    // Frames rather than messages: one big picture or file piece on a slow link takes a while to arrive
    // whole.
    QObject::connect(m_socket, &QWebSocket::pong, this, &RemoteSession::onHeard);
    QObject::connect(m_socket, &QWebSocket::textFrameReceived, this, &RemoteSession::onHeard);
    QObject::connect(m_socket, &QWebSocket::binaryFrameReceived, this, &RemoteSession::onHeard);
    // An error is normally followed by `disconnected`; whichever comes first ends the link, once, because
    // endLink disconnects the socket from this session.
    const auto gone = [this] {
        if (m_connected)
            onDrop();
        else
            onAttemptFailed();
    };
    QObject::connect(m_socket, &QWebSocket::disconnected, this, gone);
    QObject::connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, gone);

    if (m_linkTls) {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setProtocol(QSsl::TlsV1_3OrLater);
        // Hosts' certificates are self-signed: trust comes from the pin checked at "hello", not from an
        // authority.
        config.setPeerVerifyMode(QSslSocket::QueryPeer);
        if (m_options.settings && !m_options.settings->identity().isNull()) {
            config.setLocalCertificate(m_options.settings->identity().certificate());
            config.setPrivateKey(m_options.settings->identity().key());
        }
        m_socket->setSslConfiguration(config);
        QWebSocket* socket = m_socket;
        QObject::connect(m_socket, &QWebSocket::sslErrors, m_socket, [socket] { socket->ignoreSslErrors(); });
    }

    QUrl url;
    url.setScheme(m_linkTls ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setHost(m_host);
    url.setPort(m_port);
    url.setPath(QStringLiteral("/tavro"));
    if (!fallback)
        m_connectTimer.start(m_options.timing.connectLimit);
    const quint64 generation = m_generation;
    m_socket->open(url);
    // Opening fails inside the call when there is no route to the host (the network is down): the failure
    // handler has then ended this link already.
    if (m_linkTls && m_socket && m_generation == generation)
        watchTransport();
}

void RemoteSession::watchTransport()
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
        m_linkEncrypted = true;
        m_hostFingerprint = DeviceIdentity::fingerprintOf(transport->peerCertificate());
    });
}

QString RemoteSession::identityMismatchText(const QString& peerName)
{
    return QStringLiteral(
               "%1 presented a different identity. If it was reinstalled, forget it and pair again.")
        .arg(peerName);
}

QString RemoteSession::verificationCode() const
{
    if (!m_linkEncrypted || !m_options.settings)
        return {};
    return DeviceIdentity::verificationCode(m_hostFingerprint, m_options.settings->identity().fingerprint());
}

void RemoteSession::onConnected()
{
    m_connectTimer.stop();
    m_connected = true;
    m_pingSent = false;
    m_keepAliveTimer.start();
    m_welcomeTimer.start();
}

void RemoteSession::onAttemptFailed()
{
    m_tlsTimer.stop();
    if (m_linkTls && m_tcpReached && !m_linkEncrypted && !m_closed && !m_disposed &&
        m_connectTimer.isActive()) {
        // The host took the connection but answered no TLS handshake: a peer that speaks only the plain
        // protocol. Whether that may be used is decided at its "hello", against the pin. The plain try has
        // what is left of the attempt's limit.
        const int left = std::max(1, m_connectTimer.remainingTime());
        endLink(false);
        m_fallbackToPlain = true;
        open();
        m_connectTimer.start(left);
        return;
    }
    m_reason = QStringLiteral("Could not reach %1 (%2)").arg(m_peerName, m_host);
    onDrop();
}

void RemoteSession::onKeepAlive()
{
    if (!m_socket || !m_connected)
        return;
    if (m_pingSent && !m_heard) {
        // Silence for a whole interval after a ping: the link is dead even if TCP has not noticed. The pong
        // alone is not awaited: on a slow link busy with a file or pictures it waits behind megabytes.
        onDrop();
        return;
    }
    m_pingSent = true;
    m_heard = false;
    m_socket->ping();
}

void RemoteSession::onHeard()
{
    m_heard = true;
}

void RemoteSession::endLink(bool graceful)
{
    m_connectTimer.stop();
    m_tlsTimer.stop();
    m_keepAliveTimer.stop();
    m_welcomeTimer.stop();
    m_approvalTimer.stop();
    m_connected = false;
    if (!m_socket)
        return;
    QWebSocket* socket = m_socket;
    m_socket = nullptr;
    QObject::disconnect(socket, nullptr, this, nullptr);
    if (graceful && socket->state() == QAbstractSocket::ConnectedState) {
        // Let the close handshake finish on its own, but not forever.
        QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(m_options.timing.closeWait, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        socket->close();
    } else {
        socket->abort();
        socket->deleteLater();
    }
}

void RemoteSession::onDrop()
{
    endLink(false);
    if (m_options.transfers)
        m_options.transfers->linkClosed(this);
    m_pingTimer.stop();
    m_moveTimer.stop();
    m_pendingMove.reset();
    const bool wasWaiting = m_waitingForApproval;
    m_waitingForApproval = false;
    if (m_closed || m_state == SessionState::Failed) {
        if (wasWaiting)
            notify();
        return;
    }
    ++m_attempts;
    if (m_attempts > maxReconnects) {
        if (m_reason.isEmpty())
            m_reason = QStringLiteral("Connection lost");
        m_state = SessionState::Failed;
        notify();
        return;
    }
    m_state = SessionState::Reconnecting;
    notify();
    const int delay = reconnectDelayMs(m_attempts);
    m_reconnectTimer.start(std::max(0, int(std::lround(delay * m_options.timing.reconnectScale))));
    Q_EMIT reconnectScheduled(m_attempts, delay);
}

void RemoteSession::fail(const QString& reason)
{
    m_reason = reason;
    m_state = SessionState::Failed;
    notify();
    endLink(true);
    onDrop(); // tells the transfer engine; does not reconnect because the state is failed
}

QCoro::Task<Result<>> RemoteSession::ready()
{
    QPointer<RemoteSession> self(this);
    for (;;) {
        if (!self || self->m_disposed)
            co_return Error(QStringLiteral("Not connected"));
        switch (self->m_state) {
        case SessionState::Streaming:
            co_return {};
        case SessionState::Failed:
        case SessionState::Closed:
            co_return Error(self->m_reason.isEmpty() ? QStringLiteral("Not connected") : self->m_reason);
        case SessionState::Connecting:
        case SessionState::Reconnecting:
            break;
        }
        co_await QCoro::sleepFor(std::chrono::milliseconds(40));
    }
}

QCoro::Task<> RemoteSession::close()
{
    QPointer<RemoteSession> self(this);
    m_closed = true;
    m_cameraRetryTimer.stop();
    m_pingTimer.stop();
    m_statsTimer.stop();
    m_moveTimer.stop();
    m_reconnectTimer.stop();
    m_pendingMove.reset();
    QPointer<QWebSocket> socket(m_socket);
    if (m_socket) {
        endLink(true);
        onDrop();
    }
    const auto deadline = std::chrono::steady_clock::now() + m_options.timing.closeWait;
    while (socket && socket->state() != QAbstractSocket::UnconnectedState &&
           std::chrono::steady_clock::now() < deadline)
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    // connectToHost may have been called meanwhile; then this close is over.
    if (!self || self->m_disposed || !self->m_closed)
        co_return;
    self->m_state = SessionState::Closed;
    self->notify();
}

void RemoteSession::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_closed = true;
    // The broadcast channels and change notification end here.
    blockSignals(true);
    for (QTimer* t : {&m_connectTimer, &m_tlsTimer, &m_keepAliveTimer, &m_welcomeTimer, &m_pingTimer,
                      &m_statsTimer, &m_moveTimer, &m_cameraRetryTimer, &m_reconnectTimer, &m_approvalTimer})
        t->stop();
    m_pendingMove.reset();
    endLink(false);
    // Always, even when the link had already dropped: a transfer may have been started on this session
    // since, and the engine must not keep a pointer to it.
    if (m_options.transfers)
        m_options.transfers->linkClosed(this);
    m_decoder.reset(); // stops the worker after its current decode; undelivered results are dropped
    m_decoding.clear();
    m_image = QImage();
    m_lastFrame = VideoFrame();
}

// ---- messages ----

void RemoteSession::sendJson(const Json& message)
{
    if (!m_socket || !m_connected)
        return;
    try {
        m_socket->sendTextMessage(Msg::encode(message));
    } catch (const Json::exception&) {
        // Not encodable: dropped.
    }
}

void RemoteSession::sendBinary(const QByteArray& bytes)
{
    if (m_socket && m_connected)
        m_socket->sendBinaryMessage(bytes);
}

void RemoteSession::onText(const QString& text)
{
    if (text.size() > maxIncomingTextUnits)
        return;
    const std::optional<Json> message = Msg::decode(text);
    if (!message)
        return;
    try {
        if (m_state == SessionState::Streaming && m_options.transfers &&
            m_options.transfers->handleJson(this, *message))
            return;
        handle(*message);
    } catch (const std::exception&) {
        // A message that cannot be handled is dropped; the link goes on.
    }
}

void RemoteSession::handle(const Json& message)
{
    const std::string t = Msg::name(message);
    if (t == "hello") {
        onHello(message);
    } else if (t == "welcome") {
        onWelcome(message);
    } else if (t == "clipbig") {
        const auto bytes = Field::integer(message, "bytes");
        if (clipboardShared() && !bytes.typeError)
            Q_EMIT hostClipboardTooLarge(bytes.value);
    } else if (t == "clipshare") {
        onClipShare(message);
    } else if (t == "monitor") {
        onMonitorShown(message);
    } else if (t == "fgrabres") {
        if (const auto n = Readers::fgrabCount(message))
            Q_EMIT grabResult(*n, m_grabReasonsAgreed ? Readers::fgrabReason(message) : QString());
    } else if (t == "denied") {
        fail(Readers::reason(message).value_or(QStringLiteral("Access denied")));
    } else if (t == "pong") {
        if (const auto ts = Readers::pongTs(message)) {
            // In double: a peer's absurd "ts" must not overflow.
            const double rtt = std::round((double(nowMicros()) - double(*ts)) / 1000.0);
            m_rttMs = int(std::clamp(rtt, 0.0, double(std::numeric_limits<int>::max())));
        }
    } else if (t == "camerr") {
        m_reason = Readers::reason(message).value_or(QStringLiteral("null"));
        notify();
        m_cameraRetryTimer.start();
    } else if (t == "bye") {
        const QString reason = Readers::reason(message).value_or(QString());
        if (reason == QLatin1String("camera sharing stopped by host"))
            fail(QStringLiteral("%1 stopped sharing its camera").arg(m_peerName));
        else if (reason == QLatin1String("another viewer opened the camera"))
            fail(QStringLiteral("Another device opened this camera"));
        else if (reason == QLatin1String("another viewer connected"))
            fail(QStringLiteral("Another device took over this session"));
        else if (reason == QLatin1String("disconnected by host"))
            // The person at the host sent this device away: coming back unasked would defy them.
            fail(QStringLiteral("%1 ended the session").arg(m_peerName));
        else if (reason == QLatin1String("host stopped"))
            // Hosting was turned off or the program quit on purpose: retrying would only fail until someone
            // turns it on again, so the user decides when to try again.
            fail(QStringLiteral("%1 stopped hosting").arg(m_peerName));
        // Any other reason: the host closes the socket next, and the drop handler reconnects.
    }
}

void RemoteSession::onHello(const Json& message)
{
    const Readers::HelloInfo hello = Readers::hello(message);
    m_hostId = hello.hostId;
    m_hostName = hello.name;
    m_hostOs = hello.os;
    for (const QString& id : {m_options.expectedHostId, m_hostId}) {
        const QString pin =
            m_options.settings && !id.isEmpty() ? m_options.settings->pinnedFingerprint(id) : QString();
        if (!pin.isEmpty() && (!m_linkEncrypted || m_hostFingerprint != pin)) {
            // Someone else answers for this host, or the host lost its identity: nothing goes out, and
            // retrying cannot help.
            m_mismatchedHostId = id;
            fail(identityMismatchText(m_peerName));
            return;
        }
    }
    if (!m_linkEncrypted)
        m_plainHost = true;
    QString proof;
    if (!m_hostId.isEmpty() && !hello.nonce.isEmpty()) {
        // The "Allow once" key of this session is the newest grant, so it wins over a stored key the host may
        // have forgotten since.
        QString key = m_onceKeyHost == m_hostId ? m_onceKey : QString();
        if (key.isEmpty() && m_options.settings)
            key = m_options.settings->pairingKey(m_hostId);
        if (!key.isEmpty())
            proof = Pairing::proof(key, hello.nonce, m_deviceId, m_hostId);
    }
    const QString mode = m_options.filesOnly    ? QStringLiteral("files")
                         : m_options.cameraMode ? QStringLiteral("camera")
                                                : QStringLiteral("control");
    Messages::AuthOffer offer;
    if (!m_options.cameraMode && !m_options.filesOnly) {
        offer.codecs = Codec::offerNames(m_options.codecs);
        offer.monitors = m_options.monitors;
        offer.clipboard = m_options.clipboard;
        offer.grabReasons = m_options.grabReasons;
    }
    offer.resume = offersResume();
    offer.wake = m_options.askWake && m_options.settings;
    sendJson(Messages::auth(m_deviceId, m_deviceName, Os::current(), mode, proof, offer));
    if (m_state != SessionState::Streaming)
        m_approvalTimer.start();
}

void RemoteSession::onWelcome(const Json& message)
{
    const std::optional<Readers::WelcomeInfo> welcome = Readers::welcome(message);
    if (!welcome)
        return;
    m_canCapture = welcome->canCapture;
    m_canCamera = welcome->canCamera;
    // Only a codec this session offered counts; anything else means the plain protocol.
    const std::optional<VideoCodec> chosen = Codec::parse(welcome->codec);
    m_codec = chosen && !m_options.cameraMode && !m_options.filesOnly && m_options.codecs.contains(*chosen)
                  ? *chosen
                  : VideoCodec::Jpeg;
    m_cameras = welcome->cameras;
    const bool choosing =
        welcome->monitors && m_options.monitors && !m_options.cameraMode && !m_options.filesOnly;
    m_monitors = choosing ? *welcome->monitors : QList<MonitorInfo>();
    m_clipboardAgreed =
        welcome->clipboard && m_options.clipboard && !m_options.cameraMode && !m_options.filesOnly;
    // A host that has sharing off says so right after "welcome".
    m_hostClipboardOn = true;
    m_grabReasonsAgreed =
        welcome->grabReasons && m_options.grabReasons && !m_options.cameraMode && !m_options.filesOnly;
    m_monitorShown.reset();
    for (const MonitorInfo& m : m_monitors)
        if (m.primary)
            m_monitorShown = m.name;
    if (!m_camera && !m_cameras.isEmpty())
        m_camera = m_cameras.first();
    if (!m_hostId.isEmpty()) {
        rememberHost(welcome->macs, Pairing::isHex(welcome->pairKey));
        if (Pairing::isHex(welcome->pairKey)) {
            if (m_options.settings)
                m_options.settings->setPairingKey(m_hostId, welcome->pairKey,
                                                  m_linkEncrypted ? m_hostFingerprint : QString());
            m_onceKey.clear();
            m_onceKeyHost.clear();
        } else if (Pairing::isHex(welcome->onceKey)) {
            m_onceKey = welcome->onceKey;
            m_onceKeyHost = m_hostId;
        }
    }
    // Without a host id there is nothing to tell this host from another one when it comes back.
    m_resumePeer = welcome->resume && offersResume() ? m_hostId : QString();
    m_attempts = 0;
    m_reason.clear();
    m_welcomeTimer.stop();
    m_approvalTimer.stop();
    m_waitingForApproval = false;
    m_state = SessionState::Streaming;
    notify();
    requestPictures();
    // A reconnect lands on the primary monitor: the user's choice is asked for again.
    if (choosing && m_monitorChosen)
        sendJson(Messages::monitor(*m_monitorChosen));
    // Every link starts with sharing on at the host: the user's switch is told again after a reconnect.
    if (m_clipboardAgreed && !m_clipboardOn)
        sendJson(Messages::clipShare(false));
    m_pingTimer.start();
    if (m_options.transfers)
        m_options.transfers->linkReady(this);
}

bool RemoteSession::offersResume() const
{
    return m_options.resumeTransfers && m_options.transfers && !m_options.cameraMode;
}

void RemoteSession::setClipboardOn(bool on)
{
    if (on == m_clipboardOn)
        return;
    m_clipboardOn = on;
    // Content from before the pause may be copied again and must then go out.
    if (on)
        m_lastClipboard.reset();
    if (m_clipboardAgreed && m_state == SessionState::Streaming)
        sendJson(Messages::clipShare(on));
    notify();
}

void RemoteSession::onClipShare(const Json& message)
{
    const auto on = Readers::clipShareOn(message);
    if (!m_clipboardAgreed || !on || *on == m_hostClipboardOn)
        return;
    m_hostClipboardOn = *on;
    if (*on)
        m_lastClipboard.reset();
    notify();
    // A reconnect to a host that still has sharing off hears it again: the user was told already.
    if (std::exchange(m_hostClipboardTold, *on) != *on)
        Q_EMIT hostClipboardSwitched(*on);
}

void RemoteSession::sendClipboard(const ClipboardContent& content)
{
    if (!clipboardShared() || m_state != SessionState::Streaming ||
        content.bytes.size() > ClipboardContent::maxBytes || content == m_lastClipboard)
        return;
    m_lastClipboard = content;
    sendBinary(content.encode());
}

void RemoteSession::selectMonitor(const std::optional<QString>& name)
{
    if (m_monitors.isEmpty())
        return;
    m_monitorChosen = name;
    sendJson(Messages::monitor(name));
}

void RemoteSession::onMonitorShown(const Json& message)
{
    if (m_monitors.isEmpty())
        return; // this session never offered to choose
    auto shown = Readers::monitorShown(message);
    if (!shown)
        return;
    m_monitors = std::move(shown->monitors);
    m_monitorShown = shown->name;
    if (!shown->lost.isEmpty()) {
        m_monitorChosen.reset();
        Q_EMIT monitorLost(shown->lost, m_monitorShown.value_or(QString()));
    }
    notify();
}

void RemoteSession::rememberHost(const QStringList& macs, bool paired)
{
    if (!m_options.settings)
        return;
    std::optional<RememberedDevice> known = m_options.settings->rememberedDevice(m_hostId);
    if (!known && !paired)
        return;
    RememberedDevice device = known.value_or(RememberedDevice{});
    device.id = m_hostId;
    if (!m_hostName.isEmpty())
        device.name = m_hostName.left(RememberedDevice::maxTextLength);
    device.os = m_hostOs.left(RememberedDevice::maxTextLength);
    device.address = m_host;
    device.port = m_port;
    device.lastSeen = QDateTime::currentDateTime();
    // Over a plain link anyone can answer for the host: the addresses it names are taken only while none are
    // known, and replaced only by a host whose certificate is the one pinned for it.
    const bool provenHost = m_linkEncrypted && !m_hostFingerprint.isEmpty() &&
                            m_options.settings->pinnedFingerprint(m_hostId) == m_hostFingerprint;
    if (!macs.isEmpty() && (device.macs.isEmpty() || provenHost))
        device.macs = macs.mid(0, RememberedDevice::maxMacs);
    // Where a magic packet reaches it from here: the subnets it is on now.
    const QStringList targets = PlatformInfo::broadcastTargetsFor(QHostAddress(m_host));
    if (!targets.isEmpty())
        device.wakeTargets = targets.mid(0, RememberedDevice::maxWakeTargets);
    m_options.settings->rememberDevice(device);
}

void RemoteSession::requestPictures()
{
    if (m_options.cameraMode)
        sendJson(Messages::cam(m_camera ? std::optional<QString>(m_camera->id) : std::nullopt, m_preset));
    else if (!m_options.filesOnly)
        sendJson(Messages::stream(m_preset));
}

void RemoteSession::onBinary(const QByteArray& bytes)
{
    if (!bytes.isEmpty() && quint8(bytes[0]) == Wire::clipboardKind) {
        auto content = ClipboardContent::decode(bytes);
        if (content && clipboardShared() && m_state == SessionState::Streaming &&
            content != m_lastClipboard) {
            m_lastClipboard = content;
            Q_EMIT clipboardReceived(*content);
        }
        return;
    }
    if (!bytes.isEmpty() && quint8(bytes[0]) == Wire::fileChunkKind) {
        if (m_options.transfers)
            m_options.transfers->handleBinary(this, bytes);
        return;
    }
    std::optional<VideoFrame> frame =
        m_codec == VideoCodec::H264 ? VideoFrame::decodeH264(bytes) : VideoFrame::decode(bytes);
    if (frame)
        onFrame(std::move(*frame), bytes.size());
}

// ---- frames ----

void RemoteSession::onFrame(VideoFrame frame, qsizetype messageLength)
{
    ++m_windowFrames;
    m_windowBytes += messageLength;
    ++m_framesTotal;
    m_bytesTotal += messageLength;
    if (m_options.cameraMode && (!m_canCamera || !m_reason.isEmpty())) {
        m_canCamera = true;
        m_reason.clear();
        notify();
    }
    if (!frame.h264 && isSignalConnected(QMetaMethod::fromSignal(&RemoteSession::jpegFrame)))
        Q_EMIT jpegFrame(frame.jpeg.toByteArray());
    m_decoding.push_back({m_generation, frame.h264});
    m_decoder->decode(frame);
    m_lastFrame = std::move(frame);
}

void RemoteSession::onDecoded(quint32 seq, const QImage& picture)
{
    if (m_disposed || m_decoding.empty())
        return;
    const Decoding done = m_decoding.front();
    m_decoding.pop_front();
    const quint64 generation = done.generation;
    if (!picture.isNull()) {
        m_image = picture; // the previous picture is released here
        notify();
    } else if (done.h264 && generation == m_generation) {
        // The last good picture stays until the keyframe arrives.
        requestKeyframe();
    }
    // A frame of an earlier link is not acknowledged on this one: the new host session may have sent a
    // picture with the same sequence number, and this "ack" would release it early.
    if (generation == m_generation)
        sendJson(Messages::ack(seq));
}

void RemoteSession::requestKeyframe()
{
    // Every frame after a lost one fails until the keyframe comes: one request per round trip is enough.
    constexpr auto minInterval = std::chrono::milliseconds(250);
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastKeyframeRequest < minInterval)
        return;
    m_lastKeyframeRequest = now;
    sendJson(Messages::keyframe());
}

double RemoteSession::decodeMs() const
{
    const qint64 frames = m_decoder ? m_decoder->decodedFrames() : 0;
    return frames == 0 ? 0.0 : double(m_decoder->decodeNs()) / double(frames) / 1e6;
}

void RemoteSession::rollStats()
{
    m_fps = m_windowFrames;
    m_kbps = double(m_windowBytes) * 8.0 / 1000.0;
    m_windowFrames = 0;
    m_windowBytes = 0;
    if (m_state == SessionState::Streaming)
        notify();
}

// ---- input ----

void RemoteSession::pointer(PointerKind kind, double x, double y, RemoteButton button)
{
    Json message = Messages::ptr(kind, button, x, y);
    if (kind == PointerKind::Move) {
        m_pendingMove = std::move(message);
        if (!m_moveTimer.isActive())
            m_moveTimer.start();
        return;
    }
    flushMove();
    sendJson(message);
}

void RemoteSession::flushMove()
{
    m_moveTimer.stop();
    if (!m_pendingMove)
        return;
    const Json move = std::move(*m_pendingMove);
    m_pendingMove.reset();
    sendJson(move);
}

void RemoteSession::click(double x, double y, RemoteButton button)
{
    pointer(PointerKind::Move, x, y, button);
    pointer(PointerKind::Down, x, y, button);
    pointer(PointerKind::Up, x, y, button);
}

void RemoteSession::scroll(double x, double y, double dx, double dy)
{
    flushMove();
    sendJson(Messages::scroll(x, y, dx, dy));
}

void RemoteSession::key(const QString& name, bool down)
{
    flushMove();
    sendJson(Messages::key(name, down));
}

void RemoteSession::tapKey(const QString& name)
{
    key(name, true);
    key(name, false);
}

void RemoteSession::text(const QString& s)
{
    if (s.isEmpty())
        return;
    flushMove();
    sendJson(Messages::text(s));
}

// ---- settings of the stream ----

void RemoteSession::setPreset(QualityPreset preset)
{
    m_preset = preset;
    if (m_options.cameraMode)
        sendJson(Messages::cam(m_camera ? std::optional<QString>(m_camera->id) : std::nullopt, m_preset));
    else
        sendJson(Messages::stream(m_preset));
    notify();
}

void RemoteSession::selectCamera(const CameraInfo& camera)
{
    m_camera = camera;
    m_reason.clear();
    sendJson(Messages::cam(camera.id, m_preset));
    notify();
}

void RemoteSession::clearReason()
{
    if (m_reason.isEmpty())
        return;
    m_reason.clear();
    notify();
}

void RemoteSession::grabSelection()
{
    if (m_options.transfers)
        m_options.transfers->expectDesktopSave();
    sendJson(Messages::fgrab());
}

void RemoteSession::setWaitingForApproval(bool waiting)
{
    if (m_waitingForApproval == waiting)
        return;
    m_waitingForApproval = waiting;
    notify();
}

void RemoteSession::notify()
{
    Q_EMIT changed();
}

} // namespace tavro
