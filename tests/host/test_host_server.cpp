#include "core/messages.h"
#include "core/msg.h"
#include "host/host_server.h"
#include "host/session.h"
#include "host/tls_capable_listener.h"
#include "test_host.h"
#include "test_viewer.h"

#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using namespace tavro;

namespace {

// Sends one raw request and returns everything the server answered before it closed the connection.
QByteArray rawRequest(quint16 port, const QByteArray& request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // An empty answer stands for a failed connection; the callers' startsWith checks then fail
    // instead of hanging.
    if (!socket.waitForConnected(3000))
        return {};
    socket.write(request);
    // The result of the wait is dropped on purpose: after a successful upgrade the server may keep
    // the connection open, and then whatever arrived within 5 seconds is the answer.
    QByteArray answer;
    (void)QTest::qWaitFor(
        [&] {
            answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        5000);
    // Picks up bytes that came in after the last poll inside the wait.
    return answer + socket.readAll();
}

// Builds a complete upgrade head in which only method and target vary, so a refused row differs
// from an accepted one in just those two. Connection is a list here, so the server has to find
// "Upgrade" among several tokens.
QByteArray upgradeRequest(const QByteArray& method, const QByteArray& target)
{
    return method + " " + target +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: keep-alive, Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
}

// A client WebSocket text frame (masked, as clients must send) carrying `payload`.
QByteArray maskedTextFrame(const QByteArray& payload)
{
    // 0x81 is the final-fragment bit 0x80 plus opcode 1 for text.
    QByteArray frame(1, char(0x81));
    // Lengths up to 125 fit in the low seven bits of the second byte, whose top bit says that the
    // frame is masked.
    if (payload.size() < 126) {
        frame += char(0x80 | payload.size());
    } else {
        // 126 announces a 16-bit length, high byte first: a payload of 300 bytes gives 126, 0x01,
        // 0x2c. This form reaches 65535 bytes, so keep payloads below that.
        frame += char(0x80 | 126);
        frame += char(payload.size() >> 8);
        frame += char(payload.size() & 0xff);
    }
    const QByteArray mask("\x12\x34\x56\x78", 4);
    frame += mask;
    // The four mask bytes repeat over the payload: byte 5 is combined with mask[1], 0x34. The
    // receiver undoes this with the same operation.
    for (qsizetype i = 0; i < payload.size(); ++i)
        frame += char(payload[i] ^ mask[i % 4]);
    return frame;
}

// A controller that is let in, asks for pictures and then stops reading. Its receive buffer is small and
// fixed, so the pictures fill what the kernels hold and the rest waits in the host's queue, followed by the
// host's "bye" and close frame: the close handshake cannot end until the host gives up on it.
std::unique_ptr<QTcpSocket> stalledController(quint16 port)
{
    constexpr qint64 readCap = 64 * 1024;
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(3000))
        return nullptr;
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    socket->write(upgradeRequest("GET", "/tavro"));
    // Collects everything read so far, so a text split over two reads is still found and one that
    // came early matches at once. Searching raw bytes works because frames from a server are not
    // masked.
    QByteArray seen;
    const auto waitFor = [&](const QByteArray& text) {
        return QTest::qWaitFor(
            [&] {
                seen += socket->readAll();
                return seen.contains(text);
            },
            5000);
    };
    // The order is fixed: hello from the host, then auth, then welcome. Asking for pictures comes
    // after that.
    if (!waitFor("\"t\":\"hello\""))
        return nullptr;
    socket->write(maskedTextFrame(
        Msg::encode(Messages::auth(QStringLiteral("stalled-viewer"), QStringLiteral("Stalled Viewer"),
                                   DeviceOs::Linux, QStringLiteral("control"), QString()))
            .toUtf8()));
    if (!waitFor("\"t\":\"welcome\""))
        return nullptr;
    // From here on Qt stops reading once this much is buffered.
    socket->setReadBufferSize(readCap);
    // The read cap is set before this request, so the pictures it brings run into the cap.
    socket->write(maskedTextFrame(Msg::encode(Messages::stream(QualityPreset::Auto)).toUtf8()));
    // A full read buffer proves that pictures are flowing and that Qt has stopped taking more from
    // the kernel.
    if (!QTest::qWaitFor([&] { return socket->bytesAvailable() >= readCap; }, 5000))
        return nullptr;
    // The caller has to keep the socket alive: destroying it closes the connection and ends the
    // stall.
    return socket;
}

} // namespace

class HostServerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Nagle's algorithm on the host's side caps pictures per second at about one per round trip.
    void acceptedSocketsSendWithoutDelay_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("plain") << false;
        QTest::newRow("TLS") << true;
    }
    void acceptedSocketsSendWithoutDelay()
    {
        QFETCH(bool, tls);
        TlsCapableListener listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        QSslSocket client;
        client.setPeerVerifyMode(QSslSocket::VerifyNone);
        if (tls)
            client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), listener.serverPort());
        else
            client.connectToHost(QHostAddress::LocalHost, listener.serverPort());
        QVERIFY(listener.waitForNewConnection(3000));
        QTcpSocket* accepted = listener.nextPendingConnection();
        QVERIFY(accepted);
        if (tls) {
            // The client's hello is there to read: the host looks at it before it starts encryption.
            QVERIFY(QTest::qWaitFor([&] { return accepted->bytesAvailable() > 0; }, 3000));
            QCOMPARE(accepted->peek(1).at(0), char(0x16));
        }
        int value = 0;
        socklen_t size = sizeof value;
        QCOMPARE(::getsockopt(int(accepted->socketDescriptor()), IPPROTO_TCP, TCP_NODELAY, &value, &size), 0);
        QVERIFY(value != 0);
    }

    void notFound_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("GET /") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
        // The right path alone is not enough without the upgrade headers.
        QTest::newRow("GET /tavro without upgrade") << QByteArray("GET /tavro HTTP/1.1\r\nHost: x\r\n\r\n");
        QTest::newRow("upgrade at another path") << upgradeRequest("GET", "/tavro/x");
        // Together with the longer path above, this fails a server that compares just the
        // beginning of either string.
        QTest::newRow("upgrade at a prefix") << upgradeRequest("GET", "/tav");
        QTest::newRow("POST upgrade") << upgradeRequest("POST", "/tavro");
        QTest::newRow("not HTTP") << QByteArray("hello there\r\n\r\n");
        QTest::newRow("bare LF") << QByteArray("GET / HTTP/1.1\nHost: x\n\n");
        QTest::newRow("bare LF, not HTTP") << QByteArray("hello there\n\n");
        QTest::newRow("absolute-form elsewhere") << QByteArray("GET http://127.0.0.1/x HTTP/1.1\r\n\r\n");
        // This head has no closing blank line, so the server must answer without having seen its
        // end.
        QTest::newRow("head too large") << QByteArray("GET / HTTP/1.1\r\nX: " + QByteArray(20000, 'a'));
    }
    void notFound()
    {
        QFETCH(QByteArray, request);
        TestHost host;
        const QByteArray answer = rawRequest(host.port(), request);
        // On failure the first 100 bytes of the answer are printed.
        QVERIFY2(answer.startsWith("HTTP/1.1 404 Not Found\r\n"), answer.left(100).constData());
        // The blank line directly before the text pins the whole body, not just its last words.
        QVERIFY(answer.endsWith("\r\n\r\nKELVANE TAVRO"));
        // The server goes on.
        TestViewer viewer;
        QVERIFY(viewer.openAndGreet(host.port()));
    }

    void upgradeIgnoresQuery()
    {
        TestHost host;
        const QByteArray answer = rawRequest(host.port(), upgradeRequest("GET", "/tavro?x=1"));
        QVERIFY2(answer.startsWith("HTTP/1.1 101"), answer.left(100).constData());
        // The greeting follows the 101 head on the same connection, so both end up in the one
        // collected answer.
        QVERIFY(answer.contains("\"t\":\"hello\""));
    }

    void upgradedConnectionsBelongToTheirSession()
    {
        // The connections, not the raw sockets each TLS-capable connection keeps inside itself.
        const auto connections = [](const QObject* owner) {
            QList<QTcpSocket*> out;
            // findChildren searches all levels by default, so it reaches sockets held below the
            // sessions as well as direct children.
            for (QTcpSocket* s : owner->findChildren<QTcpSocket*>())
                if (!qobject_cast<QSslSocket*>(s->parent()))
                    out.append(s);
            return out;
        };
        TestHost host;
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        TestViewer waiting;
        QVERIFY(waiting.openAndGreet(host.port()));
        // Every socket is owned by its session's WebSocket, none is left to the server.
        QCOMPARE(host.server->findChildren<QTcpSocket*>(QString(), Qt::FindDirectChildrenOnly).size(), 0);
        // Two connections are open, but the admitted viewer no longer counts as unauthenticated;
        // the one that was merely greeted does.
        QCOMPARE(host.server->unauthenticatedCount(), 1);
        QCOMPARE(connections(host.server.get()).size(), 2);
        waiting.close();
        // Closing takes several turns of the event loop, so the count, the session object and its
        // socket are each waited for. The one session left is the admitted viewer's.
        QTRY_COMPARE(host.server->unauthenticatedCount(), 0);
        QTRY_COMPARE(host.server->findChildren<Session*>().size(), 1);
        // The closed session took its connection with it.
        QTRY_COMPARE(connections(host.server.get()).size(), 1);
    }

    void portInUse()
    {
        QTcpServer blocker;
        // Port 0 lets the system pick a free port. The blocker then holds it, so the server's
        // attempt to listen on it has to fail.
        QVERIFY(blocker.listen(QHostAddress::LocalHost, 0));
        const quint16 taken = blocker.serverPort();

        TestHost host;
        // The server must have stopped listening before it gets another address. The spy is
        // created after that, so its count starts with the failing start.
        host.server->stop();
        QTRY_VERIFY(!host.server->listening());
        host.server->setListenAddress(QHostAddress::LocalHost, taken);
        QSignalSpy changed(host.server.get(), &HostServer::changed);
        host.server->start();
        QVERIFY(!host.server->listening());
        // A failed start is announced too, since lastError has changed.
        QCOMPARE(changed.size(), 1);
        const QString error = host.server->lastError();
        QVERIFY2(error.startsWith(QStringLiteral("Could not listen on :%1 (").arg(taken)), qPrintable(error));
        QVERIFY(error.endsWith(u')'));
        // Compares with the same text with nothing between the brackets, so a message without a
        // reason fails.
        QVERIFY(error.size() > QStringLiteral("Could not listen on :%1 ()").arg(taken).size());

        // With the port free again, the same server starts without being configured anew. Success
        // clears the error and adds the second signal.
        blocker.close();
        host.server->start();
        QVERIFY(host.server->listening());
        QVERIFY(host.server->lastError().isEmpty());
        QCOMPARE(host.server->port(), taken);
        QCOMPARE(changed.size(), 2);

        // Starting again while listening changes nothing and tells nobody.
        host.server->start();
        QCOMPARE(changed.size(), 2);
    }

    // Pins the limits that hold when nothing overrides them, so changing one of these constants
    // has to be a deliberate step made here as well.
    void productionDefaults()
    {
        const HostServer::Timings t;
        QCOMPARE(t.authLimit, std::chrono::milliseconds(6000));
        QCOMPARE(t.approvalLimit, std::chrono::milliseconds(30000));
        QCOMPARE(t.failureWindow, std::chrono::milliseconds(60000));
        QCOMPARE(t.adaptInterval, std::chrono::milliseconds(1000));
        QCOMPARE(HostServer::defaultPort, 47800);
        QCOMPARE(Session::maxIncomingMessageBytes, quint64(1024 * 1024));
        QCOMPARE(HostServer::maxUnauthenticated, 32);
    }

    void takeOver()
    {
        TestHost host;
        auto first = host.admit(QStringLiteral("control"), QStringLiteral("first"), QStringLiteral("first"));
        QVERIFY(first);
        first->send(Messages::stream(QualityPreset::Auto));
        // A picture has arrived, so the capture is running before the second viewer comes;
        // otherwise finding no stopCapture call later would prove little.
        QVERIFY(first->waitFrames(1));
        QTRY_COMPARE(host.server->controllerName(), QStringLiteral("first"));

        // Created after the first viewer is in, so its arrival is not counted.
        QSignalSpy changed(host.server.get(), &HostServer::changed);
        auto second =
            host.admit(QStringLiteral("control"), QStringLiteral("second"), QStringLiteral("second"));
        QVERIFY(second);
        // The replaced viewer learns the reason twice, in the "bye" message and in the close
        // frame. Code 1000 is a normal closure, not an error.
        const auto bye = first->next("bye");
        QVERIFY(bye);
        QCOMPARE(textOf(*bye, "reason"), QStringLiteral("another viewer connected"));
        QVERIFY(first->waitClosed());
        QCOMPARE(first->closeCode(), 1000);
        QCOMPARE(first->closeReason(), QStringLiteral("another viewer connected"));
        QTRY_COMPARE(host.server->controllerName(), QStringLiteral("second"));
        // A take-over may be announced in more than one step, so the exact number is left open.
        QVERIFY(changed.size() >= 1);
        // What the first one typed and the native side has not typed yet must not reach the newcomer's
        // screen.
        QCOMPARE(host.fake.count(HostMethod::resetInput), 1);
        // The capture kept running for the newcomer.
        QCOMPARE(host.fake.count(HostMethod::stopCapture), 0);
        QVERIFY(host.fake.capturing());
        // The newcomer has to ask for pictures itself; it does not inherit the first viewer's
        // request.
        second->send(Messages::stream(QualityPreset::Auto));
        QVERIFY(second->waitFrames(1));
    }

    void controllerLeaving()
    {
        TestHost host;
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        QTRY_VERIFY(host.server->controller());
        QSignalSpy changed(host.server.get(), &HostServer::changed);
        viewer->close();
        QTRY_VERIFY(!host.server->controller());
        // Unlike in a take-over, nobody follows, so the capture stops. The input is reset in both
        // cases.
        QCOMPARE(host.fake.count(HostMethod::stopCapture), 1);
        QCOMPARE(host.fake.count(HostMethod::resetInput), 1);
        QVERIFY(host.server->controllerName().isEmpty());
        // The departure is announced once, although both the controller and its name change.
        QCOMPARE(changed.size(), 1);
    }

    void stopKeepsCameraViewer()
    {
        TestHost host;
        auto controller = host.admit(QStringLiteral("control"));
        QVERIFY(controller);
        TestViewer camera;
        QVERIFY(camera.openAndGreet(host.port()));
        camera.auth(QStringLiteral("camera"), QStringLiteral("cam-viewer"), QStringLiteral("Cam Viewer"));
        QVERIFY(camera.next("welcome"));
        camera.setAckDelay(0);
        camera.send(Messages::cam(std::nullopt, QualityPreset::Smooth));
        QVERIFY(camera.waitFrames(2));
        // The camera role must be taken before the stop, or the test would not show that it
        // survives.
        QTRY_COMPARE(host.server->cameraViewerName(), QStringLiteral("Cam Viewer"));

        // Stopping ends the controller's session and the listening, but leaves the camera session
        // to stopCameraSharing further down.
        host.server->stop();
        const auto bye = controller->next("bye");
        QVERIFY(bye);
        QCOMPARE(textOf(*bye, "reason"), QStringLiteral("host stopped"));
        QVERIFY(controller->waitClosed());
        QTRY_VERIFY(!host.server->listening());
        QCOMPARE(host.fake.count(HostMethod::stopCapture), 1);
        // The camera viewer keeps streaming.
        const int before = int(camera.frames.size());
        // Counts from the pictures already received, so three more have to arrive after the stop.
        QVERIFY(camera.waitFrames(before + 3));
        QVERIFY(camera.isOpen());
        QCOMPARE(host.fake.count(HostMethod::stopCamera), 0);
        // Nobody new gets in.
        TestViewer late;
        QVERIFY(!late.open(host.port(), QStringLiteral("/tavro"), 1000));

        // This separate call ends the camera session, and the native camera stops just this once.
        host.server->stopCameraSharing();
        const auto camBye = camera.next("bye");
        QVERIFY(camBye);
        QCOMPARE(textOf(*camBye, "reason"), QStringLiteral("camera sharing stopped by host"));
        QVERIFY(camera.waitClosed());
        QTRY_VERIFY(!host.server->cameraSession());
        QCOMPARE(host.fake.count(HostMethod::stopCamera), 1);
    }

    void stopCameraSharingWithoutCamera()
    {
        TestHost host;
        auto controller = host.admit(QStringLiteral("control"));
        QVERIFY(controller);
        QSignalSpy changed(host.server.get(), &HostServer::changed);
        host.server->stopCameraSharing();
        // There is no event to wait for, so a fixed pause gives an unwanted signal or close time
        // to show up.
        QTest::qWait(100);
        QCOMPARE(changed.size(), 0);
        QVERIFY(controller->isOpen());
        QCOMPARE(host.fake.count(HostMethod::stopCamera), 0);
    }

    void cameraTakeOver()
    {
        TestHost host;
        TestViewer first;
        QVERIFY(first.openAndGreet(host.port()));
        first.auth(QStringLiteral("camera"), QStringLiteral("c1"), QStringLiteral("c1"));
        QVERIFY(first.next("welcome"));
        // The first viewer must hold the camera before the second one asks, or there would be
        // nothing to take over.
        QTRY_COMPARE(host.server->cameraViewerName(), QStringLiteral("c1"));
        TestViewer second;
        QVERIFY(second.openAndGreet(host.port()));
        second.auth(QStringLiteral("camera"), QStringLiteral("c2"), QStringLiteral("c2"));
        QVERIFY(second.next("welcome"));
        const auto bye = first.next("bye");
        QVERIFY(bye);
        QCOMPARE(textOf(*bye, "reason"), QStringLiteral("another viewer opened the camera"));
        QTRY_COMPARE(host.server->cameraViewerName(), QStringLiteral("c2"));
        // The camera is handed on without being stopped in between, as the capture is in takeOver.
        QCOMPARE(host.fake.count(HostMethod::stopCamera), 0);
    }

    void floodOfUnauthenticatedConnections()
    {
        TestHost host;
        auto controller = host.admit(QStringLiteral("control"));
        QVERIFY(controller);

        std::vector<std::unique_ptr<TestViewer>> flood;
        for (int i = 0; i < 100; ++i) {
            flood.push_back(std::make_unique<TestViewer>());
            // Opens the socket directly instead of greeting, because most of these connections are
            // expected to be refused and the attempts should overlap.
            flood.back()->socket().open(QUrl(QStringLiteral("ws://127.0.0.1:%1/tavro").arg(host.port())));
        }
        auto greeted = [&] {
            return std::count_if(flood.begin(), flood.end(),
                                 [](const auto& v) { return v->count("hello") > 0; });
        };
        auto closed = [&] {
            return std::count_if(flood.begin(), flood.end(), [](const auto& v) {
                return v->socket().state() == QAbstractSocket::UnconnectedState;
            });
        };
        // Waits until all 100 are settled, greeted or closed. Reading the greeted count earlier
        // could find too few simply because some were still connecting.
        QTRY_COMPARE_WITH_TIMEOUT(greeted() + closed(), 100, 10000);
        // All from one address: that address's share of the slots.
        QCOMPARE(greeted(), HostServer::maxUnauthenticatedPerAddress);
        QCOMPARE(host.server->unauthenticatedCount(), HostServer::maxUnauthenticatedPerAddress);

        // The controller is unaffected.
        controller->send(Messages::ping(7));
        QVERIFY(controller->next("pong"));
        // One more is turned away at once while the flood waits.
        TestViewer extra;
        extra.socket().open(QUrl(QStringLiteral("ws://127.0.0.1:%1/tavro").arg(host.port())));
        QTRY_COMPARE(extra.socket().state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(extra.count("hello"), 0);

        // Destroying the viewers drops their connections, and the slots must come free again for a
        // new viewer.
        flood.clear();
        QTRY_COMPARE(host.server->unauthenticatedCount(), 0);
        TestViewer later;
        QVERIFY(later.openAndGreet(host.port()));
        later.auth(QStringLiteral("files"));
        QVERIFY(later.next("welcome"));
    }

    void oversizedMessage()
    {
        // Without the refusal of an abusing address for a while, which is checked on its own: here the host
        // must go on serving the same device.
        HostServer::Timings timings;
        timings.abuseCoolDown = {};
        TestHost host(AccessDecision::AllowOnce, timings);
        auto controller = host.admit(QStringLiteral("control"));
        QVERIFY(controller);
        TestViewer big;
        QVERIFY(big.openAndGreet(host.port()));
        big.auth(QStringLiteral("files"), QStringLiteral("big"));
        QVERIFY(big.next("welcome"));
        big.sendText(QString(2 * 1024 * 1024, u'x'));
        QVERIFY(big.waitClosed(10000));
        QCOMPARE(big.closeCode(), int(QWebSocketProtocol::CloseCodeTooMuchData));

        // A binary message over the limit before auth is cut off the same way.
        TestViewer bigBinary;
        QVERIFY(bigBinary.openAndGreet(host.port()));
        bigBinary.sendBinary(QByteArray(2 * 1024 * 1024, '\x02'));
        QVERIFY(bigBinary.waitClosed(10000));

        controller->send(Messages::ping(1));
        QVERIFY(controller->next("pong"));
        TestViewer next;
        QVERIFY(next.openAndGreet(host.port()));
    }

    // Hosting switched off and on again at once, while the controller's close cannot end (it stopped reading
    // with pictures queued for it): the server ends up listening, a viewer greeted before the switch does not
    // get in meanwhile, and a new viewer is greeted and let in.
    void offAndOnWhileTheControllerLingers()
    {
        TestHost host;
        // Bigger than what the kernels hold for one connection, so that part of a picture stays queued.
        host.fake.setFrameBytes(QByteArray(8 * 1024 * 1024, 'p'));
        // The trusted viewer later presents this key, so its being turned away has to come from
        // the stop and not from a lack of trust.
        const QString key = host.trust(QStringLiteral("trusted-1"));
        const auto stalled = stalledController(host.port());
        QVERIFY(stalled);
        QTRY_COMPARE(host.server->controllerName(), QStringLiteral("Stalled Viewer"));
        TestViewer trusted;
        QVERIFY(trusted.openAndGreet(host.port()));

        // The returned future becomes ready when the stop has finished, which here waits for the
        // stalled controller, while listening ends at once.
        auto stopping = host.server->stop();
        QVERIFY(!host.server->listening());
        // Greeted before the stop but authenticating after it: the session is closed and no
        // welcome is sent.
        trusted.auth(QStringLiteral("control"), QStringLiteral("trusted-1"), QStringLiteral("Trusted"), key);
        QVERIFY(trusted.waitClosed());
        QCOMPARE(trusted.count("welcome"), 0);
        QTest::qWait(300);
        host.server->start();
        QVERIFY(host.server->listening());
        // The switch came back on while the stop still waits for the controller's close.
        QVERIFY(!stopping.isReady());
        // The host has not cut the connection yet, so the start above really overlapped with the
        // unfinished stop.
        QCOMPARE(stalled->state(), QAbstractSocket::ConnectedState);
        // The stalled controller is cut off after the grace period, which ends the stop; hosting stays on.
        QTRY_VERIFY_WITH_TIMEOUT(stopping.isReady(), int(HostServer::closeGrace.count()) + 2000);
        // The older stop finishing must not shut the listening that the newer start opened.
        QVERIFY(host.server->listening());
        const auto next =
            host.admit(QStringLiteral("control"), QStringLiteral("viewer-2"), QStringLiteral("Next"));
        QVERIFY(next);
        QTRY_COMPARE(host.server->controllerName(), QStringLiteral("Next"));
    }

    void stopSendsWaitingViewersAway()
    {
        TestHost host(std::nullopt);
        TestViewer waiting;
        QVERIFY(waiting.openAndGreet(host.port()));
        waiting.auth(QStringLiteral("control"), QStringLiteral("unknown"));
        // Waits until the request is held for approval; stopping earlier would meet a viewer that
        // had merely been greeted.
        QTRY_COMPARE(host.approver.heldCount(), 1);
        host.server->stop();
        const auto bye = waiting.next("bye");
        QVERIFY(bye);
        QCOMPARE(textOf(*bye, "reason"), QStringLiteral("host stopped"));
        QVERIFY(waiting.waitClosed());
        // The pending question is taken back, so nobody is left to approve a viewer that has gone.
        QCOMPARE(host.approver.withdrawn.size(), 1);
        QCOMPARE(waiting.count("welcome"), 0);
        QVERIFY(!host.server->controller());
    }
};

// Provides a main with a QCoreApplication, so an event loop is there but no display is needed. The
// moc include after it is required because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(HostServerTest)
#include "test_host_server.moc"
