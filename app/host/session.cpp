#include "host/session.h"

#include "channel/native_host.h"
#include "core/clipboard_content.h"
#include "core/log_categories.h"
#include "core/messages.h"
#include "core/msg.h"
#include "core/outside_text.h"
#include "core/wire_constants.h"
#include "core/wire_names.h"
#include "host/host_server.h"
#include "transfer/transfer_manager.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QSslSocket>
#include <QWebSocket>
#include <algorithm>

namespace tavro {

Session::Session(HostServer& server, QWebSocket* socket, QString address, QObject* parent)
    : QObject(parent), m_server(server), m_socket(socket), m_address(std::move(address)),
      m_connectedAt(Clock::now()), m_admission(server, *this), m_pictures(server, *this),
      m_monitors(server, *this), m_clipboard(server, *this), m_grab(server, *this), m_sound(server, *this)
{
    m_socket->setParent(this);
    m_socket->setMaxAllowedIncomingMessageSize(maxUnauthenticatedMessageBytes);
    m_socket->setMaxAllowedIncomingFrameSize(maxUnauthenticatedMessageBytes);
    m_authTimer.setSingleShot(true);
    m_authTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_authTimer, &QTimer::timeout, this, [this] {
        if (!m_authStarted && !m_authed && !m_closed)
            close(QString::fromLatin1(ByeReason::authTimeout));
    });
    m_pictures.onOutputLost([this] { m_monitors.onLost(); });
}

Session::~Session()
{
    // Whoever waits for this session's close (a takeover, the end of hosting) goes on when the session goes
    // with its server, before the close finished: a wait that is never resumed would keep its frames forever.
    m_closed = true;
    m_admission.sessionEnded();
    m_disconnected.fire();
}

void Session::run()
{
    sendJson(m_admission.greeting());
    m_authTimer.start(m_server.timings().authLimit);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &Session::onText);
    connect(m_socket, &QWebSocket::binaryMessageReceived, this, &Session::onBinary);
    connect(m_socket, &QWebSocket::textFrameReceived, this,
            [this](const QString& frame, bool) { chargeUnauthenticated(frame.size()); });
    connect(m_socket, &QWebSocket::binaryFrameReceived, this,
            [this](const QByteArray& frame, bool) { chargeUnauthenticated(frame.size()); });
    connect(m_socket, &QWebSocket::disconnected, this, &Session::onDisconnected);
    // The socket closes by itself on a message over its limit; before "auth" that is abuse, not a goodbye.
    connect(m_socket, &QWebSocket::aboutToClose, this, [this] {
        if (!m_authed && !m_closed && m_socket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
            cutOff("it sent a message over the limit before it was admitted");
    });
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this] {
        teardown(QStringLiteral("connection error (%1)").arg(m_socket->errorString()));
        m_socket->abort();
    });
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        onDisconnected();
}

QCoro::Task<> Session::close(QString reason)
{
    if (m_closed)
        co_return;
    sendJson(Messages::bye(reason));
    teardown(QStringLiteral("bye \"%1\"").arg(reason));
    if (m_disconnected.fired())
        co_return;
    // An admitted viewer keeps sending (acknowledgements, input, pings). Closing while some of that is unread
    // here resets the connection, and a reset makes the viewer's system drop the "bye" unread: the viewer
    // would take it for a lost link and come back. Our viewers close once they have read "bye"; others are
    // closed after a grace.
    const auto grace = m_authed ? byeGrace : std::chrono::milliseconds(0);
    const auto closeSocket = [this, reason] {
        if (!m_disconnected.fired())
            m_socket->close(QWebSocketProtocol::CloseCodeNormal, reason);
    };
    if (grace.count() == 0)
        closeSocket();
    else
        QTimer::singleShot(grace, this, closeSocket);
    QTimer::singleShot(grace + HostServer::closeGrace, this, [this] {
        if (!m_disconnected.fired())
            m_socket->abort();
    });
    co_await m_disconnected;
}

void Session::detach()
{
    if (m_detached)
        return;
    m_detached = true;
    if (!m_closed) {
        qCInfo(Log::host, "Session of %s ended: hosting went away", qUtf8Printable(m_admission.who()));
        m_closed = true;
        m_pictures.stop();
        m_sound.stop();
        m_authTimer.stop();
        m_server.transfers().linkClosed(this);
        m_admission.sessionEnded();
    }
    m_socket->abort();
}

void Session::sendJson(const Json& message)
{
    if (m_closed)
        return;
    if (queuedBytes() > maxQueuedBytesHard) {
        cutOff("it stopped reading what it was sent");
        return;
    }
    m_socket->sendTextMessage(Msg::encode(message));
}

void Session::sendBinary(const QByteArray& bytes)
{
    if (m_closed)
        return;
    if (queuedBytes() > maxQueuedBytesHard) {
        cutOff("it stopped reading what it was sent");
        return;
    }
    m_socket->sendBinaryMessage(bytes);
}

void Session::reply(const Json& message)
{
    if (queuedBytes() <= maxQueuedBytes)
        sendJson(message);
}

qint64 Session::queuedBytes() const
{
    return m_socket->bytesToWrite() + (m_transport ? m_transport->encryptedBytesToWrite() : 0);
}

void Session::chargeUnauthenticated(qint64 bytes)
{
    if (m_authed || m_closed)
        return;
    m_unauthenticatedBytes += bytes + frameCharge;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - m_connectedAt);
    const qint64 allowance =
        std::min(maxUnauthenticatedBytes, maxUnauthenticatedBytesPerSecond * (seconds.count() + 1));
    if (m_unauthenticatedBytes > allowance)
        cutOff("it sent too much before it was admitted");
}

void Session::cutOff(const char* why)
{
    if (!m_authed && !m_closed)
        m_server.coolDown(m_address);
    // Nothing more is read from or sent to this peer; the socket goes once its signal has returned.
    teardown(QStringLiteral("cut off, %1").arg(QLatin1String(why)));
    QMetaObject::invokeMethod(m_socket, &QWebSocket::abort, Qt::QueuedConnection);
}

void Session::setEncrypted(QSslSocket* transport, QString viewerFingerprint)
{
    m_encrypted = true;
    m_transport = transport;
    m_viewerFingerprint = std::move(viewerFingerprint);
}

QString Session::peerName() const
{
    return m_admission.name().value_or(m_address);
}

void Session::onText(const QString& text)
{
    if (m_closed || quint64(text.size()) > maxIncomingMessageBytes)
        return;
    if (auto message = Msg::decode(text))
        onMessage(std::move(*message));
}

void Session::onBinary(const QByteArray& bytes)
{
    if (!m_authed || m_closed || bytes.isEmpty())
        return;
    if (quint8(bytes[0]) == Wire::clipboardKind)
        m_clipboard.onContent(bytes);
    else if (quint8(bytes[0]) == Wire::fileChunkKind && quint64(bytes.size()) <= maxIncomingMessageBytes)
        m_server.transfers().handleBinary(this, bytes);
}

void Session::onDisconnected()
{
    m_authTimer.stop();
    const QString closeReason = m_socket->closeReason();
    teardown(closeReason.isEmpty()
                 ? QStringLiteral("the connection closed (code %1)").arg(m_socket->closeCode())
                 : QStringLiteral("the connection closed (code %1, \"%2\")")
                       .arg(m_socket->closeCode())
                       .arg(OutsideText::escaped(closeReason)));
    deleteLater();
    m_disconnected.fire();
}

void Session::teardown(const QString& why)
{
    if (m_closed || m_detached)
        return;
    qCInfo(Log::host, "Session of %s ended: %s", qUtf8Printable(m_admission.who()), qUtf8Printable(why));
    m_closed = true;
    m_server.transfers().linkClosed(this);
    m_pictures.stop();
    m_sound.stop();
    m_server.gate().withdraw(this);
    m_server.ended(this);
    m_admission.sessionEnded();
}

QCoro::Task<> Session::onMessage(Json message)
{
    const std::string t = Msg::name(message);
    if (!m_authed) {
        if (t == WireName::auth && !m_authStarted)
            co_await onAuth(std::move(message));
        else if (t == WireName::codereveal)
            m_admission.onCodeReveal(message);
        co_return;
    }
    if (m_server.transfers().handleJson(this, message))
        co_return;
    switch (mode()) {
    case SessionMode::Camera:
        co_await onCameraMessage(t, std::move(message));
        break;
    case SessionMode::Files:
        if (t == WireName::ping)
            reply(Messages::pong(Readers::pingTs(message)));
        break;
    case SessionMode::Control:
        co_await onControlMessage(t, std::move(message));
        break;
    }
}

QCoro::Task<> Session::onAuth(Json message)
{
    auto auth = Readers::auth(message);
    if (!auth)
        co_return;
    m_authStarted = true;
    QPointer<Session> self(this);
    const auto verdict = co_await m_admission.admit(*auth);
    if (!self || m_closed || !verdict)
        co_return;
    co_await welcomeViewer(std::move(*auth), *verdict);
}

QCoro::Task<> Session::welcomeViewer(Readers::AuthRequest auth, AccessGate::Verdict verdict)
{
    const SessionMode mode = m_admission.mode();
    m_authed = true;
    m_socket->setMaxAllowedIncomingMessageSize(maxIncomingMessageBytes);
    m_socket->setMaxAllowedIncomingFrameSize(maxIncomingMessageBytes);
    QPointer<Session> self(this);
    NativeHost& native = m_server.native();
    const auto caps = co_await native.capabilities();
    if (!self || m_closed)
        co_return;
    // A native layer that fails to describe itself is treated as one that can do nothing.
    const HostCaps c = caps ? caps.value() : HostCaps{};
    Messages::Welcome welcome;
    welcome.screenW = c.screenW;
    welcome.screenH = c.screenH;
    welcome.canCapture = c.canCapture;
    welcome.canInput = c.canInput;
    welcome.canCamera = c.canCamera;
    if (mode == SessionMode::Camera) {
        const auto cameras = co_await native.cameras();
        if (!self || m_closed)
            co_return;
        welcome.cameras = cameras ? cameras.value() : QList<CameraInfo>();
    }
    welcome.pairKey = verdict.pairKey;
    welcome.onceKey = verdict.onceKey;
    // Camera pictures stay JPEG: the local feed re-serves them as they arrive.
    if (mode == SessionMode::Control && c.canH264 && auth.codecs.contains(Codec::name(VideoCodec::H264))) {
        m_pictures.useCodec(VideoCodec::H264);
        welcome.codec = Codec::name(VideoCodec::H264);
    }
    if (mode == SessionMode::Control && auth.monitors) {
        co_await m_monitors.offer();
        if (!self || m_closed)
            co_return;
        welcome.monitors = m_monitors.monitors();
    }
    // Agreed even while this host's user has sharing off, so that turning it on reaches running sessions;
    // the viewer hears that it is off right after "welcome".
    if (mode == SessionMode::Control && auth.clipboard) {
        m_clipboard.agree();
        welcome.clipboard = true;
        connect(&m_server, &HostServer::clipboardAllowedChanged, this,
                [this](bool allowed) { m_clipboard.onHostSwitch(allowed); });
        // A picture on the clipboard is one message of up to 8 MiB; text messages stay bounded in onText.
        m_socket->setMaxAllowedIncomingMessageSize(ClipboardContent::maxMessageBytes);
        m_socket->setMaxAllowedIncomingFrameSize(ClipboardContent::maxMessageBytes);
    }
    const QString viewerId = m_admission.viewerId();
    // A viewer without an id could not be told apart from another one when it comes back. Its id alone is
    // only a claim: paused transfers belong to the id together with the key it proved, so that another device
    // allowed in under the same id never reaches them.
    if (auth.resume && mode != SessionMode::Camera && !viewerId.isEmpty() && !verdict.provenKey.isEmpty()) {
        welcome.resume = true;
        m_resumePeer = viewerId + u'/' +
                       QString::fromLatin1(
                           QCryptographicHash::hash(verdict.provenKey.toLatin1(), QCryptographicHash::Sha256)
                               .toHex()
                               .left(16));
    }
    if (mode == SessionMode::Control && auth.captureErrors) {
        m_captureErrors = true;
        welcome.captureErrors = true;
    }
    if (mode == SessionMode::Control && auth.grabReasons) {
        m_grab.tellReasons();
        welcome.grabReasons = true;
    }
    if (mode == SessionMode::Control && auth.linkWindow) {
        m_pictures.useLinkWindow();
        welcome.linkWindow = true;
    }
    if (mode == SessionMode::Control && auth.exactTiles && m_pictures.codec() == VideoCodec::H264) {
        m_pictures.useExactTiles();
        welcome.exactTiles = true;
    }
    // Agreed while sharing is off too, as the clipboard is.
    if (mode == SessionMode::Control && auth.sound) {
        m_sound.agree();
        welcome.sound = true;
        connect(&m_server, &HostServer::soundAllowedChanged, this,
                [this](bool allowed) { m_sound.onHostSwitch(allowed); });
    }
    // Only a device paired with this one learns how to wake it.
    using VerdictKind = AccessGate::Verdict::Kind;
    if (auth.wantsMacs && (verdict.kind == VerdictKind::Trusted || verdict.kind == VerdictKind::Paired))
        welcome.macs = m_server.wakeAddresses();
    // A browser cannot be reached from here: it is no device for the home page.
    if (verdict.kind == VerdictKind::Paired && !auth.browser)
        m_server.rememberPairedViewer(viewerId, peerName(), auth.os, m_address);
    if (mode == SessionMode::Control) {
        const QString backend = c.backend.isEmpty() ? QStringLiteral("unknown") : c.backend;
        qCInfo(Log::host, "Screen pictures for %s: %s, native backend %s%s%s%s",
               qUtf8Printable(OutsideText::escaped(peerName())),
               qUtf8Printable(Codec::name(m_pictures.codec())), qUtf8Printable(backend),
               m_monitors.offered() ? "; monitor choice" : "",
               m_clipboard.agreed() ? "; clipboard sharing" : "", m_sound.agreed() ? "; sound" : "");
    }
    sendJson(Messages::welcome(welcome));
    if (m_clipboard.agreed() && !m_server.clipboardAllowed())
        sendJson(Messages::clipShare(false));
    m_sound.start();
    m_server.transfers().linkReady(this);

    if (mode == SessionMode::Camera)
        co_await m_server.activateCamera(this);
    else if (mode == SessionMode::Control)
        co_await m_server.activate(this);
}

QCoro::Task<> Session::onControlMessage(const std::string& t, Json message)
{
    NativeHost& native = m_server.native();
    if (t == WireName::stream) {
        const auto s = Readers::stream(message);
        if (!s)
            co_return;
        co_await startStreaming(*s);
    } else if (t == WireName::ack) {
        m_pictures.acknowledge(message);
    } else if (t == WireName::keyframe) {
        m_pictures.requestKeyframe();
    } else if (t == WireName::tileack) {
        m_pictures.acknowledgeTiles(message);
    } else if (t == WireName::clipshare) {
        m_clipboard.onViewerSwitch(message);
    } else if (t == WireName::sound) {
        m_sound.onViewerSwitch(message);
    } else if (t == WireName::ptr) {
        if (const auto p = Readers::ptr(message))
            native.pointer(p->kind, p->button, p->x, p->y);
    } else if (t == WireName::scroll) {
        if (const auto s = Readers::scroll(message))
            native.scroll(s->x, s->y, s->dx, s->dy);
    } else if (t == WireName::key) {
        if (const auto k = Readers::key(message))
            native.key(k->key, k->down);
    } else if (t == WireName::text) {
        if (const auto s = Readers::text(message))
            native.text(*s);
    } else if (t == WireName::fgrab) {
        co_await m_grab.grab();
    } else if (t == WireName::monitor && m_monitors.offered()) {
        if (const auto m = Readers::monitorRequest(message))
            co_await selectMonitor(m->name);
    } else if (t == WireName::ping) {
        reply(Messages::pong(Readers::pingTs(message)));
    }
}

QCoro::Task<> Session::onCameraMessage(const std::string& t, Json message)
{
    if (t == WireName::cam) {
        const auto c = Readers::cam(message);
        if (!c)
            co_return;
        co_await m_pictures.startCamera(*c);
    } else if (t == WireName::ack) {
        m_pictures.acknowledge(message);
    } else if (t == WireName::ping) {
        reply(Messages::pong(Readers::pingTs(message)));
    }
}

QCoro::Task<> Session::startStreaming(Readers::StreamRequest request)
{
    QPointer<Session> self(this);
    const Result<> running = co_await m_pictures.startScreen(request);
    if (!self || m_closed)
        co_return;
    if (!running) {
        // A viewer that agreed hears why no picture will come; others see only that none does.
        if (m_captureErrors)
            reply(Messages::caperr(running.error().text()));
        co_return;
    }
    m_clipboard.startWatching();
}

QCoro::Task<> Session::selectMonitor(std::optional<QString> name)
{
    QPointer<Session> self(this);
    co_await m_monitors.select(std::move(name));
    if (!self || m_closed)
        co_return;
    m_pictures.forgetTiles();
    // The answer says what is shown now, also when the monitor asked for does not exist.
    reply(Messages::monitorShown(m_monitors.shown(), m_monitors.monitors()));
}

} // namespace tavro
