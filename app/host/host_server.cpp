/*
 * Accepts viewers' connections and carries each from a raw socket to a running session, while
 * keeping strangers from using up the places. A socket waits in m_readingHead until its first
 * bytes tell TLS from plain and a WebSocket request from anything else, moves to m_upgrading for
 * the WebSocket handshake, and ends as a Session in m_sessions. activate(), activateCamera() and
 * ended() keep at most one controller and one camera session on record. Connections that end
 * before asking to get in are counted by address and lead to a cool-down, during which new ones
 * are refused on arrival.
 */
#include "host/host_server.h"

#include "channel/native_host.h"
#include "channel/native_sound.h"
#include "core/app_settings.h"
#include "core/device_identity.h"
#include "core/device_os.h"
#include "core/http_request_head.h"
#include "core/log_categories.h"
#include "core/wire_constants.h"
#include "core/wire_names.h"
#include "host/session.h"
#include "host/web_content.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>

namespace tavro {

namespace {
QString addressText(const QHostAddress& address)
{
    if (address.isNull())
        return QStringLiteral("?");
    // One spelling for each peer: an IPv4 peer on a dual-stack socket arrives as an IPv4-mapped
    // IPv6 address and would otherwise be counted apart from the same peer seen over plain IPv4.
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}
// The first byte of a TLS record that carries a handshake: a ClientHello starts with it, no HTTP request
// does.
constexpr char tlsHandshakeRecord = 0x16;
// Bytes a session's connection takes in per turn of the event loop. Without a bound, a peer sending a file
// at full speed has every turn spend milliseconds unmasking, writing, hashing and acknowledging all that
// arrived, and the controller's pictures and input wait behind it; with it, the rest is left in the kernel's
// buffer, which slows the sender down, and every turn also serves the other connections and timers. On
// loopback this still takes in more than 250 MiB/s, twice what a gigabit LAN carries.
constexpr qint64 readBytesPerTurn = 512 * 1024;
} // namespace

HostServer::HostServer(NativeHost& native, TransferManager& transfers, AppSettings& settings, QObject* parent)
    : QObject(parent), m_native(native), m_transfers(transfers), m_settings(settings),
      m_deviceId(settings.deviceId()), m_gate(settings, m_deviceId, this),
      m_upgrader(QStringLiteral("KELVANE TAVRO"), QWebSocketServer::NonSecureMode),
      m_unfinished(maxUnfinishedPerAddress, m_timings.abuseCoolDown)
{
    m_upgrader.setMaxPendingConnections(maxUnauthenticated + maxReserved + 1);
    m_upgrader.setHandshakeTimeout(m_timings.authLimit);
    connect(&m_listener, &QTcpServer::newConnection, this, [this] { onNewTcpConnection(m_listener); });
    connect(&m_web.listener(), &QTcpServer::newConnection, this,
            [this] { onNewTcpConnection(m_web.listener()); });
    connect(&m_upgrader, &QWebSocketServer::newConnection, this, &HostServer::onUpgraded);
    m_clipboardAllowed = m_settings.shareClipboard();
    m_soundAllowed = m_settings.shareSound();
    // The signal tells that some setting changed, not which. The cached switches are compared with
    // the settings so that the two signals below go out only when a switch really flipped.
    connect(&m_settings, &AppSettings::changed, this, [this] {
        if (m_settings.shareClipboard() != m_clipboardAllowed) {
            m_clipboardAllowed = !m_clipboardAllowed;
            Q_EMIT clipboardAllowedChanged(m_clipboardAllowed);
        }
        updateWebPort();
        if (m_settings.shareSound() != m_soundAllowed) {
            m_soundAllowed = !m_soundAllowed;
            Q_EMIT soundAllowedChanged(m_soundAllowed);
        }
    });
}

HostServer::~HostServer()
{
    // Sessions must not call back into a server that is going away.
    for (Session* s : std::as_const(m_sessions))
        s->detach();
    // Waiting decisions complete here, in the destructor's body, while every member still exists;
    // left to the gate's own destructor, they could complete after other members were gone.
    m_gate.withdrawAll();
}

void HostServer::setListenAddress(const QHostAddress& address, quint16 port)
{
    m_address = address;
    m_port = port;
}

void HostServer::setTimings(const Timings& timings)
{
    m_timings = timings;
    m_gate.setTimings({timings.approvalLimit, timings.failureWindow, timings.promptWindow});
    m_unfinished = RateLimiter(maxUnfinishedPerAddress, timings.abuseCoolDown);
    m_upgrader.setHandshakeTimeout(timings.authLimit);
}

quint16 HostServer::port() const
{
    // With a configured port of 0 the system picks a free one, so only the listener knows the real
    // port while it listens.
    return listening() ? m_listener.serverPort() : m_port;
}

void HostServer::forceWebViewing()
{
    m_web.force();
    updateWebPort();
}

void HostServer::updateWebPort()
{
    // The web port needs an identity because it speaks only HTTPS. The answer is worked out afresh
    // on each call, so this may be called after any change; when follow() returns false, nothing
    // is closed or announced.
    const bool wanted = listening() && (m_web.forced() || m_settings.webViewing()) && !identity().isNull();
    if (!m_web.follow(wanted, m_address))
        return;
    if (!wanted)
        for (Session* s : QSet<Session*>(m_sessions))
            if (s->viaWebPort())
                s->close(QString::fromLatin1(ByeReason::hostStopped));
    Q_EMIT changed();
}

QString HostServer::deviceName() const
{
    return m_settings.deviceName();
}

const DeviceIdentity& HostServer::identity() const
{
    return m_settings.identity();
}

bool HostServer::clipboardAllowed() const
{
    return m_settings.shareClipboard();
}

bool HostServer::soundAllowed() const
{
    return m_settings.shareSound();
}

NativeSound& HostServer::sound() const
{
    return m_sound ? *m_sound : NativeSound::shared();
}

bool HostServer::cameraAllowed() const
{
    return m_settings.allowCamera();
}

void HostServer::rememberPairedViewer(const QString& id, const QString& name, const QString& os,
                                      const QString& address)
{
    if (id.isEmpty())
        return;
    if (std::optional<RememberedDevice> known = m_settings.rememberedDevice(id)) {
        // Remembered before viewers said their system: its card learns it now.
        const QString unknown = Os::name(DeviceOs::Unknown);
        if ((known->os.isEmpty() || known->os == unknown) && os != unknown) {
            known->os = os;
            m_settings.rememberDevice(*known);
        }
        return;
    }
    RememberedDevice device;
    device.id = id;
    device.name = name;
    device.os = os;
    device.address = address;
    device.port = Wire::sessionPort;
    m_settings.rememberDevice(device);
}

Session* HostServer::controller() const
{
    return m_controller;
}

Session* HostServer::cameraSession() const
{
    return m_cameraSession;
}

QString HostServer::controllerName() const
{
    return m_controller ? m_controller->peerName() : QString();
}

QString HostServer::cameraViewerName() const
{
    return m_cameraSession ? m_cameraSession->peerName() : QString();
}

int HostServer::unauthenticatedCount() const
{
    // A connection is in just one of the three sets at each stage of its way in, so it is not
    // counted twice. Closed sessions may linger in m_sessions and do not count.
    int n = int(m_readingHead.size() + m_upgrading.size());
    for (const Session* s : m_sessions)
        if (!s->authed() && !s->closed())
            ++n;
    return n;
}

int HostServer::unauthenticatedCount(const QHostAddress& address) const
{
    const QString text = addressText(address);
    int n = 0;
    for (const QTcpSocket* s : m_readingHead)
        n += addressText(s->peerAddress()) == text;
    for (const QTcpSocket* s : m_upgrading)
        n += addressText(s->peerAddress()) == text;
    for (const Session* s : m_sessions)
        n += !s->authed() && !s->closed() && s->address() == text;
    return n;
}

void HostServer::start()
{
    if (listening())
        return;
    if (m_listener.listen(m_address, m_port)) {
        m_lastError.clear();
        qCInfo(Log::host, "Hosting on %s port %d", qUtf8Printable(m_address.toString()), int(port()));
    } else {
        m_lastError =
            QStringLiteral("Could not listen on :%1 (%2)").arg(m_port).arg(m_listener.errorString());
        qCWarning(Log::host, "%s", qUtf8Printable(m_lastError));
    }
    updateWebPort();
    Q_EMIT changed();
}

QCoro::Task<> HostServer::stop()
{
    // Everything that lets a viewer in ends before the wait for the controller's close: a start() during
    // that wait then listens again, and nobody gets in meanwhile.
    if (listening())
        qCInfo(Log::host, "Hosting stops");
    // Closing the listener first also keeps the drops below from counting against their addresses,
    // since noteUnfinished() works only while hosting listens.
    m_listener.close();
    m_web.listener().close();
    // abort() can emit disconnected, whose handler dropHead() removes the socket from the set:
    // hence the copy.
    for (QTcpSocket* s : QSet<QTcpSocket*>(m_readingHead)) {
        s->abort();
        s->deleteLater();
    }
    m_readingHead.clear();
    m_reserved.clear();
    for (QTcpSocket* s : QSet<QTcpSocket*>(m_upgrading))
        s->abort();
    // A viewer still greeting or waiting for approval would otherwise get in after hosting stopped.
    for (Session* s : QSet<Session*>(m_sessions))
        if (!s->authed())
            s->close(QString::fromLatin1(ByeReason::hostStopped));
    m_gate.forgetOnceKeys();
    Q_EMIT changed();
    if (m_controller)
        co_await m_controller->close(QString::fromLatin1(ByeReason::hostStopped));
}

QCoro::Task<> HostServer::stopCameraSharing()
{
    if (m_cameraSession)
        co_await m_cameraSession->close(QString::fromLatin1(ByeReason::cameraStopped));
}

QCoro::Task<> HostServer::disconnectController()
{
    if (!m_controller)
        co_return;
    // Done before the close, so that a viewer reconnecting while it is under way no longer finds
    // its grant. A trusted device's stored key is not touched.
    m_gate.forgetOnceKey(m_controller->viewerId());
    co_await m_controller->close(QString::fromLatin1(ByeReason::disconnectedByHost));
}

QCoro::Task<> HostServer::activate(Session* session)
{
    // Admitted while hosting was being switched off (its welcome was on the way): it does not take over.
    if (!listening()) {
        co_await session->close(QString::fromLatin1(ByeReason::hostStopped));
        co_return;
    }
    QPointer<Session> previous = m_controller;
    // The newcomer is recorded before the old session closes. When ended() then runs for the old
    // one, it is no longer m_controller, so it neither clears the new controller nor stops the
    // capture the new one needs.
    m_controller = session;
    QPointer<HostServer> self(this);
    if (previous && previous != session) {
        // ended() does not reset the input for a session already replaced, so what the previous
        // viewer left behind is reset here.
        m_native.resetInput();
        co_await previous->close(QString::fromLatin1(ByeReason::anotherViewer));
    }
    if (self)
        Q_EMIT changed();
}

QCoro::Task<> HostServer::activateCamera(Session* session)
{
    QPointer<Session> previous = m_cameraSession;
    // As in activate(), replacing the record first keeps ended() from stopping the camera under
    // the new viewer.
    m_cameraSession = session;
    QPointer<HostServer> self(this);
    if (previous && previous != session)
        co_await previous->close(QString::fromLatin1(ByeReason::anotherCameraViewer));
    if (self)
        Q_EMIT changed();
}

void HostServer::ended(Session* session)
{
    m_sessions.remove(session);
    // A session that ends before its "auth" counts as unfinished, like a socket dropped earlier.
    // One that the gate refused had started its "auth" and is not counted here.
    if (!session->authStarted())
        noteUnfinished(session->address());
    if (session == m_cameraSession) {
        m_cameraSession = nullptr;
        m_native.stopCamera();
        Q_EMIT changed();
    }
    if (session == m_controller) {
        m_controller = nullptr;
        m_native.resetInput();
        m_native.stopCapture();
        Q_EMIT changed();
    }
}

void HostServer::coolDown(const QString& address)
{
    // Expired entries stay until the table is full and are swept out only then. If it is still
    // full, a new address is not entered, which bounds the memory; one already listed has its time
    // started afresh.
    if (m_coolingDown.size() >= maxCoolingDown)
        m_coolingDown.removeIf([](const auto& entry) { return entry.value().hasExpired(); });
    if (m_coolingDown.size() < maxCoolingDown || m_coolingDown.contains(address)) {
        m_coolingDown.insert(address, QDeadlineTimer(m_timings.abuseCoolDown));
        qCInfo(Log::host, "Connections from %s are refused for %lld ms", qUtf8Printable(address),
               qlonglong(m_timings.abuseCoolDown.count()));
    }
}

bool HostServer::coolingDown(const QString& address) const
{
    const auto it = m_coolingDown.constFind(address);
    return it != m_coolingDown.cend() && !it->hasExpired();
}

// Sockets dropped early, unserved answers and sessions ended before their "auth" all meet in this
// one count, so an address gains no fresh allowance by failing at a different stage.
void HostServer::noteUnfinished(const QString& address)
{
    // Only while listening: stopping closes every connection not yet admitted, through no fault of theirs.
    if (listening() && !m_unfinished.allow(address)) {
        qCInfo(Log::host, "Connections from %s keep ending before they ask to get in",
               qUtf8Printable(address));
        coolDown(address);
    }
}

void HostServer::turnedAway(const QString& who, const char* why)
{
    qCInfo(Log::host, "Not taking requests from %s for a while: %s", qUtf8Printable(who), why);
    Q_EMIT viewerTurnedAway(who);
}

bool HostServer::holdsReserved(const QString& address) const
{
    for (auto it = m_reserved.cbegin(); it != m_reserved.cend(); ++it)
        if (addressText(it.key()->peerAddress()) == address)
            return true;
    return false;
}

bool HostServer::evictStaleReserved()
{
    QTcpSocket* oldest = nullptr;
    // Starting at the grace period rules out younger connections, and each hit raises the bar to
    // its own age. Were the grace 2000 ms, ages of 1500, 2400 and 3100 would skip the first, take
    // the second and settle on the third.
    qint64 oldestAge = reservedGrace.count();
    for (auto it = m_reserved.cbegin(); it != m_reserved.cend(); ++it) {
        if (it->elapsed() >= oldestAge) {
            oldest = it.key();
            oldestAge = it->elapsed();
        }
    }
    if (!oldest)
        return false;
    qCInfo(Log::host,
           "Dropped a connection from %s: it held a reserved place without finishing its handshake",
           qUtf8Printable(addressText(oldest->peerAddress())));
    dropHead(oldest);
    return true;
}

void HostServer::dropHead(QTcpSocket* socket)
{
    // abort() below can emit disconnected, which calls this method again; the socket has left the
    // set by then, so it is counted only once.
    if (!m_readingHead.remove(socket))
        return;
    m_reserved.remove(socket);
    noteUnfinished(addressText(socket->peerAddress()));
    socket->abort();
    socket->deleteLater();
}

void HostServer::onNewTcpConnection(TlsCapableListener& listener)
{
    while (QTcpSocket* socket = listener.nextPendingConnection()) {
        if (&listener == &m_web.listener())
            WebPort::mark(socket);
        const QString address = addressText(socket->peerAddress());
        const bool cooling = coolingDown(address);
        const int reserved = int(m_reserved.size());
        // Reserved connections are taken out of the total, so they do not use up ordinary places:
        // 12 not yet admitted, 2 of them reserved, weigh as 10. The count by address does include
        // them.
        const bool full = unauthenticatedCount() - reserved >= maxUnauthenticated ||
                          unauthenticatedCount(socket->peerAddress()) >= maxUnauthenticatedPerAddress;
        // Reserved places let a paired device in when others fill the ordinary ones. The order
        // matters: evictStaleReserved() drops a connection, so it runs only when the address
        // qualifies and no reserved place is free.
        const bool reserve =
            full && !cooling && !holdsReserved(address) && (reserved < maxReserved || evictStaleReserved());
        if (cooling || (full && !reserve)) {
            // The cut-off that started a cool-down was logged; each refusal during it is a detail.
            if (cooling)
                qCDebug(Log::host, "Refused a connection from %s: the address is cooling down",
                        qUtf8Printable(address));
            else
                qCInfo(Log::host, "Refused a connection from %s: too many connections not yet admitted",
                       qUtf8Printable(address));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (reserve)
            m_reserved[socket].start();
        // The upgrader re-parents the socket when it takes it over.
        socket->setParent(this);
        m_readingHead.insert(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onRequestData(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { dropHead(socket); });
        // The socket is the timer's context, so the timer goes with it. A socket that moved on in
        // time is no longer in m_readingHead and is left alone.
        QTimer::singleShot(std::min(m_timings.headLimit, m_timings.authLimit), socket, [this, socket] {
            if (m_readingHead.contains(socket)) {
                qCInfo(Log::host, "Refused a connection from %s: no request in time",
                       qUtf8Printable(addressText(socket->peerAddress())));
                dropHead(socket);
            }
        });
        // Bytes that arrived before readyRead was connected raise no new signal, and a peer that
        // has sent its whole request may send nothing more.
        if (socket->bytesAvailable() > 0)
            onRequestData(socket);
    }
}

void HostServer::onRequestData(QTcpSocket* socket)
{
    // A peer that reset the connection leaves it closed with its last data still announced.
    if (!m_readingHead.contains(socket) || !socket->isOpen())
        return;
    auto* ssl = qobject_cast<QSslSocket*>(socket);
    // A QSslSocket starts unencrypted here and its first byte decides. Once startTls() has
    // switched the mode, this block is passed over and the bytes peeked at below are the decrypted
    // ones.
    if (ssl && ssl->mode() == QSslSocket::UnencryptedMode) {
        char first = 0;
        // An unencrypted QSslSocket peeks without taking the bytes from under a handshake started next.
        if (socket->peek(&first, 1) != 1)
            return;
        if (first == tlsHandshakeRecord) {
            startTls(socket);
            return;
        }
    }
    // Has to follow the test of the first byte: a TLS connection is not encrypted yet either when
    // that byte arrives.
    if (WebPort::marked(socket) && !(ssl && ssl->isEncrypted())) {
        qCInfo(Log::host, "Refused a connection from %s: the browser viewer's port speaks only HTTPS",
               qUtf8Printable(addressText(socket->peerAddress())));
        dropHead(socket);
        return;
    }
    // A reserved place is kept only for a known certificate, and a plain connection can show none.
    if (m_reserved.contains(socket) && !(ssl && ssl->isEncrypted())) {
        qCInfo(Log::host, "Refused a connection from %s: too many connections not yet admitted",
               qUtf8Printable(addressText(socket->peerAddress())));
        dropHead(socket);
        return;
    }
    // Peek, not read: the upgrader reads the same request again from the socket.
    const QByteArray buffered = socket->peek(HttpRequestHead::maxBytes + 1);
    const auto head = HttpRequestHead::parse(buffered);
    // Without a head the next readyRead tries again, until the buffer passes the limit. One byte
    // more than the limit is peeked at, which tells a head that is too long from one that just
    // fits.
    if (!head) {
        if (buffered.size() > HttpRequestHead::maxBytes)
            answerNotFound(socket, "its request head is too long");
        return;
    }
    const bool web = WebPort::marked(socket);
    // On the web port the request must also come from this host's own page, since a browser lets
    // any site open a WebSocket. One that fails this goes on to answerWeb().
    if (head->path == "/tavro" && head->method == "GET" && head->wantsWebSocket &&
        (!web || WebContent::sameOrigin(*head))) {
        m_readingHead.remove(socket);
        m_reserved.remove(socket);
        // From here the upgrader does the reading: with the handlers gone, later bytes do not
        // reach onRequestData() and a disconnect does not run dropHead(). m_upgrading keeps the
        // socket among the connections not yet admitted.
        disconnect(socket, nullptr, this, nullptr);
        m_upgrading.insert(socket);
        connect(socket, &QObject::destroyed, this, [this, socket] { m_upgrading.remove(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { m_upgrading.remove(socket); });
        m_upgrader.handleConnection(socket);
        return;
    }
    if (web)
        answerWeb(socket, *head);
    else
        answerNotFound(socket, "not a session request");
}

void HostServer::answerWeb(QTcpSocket* socket, const HttpRequestHead& head)
{
    if (head.wantsWebSocket && !WebContent::sameOrigin(head))
        qCInfo(Log::host, "Refused a WebSocket from %s: it came from another site's page",
               qUtf8Printable(addressText(socket->peerAddress())));
    const WebHostFacts facts{m_deviceId, deviceName(), Os::name(Os::current()), identity().fingerprint()};
    const WebContent::Answer answer = WebContent::answer(head, facts);
    answerAndClose(socket, answer.bytes, answer.served());
}

void HostServer::startTls(QTcpSocket* socket)
{
    auto* ssl = static_cast<QSslSocket*>(socket);
    const DeviceIdentity& id = identity();
    if (id.isNull()) {
        // Nothing to encrypt with: a viewer that insists on TLS cannot be served.
        qCInfo(Log::host, "Refused a TLS connection from %s: this device has no identity to encrypt with",
               qUtf8Printable(addressText(socket->peerAddress())));
        dropHead(socket);
        return;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setProtocol(QSsl::TlsV1_3OrLater);
    config.setLocalCertificate(id.certificate());
    config.setPrivateKey(id.key());
    // Every viewer's certificate is self-signed: it is asked for so that pairing can pin it, not checked
    // against any authority.
    config.setPeerVerifyMode(QSslSocket::QueryPeer);
    ssl->setSslConfiguration(config);
    connect(ssl, &QSslSocket::sslErrors, ssl, [ssl] { ssl->ignoreSslErrors(); });
    // Covers handshakes that fail. Once the socket has left m_readingHead, its errors are no
    // longer this handler's concern.
    connect(ssl, &QSslSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
        if (m_readingHead.contains(socket)) {
            qCInfo(Log::host, "Refused a TLS connection from %s: %s",
                   qUtf8Printable(addressText(socket->peerAddress())), qUtf8Printable(socket->errorString()));
            dropHead(socket);
        }
    });
    // A connection taken beyond the limits is kept only for a device this one paired with.
    connect(ssl, &QSslSocket::encrypted, this, [this, ssl] {
        if (!m_reserved.contains(ssl))
            return;
        // A known certificate turns the reserved place into an ordinary one, which
        // evictStaleReserved() no longer touches, and frees the place for another device. It
        // admits nobody: the gate still decides on the "auth".
        if (m_gate.knowsCertificate(DeviceIdentity::fingerprintOf(ssl->peerCertificate()))) {
            m_reserved.remove(ssl);
            return;
        }
        qCInfo(Log::host, "Refused a TLS connection from %s: too many connections not yet admitted",
               qUtf8Printable(addressText(ssl->peerAddress())));
        dropHead(ssl);
    });
    // Comes last, so that no result of the handshake can precede its handlers. The ClientHello was
    // only peeked at and is still there to be read.
    ssl->startServerEncryption();
}

void HostServer::answerNotFound(QTcpSocket* socket, const char* why)
{
    qCInfo(Log::host, "Answered 404 to %s: %s", qUtf8Printable(addressText(socket->peerAddress())), why);
    static const QByteArray body = QByteArrayLiteral("KELVANE TAVRO");
    answerAndClose(socket,
                   "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                       QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body,
                   false);
}

void HostServer::answerAndClose(QTcpSocket* socket, const QByteArray& response, bool served)
{
    m_readingHead.remove(socket);
    m_reserved.remove(socket);
    if (!served)
        noteUnfinished(addressText(socket->peerAddress()));
    // Without the server's handlers the coming disconnect does not run dropHead(); the socket
    // deletes itself instead. disconnectFromHost() lets the written answer go out first, where
    // abort() would discard it.
    disconnect(socket, nullptr, this, nullptr);
    socket->write(response);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
}

void HostServer::onUpgraded()
{
    while (QWebSocket* ws = m_upgrader.nextPendingConnection()) {
        QSslSocket* transport = nullptr;
        for (QTcpSocket* s : QSet<QTcpSocket*>(m_upgrading)) {
            // QWebSocket does not hand out the socket under it, so the peer's port and address
            // find it again. With no match, or a socket that is no QSslSocket, transport stays
            // null and the session counts as plain.
            if (s->peerPort() == ws->peerPort() && s->peerAddress() == ws->peerAddress()) {
                transport = qobject_cast<QSslSocket*>(s);
                m_upgrading.remove(s);
                // The upgrader leaves the connection a child of the server: tie it to its WebSocket instead,
                // so that it goes with its session and never outlives the WebSocket using it.
                disconnect(s, nullptr, this, nullptr);
                s->setParent(ws);
            }
        }
        if (!listening()) {
            ws->abort();
            ws->deleteLater();
            continue;
        }
        ws->setReadBufferSize(readBytesPerTurn);
        const QString address = addressText(ws->peerAddress());
        const bool encrypted = transport && transport->isEncrypted();
        qCInfo(Log::host, "Connection from %s (%s)", qUtf8Printable(address), encrypted ? "TLS" : "plain");
        auto* session = new Session(*this, ws, address, this);
        // The port and the encryption are set before run(), so that the session knows them from
        // its first message on.
        if (transport && WebPort::marked(transport))
            session->setViaWebPort();
        if (encrypted)
            session->setEncrypted(transport, DeviceIdentity::fingerprintOf(transport->peerCertificate()));
        m_sessions.insert(session);
        // ended() also takes the session out of the set; this covers one destroyed without it,
        // which would leave a dangling pointer behind.
        connect(session, &QObject::destroyed, this, [this, session] { m_sessions.remove(session); });
        session->run();
    }
}

} // namespace tavro
