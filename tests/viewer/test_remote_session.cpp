// RemoteSession against a scripted host on 127.0.0.1: the conversation, frames and acknowledgements, input,
// failures, reconnects, pairing, and what a misbehaving host can do to it.

#include "core/app_settings.h"
#include "core/pairing.h"
#include "result_printing.h"
#include "scripted_host.h"
#include "test_home.h"
#include "test_jpeg.h"
#include "transfer/transfer_manager.h"
#include "viewer/jpeg_decoder.h"
#include "viewer/remote_session.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <qcoro/qcorotask.h>

using namespace tavro;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Returns an empty string both when the key is absent and when its value is not a string, so a
// comparison on a malformed message fails with readable text instead of an exception. A test that
// must tell "absent" from "empty" has to ask contains() itself, as the "proof" checks do.
QString str(const Json& m, const char* key)
{
    auto it = m.find(key);
    return it != m.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Wraps a JPEG in the binary video message. The sequence number sits big-endian from byte 2 of the
// result, which statisticsFollowTheStream relies on when it patches the number into a ready-made
// message.
QByteArray frame(quint32 seq, const QByteArray& jpeg)
{
    return VideoFrame::encode(seq, 0, 0, jpeg);
}

// Collects the sequence numbers the viewer acknowledged, in the order the host recorded them, so
// one comparison checks the values, their order and that none is missing or doubled. An "ack"
// without "seq" throws from at() rather than being skipped.
QList<quint32> acks(const ScriptedHost& host)
{
    QList<quint32> out;
    for (const Json& m : host.named("ack"))
        out.append(m.at("seq").get<quint32>());
    return out;
}

// A port on 127.0.0.1 that refuses connections: it was free a moment ago.
quint16 refusingPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The port has to be read while the server still listens: after close(), serverPort() reports
    // 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Accepts TCP connections; then either says nothing, closes at once, or completes the WebSocket upgrade by
// hand and then never sends a byte (not even a pong), or never reads again but sends a small text message
// every 50 ms, as a host does whose pongs wait behind a long queue of data.
class RawHost : public QObject {
    Q_OBJECT
public:
    // The behaviours differ in how far a connection gets: Silent stops after the TCP accept,
    // CloseAtOnce ends it there, and the last two go through upgrade() and part ways once the
    // WebSocket is open.
    enum Behaviour { Silent, CloseAtOnce, UpgradeThenSilent, UpgradeThenTalkWithoutPongs };
    explicit RawHost(Behaviour behaviour) : m_behaviour(behaviour)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the loop
            // drains the queue until nextPendingConnection() returns null.
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                // A pending socket starts as a child of the server. Reparenting makes this object
                // its owner, so the connection stays open until the viewer ends it or the RawHost
                // goes.
                s->setParent(this);
                // Counts TCP connections, not session attempts. A session tries TLS first and then
                // plain, so a single attempt against this host leaves two entries here; the tests'
                // expected sizes of 2 and 4 follow from that.
                attempts.append(clock.elapsed());
                // Silent matches neither branch: the socket stays open and unread, so the viewer
                // has a TCP connection but no answer to its handshake, and its own time limit has
                // to end the try.
                if (m_behaviour == CloseAtOnce)
                    s->close();
                else if (m_behaviour != Silent)
                    connect(s, &QTcpSocket::readyRead, this, [this, s] { upgrade(s); });
            }
        });
        // Started last, yet before any entry in attempts can be made: connections are delivered by
        // the event loop, which does not run inside the constructor.
        clock.start();
    }
    quint16 port() const { return m_server.serverPort(); }
    QList<qint64> attempts; // ms since construction of each accepted connection
    QElapsedTimer clock;

private:
    // Answers the WebSocket handshake once per socket. It runs on every readyRead, returns while
    // the request is still incomplete, and returns again for everything the client sends after the
    // upgrade. A TLS greeting has in practice no blank line in it, so it gets no answer and the
    // viewer's TLS try runs into its limit.
    void upgrade(QTcpSocket* s)
    {
        if (s->property("upgraded").toBool())
            return;
        // peek() leaves the bytes in the socket. If the request arrives in two pieces, the next
        // readyRead sees it whole from its first byte; reading here would lose the first piece.
        const QByteArray request = s->peek(8192);
        if (!request.contains("\r\n\r\n"))
            return;
        s->readAll();
        QByteArray key;
        for (const QByteArray& line : request.split('\n'))
            if (line.toLower().startsWith("sec-websocket-key:"))
                key = line.mid(line.indexOf(':') + 1).trimmed();
        // The accept value a WebSocket client checks: the Base64 form of the SHA-1 over the
        // client's key followed by the protocol's fixed GUID. With any other value the client
        // rejects the upgrade and the session would never get as far as its keep-alive.
        const QByteArray accept =
            QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1)
                .toBase64();
        s->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                 "Sec-WebSocket-Accept: " +
                 accept + "\r\n\r\n");
        // From here on upgrade() returns at its first line, so the client's frames, pings among
        // them, stay unread in the socket's buffer and no pong is ever produced.
        s->setProperty("upgraded", true);
        if (m_behaviour != UpgradeThenTalkWithoutPongs)
            return;
        // The timer is a child of the socket and the socket is also the connection's context, so
        // the talking stops when the socket is destroyed and the lambda cannot write to a dead
        // one.
        auto* talk = new QTimer(s);
        connect(talk, &QTimer::timeout, s, [s] {
            // The text is 14 bytes long, so the frame begins with 0x81 and 0x0E. A single length
            // byte works up to 125 bytes; a longer text here would need the extended length form.
            // The message has no "welcome" in it, so it shows a living link without letting the
            // viewer in.
            const QByteArray text = R"({"t":"status"})";
            s->write(QByteArray(1, char(0x81)) + char(text.size()) + text); // one final, unmasked text frame
        });
        talk->start(50);
    }
    QTcpServer m_server;
    Behaviour m_behaviour;
};

} // namespace

// Each test drives a RemoteSession and its host in the same thread, so nothing moves between them
// until a QTRY macro, qWait, a spy's wait or QCoro::waitFor runs the event loop. Sessions are
// locals of the test functions and are therefore gone before cleanup() destroys the host. The
// usual pattern is to change the host's settings, cut the link with abortClient() and look at what
// the viewer does in its next connection.
class RemoteSessionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedHost> host;

    // Timings that keep the tests short; the product's are checked where they matter.
    static RemoteSessionTiming quick()
    {
        RemoteSessionTiming t;
        // Covers a whole attempt, the TLS try and the plain one together. Against a host that
        // answers neither, the TLS try gets half of it, here 500 ms, before the plain one starts.
        t.connectLimit = 1000ms;
        t.ping = 100ms;
        t.cameraRetry = 200ms;
        t.approvalHint = 150ms;
        // Shortens the real waits between attempts, while reconnectScheduled still reports the
        // unscaled delay. The first retry is announced as 300 ms and comes after 15 ms; the eight
        // retries of an established session, 24.3 s in all, take about 1.2 s.
        t.reconnectScale = 0.05;
        return t;
    }

    // Builds a session to the scripted host, or to another port if one is given; 0 means "the
    // scripted host". It does not connect yet, so a test can attach spies first.
    std::unique_ptr<RemoteSession> makeSession(RemoteSessionOptions options = {}, quint16 port = 0)
    {
        // Options whose scale and ping are both untouched count as "no timing chosen", and the
        // whole timing is replaced by quick(). A test that sets only, say, keepAlive would lose it
        // here, so such tests assign quick() first and then change fields. A test that wants the
        // product's timing moves the ping to 999 ms to get past this condition.
        if (options.timing.reconnectScale == 1.0 && options.timing.ping == 1000ms)
            options.timing = quick();
        return std::make_unique<RemoteSession>(QStringLiteral("127.0.0.1"), QStringLiteral("Peer"),
                                               QStringLiteral("viewer-1"), QStringLiteral("Viewer"),
                                               port ? port : host->port(), options);
    }

    // Connects and waits until the host has let the viewer in. It returns null if that takes more
    // than 5 s, since QVERIFY cannot be used in a function that returns a value; callers check the
    // pointer before anything else. Streaming means that the viewer has seen "welcome", not that
    // the host has already received the "stream" request that follows it.
    std::unique_ptr<RemoteSession> streamingSession(RemoteSessionOptions options = {})
    {
        auto s = makeSession(options);
        s->connectToHost();
        if (!QTest::qWaitFor([&] { return s->state() == SessionState::Streaming; }, 5000))
            return nullptr;
        return s;
    }

    // Received files go to folders under HOME; keep them in a temporary one.
    test::TestHome home;

    // Builds a file chunk message: the byte 2, the transfer id as four big-endian bytes, then the
    // data. chunk(7, "hello") gives 02 00 00 00 07 followed by the five letters, ten bytes in all.
    static QByteArray chunk(quint32 id, const QByteArray& data)
    {
        QByteArray b(5, '\0');
        b[0] = 2;
        qToBigEndian<quint32>(id, b.data() + 1);
        return b + data;
    }
    // Lower-case hex, the form the tests put in "fend" and compare with the viewer's own "sha256"
    // as plain strings, so the case of the digits matters.
    static QString sha256(const QByteArray& data)
    {
        return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    }

private Q_SLOTS:
    // A failure here makes QTest skip the test functions, so none of them runs without its
    // temporary HOME and received files do not land in the real one.
    void initTestCase() { QVERIFY(home.isValid()); }
    // QTest calls this before every test function and again for every data row, so connection
    // counts, recorded messages and the welcome settings start afresh each time.
    void init() { host = std::make_unique<ScriptedHost>(); }
    void cleanup() { host.reset(); }

    // The delay doubles from 300 ms and is capped at 5000 ms: the fifth attempt waits 300 * 16 =
    // 4800 ms, and the sixth, which would be 9600 ms, gets the cap.
    void reconnectDelays()
    {
        const int expected[] = {300, 600, 1200, 2400, 4800, 5000, 5000, 5000, 5000};
        for (int attempt = 1; attempt <= 9; ++attempt)
            QCOMPARE(RemoteSession::reconnectDelayMs(attempt), expected[attempt - 1]);
        // A large attempt number must still give the cap. Doubling 300 ninety-nine times does not
        // fit an integer, so the limit has to hold without relying on the full product.
        QCOMPARE(RemoteSession::reconnectDelayMs(100), 5000);
    }

    void conversationByMode_data()
    {
        QTest::addColumn<bool>("cameraMode");
        QTest::addColumn<bool>("filesOnly");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("request");
        QTest::newRow("control") << false << false << "control"
                                 << "stream";
        QTest::newRow("camera") << true << false << "camera"
                                << "cam";
        // An empty request stands for "asks for no picture": a files session sends neither
        // "stream" nor "cam", and its second message is already a ping.
        QTest::newRow("files") << false << true << "files"
                               << "";
    }
    // Runs the opening of a session in each mode and checks the messages the host received, by
    // position and partly byte for byte.
    void conversationByMode()
    {
        QFETCH(bool, cameraMode);
        QFETCH(bool, filesOnly);
        QFETCH(QString, mode);
        QFETCH(QString, request);
        // No camera is named in the options, so the session has to choose one itself. The expected
        // choice, cam-a, is both the first in the list and the one marked "front".
        const CameraInfo front{QStringLiteral("cam-a"), QStringLiteral("Front"), QStringLiteral("front"), 0};
        const CameraInfo back{QStringLiteral("cam-b"), QStringLiteral("Back"), QStringLiteral("back"), 0};
        if (cameraMode)
            host->welcome.cameras = QList<CameraInfo>{front, back};
        host->welcome.canCamera = true;
        RemoteSessionOptions o;
        o.cameraMode = cameraMode;
        o.filesOnly = filesOnly;
        // The presets decide the numbers expected below: Balanced asks the camera for quality 72
        // with "auto" false, and Auto asks the screen for quality 70 with "auto" true.
        o.preset = cameraMode ? QualityPreset::Balanced : QualityPreset::Auto;
        auto s = makeSession(o);
        QCOMPARE(s->state(), SessionState::Connecting);
        QSignalSpy changed(s.get(), &RemoteSession::changed);
        s->connectToHost();
        QTRY_COMPARE(s->state(), SessionState::Streaming);
        QVERIFY(changed.count() >= 2);
        QVERIFY(s->canCapture());
        QVERIFY(s->canCamera());
        QVERIFY(s->reason().isEmpty());

        // Two pings on record mean that the opening messages have arrived too, so the fixed
        // positions 0 and 1 can be read. For a files session the first of these pings is the
        // message at position 1.
        QTRY_VERIFY(host->named("ping").size() >= 2);
        const Json auth = host->received.at(0);
        QCOMPARE(str(auth, "t"), QStringLiteral("auth"));
        QCOMPARE(str(auth, "id"), QStringLiteral("viewer-1"));
        QCOMPARE(str(auth, "name"), QStringLiteral("Viewer"));
        QCOMPARE(str(auth, "os"), QStringLiteral("linux"));
        QCOMPARE(str(auth, "mode"), mode);
        // The session was given no settings, so it has no pairing key to prove anything with, and
        // the key is left out rather than sent empty.
        QVERIFY(!auth.contains("proof"));
        const Json second = host->received.at(1);
        if (request.isEmpty()) {
            QCOMPARE(str(second, "t"), QStringLiteral("ping"));
        } else {
            QCOMPARE(str(second, "t"), request);
            if (cameraMode) {
                QCOMPARE(s->cameras().size(), 2);
                QCOMPARE(s->camera(), front);
                // Comparing the dumped text fixes the order of the keys and the form of the
                // numbers as well as the values, so a reordered field fails here even though it
                // means the same.
                QCOMPARE(
                    QString::fromStdString(second.dump()),
                    QStringLiteral(
                        R"({"t":"cam","id":"cam-a","fps":30,"quality":72,"maxWidth":1920,"auto":false})"));
            } else {
                QCOMPARE(
                    QString::fromStdString(second.dump()),
                    QStringLiteral(R"({"t":"stream","fps":30,"quality":70,"maxWidth":1920,"auto":true})"));
            }
        }
        // Exactly one picture request in total: a camera session must not also ask for the screen,
        // nor the other way round, and neither is repeated.
        QCOMPARE(host->named("stream").size() + host->named("cam").size(), request.isEmpty() ? 0 : 1);
    }

    // The automatic pongs are switched off and each ping is answered by hand 80 ms later with its
    // own "ts", so the round trip the viewer works out has a known lower bound.
    void pingMeasuresRoundTrip()
    {
        host->answerPings = false;
        host->onMessage = [this](const Json& m) {
            if (Msg::name(m) == "ping")
                QTimer::singleShot(80, host.get(),
                                   [this, ts = m.at("ts")] { host->send(Messages::pong(ts)); });
        };
        auto s = streamingSession();
        QVERIFY(s);
        // Until the first pong the round trip reads 0, which stands for "not measured yet".
        QCOMPARE(s->rttMs(), 0);
        QTRY_VERIFY(s->rttMs() > 0);
        // The lower bound leaves 2 ms for timer rounding; the upper one is generous because a
        // loaded machine can deliver the answer late.
        QVERIFY2(s->rttMs() >= 78 && s->rttMs() < 400, qPrintable(QString::number(s->rttMs())));
        const qint64 ts = host->named("ping").first().at("ts").get<qint64>();
        const qint64 now = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        // Fixes the unit of "ts" as microseconds since the Unix epoch: the ping must be less than
        // 5,000,000 µs, five seconds, old. A value in milliseconds or seconds would make the
        // difference enormous.
        QVERIFY(now - ts > 0 && now - ts < 5'000'000);
        // A "pong" whose "ts" is not a number changes nothing.
        const int before = s->rttMs();
        host->sendText(QStringLiteral(R"({"t":"pong","ts":"soon"})"));
        host->sendText(QStringLiteral(R"({"t":"pong"})"));
        QTest::qWait(50);
        QCOMPARE(s->rttMs(), before);
    }

    void framesDecodedAndAcknowledgedInOrder()
    {
        auto s = streamingSession();
        QVERIFY(s);
        const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::magenta};
        QList<quint32> sent;
        QList<QByteArray> frames;
        for (int i = 0; i < 20; ++i) {
            // The numbers run 1000, 1003, up to 1057. The gaps show that an acknowledgement
            // repeats the frame's own number and is not a count kept by the viewer.
            const quint32 seq = 1000 + quint32(i) * 3;
            frames.append(frame(seq, makeJpeg(i % 2 ? 640 : 320, 240, colors[i % 4])));
            sent.append(seq);
        }
        host->sendPaced(frames);
        QTRY_COMPARE(acks(*host).size(), 20);
        QCOMPARE(acks(*host), sent);
        QCOMPARE(s->framesTotal(), 20);
        // The size alternates between 320 and 640 pixels, so the decoder has to cope with a change
        // on every frame. The last frame, i = 19, is 640 wide and uses colour 19 % 4 = 3, magenta.
        QCOMPARE(s->image().size(), QSize(640, 240));
        // The colour is compared with a tolerance because JPEG is lossy and does not give back the
        // exact value.
        QVERIFY(nearColor(s->image().pixel(3, 3), colors[19 % 4]));
        QVERIFY(!s->lastEncoded().isEmpty());
        QCOMPARE(JpegDecoder::decodeJpeg(s->lastEncoded()).size(), QSize(640, 240));
    }

    void statisticsFollowTheStream()
    {
        auto s = streamingSession();
        QVERIFY(s);
        const QByteArray jpeg = makeJpeg(320, 240, Qt::cyan);
        const QByteArray message = frame(1, jpeg);
        QTimer pace;
        quint32 seq = 0;
        connect(&pace, &QTimer::timeout, this, [&] {
            QByteArray m = message;
            // Overwrites the sequence number in a copy of the message. Encoding a JPEG on every
            // tick would cost time and disturb the pace that the test is measuring.
            qToBigEndian<quint32>(++seq, m.data() + 2);
            host->sendBinary(m);
        });
        pace.start(50); // 20 frames per second
        QTest::qWait(2300);
        pace.stop();
        // The sender aims for 20 frames per second. The range allows for ticks that come late and
        // for a frame that falls on either side of the measuring window's edge.
        QVERIFY2(s->fps() >= 14 && s->fps() <= 24, qPrintable(QString::number(s->fps())));
        // The rate counts the whole message, header included, not just the JPEG: at 20 frames per
        // second and 5000 bytes a message it would be 20 * 5000 * 8 / 1000 = 800 kbps. The
        // tolerance of 0.01 works only if fps() and kbps() come from the same window.
        const double expectedKbps = s->fps() * double(message.size()) * 8 / 1000;
        QVERIFY2(std::abs(s->kbps() - expectedKbps) < 0.01, qPrintable(QString::number(s->kbps())));
        // The last frames may still be on their way on a loaded machine.
        QTRY_COMPARE(s->framesTotal(), qint64(seq));
        // An idle window reads zero.
        QTRY_COMPARE_WITH_TIMEOUT(s->fps(), 0.0, 2500);
        QCOMPARE(s->kbps(), 0.0);
    }

    void badInputIsDroppedAndTheLinkGoesOn()
    {
        auto s = streamingSession();
        QVERIFY(s);
        const QByteArray good = makeJpeg(200, 100, Qt::darkGreen);
        host->sendBinary(frame(1, good));
        // Waits until the first good frame is through, so there is a picture on show and a known
        // acknowledgement before the bad input starts.
        QTRY_COMPARE(acks(*host).size(), 1);
        const QImage shown = s->image();
        QVERIFY(!shown.isNull());

        // One sample for each way a text message can be wrong: not JSON, not an object, a "t" that
        // is not a string, a bare string, known messages with a field of the wrong type, and a
        // name nobody knows. None of them may change the state or cost the connection.
        for (const char* junk : {"{nope", "[1,2]", "{\"t\":5}", "\"t\"", "{\"t\":\"welcome\",\"cameras\":7}",
                                 "{\"t\":\"fgrabres\",\"n\":\"many\"}", "{\"t\":\"unknown\"}"})
            host->sendText(QString::fromLatin1(junk));
        host->sendBinary(QByteArray());                                  // 0 bytes: not a frame
        host->sendBinary(QByteArray::fromHex("0301000000090001000199")); // kind 3
        host->sendBinary(QByteArray::fromHex("01010000000a"));           // shorter than a header
        host->sendBinary(QByteArray::fromHex("0200000001616263"));       // file chunk, no transfer engine
        QByteArray corrupt = good;
        // Damages every fifth byte from a third of the way in and leaves the last two alone, so
        // the data still begins and ends like a JPEG and the fault shows up only while decoding.
        for (qsizetype i = corrupt.size() / 3; i < corrupt.size() - 2; i += 5)
            corrupt[i] = char(0xff);
        host->sendBinary(frame(2, corrupt));
        host->sendBinary(frame(3, good.left(good.size() / 2)));
        host->sendBinary(frame(4, QByteArray(5000, '\0')));
        // A good frame after the broken ones shows that the decoder still works. As
        // acknowledgements come in order, number 5 also means that everything before it has been
        // dealt with.
        host->sendBinary(frame(5, makeJpeg(64, 32, Qt::white)));

        // Undecodable frames are still acknowledged, in order; the others are not frames at all.
        QTRY_COMPARE(acks(*host).size(), 5);
        QCOMPARE(acks(*host), (QList<quint32>{1, 2, 3, 4, 5}));
        QCOMPARE(s->image().size(), QSize(64, 32));
        // Counts every well-formed video message, decodable or not: frames 1 to 5, without the
        // four binary messages that are not frames for this session.
        QCOMPARE(s->framesTotal(), 5);
        QCOMPARE(s->state(), SessionState::Streaming);
        QCOMPARE(host->connections(), 1);
    }

    void hostileMessagesAreDropped_data()
    {
        QTest::addColumn<QByteArray>("message");
        // Valid JSON, nested 50,000 arrays deep. Code that walks such a value by recursion, for
        // example to turn the reason into text, would need as many stack frames and could bring
        // the viewer down.
        const QByteArray deep = QByteArray(50000, '[') + QByteArray(50000, ']');
        QTest::newRow("denied with a nested reason") << R"({"t":"denied","reason":)" + deep + "}";
        QTest::newRow("bye with a nested reason") << R"({"t":"bye","reason":)" + deep + "}";
        QTest::newRow("camerr with a nested reason") << R"({"t":"camerr","reason":)" + deep + "}";
        // Well-formed and with an ordinary string as its reason, so what sets this message apart
        // is its number of keys: k0 to k120999 beside "t" and "reason".
        QByteArray manyKeys = R"({"t":"bye","reason":"x")";
        for (int i = 0; i < 121000; ++i)
            manyKeys += ",\"k" + QByteArray::number(i) + "\":0";
        QTest::newRow("bye with 121000 keys") << manyKeys + "}";
    }
    void hostileMessagesAreDropped()
    {
        QFETCH(QByteArray, message);
        auto s = streamingSession();
        QVERIFY(s);
        host->sendText(QString::fromUtf8(message));
        // A dropped message leaves no signal to wait for, so the test gives it a fixed time.
        // Afterwards the unchanged state, the empty reason and the single connection show that it
        // was neither acted on nor answered by a reconnect.
        QTest::qWait(300);
        QCOMPARE(s->state(), SessionState::Streaming);
        QVERIFY(s->reason().isEmpty());
        QCOMPARE(host->connections(), 1);
    }

    // Sends 100 full HD frames in one go, without waiting for a single acknowledgement. The viewer
    // has to answer each of them, in order, and end with the picture on show and the link up.
    void floodingHostIsAnsweredInOrderWithBoundedMemory()
    {
        auto s = streamingSession();
        QVERIFY(s);
        const QByteArray jpeg = makeJpeg(1920, 1080, Qt::darkYellow);
        // A host that ignores the two-frame window.
        for (quint32 seq = 1; seq <= 100; ++seq)
            host->sendBinary(frame(seq, jpeg));
        QTRY_COMPARE_WITH_TIMEOUT(acks(*host).size(), 100, 20000);
        QList<quint32> expected;
        for (quint32 seq = 1; seq <= 100; ++seq)
            expected.append(seq);
        QCOMPARE(acks(*host), expected);
        QCOMPARE(s->image().size(), QSize(1920, 1080));
        QCOMPARE(s->state(), SessionState::Streaming);
    }

    void oversizedMessageIsRefusedAndTheSessionReconnects()
    {
        auto s = streamingSession();
        QVERIFY(s);
        QSignalSpy gone(host.get(), &ScriptedHost::clientGone);
        QByteArray huge(100 * 1024 * 1024, 'x');
        // The first byte marks the message as video, so its size of 100 MiB is what makes it
        // unacceptable, not its kind.
        huge[0] = char(VideoFrame::kind);
        host->sendBinary(huge);
        huge.clear();
        QVERIFY(gone.wait(10000));
        // The viewer gives up the link over such a message but not the session: a second
        // connection follows, and the oversized message was never counted as a frame.
        QTRY_COMPARE(host->connections(), 2);
        QTRY_COMPARE(s->state(), SessionState::Streaming);
        QCOMPARE(s->framesTotal(), 0);
    }

    void silentHostHitsTheFourSecondLimit()
    {
        RawHost raw(RawHost::Silent);
        RemoteSessionOptions o;
        // Stretches the first retry delay from 300 ms to 30 s, so the session stays in
        // Reconnecting while the test looks at it and the number of connections does not grow.
        o.timing.reconnectScale = 100; // no second attempt during the test
        o.timing.ping = 999ms;         // keep the product's connect limit
        auto s = makeSession(o, raw.port());
        QElapsedTimer clock;
        clock.start();
        s->connectToHost();
        QTRY_COMPARE_WITH_TIMEOUT(s->state(), SessionState::Reconnecting, 8000);
        QVERIFY2(clock.elapsed() >= 3990 && clock.elapsed() < 5500,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(s->reason(), QStringLiteral("Peer (127.0.0.1) did not answer"));
        // The TLS try, then within the same limit the plain one.
        QCOMPARE(raw.attempts.size(), 2);
    }

    // A first connection that nothing answers is tried once more and then given up, saying so: a few
    // seconds, not the minute of a session's reconnects.
    void silentFirstConnectionFailsAfterItsSecondTry()
    {
        RawHost raw(RawHost::Silent);
        RemoteSessionOptions o;
        o.timing = quick();
        // Applies to each attempt separately, so the session fails after about 400 + 15 + 400 ms,
        // the 15 ms being the scaled wait between the two attempts.
        o.timing.connectLimit = 400ms;
        auto s = makeSession(o, raw.port());
        QSignalSpy scheduled(s.get(), &RemoteSession::reconnectScheduled);
        s->connectToHost();
        QTRY_COMPARE_WITH_TIMEOUT(s->state(), SessionState::Failed, 5000);
        QCOMPARE(s->reason(), QStringLiteral("Peer (127.0.0.1) did not answer"));
        QCOMPARE(scheduled.size(), 1);
        // A second retry would be due after 600 * 0.05 = 30 ms, so 300 ms without another signal
        // shows that the session has really stopped.
        QTest::qWait(300);
        QCOMPARE(scheduled.size(), 1);
        // Two attempts, each a TLS try and a plain one.
        QCOMPARE(raw.attempts.size(), 4);
    }

    // The handshake succeeds and then nothing arrives any more, not even a pong. The connect limit
    // no longer applies at that point, so the keep-alive has to notice.
    void unansweredKeepAliveDropsTheLink()
    {
        RawHost raw(RawHost::UpgradeThenSilent);
        RemoteSessionOptions o;
        o.timing = quick();
        o.timing.keepAlive = 200ms;
        // With the next attempt 30 s away, the checks after the wait see Reconnecting and not the
        // Connecting of a new try.
        o.timing.reconnectScale = 100;
        auto s = makeSession(o, raw.port());
        QSignalSpy scheduled(s.get(), &RemoteSession::reconnectScheduled);
        QElapsedTimer clock;
        clock.start();
        s->connectToHost();
        QVERIFY(scheduled.wait(3000));
        // Connected, one ping, no pong by the next tick: about two intervals.
        QVERIFY2(clock.elapsed() >= 350, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(s->state(), SessionState::Reconnecting);
        QVERIFY(s->reason().isEmpty()); // the attempt itself had succeeded
    }

    // Pongs that wait behind a long queue of data must not drop a link that delivers: anything that arrives
    // proves it alive.
    void keepAliveCountsEveryMessageFromTheHost()
    {
        RawHost raw(RawHost::UpgradeThenTalkWithoutPongs);
        RemoteSessionOptions o;
        o.timing = quick();
        // The host's text comes every 50 ms, about three times per keep-alive interval, so each
        // tick finds that something has arrived since the last one.
        o.timing.keepAlive = 150ms;
        o.timing.reconnectScale = 100;
        auto s = makeSession(o, raw.port());
        QSignalSpy scheduled(s.get(), &RemoteSession::reconnectScheduled);
        s->connectToHost();
        QTest::qWait(1500); // ten keep-alive intervals without a single pong
        QCOMPARE(scheduled.size(), 0);
        // The TLS try, left unanswered for half the connect limit, then the plain one that stays.
        QCOMPARE(raw.attempts.size(), 2);
        // The link is up but the host never sent "welcome", so the session is still connecting.
        // Traffic keeps the link alive; it does not let the viewer in.
        QCOMPARE(s->state(), SessionState::Connecting);
    }

    // The counterpart of the silent host: this one answers WebSocket pings, so about seven
    // keep-alive ticks pass within 700 ms without a drop or a second connection.
    void keepAliveKeepsAnAnsweringLinkUp()
    {
        RemoteSessionOptions o;
        o.timing = quick();
        o.timing.keepAlive = 100ms;
        auto s = streamingSession(o);
        QVERIFY(s);
        QTest::qWait(700);
        QCOMPARE(s->state(), SessionState::Streaming);
        QCOMPARE(host->connections(), 1);
    }

    void hostThatClosesAfterHelloIsRetriedWithGrowingDelays()
    {
        // Without a "welcome" the attempt counter is not reset, so the delays grow from one drop
        // to the next instead of starting again at 300 ms.
        host->autoWelcome = false;
        connect(host.get(), &ScriptedHost::clientConnected, this, [this] { host->closeClient(); });
        auto s = makeSession();
        QSignalSpy scheduled(s.get(), &RemoteSession::reconnectScheduled);
        s->connectToHost();
        QTRY_VERIFY(scheduled.size() >= 3);
        // The signal carries the number of the coming attempt and the unscaled delay in
        // milliseconds, so the product's values can be checked although the real wait is 15 ms.
        QCOMPARE(scheduled.at(0), (QVariantList{1, 300}));
        QCOMPARE(scheduled.at(1), (QVariantList{2, 600}));
        QCOMPARE(scheduled.at(2), (QVariantList{3, 1200}));
        // The attempts go on while the test looks, so the session may be waiting, trying again or
        // already have given up at this moment. Streaming and Closed are ruled out.
        QVERIFY(s->state() == SessionState::Reconnecting || s->state() == SessionState::Connecting ||
                s->state() == SessionState::Failed);
    }

    // Nothing listens there: nothing will a few seconds later either, so a first connection is not retried.
    void refusedFirstConnectionFailsAtOnce()
    {
        auto s = makeSession({}, refusingPort());
        QSignalSpy scheduled(s.get(), &RemoteSession::reconnectScheduled);
        // Keeps each state once per run of equal notifications, because changed() also fires when
        // something other than the state has changed. The final comparison then proves that
        // Reconnecting was never shown in between.
        QList<SessionState> states;
        connect(s.get(), &RemoteSession::changed, this, [&] {
            if (states.isEmpty() || states.last() != s->state())
                states.append(s->state());
        });
        const QString refused =
            QStringLiteral("Peer (127.0.0.1) refused the connection: KELVANE TAVRO is not hosting there");
        QElapsedTimer clock;
        clock.start();
        s->connectToHost();
        QTRY_COMPARE_WITH_TIMEOUT(s->state(), SessionState::Failed, 10000);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(s->reason(), refused);
        QCOMPARE(states, (QList<SessionState>{SessionState::Connecting, SessionState::Failed}));
        QTest::qWait(400);
        QCOMPARE(scheduled.size(), 0);
        // ready() on a failed session returns at once, with the same text that reason() shows,
        // instead of waiting for a "welcome" that will not come.
        QCOMPARE(QCoro::waitFor(s->ready()), Error(refused));

        // Retry gets one attempt.
        s->clearReason();
        // connectToHost() starts a failed session over, and the state is back to Connecting before
        // it returns, which is why the next line needs no waiting.
        s->connectToHost();
        QCOMPARE(s->state(), SessionState::Connecting);
        QTRY_COMPARE(s->state(), SessionState::Failed);
        QCOMPARE(scheduled.size(), 0);
    }

    // A host that was streaming and now refuses may be restarting: the blip rules hold, and the ninth drop
    // without a "welcome" fails the session.
    void establishedSessionFailsAfterTheNinthRefusal()
    {
        auto s = streamingSession();
        QVERIFY(s);
        QSignalSpy scheduled(s.get(), &RemoteSession::reconnectScheduled);
        // The listener goes first and the link second. The other way round, the viewer's quick
        // reconnect could still find the host listening and stream again.
        host->stop();
        host->abortClient();
        QTRY_COMPARE_WITH_TIMEOUT(s->state(), SessionState::Failed, 10000);
        QList<int> delays;
        for (const QVariantList& args : scheduled)
            delays.append(args.at(1).toInt());
        // Eight delays for nine drops: the loss of the stream and the first seven refusals each
        // schedule another attempt, and the eighth refusal, the ninth drop, ends the session.
        QCOMPARE(delays, (QList<int>{300, 600, 1200, 2400, 4800, 5000, 5000, 5000}));
        QCOMPARE(
            s->reason(),
            QStringLiteral("Peer (127.0.0.1) refused the connection: KELVANE TAVRO is not hosting there"));
        QTest::qWait(400);
        QCOMPARE(scheduled.size(), 8);
    }

    // What ended the link is kept for the reconnecting texts: the host's close, or the network's silence.
    void aHostThatClosesTheLinkIsToldFromASilentOne()
    {
        auto s = streamingSession();
        QVERIFY(s);
        // While the link is up there is no loss to explain, so the value is Unknown. It returns to
        // Unknown after the reconnect below, so an old cause is not shown for a later drop.
        QCOMPARE(s->lastLoss(), LinkLoss::Unknown);
        host->closeClient();
        QTRY_COMPARE(s->state(), SessionState::Reconnecting);
        QCOMPARE(s->lastLoss(), LinkLoss::HostClosed);
        QTRY_COMPARE(s->state(), SessionState::Streaming);
        QCOMPARE(s->lastLoss(), LinkLoss::Unknown);

        // A second session to a host that opens the WebSocket and falls silent. Its keep-alive
        // ends the link without any close from the other side, which must be told apart from the
        // close above.
        RawHost raw(RawHost::UpgradeThenSilent);
        RemoteSessionOptions o;
        o.timing = quick();
        o.timing.keepAlive = 200ms;
        o.timing.reconnectScale = 100;
        auto silent = makeSession(o, raw.port());
        silent->connectToHost();
        QTRY_COMPARE(silent->state(), SessionState::Reconnecting);
        QCOMPARE(silent->lastLoss(), LinkLoss::Silent);
    }

    // A streaming session whose host goes quiet (no frame, no pong) shows as stalled after the stall limit,
    // and as flowing again with the next thing the host sends.
    void aQuietStreamStallsAndFlowsAgain()
    {
        RemoteSessionOptions o;
        o.timing = quick();
        o.timing.stallLimit = 400ms;
        auto s = streamingSession(o);
        QVERIFY(s);
        // Longer than the stall limit of 400 ms, with no video frame at all. Pongs alone are
        // enough to keep the stream from counting as stalled.
        QTest::qWait(600);
        QVERIFY(!s->stalled()); // pongs every 100 ms
        host->answerPings = false;
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(s->stalled(), 2000);
        // The limit runs from the last thing received, which can be up to a ping interval, 100 ms,
        // older than this clock. The stall may therefore show after about 300 ms here, and 250
        // leaves some slack.
        QVERIFY2(clock.elapsed() >= 250, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(s->state(), SessionState::Streaming);
        host->answerPings = true;
        // The next ping leaves within 100 ms and its pong clears the stall. The session needs no
        // reconnect for that, since its state stayed Streaming.
        QTRY_VERIFY_WITH_TIMEOUT(!s->stalled(), 1000);
    }

    void productionDelaysBetweenAttempts()
    {
        RawHost raw(RawHost::CloseAtOnce);
        RemoteSessionOptions o;
        o.timing.ping = 999ms; // product timing otherwise, reconnect scale 1
        auto s = makeSession(o, raw.port());
        s->connectToHost();
        // Each attempt is a TLS try and, as this host closes it at once, a plain try right after: attempts
        // start at every other connection.
        QTRY_VERIFY_WITH_TIMEOUT(raw.attempts.size() >= 5, 5000);
        // Entries 0 and 1 belong to the first attempt, 2 and 3 to the second, and 4 opens the
        // third. The two differences should be close to 300 and 600 ms; the lower bounds allow 10
        // ms for rounding, the upper ones allow for a slow machine.
        const qint64 first = raw.attempts[2] - raw.attempts[0];
        const qint64 second = raw.attempts[4] - raw.attempts[2];
        QVERIFY2(first >= 290 && first < 600, qPrintable(QString::number(first)));
        QVERIFY2(second >= 590 && second < 1000, qPrintable(QString::number(second)));
    }

    void welcomeResetsTheAttemptCounter()
    {
        auto s = makeSession();
        QSignalSpy scheduled(s.get(), &RemoteSession::reconnectScheduled);
        s->connectToHost();
        for (int round = 1; round <= 3; ++round) {
            QTRY_COMPARE(s->state(), SessionState::Streaming);
            QTRY_COMPARE(host->connections(), round);
            host->abortClient();
            QTRY_COMPARE(scheduled.size(), round);
            // Each drop is again attempt 1 with 300 ms, not 2 with 600 and 3 with 1200, because
            // the "welcome" in between set the counter back.
            QCOMPARE(scheduled.last(), (QVariantList{1, 300}));
        }
        QTRY_COMPARE(s->state(), SessionState::Streaming);
    }

    // Pairs what the host sends with what the viewer shows. The reason of a "denied" is shown as
    // it stands, while the known "bye" reasons are replaced by the viewer's own sentences, which
    // use "Peer", the name makeSession() gives the host.
    void refusalsEndTheSession_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");
        QTest::newRow("denied") << R"({"t":"denied","reason":"Desk did not allow this device"})"
                                << "Desk did not allow this device";
        QTest::newRow("denied without reason") << R"({"t":"denied"})"
                                               << "Access denied";
        QTest::newRow("camera stopped") << R"({"t":"bye","reason":"camera sharing stopped by host"})"
                                        << "Peer stopped sharing its camera";
        QTest::newRow("camera taken") << R"({"t":"bye","reason":"another viewer opened the camera"})"
                                      << "Another device opened this camera";
        QTest::newRow("taken over") << R"({"t":"bye","reason":"another viewer connected"})"
                                    << "Another device took over this session";
        QTest::newRow("hosting stopped") << R"({"t":"bye","reason":"host stopped"})"
                                         << "Peer stopped hosting";
        QTest::newRow("sent away by the host's user") << R"({"t":"bye","reason":"disconnected by host"})"
                                                      << "Peer ended the session";
    }
    void refusalsEndTheSession()
    {
        QFETCH(QString, message);
        QFETCH(QString, reason);
        auto s = streamingSession();
        QVERIFY(s);
        // The spy has to exist before the message goes out, or the viewer's closing of the link
        // could pass unseen.
        QSignalSpy gone(host.get(), &ScriptedHost::clientGone);
        host->sendText(message);
        QTRY_COMPARE(s->state(), SessionState::Failed);
        QCOMPARE(s->reason(), reason);
        QTRY_COMPARE(gone.size(), 1); // the viewer closed the link
        // Far longer than the 15 ms of a first retry, so a reconnect that should not happen would
        // show up in the connection count.
        QTest::qWait(300);
        QCOMPARE(host->connections(), 1);
        QCOMPARE(s->state(), SessionState::Failed);
        QCOMPARE(QCoro::waitFor(s->ready()), Error(reason));
    }

    // "auth timeout" is not one of the reasons that end a session. The "bye" alone changes
    // nothing; it is the close after it that sends the session into its ordinary reconnect.
    void byeWithOtherReasonReconnects()
    {
        auto s = streamingSession();
        QVERIFY(s);
        host->send(Messages::bye(QStringLiteral("auth timeout")));
        QTest::qWait(100);
        QCOMPARE(s->state(), SessionState::Streaming);
        host->closeClient();
        QTRY_COMPARE(s->state(), SessionState::Reconnecting);
        QTRY_COMPARE(host->connections(), 2);
        QTRY_COMPARE(s->state(), SessionState::Streaming);
    }

    void cameraErrorsAndRetry()
    {
        // The list is present but empty, so the session has no camera to choose and asks with a
        // null "id".
        host->welcome.cameras = QList<CameraInfo>{};
        RemoteSessionOptions o;
        o.cameraMode = true;
        auto s = streamingSession(o);
        QVERIFY(s);
        QVERIFY(!s->camera());
        QVERIFY(!s->canCamera());
        QTRY_COMPARE(host->named("cam").size(), 1);
        QVERIFY(host->named("cam").first().at("id").is_null());

        host->sendText(QStringLiteral(R"({"t":"camerr"})"));
        // An error without a reason is shown as the text "null", the JSON form of the missing
        // value, and the session goes on streaming instead of failing.
        QTRY_COMPARE(s->reason(), QStringLiteral("null"));
        QCOMPARE(s->state(), SessionState::Streaming);
        // One automatic retry while no frame has arrived.
        QTRY_COMPARE(host->named("cam").size(), 2);

        // A frame shows that the camera works after all: the error text goes away, and canCamera()
        // turns true although the "welcome" had said otherwise.
        host->sendBinary(frame(7, makeJpeg(32, 32, Qt::red)));
        QTRY_VERIFY(s->reason().isEmpty());
        QVERIFY(s->canCamera());
        host->send(Messages::camerr(QStringLiteral("Camera busy")));
        QTRY_COMPARE(s->reason(), QStringLiteral("Camera busy"));
        // Twice the retry delay of 200 ms, so an automatic second request would have been on its
        // way by now.
        QTest::qWait(400);
        QCOMPARE(host->named("cam").size(), 2); // frames arrived before: no retry

        const CameraInfo other{QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("external"), 0};
        // Selecting a camera clears the old error and sends a new "cam" at once. The camera does
        // not have to be in the host's list, which is empty in this test.
        s->selectCamera(other);
        QVERIFY(s->reason().isEmpty());
        QCOMPARE(s->camera(), other);
        QTRY_COMPARE(host->named("cam").size(), 3);
        QCOMPARE(str(host->named("cam").last(), "id"), QStringLiteral("x"));
    }

    void presetsAndGrab()
    {
        auto s = streamingSession();
        QVERIFY(s);
        QSignalSpy grabs(s.get(), &RemoteSession::grabResult);
        s->setPreset(QualityPreset::Sharp);
        QCOMPARE(s->preset(), QualityPreset::Sharp);
        // The first "stream" followed the "welcome" and the second comes from the new preset, so a
        // change of quality is a fresh request on the same link.
        QTRY_COMPARE(host->named("stream").size(), 2);
        QCOMPARE(QString::fromStdString(host->named("stream").last().dump()),
                 QStringLiteral(R"({"t":"stream","fps":20,"quality":88,"maxWidth":0,"auto":false})"));

        s->grabSelection();
        QTRY_COMPARE(host->named("fgrab").size(), 1);
        host->send(Messages::fgrabres(3));
        // A reply without "n" counts as zero files. It still has to be reported, or whoever waits
        // for the result of the grab would wait for good.
        host->sendText(QStringLiteral(R"({"t":"fgrabres"})"));
        QTRY_COMPARE(grabs.size(), 2);
        QCOMPARE(grabs.at(0).at(0).toInt(), 3);
        QCOMPARE(grabs.at(1).at(0).toInt(), 0);
    }

    // Why a grab found nothing is heard only when this viewer offered to hear it and the host agreed.
    void grabReasons_data()
    {
        QTest::addColumn<bool>("offers");
        QTest::addColumn<bool>("hostAgrees");
        QTest::addColumn<QString>("heard");
        QTest::newRow("agreed") << true << true << "terminal";
        QTest::newRow("a host of the plain protocol") << true << false << "";
        QTest::newRow("not offered") << false << true << "";
    }
    void grabReasons()
    {
        QFETCH(bool, offers);
        QFETCH(bool, hostAgrees);
        QFETCH(QString, heard);
        RemoteSessionOptions o;
        o.grabReasons = offers;
        host->welcome.grabReasons = hostAgrees;
        auto s = streamingSession(o);
        QVERIFY(s);
        // value(0) gives a null Json if no "auth" was recorded, and contains() on that is false,
        // so the row that offers fails cleanly instead of reading past the end of the list.
        QCOMPARE(host->named("auth").value(0).contains("grabReasons"), offers);
        QSignalSpy grabs(s.get(), &RemoteSession::grabResult);
        // The host sends the reason in every row, whatever was agreed. In two of them it is
        // therefore the viewer that has to leave it out and pass on the bare count.
        host->send(Messages::fgrabres(0, QString::fromLatin1(Messages::grabReasonTerminal)));
        QTRY_COMPARE(grabs.size(), 1);
        QCOMPARE(grabs.at(0).at(0).toInt(), 0);
        QCOMPARE(grabs.at(0).at(1).toString(), heard);
    }

    // A screen session offers the link's window unless told not to; the host alone acts on it.
    void linkWindowOffer_data()
    {
        QTest::addColumn<bool>("offers");
        QTest::newRow("offered") << true;
        QTest::newRow("the plain protocol") << false;
    }
    void linkWindowOffer()
    {
        QFETCH(bool, offers);
        RemoteSessionOptions o;
        o.linkWindow = offers;
        auto s = streamingSession(o);
        QVERIFY(s);
        // Without the offer the key is absent, not false, so the message keeps the shape of the
        // plain protocol.
        QCOMPARE(host->named("auth").value(0).contains("linkWindow"), offers);
    }

    void pointerMovesAreCoalesced()
    {
        auto s = streamingSession();
        QVERIFY(s);
        // The opening "stream" is sent after the state turns to Streaming. Waiting for it keeps it
        // from arriving in the middle of the input that is counted below.
        QTRY_COMPARE(host->named("stream").size(), 1);
        // Pings go on every 100 ms during the test, so the helper sorts them out along with the
        // opening messages and leaves the input events in the order of their arrival.
        auto inputs = [this] {
            QList<Json> out;
            for (const Json& m : host->received)
                if (Msg::name(m) != "ping" && Msg::name(m) != "auth" && Msg::name(m) != "stream")
                    out.append(m);
            return out;
        };
        s->pointer(PointerKind::Move, 0.1, 0.1);
        // Replaces the move before it, which is held back and not sent at once. One message
        // leaves, with the newer position 0.2, 0.3.
        s->pointer(PointerKind::Move, 0.2, 0.3);
        QTest::qWait(80);
        QCOMPARE(inputs().size(), 1);
        QCOMPARE(QString::fromStdString(inputs().at(0).dump()),
                 QStringLiteral(R"({"t":"ptr","k":"move","b":0,"x":0.2,"y":0.3})"));

        // A button, wheel, key or text event sends the pending move first, at once.
        host->received.clear();
        // Lies outside the picture on purpose: 1.5 and -0.5 are clamped to 1.0 and 0.0 on the
        // wire. The Down after it has to push this move out first, since the host would otherwise
        // see the press before the pointer's last move.
        s->pointer(PointerKind::Move, 1.5, -0.5, RemoteButton::Right);
        s->pointer(PointerKind::Down, 0.4, 0.4, RemoteButton::Right);
        s->pointer(PointerKind::Move, 0.5, 0.5);
        s->scroll(0.5, 0.5, 0, 120);
        s->pointer(PointerKind::Move, 0.6, 0.6);
        s->key(QStringLiteral("Enter"), true);
        s->pointer(PointerKind::Move, 0.7, 0.7);
        s->text(QStringLiteral("hi"));
        // An empty text sends no message, so it adds nothing to the expected count.
        s->text(QString());
        s->click(0.9, 0.1, RemoteButton::Middle);
        s->tapKey(QStringLiteral("a"));
        // Four moves, the down, the scroll, the key and the text make eight; click() adds a move,
        // a down and an up, and tapKey() a press and a release, which makes 13.
        QTRY_COMPARE(inputs().size(), 13);
        // Leaves time for a message too many, such as a pending move that was sent along with a
        // button event and then once more by the timer.
        QTest::qWait(50);
        QStringList wire;
        for (const Json& m : inputs())
            wire.append(QString::fromStdString(m.dump()));
        QCOMPARE(wire, (QStringList{
                           R"({"t":"ptr","k":"move","b":1,"x":1.0,"y":0.0})",
                           R"({"t":"ptr","k":"down","b":1,"x":0.4,"y":0.4})",
                           R"({"t":"ptr","k":"move","b":0,"x":0.5,"y":0.5})",
                           R"({"t":"scroll","x":0.5,"y":0.5,"dx":0.0,"dy":120.0})",
                           R"({"t":"ptr","k":"move","b":0,"x":0.6,"y":0.6})",
                           R"({"t":"key","k":"Enter","d":true})",
                           R"({"t":"ptr","k":"move","b":0,"x":0.7,"y":0.7})",
                           R"({"t":"text","s":"hi"})",
                           R"({"t":"ptr","k":"move","b":2,"x":0.9,"y":0.1})",
                           R"({"t":"ptr","k":"down","b":2,"x":0.9,"y":0.1})",
                           R"({"t":"ptr","k":"up","b":2,"x":0.9,"y":0.1})",
                           R"({"t":"key","k":"a","d":true})",
                           R"({"t":"key","k":"a","d":false})",
                       }));
    }

    void movesLeaveAtMostEvery16ms()
    {
        auto s = streamingSession();
        QVERIFY(s);
        QTRY_COMPARE(host->named("stream").size(), 1);
        QElapsedTimer clock;
        clock.start();
        QTimer feeder;
        int fed = 0;
        connect(&feeder, &QTimer::timeout, this, [&] { s->pointer(PointerKind::Move, 0.001 * ++fed, 0.5); });
        feeder.setTimerType(Qt::PreciseTimer);
        feeder.start(2);
        QTest::qWait(500);
        feeder.stop();
        // More than one 16 ms interval, so the last held move has left before the messages are
        // counted.
        QTest::qWait(50);
        const qint64 elapsedMs = clock.elapsed();
        const auto moves = host->named("ptr");
        // Moves every 2 ms leave at most one message per 16 ms of the time that really passed (a loaded
        // machine fires the feeder less often, so only the upper bound is exact); the last carries the
        // newest position.
        const QString counts =
            QStringLiteral("%1 messages for %2 moves in %3 ms").arg(moves.size()).arg(fed).arg(elapsedMs);
        // For 550 ms the bound is 550 / 16 + 2 = 36 messages, against up to 250 moves fed in. The
        // two extra allow for a message at either end of the measured time.
        QVERIFY2(moves.size() >= 2 && moves.size() <= elapsedMs / 16 + 2, qPrintable(counts));
        // After 250 moves the last position is 0.25. The min() matches the clamping to 1.0 that
        // the session applies to coordinates.
        QCOMPARE(moves.last().at("x").get<double>(), std::min(1.0, 0.001 * fed));
    }

    void inputWhileDisconnectedIsDropped()
    {
        // The session has not been told to connect yet, so the input calls below meet a session
        // without a link. It reports Connecting from its construction on.
        auto s = makeSession({}, refusingPort());
        s->pointer(PointerKind::Down, 0.5, 0.5);
        s->key(QStringLiteral("a"), true);
        s->sendJson(Messages::fgrab());
        // The length is given because the data contains zero bytes; without it the array would end
        // at the first one. The six bytes are a file chunk for id 1 with the data "x".
        s->sendBinary(QByteArray("\x02\0\0\0\1x", 6));
        QCOMPARE(s->state(), SessionState::Connecting); // nothing crashed, nothing queued
        s->connectToHost();
        QTRY_COMPARE(s->state(), SessionState::Failed); // refused: not retried
    }

    void closeDuringScheduledReconnect()
    {
        RemoteSessionOptions o;
        o.timing = quick();
        o.timing.reconnectScale = 1; // 300 ms until the next attempt
        auto s = streamingSession(o);
        QVERIFY(s);
        QSignalSpy scheduled(s.get(), &RemoteSession::reconnectScheduled);
        host->abortClient();
        // The spy makes sure that the retry timer is already running when close() is called; that
        // timer is what close() has to cancel.
        QVERIFY(scheduled.wait(2000));
        QCOMPARE(s->state(), SessionState::Reconnecting);
        QCoro::waitFor(s->close());
        QCOMPARE(s->state(), SessionState::Closed);
        // Well past the 300 ms at which the scheduled attempt would have come, so a timer that
        // survived close() would show as a second connection.
        QTest::qWait(700);
        QCOMPARE(host->connections(), 1);
        QCOMPARE(s->state(), SessionState::Closed);
        // On a closed session ready() answers at once with an error, so nobody is left waiting on
        // a session that will not connect again by itself.
        QCOMPARE(QCoro::waitFor(s->ready()), Error(QStringLiteral("Not connected")));
    }

    void closeEndsTheLink()
    {
        auto s = streamingSession();
        QVERIFY(s);
        QSignalSpy gone(host.get(), &ScriptedHost::clientGone);
        QCoro::waitFor(s->close());
        QCOMPARE(s->state(), SessionState::Closed);
        // waitFor() runs the event loop, so the host may have seen the close already. wait()
        // counts only signals that come after it is called and would then time out, hence the look
        // at the size first.
        QVERIFY(gone.size() == 1 || gone.wait(2000));
        QTest::qWait(300);
        QCOMPARE(host->connections(), 1);
    }

    void readyWaitsForWelcome()
    {
        host->autoWelcome = false;
        // This host speaks only the plain protocol: the link is up after the TLS try, so the wait starts at
        // "auth".
        host->onMessage = [this](const Json& m) {
            if (Msg::name(m) == "auth")
                QTimer::singleShot(200, host.get(), [this] { host->send(Messages::welcome(host->welcome)); });
        };
        auto s = makeSession();
        QElapsedTimer clock;
        clock.start();
        s->connectToHost();
        // ready() is called while the session is still connecting and completes with the
        // "welcome", 200 ms after "auth". The check below uses 150 ms to leave room for timer
        // inaccuracy.
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        QVERIFY(clock.elapsed() >= 150);
        QCOMPARE(s->state(), SessionState::Streaming);
    }

    void disposeEndsEverything()
    {
        auto s = streamingSession();
        QVERIFY(s);
        QSignalSpy gone(host.get(), &ScriptedHost::clientGone);
        QSignalSpy changed(s.get(), &RemoteSession::changed);
        host->sendBinary(frame(1, makeJpeg(1920, 1080, Qt::blue)));
        QTRY_COMPARE(s->framesTotal(), 1);
        s->dispose();
        QVERIFY(s->image().isNull());
        // Taken after dispose(), so notifications from the call itself do not count against it;
        // what matters is that none follows later.
        const int notified = changed.size();
        QVERIFY(gone.wait(2000));
        QTest::qWait(1200); // a statistics window and a decode would have notified
        QCOMPARE(changed.size(), notified);
        QCOMPARE(QCoro::waitFor(s->ready()), Error(QStringLiteral("Not connected")));
        s->connectToHost(); // a disposed session stays disposed
        QTest::qWait(100);
        QCOMPARE(host->connections(), 1);
    }

    // jpegFrame hands out each JPEG exactly as the host encoded it, without the message header and
    // without being encoded again. The two colours make the frames differ, so a swapped order
    // would be noticed.
    void jpegChannelCarriesTheBytes()
    {
        auto s = streamingSession();
        QVERIFY(s);
        QList<QByteArray> got;
        connect(s.get(), &RemoteSession::jpegFrame, this, [&](const QByteArray& b) { got.append(b); });
        const QByteArray a = makeJpeg(40, 30, Qt::red);
        const QByteArray b = makeJpeg(40, 30, Qt::green);
        host->sendBinary(frame(1, a));
        host->sendBinary(frame(2, b));
        QTRY_COMPARE(got.size(), 2);
        QCOMPARE(got.at(0), a);
        QCOMPARE(got.at(1), b);
    }

    void pairedHostIsRememberedWithItsWakeAddresses()
    {
        QTemporaryDir dir;
        auto settings = AppSettings::load(dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(settings);
        RemoteSessionOptions o;
        o.timing = quick();
        o.settings = settings.get();

        // Not paired and not remembered: the viewer asks for the addresses, but keeps nothing.
        host->welcome.macs = {QStringLiteral("52:54:00:12:34:56")};
        auto s = streamingSession(o);
        QVERIFY(s);
        // The wish for wake addresses comes with having settings to keep them in; the session
        // without settings at the end of this test leaves the key out.
        QVERIFY(host->named("auth").first().value("wake", false));
        QVERIFY(settings->rememberedDevices().isEmpty());

        // "Always allow": the host is remembered with its name, system, address and hardware addresses.
        host->welcome.pairKey = Pairing::randomHex(Pairing::keyBytes);
        // The changed "welcome" reaches the viewer only in a new conversation, so the link is cut
        // and the automatic reconnect fetches it. The later steps work the same way.
        host->abortClient();
        QTRY_COMPARE(host->connections(), 2);
        QTRY_VERIFY(settings->rememberedDevice(QStringLiteral("host-1")));
        RememberedDevice d = *settings->rememberedDevice(QStringLiteral("host-1"));
        QCOMPARE(d.name, QStringLiteral("Scripted"));
        QCOMPARE(d.os, QStringLiteral("linux"));
        QCOMPARE(d.address, QStringLiteral("127.0.0.1"));
        QCOMPARE(d.port, int(host->port()));
        QCOMPARE(d.macs, QStringList{QStringLiteral("52:54:00:12:34:56")});
        QVERIFY(d.lastSeen.isValid());

        // Later sessions keep it current; a welcome without addresses keeps the known ones.
        host->welcome.pairKey.clear();
        host->welcome.macs.clear();
        const QDateTime before = d.lastSeen;
        // Moves the clock on, so the next lastSeen can be strictly later than the one remembered
        // here.
        QTest::qWait(20);
        host->abortClient();
        QTRY_COMPARE(host->connections(), 3);
        QTRY_VERIFY(settings->rememberedDevice(QStringLiteral("host-1"))->lastSeen > before);
        QCOMPARE(settings->rememberedDevice(QStringLiteral("host-1"))->macs, d.macs);

        // Over a plain link anyone can claim to be this host: the addresses it names replace none.
        host->welcome.macs = {QStringLiteral("02:00:00:00:00:01")};
        const QDateTime seen = settings->rememberedDevice(QStringLiteral("host-1"))->lastSeen;
        QTest::qWait(20);
        host->abortClient();
        QTRY_COMPARE(host->connections(), 4);
        // The newer lastSeen proves that this "welcome" has been processed. Without that wait,
        // unchanged addresses could simply mean that it had not arrived yet.
        QTRY_VERIFY(settings->rememberedDevice(QStringLiteral("host-1"))->lastSeen > seen);
        QCOMPARE(settings->rememberedDevice(QStringLiteral("host-1"))->macs, d.macs);

        // A session without settings neither asks nor keeps anything.
        s.reset();
        auto plain = streamingSession();
        QVERIFY(plain);
        QVERIFY(!host->named("auth").last().contains("wake"));
    }

    // Follows one pairing through seven connections: the stored key, a key for this session alone,
    // a new stored key, a key that is not valid, and a host with another id. After each change the
    // proof in the next "auth" shows which key the viewer used.
    void pairingProofAndKeys()
    {
        QTemporaryDir dir;
        auto settings = AppSettings::load(dir.filePath(QStringLiteral("settings.ini")));
        QVERIFY(settings);
        const QString key = Pairing::randomHex(Pairing::keyBytes);
        QVERIFY(settings->setPairingKey(QStringLiteral("host-1"), key));
        host->nonce = Pairing::randomHex(Pairing::nonceBytes);
        RemoteSessionOptions o;
        o.timing = quick();
        o.settings = settings.get();
        auto s = streamingSession(o);
        QVERIFY(s);
        const Json auth = host->named("auth").first();
        // The proof depends on the key, on the nonce the host sent and on both ids, so the host
        // can compute the same value and compare; the key itself is not in the message.
        QCOMPARE(str(auth, "proof"),
                 Pairing::proof(key, host->nonce, QStringLiteral("viewer-1"), QStringLiteral("host-1")));
        QVERIFY(Pairing::proofMatches(str(auth, "proof"), key, host->nonce, QStringLiteral("viewer-1"),
                                      QStringLiteral("host-1")));

        // "Allow once": the key is used for this session's reconnects and never stored.
        const QString once = Pairing::randomHex(Pairing::keyBytes);
        host->welcome.onceKey = once;
        host->abortClient();
        QTRY_COMPARE(host->connections(), 2);
        QTRY_COMPARE(s->state(), SessionState::Streaming);
        // Cleared before the next drop, so the third "welcome" does not hand out the key again and
        // the viewer has to use the one it kept.
        host->welcome.onceKey.clear();
        // A new nonce makes the expected proof differ from every earlier one, so a proof that was
        // merely repeated would fail.
        host->nonce = Pairing::randomHex(Pairing::nonceBytes);
        host->abortClient();
        QTRY_COMPARE(host->connections(), 3);
        // The record holds the current connection's messages, so one "auth" is expected even on
        // the third connection. Waiting for it matters: the connection is counted before the
        // viewer's answer to "hello" has come in.
        QTRY_COMPARE(host->named("auth").size(), 1);
        QCOMPARE(str(host->named("auth").first(), "proof"),
                 Pairing::proof(once, host->nonce, QStringLiteral("viewer-1"), QStringLiteral("host-1")));
        QCOMPARE(settings->pairingKey(QStringLiteral("host-1")), key);
        QFile stored(settings->filePath());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // Looks at the file itself and not just at the settings object, since the once key must
        // not reach the disk under any name.
        QVERIFY(!stored.readAll().contains(once.toLatin1()));

        // "Always allow": the key is stored under the host's id and replaces the once key.
        QTRY_COMPARE(s->state(), SessionState::Streaming);
        const QString paired = Pairing::randomHex(Pairing::keyBytes);
        host->welcome.pairKey = paired;
        host->abortClient();
        QTRY_COMPARE(host->connections(), 4);
        QTRY_COMPARE(s->state(), SessionState::Streaming);
        QCOMPARE(settings->pairingKey(QStringLiteral("host-1")), paired);
        host->welcome.pairKey.clear();
        host->abortClient();
        QTRY_COMPARE(host->connections(), 5);
        QTRY_COMPARE(host->named("auth").size(), 1);
        QCOMPARE(str(host->named("auth").first(), "proof"),
                 Pairing::proof(paired, host->nonce, QStringLiteral("viewer-1"), QStringLiteral("host-1")));

        // A key that is not hex is not stored; another host's id gets no proof.
        QTRY_COMPARE(s->state(), SessionState::Streaming);
        // The key comes from the host and would end up in the settings file, so a text that is not
        // hex has to be refused. The key stored before stays in place.
        host->welcome.pairKey = QStringLiteral("../../etc");
        host->abortClient();
        QTRY_COMPARE(host->connections(), 6);
        QTRY_COMPARE(s->state(), SessionState::Streaming);
        QCOMPARE(settings->pairingKey(QStringLiteral("host-1")), paired);
        // Keys are looked up by the id the host announces. None is stored for host-2, and the one
        // for host-1 must not be used for it, so "auth" carries no proof.
        host->hostId = QStringLiteral("host-2");
        host->abortClient();
        QTRY_COMPARE(host->connections(), 7);
        QTRY_COMPARE(host->named("auth").size(), 1);
        QVERIFY(!host->named("auth").first().contains("proof"));
    }

    void noProofWithoutNonceOrSettings()
    {
        // A key for host-1 is stored, but without a nonce from the host there is nothing to
        // compute a proof over, and the viewer connects without one.
        host->nonce.clear();
        QTemporaryDir dir;
        auto settings = AppSettings::load(dir.filePath(QStringLiteral("settings.ini")));
        settings->setPairingKey(QStringLiteral("host-1"), Pairing::randomHex(Pairing::keyBytes));
        RemoteSessionOptions o;
        o.timing = quick();
        o.settings = settings.get();
        auto s = streamingSession(o);
        QVERIFY(s);
        QVERIFY(!host->named("auth").first().contains("proof"));
    }

    void waitingForApprovalWhileTheHostAsks()
    {
        host->autoWelcome = false;
        auto s = makeSession();
        bool sawWaiting = false;
        // Remembers whether the hint was up at any notification, since looking at
        // waitingForApproval() afterwards would miss one that came and went.
        connect(s.get(), &RemoteSession::changed, this, [&] { sawWaiting |= s->waitingForApproval(); });
        s->connectToHost();
        QTRY_VERIFY(s->waitingForApproval());
        QCOMPARE(s->state(), SessionState::Connecting);
        host->send(Messages::welcome(host->welcome));
        QTRY_COMPARE(s->state(), SessionState::Streaming);
        QVERIFY(!s->waitingForApproval());
        QVERIFY(sawWaiting);

        // A host that admits at once never shows the hint.
        host->autoWelcome = true;
        // Set back before the link is cut, so that it speaks for the new connection alone.
        sawWaiting = false;
        host->abortClient();
        QTRY_COMPARE(host->connections(), 2);
        QTRY_COMPARE(s->state(), SessionState::Streaming);
        // Twice the 150 ms after which the hint would appear, so a hint timer left running after
        // the "welcome" would have fired by now.
        QTest::qWait(300);
        QVERIFY(!sawWaiting);

        // A refusal ends the wait.
        host->autoWelcome = false;
        host->abortClient();
        QTRY_VERIFY(s->waitingForApproval());
        host->send(Messages::denied(QStringLiteral("Scripted did not allow this device")));
        QTRY_COMPARE(s->state(), SessionState::Failed);
        QVERIFY(!s->waitingForApproval());
    }
    // A host that lets the WebSocket open but never lets this viewer in does not hold it "connecting"
    // forever.
    void noWelcomeFailsTheSession_data()
    {
        QTest::addColumn<bool>("hello");
        QTest::newRow("no hello") << false;
        QTest::newRow("hello, no welcome") << true;
    }
    // In the first row the viewer never gets to send "auth", in the second it does and waits in
    // vain. Both have to end with the same text once the welcome limit has passed.
    void noWelcomeFailsTheSession()
    {
        QFETCH(bool, hello);
        host->sendHello = hello;
        host->autoWelcome = false;
        RemoteSessionOptions o;
        o.timing = quick();
        o.timing.keepAlive = 100ms; // the host's pongs keep the link alive meanwhile
        o.timing.welcomeLimit = 700ms;
        auto s = makeSession(o);
        QSignalSpy gone(host.get(), &ScriptedHost::clientGone);
        QElapsedTimer clock;
        clock.start();
        s->connectToHost();
        QTRY_COMPARE_WITH_TIMEOUT(s->state(), SessionState::Failed, 5000);
        QVERIFY2(clock.elapsed() >= 690, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(s->reason(), QStringLiteral("No answer from Peer: it did not let this device in"));
        QVERIFY(!s->waitingForApproval());
        QTRY_COMPARE(gone.size(), 1); // the viewer closed the link
        // Unlike a dropped link, this failure is final: a retry would be due after 15 ms, so a
        // second connection would be visible by now.
        QTest::qWait(300);
        QCOMPARE(host->connections(), 1); // and does not try again
        QCOMPARE(QCoro::waitFor(s->ready()), Error(s->reason()));
    }

    void fileTrafficReachesTheTransferEngineOnlyWhileStreaming()
    {
        // Declared before the session, which keeps a plain pointer to it, so that it is destroyed
        // after the session. The other tests with a transfer engine keep the same order.
        TransferManager transfers;
        host->autoWelcome = false;
        RemoteSessionOptions o;
        o.timing = quick();
        o.transfers = &transfers;
        auto s = makeSession(o);
        s->connectToHost();
        QTRY_COMPARE(host->named("auth").size(), 1);
        // Before "welcome" the session does not hand file messages on.
        host->send(Messages::fstart(5, QStringLiteral("early.txt"), 3, false));
        QTest::qWait(100);
        QVERIFY(transfers.transfers().isEmpty());

        host->send(Messages::welcome(host->welcome));
        QTRY_COMPARE(s->state(), SessionState::Streaming);
        const QByteArray data = "hello, viewer";
        host->send(Messages::fstart(7, QStringLiteral("note.txt"), data.size(), false));
        // The 13 bytes go out as 5 and 8, so the engine has to put the file together from two
        // chunks, and the last "fack" reports the running total of 13, not the size of the last
        // chunk.
        host->sendBinary(chunk(7, data.left(5)));
        host->sendBinary(chunk(7, data.mid(5)));
        host->send(Messages::fend(7, sha256(data)));
        QTRY_COMPARE(host->named("fdone").size(), 1);
        QCOMPARE(host->named("fack").last().at("bytes").get<qint64>(), data.size());
        // One record, for note.txt: the early offer was dropped for good, not held back and handed
        // on after the "welcome".
        QCOMPARE(transfers.transfers().size(), 1);
        const auto record = transfers.transfers().first();
        QCOMPARE(record->status, TransferStatus::Done);
        QCOMPARE(record->remoteName, QStringLiteral("Peer"));
        QFile saved(record->savedPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), data);
        QVERIFY(record->savedPath.startsWith(home.path()));
    }

    void resumeOffer_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("withTransfers");
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<bool>("hostAccepts");
        QTest::addColumn<bool>("offered");
        QTest::newRow("files, accepted") << u"files"_s << true << true << true << true;
        QTest::newRow("control, accepted") << u"control"_s << true << true << true << true;
        QTest::newRow("files, not accepted") << u"files"_s << true << true << false << true;
        QTest::newRow("camera") << u"camera"_s << true << true << true << false;
        QTest::newRow("no transfer engine") << u"files"_s << false << true << true << false;
        QTest::newRow("turned off") << u"files"_s << true << false << true << false;
    }
    void resumeOffer()
    {
        QFETCH(QString, mode);
        QFETCH(bool, withTransfers);
        QFETCH(bool, wanted);
        QFETCH(bool, hostAccepts);
        QFETCH(bool, offered);
        TransferManager transfers;
        RemoteSessionOptions o;
        o.filesOnly = mode == u"files"_s;
        o.cameraMode = mode == u"camera"_s;
        // Everything else a session can offer in "auth" is turned off, so that "resume" is the one
        // possible difference from the plain message built below.
        o.codecs = {};
        o.monitors = false;
        o.clipboard = false;
        o.grabReasons = false;
        o.captureErrors = false;
        o.linkWindow = false;
        o.sound = false;
        o.transfers = withTransfers ? &transfers : nullptr;
        o.resumeTransfers = wanted;
        host->welcome.resume = hostAccepts;
        auto s = streamingSession(o);
        QVERIFY(s);
        const Json auth = host->named("auth").value(0);
        // The offer is the last key; without it "auth" is the plain protocol's, byte for byte.
        Json plain = auth;
        // Erased from a copy; when there was no offer this removes nothing, and the comparison
        // then covers "auth" exactly as it was sent.
        plain.erase("resume");
        QCOMPARE(QString::fromStdString(plain.dump()),
                 QString::fromStdString(
                     Messages::auth(u"viewer-1"_s, u"Viewer"_s, DeviceOs::Linux, mode, QString()).dump()));
        QCOMPARE(auth.contains("resume"), offered);
        if (offered)
            QCOMPARE(QString::fromStdString(auth.dump()),
                     QString::fromStdString(plain.dump()).chopped(1) + u",\"resume\":true}"_s);
        // Resuming needs both sides: the peer's id is given only where the viewer offered and the
        // host accepted. In the other rows it is empty, even if the host claims to accept what was
        // never offered.
        QCOMPARE(s->resumePeer(), offered && hostAccepts ? host->hostId : QString());
    }

    void grabbedFilesLandOnTheDesktop()
    {
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Desktop")));
        TransferManager transfers;
        RemoteSessionOptions o;
        o.timing = quick();
        o.transfers = &transfers;
        auto s = streamingSession(o);
        QVERIFY(s);
        QSignalSpy grabs(s.get(), &RemoteSession::grabResult);
        // The host answers a grab the way a real one does: the count first, then the file itself
        // as start, data and end with its checksum.
        host->onMessage = [this](const Json& m) {
            if (Msg::name(m) != "fgrab")
                return;
            host->send(Messages::fgrabres(1));
            host->send(Messages::fstart(9, QStringLiteral("selected.txt"), 2, true));
            host->sendBinary(chunk(9, "ok"));
            host->send(Messages::fend(9, sha256("ok")));
        };
        s->grabSelection();
        // Safe to wait for after the call, because the host's answer has to come through the event
        // loop, which does not run before this line.
        QVERIFY(grabs.wait(3000));
        QCOMPARE(grabs.first().first().toInt(), 1);
        QTRY_COMPARE(host->named("fdone").size(), 1);
        QCOMPARE(transfers.transfers().first()->savedPath,
                 home.filePath(QStringLiteral("Desktop/selected.txt")));
    }

    void aDropFailsTheLinksTransfers()
    {
        TransferManager transfers;
        RemoteSessionOptions o;
        o.timing = quick();
        o.transfers = &transfers;
        auto s = streamingSession(o);
        QVERIFY(s);
        host->send(Messages::fstart(11, QStringLiteral("half.bin"), 1000, false));
        host->sendBinary(chunk(11, QByteArray(400, 'h')));
        // The acknowledgement shows that the 400 of 1000 bytes have been taken in, so the link is
        // cut in the middle of a transfer and not before it has begun.
        QTRY_COMPARE(host->named("fack").size(), 1);
        host->abortClient();
        QTRY_COMPARE(transfers.transfers().first()->status, TransferStatus::Failed);
        QCOMPARE(transfers.transfers().first()->reason, QStringLiteral("Connection closed"));
        // An unfinished file is kept under its name with ".part" added. It has to disappear after
        // the failure, so no half file stays in the user's folder.
        QTRY_VERIFY(!QDir(TransferManager::defaultSaveDir())
                         .entryList(QDir::Files)
                         .contains(QStringLiteral("half.bin.part")));
    }

    void sendsFilesThroughTheSession()
    {
        TransferManager transfers;
        RemoteSessionOptions o;
        o.timing = quick();
        o.filesOnly = true;
        o.transfers = &transfers;
        auto s = streamingSession(o);
        QVERIFY(s);
        const QString path = home.filePath(QStringLiteral("outgoing.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray data(200 * 1024, 'z');
        f.write(data);
        f.close();
        // The scripted host acknowledges like a receiver and confirms after "fend".
        QByteArray received;
        // Attached once the session streams, because the host's client socket exists only after
        // the viewer has connected.
        connect(host->client(), &QWebSocket::binaryMessageReceived, this, [&](const QByteArray& b) {
            // Drops the five bytes of kind and id in front of each chunk, so that received grows
            // into the file's exact content.
            received += b.mid(5);
            // Reports the total received so far and not the size of this chunk, as the viewer does
            // when it is the receiver.
            host->send(Messages::fack(qFromBigEndian<quint32>(b.constData() + 1), received.size()));
        });
        host->onMessage = [this, &received](const Json& m) {
            // Confirms only if the checksum in "fend" fits what arrived. With a wrong one the host
            // stays quiet and sendFiles() gets no "fdone" to finish on.
            if (Msg::name(m) == "fend" && str(m, "sha256") == sha256(received))
                host->send(Messages::fdone(m.at("id").get<quint32>()));
        };
        // waitFor() runs the event loop until the transfer is over. Viewer and host share this
        // thread, so the handlers above do their work during this call.
        QCOMPARE(QCoro::waitFor(transfers.sendFiles(s.get(), {path})), Result<>());
        QCOMPARE(received, data);
        QCOMPARE(transfers.transfers().first()->status, TransferStatus::Done);
        QCOMPARE(host->named("fstart").size(), 1);
    }
};

// Runs with a QCoreApplication, so no display is needed; QImage and QColor work without a GUI
// application.
QTEST_GUILESS_MAIN(RemoteSessionTest)
#include "test_remote_session.moc"
