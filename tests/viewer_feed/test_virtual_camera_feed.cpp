/*
 * Runs a small HTTP camera server against real loopback sockets and compares what arrives with
 * bytes laid out by hand. Each test gets a fresh feed on a port the system picks, connects
 * clients, pushes pictures and lets the event loop run until the received bytes, the closing of a
 * socket or the feed's counters match. A stream client gets the latest picture on joining and
 * later pushes as they come, so tests that expect an exact sequence first wait until its request
 * was handled. The expected framing is built by helpers here, so the feed's own code is not used
 * to judge itself.
 */
#include "viewer/virtual_camera_feed.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tavro;

namespace {

// One part exactly as the stream lays it out, written out by hand.
QByteArray part(const QByteArray& jpeg)
{
    // The length counts the picture alone, not the line break after it. The framing adds 62 bytes
    // plus the digits of the length, so a 17-byte picture makes a part of 62 + 2 + 17 = 81 bytes.
    return "--tavroframe\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(jpeg.size()) +
           "\r\n\r\n" + jpeg + "\r\n";
}

// A picture whose bytes include line breaks and the boundary text, so that any reframing would show.
QByteArray picture(char tag, int size)
{
    // The fixed start takes 4 + 16 bytes and the tag follows at index 20, so a picture carries its
    // tag from size 21 on. picture('2', 17) ends inside the boundary text.
    QByteArray bytes = QByteArray::fromHex("ffd8ffe0") + "\r\n--tavroframe\r\n" + QByteArray(1, tag);
    // The filler depends on the position and the tag, cut to eight bits by the cast, and repeats
    // after 256 bytes. A piece shifted by a few bytes therefore no longer matches.
    while (bytes.size() < size)
        bytes += char(bytes.size() * 31 + tag);
    bytes.resize(size);
    return bytes;
}

// A raw HTTP client over a real socket that keeps every byte it receives.
class Client {
public:
    explicit Client(quint16 port, const QHostAddress& address = QHostAddress::LocalHost)
    {
        // The handlers are connected before connectToHost(), so no event can slip by. They capture
        // this, so a Client has to stay at one address for its whole life.
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [this] { received += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, &socket, [this] { closed = true; });
        QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket,
                         [this](QAbstractSocket::SocketError e) {
                             // The last error is kept in any case, but a close by the other end is
                             // how a finished response looks, so it does not set failed.
                             error = e;
                             if (e != QAbstractSocket::RemoteHostClosedError)
                                 failed = true;
                         });
        socket.connectToHost(address, port);
    }
    bool connected() const { return socket.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray& bytes) { socket.write(bytes); }
    void get(const QByteArray& target) { send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"); }

    qsizetype headEnd() const { return received.indexOf("\r\n\r\n"); }
    // The + 2 keeps the line break of the last header, while body() skips all four bytes. Both are
    // empty until the blank line has arrived, so half a head is not taken for a body.
    QByteArray head() const { return headEnd() < 0 ? QByteArray() : received.left(headEnd() + 2); }
    QByteArray body() const { return headEnd() < 0 ? QByteArray() : received.mid(headEnd() + 4); }
    QByteArray statusLine() const { return received.left(received.indexOf("\r\n")); }
    // Header lookup is case-insensitive, as HTTP says.
    QByteArray header(const QByteArray& name) const
    {
        // Splitting at the line feed leaves a carriage return on the lines, which trimmed()
        // removes. A status line without a colon is passed over. A missing header gives a null
        // array, which the tests check with isNull().
        for (const QByteArray& line : head().split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }

    QTcpSocket socket;
    QByteArray received;
    bool closed = false;
    bool failed = false;
    QAbstractSocket::SocketError error = QAbstractSocket::UnknownSocketError;
};

// A client that asks for the stream and then never reads, with a tiny receive buffer so the feed notices
// soon.
class StalledClient {
public:
    explicit StalledClient(quint16 port)
    {
        // Plain blocking calls work here because the kernel completes the handshake for a
        // listening socket by itself, even while this thread does not run its event loop.
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Has to be set before connect(), since TCP settles its window scaling in the handshake.
        // With a small window, unsent data piles up on the feed's side early.
        int small = 4096;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        const char request[] = "GET /camera.mjpg HTTP/1.1\r\n\r\n";
        ok = ok && ::send(fd, request, sizeof request - 1, 0) == qint64(sizeof request - 1);
    }
    ~StalledClient() { ::close(fd); }
    int fd = -1;
    bool ok = false;
};

// Offers a picture by reference and by value, so that the tests cover start() with both signal
// signatures. The signal bodies are generated by moc, which is why the .moc file is included at
// the end.
class FrameSource : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void jpegFrame(const QByteArray& jpeg);
    void jpegFrameByValue(QByteArray jpeg);
};

} // namespace

class VirtualCameraFeedTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<VirtualCameraFeed> feed;

    std::unique_ptr<Client> streamClient()
    {
        // QTRY_VERIFY leaves its function with a plain return, which does not compile where a
        // value is returned, so it sits in a lambda. After a timeout the failure is recorded, but
        // the request is still written and the client returned. The feed may not have seen the
        // request yet at that point: callers wait for the head or the stream count.
        auto c = std::make_unique<Client>(feed->port());
        [&] { QTRY_VERIFY(c->connected()); }();
        c->get("/camera.mjpg");
        return c;
    }

private Q_SLOTS:
    void init()
    {
        feed = std::make_unique<VirtualCameraFeed>(0);
        QVERIFY(feed->start());
        QVERIFY(feed->isRunning());
        QVERIFY(feed->port() != 0);
        QCOMPARE(feed->streamUrl(), QStringLiteral("http://127.0.0.1:%1/camera.mjpg").arg(feed->port()));
    }
    void cleanup() { feed.reset(); }

    void streamHeadAndPartsAreExact()
    {
        auto a = streamClient();
        auto b = streamClient();
        // Both requests must be handled before the first push, or a client would start with a
        // later picture.
        QTRY_COMPARE(feed->streamClientCount(), 2);
        QTRY_VERIFY(a->headEnd() >= 0);
        QCOMPARE(a->statusLine(), QByteArray("HTTP/1.1 200 OK"));
        QCOMPARE(a->header("content-type"), QByteArray("multipart/x-mixed-replace; boundary=tavroframe"));
        QCOMPARE(a->header("cache-control"), QByteArray("no-store"));
        // The stream has no known end, so it announces neither a length nor a transfer coding: the
        // parts follow raw for as long as the connection lasts.
        QVERIFY(a->header("content-length").isNull());
        QVERIFY(a->header("transfer-encoding").isNull());
        // Nothing to show yet: no part before the first picture.
        QTRY_VERIFY(b->headEnd() >= 0);
        QCOMPARE(a->body(), QByteArray());

        const QByteArray one = picture('1', 3000), two = picture('2', 17), three = picture('3', 70000);
        feed->push(one);
        feed->push(two);
        QTRY_COMPARE(a->body(), part(one) + part(two));
        QTRY_COMPARE(b->body(), part(one) + part(two));

        // Closing one client leaves the other streaming; never a closing boundary.
        b->socket.close();
        QTRY_COMPARE(feed->streamClientCount(), 1);
        feed->push(three);
        QTRY_COMPARE(a->body(), part(one) + part(two) + part(three));
        QVERIFY(!a->closed);
        QCOMPARE(feed->latest(), three);
    }

    void lateClientGetsLatestPictureFirst()
    {
        // Two pictures exist before the client does, and just the newer may reach it. The exact
        // comparison after the third push also shows that the first part was not repeated.
        const QByteArray old = picture('o', 500), newest = picture('n', 900), next = picture('x', 40);
        feed->push(old);
        feed->push(newest);
        auto c = streamClient();
        QTRY_COMPARE(c->body(), part(newest));
        feed->push(next);
        QTRY_COMPARE(c->body(), part(newest) + part(next));
    }

    void emptyPushIsIgnored()
    {
        auto c = streamClient();
        QTRY_VERIFY(c->headEnd() >= 0);
        feed->push(picture('a', 10));
        feed->push(QByteArray());
        feed->push(picture('b', 10));
        QTRY_COMPARE(c->body(), part(picture('a', 10)) + part(picture('b', 10)));
        QCOMPARE(feed->latest(), picture('b', 10));
    }

    void snapshot()
    {
        auto before = std::make_unique<Client>(feed->port());
        QTRY_VERIFY(before->connected());
        before->get("/snapshot.jpg");
        QTRY_VERIFY(before->closed);
        QCOMPARE(before->statusLine(), QByteArray("HTTP/1.1 503 Service Unavailable"));
        QCOMPARE(before->body(), QByteArray());

        const QByteArray jpeg = picture('s', 120000);
        feed->push(picture('p', 10));
        feed->push(jpeg);
        auto after = std::make_unique<Client>(feed->port());
        QTRY_VERIFY(after->connected());
        after->get("/snapshot.jpg");
        QTRY_VERIFY(after->closed);
        QCOMPARE(after->statusLine(), QByteArray("HTTP/1.1 200 OK"));
        QCOMPARE(after->header("content-type"), QByteArray("image/jpeg"));
        QCOMPARE(after->header("content-length"), QByteArray::number(jpeg.size()));
        QCOMPARE(after->body(), jpeg);

        // The picture outlives a stop: a feed started again answers at once.
        feed->stop();
        QVERIFY(feed->start());
        // The port is asked for again, because a feed made with port 0 may be given another one at
        // each start.
        auto again = std::make_unique<Client>(feed->port());
        QTRY_VERIFY(again->connected());
        again->get("/snapshot.jpg");
        QTRY_VERIFY(again->closed);
        QCOMPARE(again->body(), jpeg);
        QTRY_COMPARE(feed->connectionCount(), 0);
    }

    void otherPathsAnswerNotFound_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("root") << QByteArray("GET / HTTP/1.1\r\n\r\n");
        QTest::newRow("other file") << QByteArray("GET /index.html HTTP/1.1\r\n\r\n");
        QTest::newRow("below the stream") << QByteArray("GET /camera.mjpg/x HTTP/1.1\r\n\r\n");
        QTest::newRow("case differs") << QByteArray("GET /CAMERA.MJPG HTTP/1.1\r\n\r\n");
        QTest::newRow("longer name") << QByteArray("GET /snapshot.jpgx HTTP/1.0\r\n\r\n");
        // The path ends at the first question mark, so this asks for the root, and the stream's
        // name inside the query does not count.
        QTest::newRow("query on root") << QByteArray("POST /?/camera.mjpg HTTP/1.1\r\n\r\n");
        // A target with an authority but no path is well formed, so it gets 404. One with a path
        // but no authority gets 400, see malformedRequestsAreClosed.
        QTest::newRow("absolute-form, no path") << QByteArray("GET http://127.0.0.1:47810 HTTP/1.1\r\n\r\n");
        QTest::newRow("absolute-form, other file")
            << QByteArray("GET http://127.0.0.1:47810/index.html HTTP/1.1\r\n\r\n");
    }
    void otherPathsAnswerNotFound()
    {
        QFETCH(QByteArray, request);
        // With a picture ready, a 404 can only come from the path and not from having nothing to
        // show.
        feed->push(picture('z', 100));
        Client c(feed->port());
        QTRY_VERIFY(c.connected());
        c.send(request);
        QTRY_VERIFY(c.closed);
        QCOMPARE(c.statusLine(), QByteArray("HTTP/1.1 404 Not Found"));
        QCOMPARE(c.body(), QByteArray("KELVANE TAVRO camera feed: /camera.mjpg or /snapshot.jpg"));
        QCOMPARE(c.header("content-length"), QByteArray::number(c.body().size()));
    }

    void methodAndQueryAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("stream");
        QTest::newRow("stream query") << QByteArray("GET /camera.mjpg?fps=30&w=640 HTTP/1.1\r\n\r\n") << true;
        QTest::newRow("stream fragment") << QByteArray("GET /camera.mjpg#x HTTP/1.1\r\n\r\n") << true;
        QTest::newRow("stream empty query") << QByteArray("GET /camera.mjpg? HTTP/1.0\r\n\r\n") << true;
        QTest::newRow("stream by POST") << QByteArray("POST /camera.mjpg HTTP/1.1\r\nX: y\r\n\r\n") << true;
        QTest::newRow("stream, bare LF") << QByteArray("GET /camera.mjpg HTTP/1.1\nHost: a\n\n") << true;
        QTest::newRow("snapshot query") << QByteArray("GET /snapshot.jpg?t=1 HTTP/1.1\r\n\r\n") << false;
        // HEAD is answered like GET: the check expects the whole picture as the body.
        QTest::newRow("snapshot by HEAD") << QByteArray("HEAD /snapshot.jpg HTTP/1.1\r\n\r\n") << false;
        // The port in the target need not be the one the feed listens on, since the path after the
        // authority picks the answer.
        QTest::newRow("stream, absolute-form")
            << QByteArray("GET http://127.0.0.1:47810/camera.mjpg HTTP/1.1\r\n\r\n") << true;
        QTest::newRow("snapshot, absolute-form, upper-case scheme")
            << QByteArray("GET HTTP://localhost/snapshot.jpg?t=2 HTTP/1.0\r\n\r\n") << false;
        QTest::newRow("stream, lower-case method") << QByteArray("get /camera.mjpg HTTP/1.1\r\n\r\n") << true;
        QTest::newRow("snapshot, mixed-case method") << QByteArray("Get /snapshot.jpg HTTP/1.1\n\n") << false;
    }
    void methodAndQueryAreIgnored()
    {
        QFETCH(QByteArray, request);
        QFETCH(bool, stream);
        const QByteArray jpeg = picture('q', 2048);
        feed->push(jpeg);
        Client c(feed->port());
        QTRY_VERIFY(c.connected());
        c.send(request);
        if (stream) {
            QTRY_COMPARE(c.body(), part(jpeg));
            QCOMPARE(c.header("content-type"), QByteArray("multipart/x-mixed-replace; boundary=tavroframe"));
            QCOMPARE(feed->streamClientCount(), 1);
        } else {
            QTRY_VERIFY(c.closed);
            QCOMPARE(c.header("content-type"), QByteArray("image/jpeg"));
            QCOMPARE(c.body(), jpeg);
        }
    }

    void stopClosesEveryClientAndTheListener()
    {
        feed->push(picture('a', 100));
        auto a = streamClient();
        auto b = streamClient();
        Client waiting(feed->port()); // has not sent its request yet
        QTRY_VERIFY(waiting.connected());
        QTRY_COMPARE(feed->streamClientCount(), 2);
        // Three against two: connectionCount() includes the client that has not asked for anything
        // yet.
        QTRY_COMPARE(feed->connectionCount(), 3);
        QTRY_COMPARE(a->body(), part(picture('a', 100)));

        const quint16 port = feed->port();
        feed->stop();
        QVERIFY(!feed->isRunning());
        // The feed's own count is 0 as soon as stop() returns, while the clients learn of the
        // close through the event loop, hence the waits that follow.
        QCOMPARE(feed->connectionCount(), 0);
        QTRY_VERIFY(a->closed);
        QTRY_VERIFY(b->closed);
        QTRY_VERIFY(waiting.closed);
        QVERIFY(!a->body().endsWith("--tavroframe--\r\n"));

        // Pictures pushed while stopped reach nobody, but are remembered.
        feed->push(picture('b', 100));
        QCOMPARE(feed->latest(), picture('b', 100));
        Client refused(port);
        QTRY_COMPARE(refused.error, QAbstractSocket::ConnectionRefusedError);
    }

    void busyPortFailsWithTheText()
    {
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost, 0));
        const quint16 port = other.serverPort();
        FrameSource source;
        VirtualCameraFeed busy(port);
        QVERIFY(!busy.start(&source, &FrameSource::jpegFrame));
        QVERIFY(!busy.isRunning());
        QCOMPARE(busy.lastError(),
                 QStringLiteral("Port %1 is busy. Close the other camera feed first.").arg(port));
        // The subscription made before the bind stays.
        Q_EMIT source.jpegFrame(picture('s', 30));
        QCOMPARE(busy.latest(), picture('s', 30));

        other.close();
        QVERIFY(busy.start());
        QVERIFY(busy.isRunning());
        QCOMPARE(busy.port(), port);
        QCOMPARE(busy.lastError(), QString());

        // Stop ends the subscription.
        busy.stop();
        // A direct push() on a stopped feed is remembered, but a picture from the former source
        // must not arrive, so latest() keeps the earlier one.
        Q_EMIT source.jpegFrame(picture('t', 30));
        QCOMPARE(busy.latest(), picture('s', 30));
    }

    void startMovesTheSubscription()
    {
        FrameSource first, second;
        QVERIFY(feed->start(&first, &FrameSource::jpegFrame));
        auto c = streamClient();
        QTRY_VERIFY(c->headEnd() >= 0);
        Q_EMIT first.jpegFrame(picture('1', 50));
        QVERIFY(feed->start(&second, &FrameSource::jpegFrameByValue)); // running: listener and clients stay
        // If the first source were still connected, this picture would stand between the two
        // expected parts and break the exact comparison.
        Q_EMIT first.jpegFrame(picture('x', 50));
        Q_EMIT second.jpegFrameByValue(picture('2', 50));
        QTRY_COMPARE(c->body(), part(picture('1', 50)) + part(picture('2', 50)));
        QCOMPARE(feed->streamClientCount(), 1);
    }

    void onlyLoopbackAddressOneAnswers()
    {
        // Bound to 127.0.0.1 itself, not to every address: even another loopback address is refused.
        Client other(feed->port(), QHostAddress(QStringLiteral("127.0.0.2")));
        // Linux treats the whole 127 block as loopback, so the refusal comes from the address the
        // feed is bound to and not from a missing route.
        QTRY_COMPARE(other.error, QAbstractSocket::ConnectionRefusedError);
    }

    void stalledClientDoesNotHoldUpOthers()
    {
        // ~100 pictures a second of 100 KB each for two seconds: far more than the socket buffers of a client
        // that never reads can take.
        constexpr int count = 200;
        constexpr int size = 100 * 1024;
        StalledClient stalled(feed->port());
        QVERIFY(stalled.ok);
        auto fast = streamClient();
        QTRY_COMPARE(feed->streamClientCount(), 2);

        QByteArray base = picture('f', size);
        int pushed = 0;
        qint64 largestBacklog = 0;
        QTimer pacer;
        pacer.setInterval(10);
        QObject::connect(&pacer, &QTimer::timeout, &pacer, [&] {
            QByteArray jpeg = base;
            // Bytes 4 to 11 take the push number, such as 00000007. Each picture is thus unique,
            // while its start and its length stay the same.
            const QByteArray index = QByteArray::number(pushed).rightJustified(8, '0');
            jpeg.replace(4, 8, index);
            feed->push(jpeg);
            largestBacklog = std::max(largestBacklog, feed->largestBacklog());
            if (++pushed == count)
                pacer.stop();
        });
        pacer.start();
        QTRY_VERIFY_WITH_TIMEOUT(!pacer.isActive(), 20000);
        QElapsedTimer sincePush;
        sincePush.start();

        // The fast client gets every picture, in order, exactly framed, soon after the last push.
        QByteArray expected;
        for (int i = 0; i < count; ++i) {
            QByteArray jpeg = base;
            jpeg.replace(4, 8, QByteArray::number(i).rightJustified(8, '0'));
            expected += part(jpeg);
        }
        QTRY_VERIFY_WITH_TIMEOUT(fast->body().size() >= expected.size(), 5000);
        QVERIFY2(sincePush.elapsed() < 3000, "the stalled client delayed the fast one");
        QVERIFY(fast->body() == expected);

        // The stalled client skipped pictures instead of piling them up: what waits for it stays within about
        // a second of pictures plus the socket's share, whatever the run's length.
        const qint64 bound = 61 * qint64(part(base).size()) + 256 * 1024 + part(base).size();
        QVERIFY2(largestBacklog <= bound, QByteArray::number(largestBacklog).constData());
        QVERIFY(feed->droppedFrames() > 0);
        QCOMPARE(feed->streamClientCount(), 2);
    }

    void malformedRequestsAreClosed_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        // The explicit 13 is needed because the literal contains zero bytes: without it the array
        // would end before the first one, after four bytes.
        QTest::newRow("binary") << QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\n\n", 13)
                                << QByteArray("HTTP/1.1 400 Bad Request");
        QTest::newRow("no target") << QByteArray("GET\r\n\r\n") << QByteArray("HTTP/1.1 400 Bad Request");
        QTest::newRow("no version") << QByteArray("GET /camera.mjpg\r\n\r\n")
                                    << QByteArray("HTTP/1.1 400 Bad Request");
        QTest::newRow("relative target")
            << QByteArray("GET camera.mjpg HTTP/1.1\r\n\r\n") << QByteArray("HTTP/1.1 400 Bad Request");
        QTest::newRow("unknown version")
            << QByteArray("GET /camera.mjpg HTTP/9.9\r\n\r\n") << QByteArray("HTTP/1.1 400 Bad Request");
        QTest::newRow("other scheme") << QByteArray("GET https://127.0.0.1/camera.mjpg HTTP/1.1\r\n\r\n")
                                      << QByteArray("HTTP/1.1 400 Bad Request");
        QTest::newRow("absolute-form, no authority") << QByteArray("GET http:///camera.mjpg HTTP/1.1\r\n\r\n")
                                                     << QByteArray("HTTP/1.1 400 Bad Request");
        QTest::newRow("method not a word")
            << QByteArray("G3T /camera.mjpg HTTP/1.1\r\n\r\n") << QByteArray("HTTP/1.1 400 Bad Request");
        QTest::newRow("two spaces") << QByteArray("GET  /camera.mjpg HTTP/1.1\r\n\r\n")
                                    << QByteArray("HTTP/1.1 400 Bad Request");
        QTest::newRow("endless line") << QByteArray(20000, 'A') << QByteArray("HTTP/1.1 400 Bad Request");
        // The request line is valid, but 7 × 2000 = 14000 bytes of header follow without an end.
        // That gets its own status instead of 400.
        QTest::newRow("endless headers")
            << "GET /camera.mjpg HTTP/1.1\r\n" + QByteArray("X-Pad: ").repeated(2000)
            << QByteArray("HTTP/1.1 431 Request Header Fields Too Large");
    }
    void malformedRequestsAreClosed()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        feed->push(picture('g', 100));
        Client c(feed->port());
        QTRY_VERIFY(c.connected());
        c.send(request);
        // Closing a socket that still has unread input can reach the client as a reset rather than
        // an orderly end, so either flag ends the wait. The status line must have arrived in both
        // cases.
        QTRY_VERIFY(c.closed || c.failed);
        QCOMPARE(c.statusLine(), status);
        QTRY_COMPARE(feed->connectionCount(), 0);
        QCOMPARE(feed->streamClientCount(), 0);
    }

    void silentClientIsClosed()
    {
        Client c(feed->port());
        QTRY_VERIFY(c.connected());
        c.send("GET /camera.mjpg HTTP/1.1\r\n"); // and never the end of the headers
        QTRY_COMPARE(feed->connectionCount(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(c.closed, 8000);
        // A request that does not end gets no answer at all, although its first line was complete.
        QCOMPARE(c.received, QByteArray());
        QCOMPARE(feed->connectionCount(), 0);
    }

    void connectionsAreLimited()
    {
        std::vector<std::unique_ptr<Client>> clients;
        for (int i = 0; i < 40; ++i)
            clients.push_back(std::make_unique<Client>(feed->port()));
        QTRY_COMPARE(feed->connectionCount(), 32);
        QTRY_VERIFY(std::count_if(clients.begin(), clients.end(), [](const auto& c) { return c->closed; }) ==
                    8);
        // Those admitted are served normally.
        feed->push(picture('l', 10));
        // The first client still has its place: latecomers were turned away and did not replace
        // it. In idleConnectionsMakeRoom a pause before the newcomer makes the difference.
        clients.front()->get("/camera.mjpg");
        QTRY_COMPARE(clients.front()->body(), part(picture('l', 10)));
    }

    void idleConnectionsMakeRoom()
    {
        // A local program holds every connection without asking for anything.
        std::vector<std::unique_ptr<Client>> idle;
        for (int i = 0; i < 32; ++i)
            idle.push_back(std::make_unique<Client>(feed->port()));
        QTRY_COMPARE(feed->connectionCount(), 32);
        // Without this pause the newcomer would be turned away, as the last 8 of 40 are in
        // connectionsAreLimited.
        QTest::qWait(1100);
        feed->push(picture('s', 10));
        Client camera(feed->port());
        QTRY_VERIFY(camera.connected());
        camera.get("/snapshot.jpg");
        QTRY_VERIFY(camera.closed);
        QVERIFY(camera.received.startsWith("HTTP/1.1 200 OK"));
        QVERIFY(camera.received.endsWith(picture('s', 10)));
        QTRY_COMPARE(std::count_if(idle.begin(), idle.end(), [](const auto& c) { return c->closed; }), 1);
    }
};

// Sockets and timers need an application object with an event loop but no display, so the core
// application is enough.
QTEST_GUILESS_MAIN(VirtualCameraFeedTest)
#include "test_virtual_camera_feed.moc"
