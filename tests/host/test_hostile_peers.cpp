// Peers that do not play by the rules: one address opening every slot, strangers that keep sending, deeply
// nested values, viewers that stop reading. The host must stay up and keep serving the viewer it admitted.
#include "core/device_identity.h"
#include "core/messages.h"
#include "core/pairing.h"
#include "host/host_server.h"
#include "host/session.h"
#include "test_host.h"
#include "test_viewer.h"

#include <QElapsedTimer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <QtEndian>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace tavro;

namespace {

// One client frame: final, masked (with a zero key, so the payload goes as it is).
QByteArray clientFrame(quint8 opcode, const QByteArray& payload)
{
    QByteArray f;
    f.append(char(0x80 | opcode));
    const auto n = quint64(payload.size());
    if (n < 126) {
        f.append(char(0x80 | n));
    } else if (n < 65536) {
        f.append(char(0x80 | 126));
        char len[2];
        qToBigEndian<quint16>(quint16(n), len);
        f.append(len, 2);
    } else {
        f.append(char(0x80 | 127));
        char len[8];
        qToBigEndian<quint64>(n, len);
        f.append(len, 8);
    }
    f.append(4, '\0');
    return f + payload;
}

// A viewer speaking WebSocket over a plain TCP socket, from any loopback address, that reads nothing after
// the upgrade: what a peer that stops reading looks like to the host.
class RawViewer {
public:
    explicit RawViewer(const QHostAddress& from = QHostAddress::LocalHost)
    {
        if (from != QHostAddress(QHostAddress::LocalHost))
            m_socket.bind(from);
    }

    // Connects and asks for the upgrade without waiting for the answer.
    void start(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.write(
            "GET /tavro HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    }
    // True once the host switched protocols; false when it closed the connection instead.
    bool upgraded(int timeoutMs = 5000)
    {
        (void)QTest::qWaitFor([&] { return accepted() || refused(); }, timeoutMs);
        return accepted();
    }
    bool accepted()
    {
        m_head += m_socket.read(4096 - m_head.size());
        return m_head.startsWith("HTTP/1.1 101");
    }
    bool refused() { return m_socket.state() == QAbstractSocket::UnconnectedState && !accepted(); }
    // From now on nothing more is read: the host's writes pile up.
    void stopReading() { m_socket.setReadBufferSize(4096); }
    void sendText(const QByteArray& utf8) { m_socket.write(clientFrame(0x1, utf8)); }
    void sendRaw(const QByteArray& bytes) { m_socket.write(bytes); }
    void send(const Json& message) { sendText(QByteArray::fromStdString(message.dump())); }
    bool closed() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }
    qint64 unsent() const { return m_socket.bytesToWrite(); }

private:
    QTcpSocket m_socket;
    QByteArray m_head;
};

QHostAddress loopback(int n)
{
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(n));
}

// A TCP connection from `from` that sends `bytes` and then nothing: a handshake or a request head that never
// ends. Null when it could not connect.
std::unique_ptr<QTcpSocket> holdOpen(const QHostAddress& from, quint16 port, const QByteArray& bytes)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->bind(from);
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(5000))
        return nullptr;
    socket->write(bytes);
    socket->flush();
    return socket;
}

// The start of a TLS ClientHello: a handshake record that announces 512 bytes and brings a few.
const QByteArray partialClientHello = QByteArray::fromHex("1603010200010001fc0303");

// A viewer paired over TLS: trusted by `host` with the certificate it presents.
struct PairedViewer {
    explicit PairedViewer(TestHost& host) : identity(DeviceIdentity::generate())
    {
        key = Pairing::randomHex(Pairing::keyBytes);
        host.settings->addTrustedDevice(
            {QStringLiteral("paired"), QStringLiteral("Paired"), key, identity.fingerprint()});
        viewer.useTls(identity);
    }
    // Connects, is greeted and asks in with its proof; true once welcomed.
    bool getsIn(quint16 port)
    {
        if (!viewer.openAndGreet(port))
            return false;
        viewer.auth(QStringLiteral("control"), QStringLiteral("paired"), QStringLiteral("Paired"), key);
        return viewer.next("welcome").has_value();
    }
    DeviceIdentity identity;
    QString key;
    TestViewer viewer;
};

// Complete TLS handshakes, each dropped once it is done, from `addresses` loopback addresses at about
// `perSecond` in all, on worker threads of its own so that the host's thread pays only the host's share.
class HandshakeChurn {
public:
    HandshakeChurn(quint16 port, int addresses, int perSecond, std::chrono::milliseconds duration)
    {
        const int workers = 32;
        const auto until = std::chrono::steady_clock::now() + duration;
        const auto period = std::chrono::microseconds(1000000LL * workers / perSecond);
        for (int w = 0; w < workers; ++w) {
            m_workers.emplace_back([=, this] {
                auto next = std::chrono::steady_clock::now();
                for (int n = w; std::chrono::steady_clock::now() < until; n += workers) {
                    QSslSocket socket;
                    socket.bind(loopback(2 + n % addresses));
                    socket.setPeerVerifyMode(QSslSocket::QueryPeer);
                    socket.setProtocol(QSsl::TlsV1_3OrLater);
                    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
                    socket.ignoreSslErrors();
                    if (socket.waitForEncrypted(1000))
                        ++completed;
                    else
                        ++refused;
                    socket.abort();
                    next += period;
                    std::this_thread::sleep_until(next);
                }
            });
        }
    }
    ~HandshakeChurn() { wait(); }
    void wait()
    {
        for (std::thread& t : m_workers)
            if (t.joinable())
                t.join();
    }
    std::atomic<int> completed{0};
    std::atomic<int> refused{0};

private:
    std::vector<std::thread> m_workers;
};

QByteArray nestedPing(int depth)
{
    return R"({"t":"ping","ts":)" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

// Bytes the host has queued for this session and not yet handed to the network.
qint64 queuedFor(Session* session)
{
    const auto* socket = session ? session->findChild<QWebSocket*>() : nullptr;
    return socket ? socket->bytesToWrite() : 0;
}

} // namespace

class HostilePeersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneAddressCannotTakeEverySlot()
    {
        TestHost host;
        std::vector<std::unique_ptr<RawViewer>> flood;
        for (int i = 0; i < HostServer::maxUnauthenticated; ++i) {
            flood.push_back(std::make_unique<RawViewer>(loopback(2)));
            flood.back()->start(host.port());
        }
        int accepted = 0;
        for (auto& v : flood)
            accepted += v->upgraded();
        QCOMPARE(accepted, HostServer::maxUnauthenticatedPerAddress);

        // Another device still gets in while the flood holds its connections open.
        TestViewer viewer;
        QVERIFY(viewer.openAndGreet(host.port()));
        viewer.auth(QStringLiteral("control"));
        QVERIFY(viewer.next("welcome"));
    }

    void everySlotTakenByManyAddresses()
    {
        TestHost host;
        std::vector<std::unique_ptr<RawViewer>> flood;
        for (int address = 2; address < 7; ++address) {
            for (int i = 0; i < HostServer::maxUnauthenticatedPerAddress; ++i) {
                flood.push_back(std::make_unique<RawViewer>(loopback(address)));
                flood.back()->start(host.port());
            }
        }
        int accepted = 0;
        for (auto& v : flood)
            accepted += v->upgraded();
        QCOMPARE(accepted, HostServer::maxUnauthenticated);
        RawViewer extra(loopback(7));
        extra.start(host.port());
        QVERIFY(!extra.upgraded());
    }

    void pairedViewerGetsInPastHeldPlaces_data()
    {
        QTest::addColumn<QByteArray>("held");
        QTest::addColumn<bool>("reserveToo"); // the places kept for paired viewers are held as well
        QTest::newRow("partial ClientHellos") << partialClientHello << false;
        QTest::newRow("partial request heads")
            << QByteArray("GET /tavro HTTP/1.1\r\nHost: 127.0.0.1\r\n") << false;
        QTest::newRow("partial ClientHellos, reserve too") << partialClientHello << true;
    }

    // Four addresses take every place for strangers and keep it with handshakes that never end; a paired
    // viewer still gets in at once, a stranger does not.
    void pairedViewerGetsInPastHeldPlaces()
    {
        QFETCH(QByteArray, held);
        QFETCH(bool, reserveToo);
        // The held places do not run out of time during the test: only the reserve lets the viewer in.
        HostServer::Timings t;
        t.headLimit = t.authLimit;
        TestHost host(AccessDecision::AllowOnce, t);
        PairedViewer paired(host);
        std::vector<std::unique_ptr<QTcpSocket>> flood;
        for (int address = 2; address < 6; ++address)
            for (int i = 0; i < HostServer::maxUnauthenticatedPerAddress; ++i)
                flood.push_back(holdOpen(loopback(address), host.port(), held));
        int expected = HostServer::maxUnauthenticated;
        QVERIFY(QTest::qWaitFor([&] { return host.server->unauthenticatedCount() == expected; }, 5000));
        if (reserveToo) {
            for (int i = 0; i < HostServer::maxReserved; ++i)
                flood.push_back(holdOpen(loopback(10 + i), host.port(), held));
            expected += HostServer::maxReserved;
            QVERIFY(QTest::qWaitFor([&] { return host.server->unauthenticatedCount() == expected; }, 5000));
            QTest::qWait(int(HostServer::reservedGrace.count()));
        }

        TestViewer stranger;
        stranger.useTls(DeviceIdentity::generate());
        QVERIFY(!stranger.openAndGreet(host.port()));
        QVERIFY(paired.getsIn(host.port()));
        // Room was made beside the strangers; of those holding reserved places, one made room.
        int stillHeld = 0;
        for (auto& socket : flood)
            stillHeld += socket && socket->state() == QAbstractSocket::ConnectedState;
        QCOMPARE(stillHeld, int(flood.size()) - (reserveToo ? 1 : 0));
    }

    // Many addresses churning complete TLS handshakes (hundreds a second, each dropped before a request) do
    // not keep a paired viewer out: it gets in each time it tries while the churn goes on.
    void pairedViewerGetsInDuringHandshakeChurn()
    {
        TestHost host(AccessDecision::Deny);
        QElapsedTimer clock;
        clock.start();
        HandshakeChurn churn(host.port(), 48, 532, std::chrono::milliseconds(5000));
        // Each try is a new connection, and a refused one is tried again 300 ms later, as a viewer does.
        const int tries = 8;
        int admitted = 0;
        int atFirstAttempt = 0;
        for (int i = 0; i < tries; ++i) {
            QTest::qWait(300);
            for (int attempt = 0; attempt < 3; ++attempt) {
                PairedViewer again(host);
                if (again.getsIn(host.port())) {
                    ++admitted;
                    atFirstAttempt += attempt == 0;
                    break;
                }
                QTest::qWait(300);
            }
        }
        churn.wait();
        qInfo("handshake churn: %d completed, %d refused in %lld ms; paired viewer admitted %d of %d, %d at "
              "the first attempt",
              int(churn.completed), int(churn.refused), clock.elapsed(), admitted, tries, atFirstAttempt);
        // The churn did take place, however loaded the machine (about 2,600 attempts in 5 s on a quiet one).
        QVERIFY(churn.completed + churn.refused > 500);
        QCOMPARE(admitted, tries);
        QVERIFY(host.approver.asked.isEmpty());
    }

    void unfinishedHeadsEndQuickly_data()
    {
        QTest::addColumn<QByteArray>("held");
        QTest::newRow("partial ClientHello") << partialClientHello;
        QTest::newRow("partial request head") << QByteArray("GET /tavro HTTP/1.1\r\n");
    }

    void unfinishedHeadsEndQuickly()
    {
        QFETCH(QByteArray, held);
        TestHost host;
        const auto socket = holdOpen(QHostAddress::LocalHost, host.port(), held);
        QVERIFY(socket);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::UnconnectedState; },
                                int(host.server->timings().authLimit.count())));
        QVERIFY2(clock.elapsed() < host.server->timings().headLimit.count() + 1000,
                 qPrintable(QString::number(clock.elapsed())));
    }

    // An address that keeps opening handshakes and dropping them is refused at accept for the cool-down;
    // other addresses are not.
    void churningAddressCoolsDown()
    {
        TestHost host;
        for (int i = 0; i < HostServer::maxUnfinishedPerAddress + 1; ++i) {
            auto socket = holdOpen(loopback(2), host.port(), partialClientHello);
            QVERIFY(socket);
            QVERIFY(QTest::qWaitFor([&] { return host.server->unauthenticatedCount() == 1; }, 5000));
            socket->abort();
            QVERIFY(QTest::qWaitFor([&] { return host.server->unauthenticatedCount() == 0; }, 5000));
        }
        QVERIFY(host.server->coolingDown(QStringLiteral("127.0.0.2")));
        RawViewer again(loopback(2));
        again.start(host.port());
        QVERIFY(!again.upgraded());

        TestViewer viewer;
        QVERIFY(viewer.openAndGreet(host.port()));
        viewer.auth(QStringLiteral("control"));
        QVERIFY(viewer.next("welcome"));
    }

    void strangersMaySendLittle_data()
    {
        QTest::addColumn<int>("messageBytes");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("intervalMs");
        QTest::newRow("one message over the limit") << 8 * 1024 << 1 << 0;
        QTest::newRow("a burst of small messages") << 3 * 1024 << 10 << 0;
        QTest::newRow("a steady trickle") << 3 * 1024 << 40 << 200;
    }
    void strangersMaySendLittle()
    {
        QFETCH(int, messageBytes);
        QFETCH(int, count);
        QFETCH(int, intervalMs);
        TestHost host(std::nullopt);
        TestViewer stranger;
        QVERIFY(stranger.openAndGreet(host.port()));
        // Waiting for an answer: the auth limit no longer applies.
        stranger.auth(QStringLiteral("control"), QStringLiteral("stranger"));
        QTRY_COMPARE(host.approver.heldCount(), 1);
        const QString filler(messageBytes - 32, u'x');
        for (int i = 0; i < count && stranger.isOpen(); ++i) {
            stranger.send(Json{{"t", "note"}, {"pad", filler.toStdString()}});
            if (intervalMs > 0)
                QTest::qWait(intervalMs);
        }
        QVERIFY(stranger.waitClosed(10000));
        QCOMPARE(stranger.count("welcome"), 0);
        QTRY_COMPARE(host.approver.withdrawn.size(), 1);
        QTRY_COMPARE(host.server->unauthenticatedCount(), 0);
    }

    // A stranger cut off for sending too much leaves its address refused at accept for a while, so that a
    // flood reconnecting at once costs the host an accept each time; other addresses are served meanwhile.
    void abusingAddressCoolsDown_data()
    {
        QTest::addColumn<QByteArray>("abuse");
        QTest::newRow("one message over the limit") << clientFrame(0x1, QByteArray(8 * 1024, 'x'));
        QByteArray burst;
        for (int i = 0; i < 30; ++i)
            burst += clientFrame(0x1, QByteArray(3 * 1024, 'x'));
        QTest::newRow("a burst of small messages") << burst;
    }
    void abusingAddressCoolsDown()
    {
        QFETCH(QByteArray, abuse);
        HostServer::Timings timings;
        timings.abuseCoolDown = std::chrono::milliseconds(3000);
        TestHost host(AccessDecision::AllowOnce, timings);
        RawViewer abuser(loopback(2));
        abuser.start(host.port());
        QVERIFY(abuser.upgraded());
        abuser.sendRaw(abuse);
        QTRY_VERIFY(abuser.closed());
        QElapsedTimer sinceCutOff;
        sinceCutOff.start();

        RawViewer again(loopback(2));
        again.start(host.port());
        QVERIFY(!again.upgraded());
        RawViewer other(loopback(3));
        other.start(host.port());
        QVERIFY(other.upgraded());
        QVERIFY2(sinceCutOff.elapsed() < 3000, "the refusal was not seen within the cool-down");

        QTest::qWait(int(3200 - sinceCutOff.elapsed()));
        RawViewer later(loopback(2));
        later.start(host.port());
        QVERIFY(later.upgraded());
    }

    // Closing politely before "auth" is no abuse: the same device may come straight back.
    void strangerThatLeavesMayComeBack()
    {
        TestHost host;
        TestViewer first;
        QVERIFY(first.openAndGreet(host.port()));
        first.socket().close();
        QTRY_COMPARE(host.server->unauthenticatedCount(), 0);
        TestViewer second;
        QVERIFY(second.openAndGreet(host.port()));
    }

    void admittedViewerMaySendLargeMessages()
    {
        TestHost host;
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        const std::string big(512 * 1024, 'x');
        viewer->send(Json{{"t", "ping"}, {"ts", big}});
        const auto pong = viewer->next("pong");
        QVERIFY(pong);
        QCOMPARE(textOf(*pong, "ts").size(), qsizetype(big.size()));
    }

    void deeplyNestedValuesAreDropped_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("beforeAuth");
        QTest::newRow("ping ts nested 50000 deep") << nestedPing(50000) << false;
        QTest::newRow("ping ts nested 33 deep") << nestedPing(33) << false;
        QByteArray manyKeys = R"({"t":"ping")";
        // Under the size limit of an admitted viewer's messages.
        for (int i = 0; i < 60000; ++i)
            manyKeys += ",\"k" + QByteArray::number(i) + "\":0";
        QTest::newRow("ping with 60000 keys") << manyKeys + "}" << false;
        QTest::newRow("auth nested 3000 deep before auth")
            << QByteArray(R"({"t":"auth","mode":"control","x":)" + QByteArray(3000, '[') +
                          QByteArray(3000, ']') + "}")
            << true;
    }
    void deeplyNestedValuesAreDropped()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, beforeAuth);
        TestHost host;
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        if (beforeAuth) {
            TestViewer stranger;
            QVERIFY(stranger.openAndGreet(host.port()));
            stranger.sendText(QString::fromUtf8(message));
            QTest::qWait(200);
            QCOMPARE(stranger.count("welcome"), 0);
        } else {
            viewer->sendText(QString::fromUtf8(message));
        }
        // Dropped: the host is still there and answers the next message.
        viewer->send(Messages::ping(9));
        const auto pong = viewer->next("pong", 10000);
        QVERIFY(pong);
        QCOMPARE(intOf(*pong, "ts"), 9);
        QCOMPARE(viewer->count("pong"), 1);
    }

    void viewerThatDoesNotReadCannotGrowTheQueue()
    {
        TestHost host;
        RawViewer viewer;
        viewer.start(host.port());
        QVERIFY(viewer.upgraded());
        viewer.stopReading();
        viewer.send(Json{{"t", "auth"}, {"mode", "control"}, {"id", "reader"}, {"name", "No Reader"}});
        QTRY_VERIFY(host.server->controller());
        Session* session = host.server->controller();

        // Pings whose "ts" the host would echo, never read: 60 of 900 KB.
        const std::string ts(900 * 1000, '7');
        for (int i = 0; i < 60; ++i)
            viewer.send(Json{{"t", "ping"}, {"ts", ts}});
        qint64 most = 0;
        (void)QTest::qWaitFor(
            [&] {
                most = std::max(most, queuedFor(session));
                return viewer.unsent() == 0 || viewer.closed();
            },
            20000);
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(50);
            most = std::max(most, queuedFor(session));
        }
        QVERIFY2(most <= Session::maxQueuedBytes + qint64(Session::maxIncomingMessageBytes),
                 qPrintable(QStringLiteral("queued %1 bytes").arg(most)));
    }
};

QTEST_GUILESS_MAIN(HostilePeersTest)
#include "test_hostile_peers.moc"
