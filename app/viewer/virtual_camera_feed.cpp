#include "viewer/virtual_camera_feed.h"

#include "core/http_request_head.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <deque>

namespace tavro {

namespace {
// The translation context of these texts.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(VirtualCameraFeed)
};
} // namespace

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A request line and headers of a camera client fit easily; anything longer is not one.
constexpr qsizetype kMaxRequestBytes = HttpRequestHead::maxBytes;
// A local client sends its request at once; a silent connection would only hold a slot.
constexpr auto kRequestTimeout = 5s;
// A snapshot or error response that the client does not read is cut off after this.
constexpr auto kLingerTimeout = 10s;
// Local programs that use the feed are few; more connections would only cost memory.
constexpr std::size_t kMaxConnections = 32;
// When all connections are taken, a new client takes the place of one that has sent no request for this
// long or whose stream stalls: otherwise a program holding idle connections locks every camera client out.
constexpr auto kIdleGrace = 1s;
// A client with more than this much unsent pictures cannot keep up: it skips to the newest.
constexpr auto kMaxLag = 1s;
// The same, counted in pictures, for a sender that pushes faster than any camera delivers.
constexpr std::size_t kMaxQueuedParts = 60;
// The next part goes to a socket only when its buffer has drained below this, so a stalled client holds at
// most this plus one part there; everything older waits (shared) in its queue.
constexpr qint64 kSocketLowWater = 256 * 1024;

const QByteArray kBoundary = QByteArrayLiteral("tavroframe");
const QByteArray kCrlf = QByteArrayLiteral("\r\n");
const QByteArray kNotFoundBody =
    QByteArrayLiteral("KELVANE TAVRO camera feed: /camera.mjpg or /snapshot.jpg");

QByteArray partHead(qsizetype jpegSize)
{
    return "--" + kBoundary +
           "\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(jpegSize) + "\r\n\r\n";
}

QByteArray responseHead(const char* status, const QByteArray& contentType, qsizetype contentLength)
{
    QByteArray head = QByteArray("HTTP/1.1 ") + status + "\r\n";
    if (!contentType.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    return head + "Content-Length: " + QByteArray::number(contentLength) + "\r\nConnection: close\r\n\r\n";
}

} // namespace

struct VirtualCameraFeed::Client {
    enum class Phase { Request, Stream, Closing };
    struct Part {
        QByteArray head; // shared by every client
        QByteArray jpeg; // shared by every client and with `m_latest`
        Clock::time_point pushedAt;
        qint64 size() const { return head.size() + jpeg.size() + kCrlf.size(); }
    };

    QTcpSocket* socket = nullptr; // deleted later by `remove`, or with the server
    QTimer* deadline = nullptr;   // child of `socket`
    Phase phase = Phase::Request;
    Clock::time_point since = Clock::now(); // when it connected
    QByteArray request;
    std::deque<Part> queue; // parts not yet handed to the socket, oldest first
};

VirtualCameraFeed::VirtualCameraFeed(quint16 port, QObject* parent) : QObject(parent), m_port(port) {}

VirtualCameraFeed::~VirtualCameraFeed()
{
    stop();
}

quint16 VirtualCameraFeed::port() const
{
    return m_server ? m_server->serverPort() : m_port;
}

QString VirtualCameraFeed::streamUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/camera.mjpg").arg(port());
}

bool VirtualCameraFeed::isRunning() const
{
    return m_server != nullptr;
}

bool VirtualCameraFeed::start()
{
    if (m_server) {
        m_lastError.clear();
        return true;
    }
    auto* server = new QTcpServer(this);
    if (!server->listen(QHostAddress::LocalHost, m_port)) {
        m_lastError = server->serverError() == QAbstractSocket::AddressInUseError
                          ? Text::tr("Port %1 is busy. Close the other camera feed first.").arg(m_port)
                          : server->errorString();
        delete server;
        return false;
    }
    connect(server, &QTcpServer::newConnection, this, &VirtualCameraFeed::accept);
    m_server = server;
    m_lastError.clear();
    return true;
}

void VirtualCameraFeed::stop()
{
    QObject::disconnect(m_subscription);
    m_subscription = {};
    auto clients = std::move(m_clients);
    m_clients.clear();
    for (auto& client : clients) {
        client->socket->disconnect(this);
        client->socket->abort();
        client->socket->deleteLater();
    }
    if (m_server) {
        m_server->disconnect(this);
        m_server->close();
        m_server->deleteLater();
        m_server = nullptr;
    }
}

void VirtualCameraFeed::push(const QByteArray& jpeg)
{
    if (jpeg.isEmpty())
        return;
    m_latest = jpeg;
    const Client::Part part{partHead(jpeg.size()), jpeg, Clock::now()};
    // Pumping may end a client; walk a copy of the set and look each one up again.
    std::vector<QPointer<QTcpSocket>> sockets;
    for (const auto& client : m_clients)
        if (client->phase == Client::Phase::Stream)
            sockets.emplace_back(client->socket);
    for (const auto& socket : sockets) {
        Client* client = socket ? find(socket) : nullptr;
        if (!client)
            continue;
        if (!client->queue.empty() && (part.pushedAt - client->queue.front().pushedAt > kMaxLag ||
                                       client->queue.size() >= kMaxQueuedParts)) {
            m_dropped += client->queue.size();
            client->queue.clear();
        }
        client->queue.push_back(part);
        pump(client);
    }
}

int VirtualCameraFeed::streamClientCount() const
{
    return int(std::count_if(m_clients.begin(), m_clients.end(),
                             [](const auto& c) { return c->phase == Client::Phase::Stream; }));
}

qint64 VirtualCameraFeed::largestBacklog() const
{
    qint64 largest = 0;
    for (const auto& client : m_clients) {
        qint64 bytes = client->socket->bytesToWrite();
        for (const auto& part : client->queue)
            bytes += part.size();
        largest = std::max(largest, bytes);
    }
    return largest;
}

void VirtualCameraFeed::accept()
{
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        if (m_clients.size() >= kMaxConnections && !evictIdle()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto client = std::make_unique<Client>();
        client->socket = socket;
        // Qt would otherwise read whatever a client sends into memory.
        socket->setReadBufferSize(kMaxRequestBytes);
        client->deadline = new QTimer(socket);
        client->deadline->setSingleShot(true);
        connect(client->deadline, &QTimer::timeout, this, [this, socket] { remove(socket); });
        client->deadline->start(kRequestTimeout);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (Client* c = find(socket))
                onReadable(c);
        });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
            if (Client* c = find(socket))
                pump(c);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { remove(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] { remove(socket); });
        m_clients.push_back(std::move(client));
        if (socket->bytesAvailable() > 0)
            onReadable(m_clients.back().get());
    }
}

void VirtualCameraFeed::onReadable(Client* client)
{
    QTcpSocket* socket = client->socket;
    if (client->phase != Client::Phase::Request) {
        // Whatever a client sends after its request means nothing here.
        socket->skip(socket->bytesAvailable());
        return;
    }
    client->request += socket->read(kMaxRequestBytes + 1 - client->request.size());
    const qsizetype lineEnd = client->request.indexOf('\n');
    if (lineEnd < 0) {
        if (client->request.size() > kMaxRequestBytes)
            finishWith(client, responseHead("400 Bad Request", {}, 0));
        return;
    }
    // A malformed request line is answered at once, without waiting for headers that may never end.
    QByteArrayView requestLine = QByteArrayView(client->request).first(lineEnd);
    if (requestLine.endsWith('\r'))
        requestLine.chop(1);
    if (!HttpRequestHead::parseRequestLine(requestLine).valid()) {
        finishWith(client, responseHead("400 Bad Request", {}, 0));
        return;
    }
    // Headers are not looked at, but the response waits for their end so the client is ready to read it.
    const auto head = HttpRequestHead::parse(client->request);
    if (!head) {
        if (client->request.size() > kMaxRequestBytes)
            finishWith(client, responseHead("431 Request Header Fields Too Large", {}, 0));
        return;
    }
    const QByteArray path = head->path;
    client->request.clear();
    respond(client, path);
}

void VirtualCameraFeed::respond(Client* client, const QByteArray& path)
{
    QTcpSocket* socket = client->socket;
    if (path == "/camera.mjpg") {
        client->phase = Client::Phase::Stream;
        client->deadline->stop();
        // Each part should leave as soon as it is written.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket->write("HTTP/1.1 200 OK\r\n"
                      "Content-Type: multipart/x-mixed-replace; boundary=" +
                      kBoundary +
                      "\r\n"
                      "cache-control: no-store\r\n"
                      "Connection: close\r\n"
                      "\r\n");
        if (!m_latest.isEmpty()) {
            client->queue.push_back({partHead(m_latest.size()), m_latest, Clock::now()});
            pump(client);
        }
    } else if (path == "/snapshot.jpg") {
        if (m_latest.isEmpty()) {
            finishWith(client, responseHead("503 Service Unavailable", {}, 0));
        } else {
            socket->write(responseHead("200 OK", "image/jpeg", m_latest.size()));
            finishWith(client, m_latest);
        }
    } else {
        finishWith(client, responseHead("404 Not Found", "text/plain; charset=utf-8", kNotFoundBody.size()) +
                               kNotFoundBody);
    }
}

void VirtualCameraFeed::finishWith(Client* client, const QByteArray& response)
{
    client->phase = Client::Phase::Closing;
    client->socket->write(response);
    client->deadline->start(kLingerTimeout);
    // Closes once everything written has been sent; `disconnected` then removes the client.
    client->socket->disconnectFromHost();
}

void VirtualCameraFeed::pump(Client* client)
{
    QTcpSocket* socket = client->socket;
    while (!client->queue.empty() && socket->bytesToWrite() < kSocketLowWater) {
        const Client::Part part = std::move(client->queue.front());
        client->queue.pop_front();
        // The JPEG goes to the socket as the whole QByteArray, which Qt's write buffer can share instead of
        // copying.
        if (socket->write(part.head) < 0 || socket->write(part.jpeg) < 0 || socket->write(kCrlf) < 0) {
            remove(socket);
            return;
        }
    }
}

bool VirtualCameraFeed::evictIdle()
{
    const auto now = Clock::now();
    const auto idle = std::find_if(m_clients.begin(), m_clients.end(), [now](const auto& c) {
        const bool silent = c->phase != Client::Phase::Stream && now - c->since >= kIdleGrace;
        // Parts wait in its queue only while its socket's buffer is full: it reads more slowly than the feed.
        const bool stalled = c->phase == Client::Phase::Stream && !c->queue.empty() &&
                             now - c->queue.front().pushedAt >= kIdleGrace;
        return silent || stalled;
    });
    if (idle == m_clients.end())
        return false;
    remove((*idle)->socket);
    return true;
}

void VirtualCameraFeed::remove(QTcpSocket* socket)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [socket](const auto& c) { return c->socket == socket; });
    if (it == m_clients.end())
        return;
    m_clients.erase(it);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

VirtualCameraFeed::Client* VirtualCameraFeed::find(QTcpSocket* socket) const
{
    for (const auto& client : m_clients)
        if (client->socket == socket)
            return client.get();
    return nullptr;
}

} // namespace tavro
