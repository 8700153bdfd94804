#pragma once

#include "core/wire_constants.h"

// The local camera feed: re-serves the JPEG pictures of a watched camera as a motion-JPEG stream over HTTP on
// 127.0.0.1 only, so that other programs on this computer can use the remote camera as a camera source.
//
// HTTP interface (told apart by the path alone; method, query and headers are not looked at):
//   "/camera.mjpg"  200, multipart/x-mixed-replace with boundary "tavroframe", "cache-control: no-store", no
//                   content length; the latest picture at once when there is one, then one part per pushed
//                   picture; never a closing boundary. The connection stays open until the client or `stop`
//                   ends it.
//   "/snapshot.jpg" 503 with an empty body before the first picture; else 200 image/jpeg with the latest one.
//   anything else   404 "KELVANE TAVRO camera feed: /camera.mjpg or /snapshot.jpg".
// One part for a JPEG of n bytes is exactly: "--tavroframe\r\n" "Content-Type: image/jpeg\r\n"
// "Content-Length: n\r\n" "\r\n" <n bytes> "\r\n".
//
// Clients are untrusted local programs: a request must arrive complete within a short time and a bounded
// size, a malformed one is answered 400 and closed. A client that falls more than about a second of pictures
// behind skips to the newest picture instead of being buffered without bound, so a slow client never holds
// up the others or the viewer.
//
// Threads: main thread only. Pictures are passed through untouched and shared, never copied per client.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace tavro {

class VirtualCameraFeed : public QObject {
    Q_OBJECT
public:
    // The feed's port in the product.
    static constexpr quint16 defaultPort = Wire::cameraFeedPort;

    // `port` 0 lets the system choose (tests); `port()` then tells the bound one while running.
    explicit VirtualCameraFeed(quint16 port = defaultPort, QObject* parent = nullptr);
    ~VirtualCameraFeed() override;

    // The port asked for, or the bound one while running.
    quint16 port() const;
    // "http://127.0.0.1:{port}/camera.mjpg".
    QString streamUrl() const;
    bool isRunning() const;

    // Starts listening on 127.0.0.1 when not already running (a running feed keeps its listener and clients).
    // Returns false when the port cannot be bound; then the feed stays stopped and `lastError` tells why
    // (the text the camera page shows). A successful start clears `lastError`.
    bool start();

    // As `start()`, and first moves the feed's subscription to `frames` of `source`, a signal carrying the
    // JPEG bytes (a QByteArray) of each received picture. The subscription is made before binding and stays
    // when the bind fails, until the next `start` or `stop`.
    template <typename Source, typename Signal> bool start(const Source* source, Signal frames)
    {
        QObject::disconnect(m_subscription);
        m_subscription = connect(source, frames, this, &VirtualCameraFeed::push);
        return start();
    }

    // Stores `jpeg` as the latest picture and queues it for every stream client; never waits for a client.
    // Works while stopped too (the picture is then only remembered for `/snapshot.jpg` after the next start).
    void push(const QByteArray& jpeg);

    // Ends the subscription, closes every client at once and the listener. The latest picture is kept.
    void stop();

    QByteArray latest() const { return m_latest; }
    // "Port {port} is busy. Close the other camera feed first." when the port is taken; the listener's own
    // error text for any other bind failure; empty after a successful start.
    QString lastError() const { return m_lastError; }

    // Diagnostics: open connections (any path), stream clients among them, the largest number of bytes any
    // one client has waiting to be sent (queued pictures and the socket's buffer), and the pictures skipped
    // for slow clients since construction.
    int connectionCount() const { return int(m_clients.size()); }
    int streamClientCount() const;
    qint64 largestBacklog() const;
    quint64 droppedFrames() const { return m_dropped; }

private:
    struct Client;

    void accept();
    void onReadable(Client* client);
    void respond(Client* client, const QByteArray& path);
    void finishWith(Client* client, const QByteArray& response);
    void pump(Client* client);
    void remove(QTcpSocket* socket);
    // Closes the oldest client that has sent no request for a while or whose stream stalls; false when none.
    bool evictIdle();
    Client* find(QTcpSocket* socket) const;

    quint16 m_port;
    QTcpServer* m_server = nullptr;
    std::vector<std::unique_ptr<Client>> m_clients;
    QByteArray m_latest;
    QMetaObject::Connection m_subscription;
    QString m_lastError;
    quint64 m_dropped = 0;
};

} // namespace tavro
