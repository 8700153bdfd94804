#include "host/session.h"

#include "core/device_identity.h"
#include "core/device_os.h"
#include "core/message_readers.h"
#include "core/messages.h"
#include "core/msg.h"
#include "core/pairing.h"
#include "core/video_frame.h"
#include "core/wire_constants.h"
#include "host/host_server.h"
#include "host/native_host.h"
#include "host/selected_files.h"
#include "host/terminal_window.h"
#include "transfer/transfer_manager.h"

#include <QCoroTimer>
#include <QCryptographicHash>
#include <QPointer>
#include <QSslSocket>
#include <QWebSocket>
#include <algorithm>

namespace tavro {

namespace {

// A coarse timer may fire up to 5 % early; the grab's polls are a promise to the viewer.
QCoro::Task<> sleepPrecisely(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}

// At most `max` UTF-16 units, never ending in half a surrogate pair.
QString shortened(const QString& s, int max)
{
    if (s.size() <= max)
        return s;
    return s.left(s.at(max - 1).isHighSurrogate() ? max - 1 : max);
}

// The name of the primary monitor; empty when there is none.
QString primaryName(const QList<MonitorInfo>& monitors)
{
    for (const MonitorInfo& m : monitors)
        if (m.primary)
            return m.name;
    return {};
}

bool listed(const QList<MonitorInfo>& monitors, const QString& name)
{
    return std::any_of(monitors.begin(), monitors.end(),
                       [&](const MonitorInfo& m) { return m.name == name; });
}

std::chrono::microseconds tickPeriodFor(int fps, VideoCodec codec)
{
    // Twice per frame interval, so a new picture waits at most half an interval. An H.264 picture is encoded
    // only once the tick asked for it, and waits for the next tick to be taken: four ticks an interval.
    const int perInterval = codec == VideoCodec::H264 ? 4 : 2;
    return std::chrono::microseconds(1'000'000 / perInterval / std::max(fps, 1));
}

// Puts the host user's clipboard back, once: when told to, else when the grab ends in any other way. Nothing
// once the server (and with it the native layer's user) is gone.
class ClipboardGiveBack {
public:
    ClipboardGiveBack(NativeHost& native, HostServer* server) : m_native(native), m_server(server) {}
    ~ClipboardGiveBack() { now(); }
    ClipboardGiveBack(const ClipboardGiveBack&) = delete;
    ClipboardGiveBack& operator=(const ClipboardGiveBack&) = delete;

    void now()
    {
        if (m_done || !m_server)
            return;
        m_done = true;
        m_native.restoreClipboard(); // issued at once; the answer is not needed
    }

private:
    NativeHost& m_native;
    QPointer<HostServer> m_server;
    bool m_done = false;
};

} // namespace

Session::Session(HostServer& server, QWebSocket* socket, QString address, QObject* parent)
    : QObject(parent), m_server(server), m_socket(socket), m_address(std::move(address)),
      m_connectedAt(Clock::now()), m_lastAdapt(m_connectedAt)
{
    m_socket->setParent(this);
    m_socket->setMaxAllowedIncomingMessageSize(maxUnauthenticatedMessageBytes);
    m_socket->setMaxAllowedIncomingFrameSize(maxUnauthenticatedMessageBytes);
    m_authTimer.setSingleShot(true);
    m_authTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_authTimer, &QTimer::timeout, this, [this] {
        if (!m_authStarted && !m_authed && !m_closed)
            close(QStringLiteral("auth timeout"));
    });
    connect(&m_tick, &PeriodicTick::tick, this, [this] { tick(); });
}

Session::~Session()
{
    // Whoever waits for this session's close (a takeover, the end of hosting) goes on when the session goes
    // with its server, before the close finished: a wait that is never resumed would keep its frames forever.
    m_disconnected.fire();
}

void Session::run()
{
    m_nonce = Pairing::randomHex(Pairing::nonceBytes);
    sendJson(Messages::hello(m_server.deviceId(), m_server.deviceName(), Os::current(), m_nonce));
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
            cutOff();
    });
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this] {
        teardown();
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
    teardown();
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
        m_closed = true;
        m_tick.stop();
        m_authTimer.stop();
        m_server.transfers().linkClosed(this);
    }
    m_socket->abort();
}

void Session::sendJson(const Json& message)
{
    if (m_closed)
        return;
    if (queuedBytes() > maxQueuedBytesHard) {
        cutOff();
        return;
    }
    m_socket->sendTextMessage(Msg::encode(message));
}

void Session::sendBinary(const QByteArray& bytes)
{
    if (m_closed)
        return;
    if (queuedBytes() > maxQueuedBytesHard) {
        cutOff();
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
        cutOff();
}

void Session::cutOff()
{
    if (!m_authed && !m_closed)
        m_server.coolDown(m_address);
    // Nothing more is read from or sent to this peer; the socket goes once its signal has returned.
    teardown();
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
    return m_name.value_or(m_address);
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
        onClipboard(bytes);
    else if (quint8(bytes[0]) == Wire::fileChunkKind && quint64(bytes.size()) <= maxIncomingMessageBytes)
        m_server.transfers().handleBinary(this, bytes);
}

void Session::onDisconnected()
{
    m_authTimer.stop();
    teardown();
    deleteLater();
    m_disconnected.fire();
}

void Session::teardown()
{
    if (m_closed || m_detached)
        return;
    m_closed = true;
    m_server.transfers().linkClosed(this);
    m_tick.stop();
    m_server.gate().withdraw(this);
    m_server.ended(this);
}

QCoro::Task<> Session::onMessage(Json message)
{
    const std::string t = Msg::name(message);
    if (!m_authed) {
        if (t == "auth" && !m_authStarted)
            co_await onAuth(std::move(message));
        co_return;
    }
    if (m_server.transfers().handleJson(this, message))
        co_return;
    switch (m_mode) {
    case SessionMode::Camera:
        co_await onCameraMessage(t, std::move(message));
        break;
    case SessionMode::Files:
        if (t == "ping")
            reply(Messages::pong(Readers::pingTs(message)));
        break;
    case SessionMode::Control:
        co_await onControlMessage(t, std::move(message));
        break;
    }
}

QCoro::Task<> Session::onAuth(Json message)
{
    const auto auth = Readers::auth(message);
    if (!auth)
        co_return;
    m_authStarted = true;
    const SessionMode mode = auth->mode == QLatin1String("files")    ? SessionMode::Files
                             : auth->mode == QLatin1String("camera") ? SessionMode::Camera
                                                                     : SessionMode::Control;
    m_mode = mode;
    if (mode == SessionMode::Camera && !m_server.cameraAllowed()) {
        sendJson(
            Messages::denied(QStringLiteral("Camera access is turned off on %1").arg(m_server.deviceName())));
        co_await close(QStringLiteral("camera disabled"));
        co_return;
    }
    m_name = shortened(auth->name.value_or(m_address), maxPeerNameLength);

    QPointer<Session> self(this);
    AccessRequest request;
    request.viewerName = *m_name;
    request.viewerId = auth->id.size() <= maxDeviceIdLength ? auth->id : QString();
    m_viewerId = request.viewerId;
    request.address = m_address;
    request.mode = mode;
    request.encrypted = m_encrypted;
    request.viewerFingerprint = m_viewerFingerprint;
    request.verificationCode =
        DeviceIdentity::verificationCode(m_server.identity().fingerprint(), m_viewerFingerprint);
    const auto verdict = co_await m_server.gate().decide(request, m_nonce, auth->proof, this);
    if (!self || m_closed)
        co_return;
    if (!verdict.admitted()) {
        sendJson(Messages::denied(QStringLiteral("%1 did not allow this device").arg(m_server.deviceName())));
        co_await close(QStringLiteral("not allowed"));
        co_return;
    }

    m_authed = true;
    m_socket->setMaxAllowedIncomingMessageSize(maxIncomingMessageBytes);
    m_socket->setMaxAllowedIncomingFrameSize(maxIncomingMessageBytes);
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
    if (mode == SessionMode::Control && c.canH264 && auth->codecs.contains(Codec::name(VideoCodec::H264))) {
        m_codec = VideoCodec::H264;
        welcome.codec = Codec::name(m_codec);
    }
    if (mode == SessionMode::Control && auth->monitors) {
        const auto monitors = co_await native.outputs();
        if (!self || m_closed)
            co_return;
        m_monitorChoice = true;
        m_monitors = monitors ? monitors.value() : QList<MonitorInfo>();
        m_shown = primaryName(m_monitors);
        welcome.monitors = m_monitors;
    }
    // Agreed even while this host's user has sharing off, so that turning it on reaches running sessions;
    // the viewer hears that it is off right after "welcome".
    if (mode == SessionMode::Control && auth->clipboard) {
        m_clipboard = welcome.clipboard = true;
        connect(&m_server, &HostServer::clipboardAllowedChanged, this, &Session::onClipboardAllowed);
        // A picture on the clipboard is one message of up to 8 MiB; text messages stay bounded in onText.
        m_socket->setMaxAllowedIncomingMessageSize(ClipboardContent::maxMessageBytes);
        m_socket->setMaxAllowedIncomingFrameSize(ClipboardContent::maxMessageBytes);
    }
    // A viewer without an id could not be told apart from another one when it comes back. Its id alone is
    // only a claim: paused transfers belong to the id together with the key it proved, so that another device
    // allowed in under the same id never reaches them.
    if (auth->resume && mode != SessionMode::Camera && !request.viewerId.isEmpty() &&
        !verdict.provenKey.isEmpty()) {
        welcome.resume = true;
        m_resumePeer = request.viewerId + u'/' +
                       QString::fromLatin1(
                           QCryptographicHash::hash(verdict.provenKey.toLatin1(), QCryptographicHash::Sha256)
                               .toHex()
                               .left(16));
    }
    if (mode == SessionMode::Control && auth->grabReasons)
        m_grabReasons = welcome.grabReasons = true;
    // Only a device paired with this one learns how to wake it.
    using VerdictKind = AccessGate::Verdict::Kind;
    if (auth->wantsMacs && (verdict.kind == VerdictKind::Trusted || verdict.kind == VerdictKind::Paired))
        welcome.macs = m_server.wakeAddresses();
    if (verdict.kind == VerdictKind::Paired)
        m_server.rememberPairedViewer(request.viewerId, *m_name, m_address);
    sendJson(Messages::welcome(welcome));
    if (m_clipboard && !m_server.clipboardAllowed())
        sendJson(Messages::clipShare(false));
    m_server.transfers().linkReady(this);

    if (mode == SessionMode::Camera)
        co_await m_server.activateCamera(this);
    else if (mode == SessionMode::Control)
        co_await m_server.activate(this);
}

QCoro::Task<> Session::onControlMessage(const std::string& t, Json message)
{
    NativeHost& native = m_server.native();
    if (t == "stream") {
        const auto s = Readers::stream(message);
        if (!s)
            co_return;
        m_fps = s->fps;
        m_quality = m_maxQuality = s->quality;
        m_maxWidth = s->maxWidth;
        m_auto = s->autoQuality;
        co_await startStreaming();
    } else if (t == "ack") {
        acknowledge(message);
    } else if (t == "keyframe") {
        onKeyframeRequest();
    } else if (t == "clipshare") {
        onClipShare(message);
    } else if (t == "ptr") {
        if (const auto p = Readers::ptr(message))
            native.pointer(p->kind, p->button, p->x, p->y);
    } else if (t == "scroll") {
        if (const auto s = Readers::scroll(message))
            native.scroll(s->x, s->y, s->dx, s->dy);
    } else if (t == "key") {
        if (const auto k = Readers::key(message))
            native.key(k->key, k->down);
    } else if (t == "text") {
        if (const auto s = Readers::text(message))
            native.text(*s);
    } else if (t == "fgrab") {
        co_await grabSelection();
    } else if (t == "monitor" && m_monitorChoice) {
        if (const auto m = Readers::monitorRequest(message))
            co_await selectMonitor(m->name);
    } else if (t == "ping") {
        reply(Messages::pong(Readers::pingTs(message)));
    }
}

QCoro::Task<> Session::onCameraMessage(const std::string& t, Json message)
{
    if (t == "cam") {
        const auto c = Readers::cam(message);
        if (!c)
            co_return;
        m_fps = c->fps;
        m_quality = m_maxQuality = c->quality;
        m_maxWidth = c->maxWidth;
        m_auto = c->autoQuality;
        QPointer<Session> self(this);
        NativeHost& native = m_server.native();
        co_await native.capabilities();
        if (!self || m_closed)
            co_return;
        const auto started = co_await native.startCamera(m_fps, c->cameraId, m_maxWidth, m_quality);
        if (!self || m_closed)
            co_return;
        if (!started) {
            sendJson(Messages::camerr(started.error().text()));
            co_return;
        }
        m_lastSeq = 0;
        m_inFlight.clear();
        startTick();
    } else if (t == "ack") {
        // No round trip is measured for the camera: its quality never adapts.
        if (const auto seq = Readers::ack(message))
            m_inFlight.erase(*seq);
    } else if (t == "ping") {
        reply(Messages::pong(Readers::pingTs(message)));
    }
}

QCoro::Task<> Session::grabSelection()
{
    if (m_grabbing)
        co_return;
    m_grabbing = true;
    QPointer<Session> self(this);
    NativeHost& native = m_server.native();
    // Any failing step ends the grab; the next "fgrab" may try again.
    auto fail = [&] {
        if (self)
            m_grabbing = false;
    };

    // In a terminal the copy shortcut interrupts the running program: nothing is pressed there. A focus that
    // cannot be told is taken for an ordinary window.
    const auto focused = co_await native.focusedWindow();
    if (!self || m_closed) {
        fail();
        co_return;
    }
    if (focused && focused.value() &&
        isTerminalWindow(focused.value()->instance, focused.value()->className)) {
        const QString why = m_grabReasons ? QString::fromLatin1(Messages::grabReasonTerminal) : QString();
        sendJson(Messages::fgrabres(0, why));
        m_grabbing = false;
        co_return;
    }

    const auto cleared = co_await native.clipboardFiles(true);
    if (!cleared || !self) {
        fail();
        co_return;
    }
    // The host user's clipboard comes back however the grab ends, once the selection has been read.
    ClipboardGiveBack giveBack(native, &m_server);
    // The host's own copy shortcut: Meta+c on Apple systems, Control+c elsewhere.
    const QString modifier = Os::isApple(Os::current()) ? QStringLiteral("Meta") : QStringLiteral("Control");
    const std::pair<QString, bool> presses[] = {
        {modifier, true}, {QStringLiteral("c"), true}, {QStringLiteral("c"), false}, {modifier, false}};
    for (const auto& [name, down] : presses) {
        const auto pressed = co_await native.key(name, down);
        if (!pressed || !self) {
            fail();
            co_return;
        }
    }
    QStringList paths;
    for (int i = 0; i < grabPolls; ++i) {
        if (!paths.isEmpty() || m_closed)
            break;
        co_await sleepPrecisely(grabPollInterval);
        if (!self)
            co_return;
        const auto found = co_await native.clipboardFiles();
        if (!found || !self) {
            fail();
            co_return;
        }
        paths = found.value();
    }
    giveBack.now();
    const QStringList files = collectSelectedFiles(paths, maxGrabFiles);
    sendJson(Messages::fgrabres(files.size()));
    if (!files.isEmpty() && !m_closed) {
        co_await m_server.transfers().sendFiles(this, files, true);
        if (!self)
            co_return;
    }
    m_grabbing = false;
}

QCoro::Task<> Session::selectMonitor(std::optional<QString> name)
{
    QPointer<Session> self(this);
    NativeHost& native = m_server.native();
    if (name && !listed(m_monitors, *name)) {
        // Plugged in since the list was made, perhaps.
        const auto monitors = co_await native.outputs();
        if (!self || m_closed)
            co_return;
        if (monitors)
            m_monitors = monitors.value();
    }
    if (!name || listed(m_monitors, *name)) {
        m_monitorLostTold = false;
        m_shown = name;
        const auto selected = co_await native.selectOutput(name);
        if (!self || m_closed)
            co_return;
        if (!selected)
            m_shown = primaryName(m_monitors);
    }
    // The answer says what is shown now, also when the monitor asked for does not exist.
    reply(Messages::monitorShown(m_shown, m_monitors));
}

QCoro::Task<> Session::onMonitorLost()
{
    if (m_monitorLostTold || !m_shown)
        co_return;
    m_monitorLostTold = true;
    const QString lost = *m_shown;
    QPointer<Session> self(this);
    NativeHost& native = m_server.native();
    native.selectOutput(QString());
    const auto monitors = co_await native.outputs();
    if (!self || m_closed)
        co_return;
    if (monitors)
        m_monitors = monitors.value();
    m_shown = primaryName(m_monitors);
    sendJson(Messages::monitorShown(m_shown, m_monitors, lost));
}

QCoro::Task<> Session::startStreaming()
{
    QPointer<Session> self(this);
    const auto started = co_await m_server.native().startCapture(m_fps, m_maxWidth, m_quality, encoding());
    if (!self || m_closed || !started)
        co_return;
    startTick();
    if (m_clipboard && !m_clipboardWatched)
        watchClipboard();
}

QCoro::Task<> Session::watchClipboard()
{
    m_clipboardWatched = true;
    QPointer<Session> self(this);
    NativeHost& native = m_server.native();
    // What the clipboard held before streaming began is not sent: only what is copied from now on.
    auto changed = co_await native.clipboardWatch(-1);
    while (self && !m_closed && changed && changed.value()) {
        const qint64 serial = *changed.value();
        changed = co_await native.clipboardWatch(serial);
        if (!self || m_closed || !changed || !changed.value())
            co_return;
        if (!clipboardFlowing())
            continue; // what is copied while sharing is off stays here
        const auto read = co_await native.clipboardRead();
        if (!self || m_closed || !read)
            co_return;
        if (!clipboardFlowing())
            continue;
        if (read.value().tooLarge > 0) {
            if (!m_clipboardTooLargeTold)
                reply(Messages::clipboardTooLarge(read.value().tooLarge));
            m_clipboardTooLargeTold = true;
        } else if (read.value().content && read.value().content != m_lastClipboard) {
            m_lastClipboard = read.value().content;
            sendBinary(m_lastClipboard->encode());
        }
    }
}

bool Session::clipboardFlowing() const
{
    return m_clipboard && m_clipboardViewerOn && m_server.clipboardAllowed();
}

void Session::onClipShare(const Json& message)
{
    const auto on = Readers::clipShareOn(message);
    if (!m_clipboard || !on || *on == m_clipboardViewerOn)
        return;
    m_clipboardViewerOn = *on;
    // Content from before the pause may be copied again and must then go out.
    if (*on)
        m_lastClipboard.reset();
}

void Session::onClipboardAllowed(bool allowed)
{
    if (m_closed)
        return;
    if (allowed)
        m_lastClipboard.reset();
    sendJson(Messages::clipShare(allowed));
}

void Session::onClipboard(const QByteArray& message)
{
    // Only while streaming: before "stream" and after the tick stopped nothing is applied.
    if (!clipboardFlowing() || m_mode != SessionMode::Control || m_tick.period().count() == 0)
        return;
    auto content = ClipboardContent::decode(message);
    if (!content || content == m_lastClipboard)
        return;
    m_lastClipboard = content;
    m_server.native().clipboardWrite(*content);
}

void Session::startTick()
{
    m_tick.start(tickPeriodFor(m_fps, m_codec));
}

NativeHost::Encoding Session::encoding() const
{
    return {m_codec == VideoCodec::H264, m_linkRate.limitKbps()};
}

void Session::onKeyframeRequest()
{
    if (m_codec != VideoCodec::H264)
        return;
    const auto now = Clock::now();
    if (now - m_lastKeyframe < keyframeInterval) {
        m_keyframeOwed = true; // sent by the tick once the interval has passed
        return;
    }
    m_keyframeOwed = false;
    m_lastKeyframe = now;
    m_server.native().requestKeyframe();
}

QCoro::Task<> Session::tick()
{
    if (m_busy || m_closed)
        co_return;
    if (int(m_inFlight.size()) >= maxInFlight)
        co_return;
    // A viewer that acknowledges pictures without reading them gets no more until its queue drains.
    if (queuedBytes() > maxQueuedBytes)
        co_return;
    if (m_keyframeOwed && Clock::now() - m_lastKeyframe >= keyframeInterval)
        onKeyframeRequest();
    m_busy = true;
    QPointer<Session> self(this);
    NativeHost& native = m_server.native();
    // One co_await per statement: GCC 12 miscompiles co_await inside conditional expressions.
    NativeResult<std::optional<CapturedFrame>> fetched = NativeError{};
    if (m_mode == SessionMode::Camera)
        fetched = co_await native.latestCameraFrame(m_lastSeq);
    else
        fetched = co_await native.latestFrame(m_lastSeq);
    if (!self)
        co_return;
    if (fetched && fetched.value() && !m_closed) {
        const CapturedFrame& frame = *fetched.value();
        if (frame.outputLost && m_monitorChoice)
            onMonitorLost();
        const auto seq = quint32(frame.seq);
        const auto w = quint16(std::clamp(frame.w, 0, 0xFFFF));
        const auto h = quint16(std::clamp(frame.h, 0, 0xFFFF));
        m_lastSeq = frame.seq;
        // A picture of the other codec was made for the viewer before this one (a take-over): not sent.
        const bool h264 = m_mode == SessionMode::Control && m_codec == VideoCodec::H264;
        if (frame.h264 == h264) {
            m_inFlight[seq] = {Clock::now(), frame.data.size()};
            sendBinary(h264 ? VideoFrame::encodeH264(seq, w, h, frame.data, frame.keyframe)
                            : VideoFrame::encode(seq, w, h, frame.data));
        }
    } else if (!fetched && fetched.error().kind == NativeError::Kind::CameraFailure) {
        // The camera stays stopped until the viewer asks again with "cam".
        m_tick.stop();
        sendJson(Messages::camerr(fetched.error().message));
    }
    m_busy = false;
    const auto now = Clock::now();
    std::erase_if(m_inFlight, [&](const auto& entry) { return now - entry.second.sentAt > inFlightExpiry; });
}

void Session::acknowledge(const Json& message)
{
    const auto seq = Readers::ack(message);
    if (!seq)
        return;
    const auto it = m_inFlight.find(*seq);
    if (it == m_inFlight.end())
        return;
    const auto now = Clock::now();
    const auto rtt = std::chrono::duration_cast<std::chrono::microseconds>(now - it->second.sentAt);
    const double sampleMs = double(rtt.count()) / 1000.0;
    const qint64 bytes = it->second.bytes;
    m_inFlight.erase(it);
    m_smoothedRttMs = m_smoothedRttMs == 0 ? sampleMs : 0.8 * m_smoothedRttMs + 0.2 * sampleMs;
    if (m_codec == VideoCodec::H264) {
        m_linkRate.acknowledged(bytes, rtt, now);
        // The rate follows the link at every acknowledgement; the quality below only steps once a second,
        // so a congested link loses bytes per picture before it loses pictures.
        if (m_linkRate.update(m_fps, now))
            m_server.native().updateParams(m_fps, m_maxWidth, m_quality, encoding());
    }
    adapt();
}

void Session::adapt()
{
    if (!m_auto)
        return;
    const auto now = Clock::now();
    if (now - m_lastAdapt < m_server.timings().adaptInterval)
        return;
    m_lastAdapt = now;
    int q = m_quality;
    if (m_smoothedRttMs > 160) {
        // Down by 10, not below 30; a viewer that asked for less than 30 is never raised by a slow link.
        q = std::max(q - 10, std::min(q, 30));
    } else if (m_smoothedRttMs < 70 && q < m_maxQuality) {
        q = std::min(std::max(q + 5, 30), m_maxQuality);
    }
    if (q != m_quality) {
        m_quality = q;
        m_server.native().updateParams(m_fps, m_maxWidth, m_quality, encoding());
    }
}

} // namespace tavro
