// The transfer engine over a real WebSocket on 127.0.0.1, in both directions.

#include "test_home.h"
#include "transfer/transfer_manager.h"
#include "transfer_test_util.h"
#include "websocket_file_link.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

using namespace tavro;
using namespace tavro::test;
using namespace Qt::StringLiterals;

namespace {
constexpr qint64 MiB = 1024 * 1024;
// As the host accepts: at most 1 MiB per incoming message.
constexpr qint64 hostMessageLimit = MiB;
} // namespace

// Each test function gets two transfer managers joined by one loopback connection, with a link
// wrapping each end of it. The test functions differ mainly in which side sends.
class TransferWebSocketTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<QTemporaryDir> source;
    std::unique_ptr<QWebSocketServer> server;
    std::unique_ptr<QWebSocket> client;
    QWebSocket* accepted = nullptr; // owned by the server
    std::unique_ptr<TransferManager> viewerManager;
    std::unique_ptr<TransferManager> hostManager;
    std::unique_ptr<WebSocketFileLink> viewerLink; // the viewer's end: client socket
    std::unique_ptr<WebSocketFileLink> hostLink;   // the host's end: accepted socket

    // Sends the files over `link` and checks each one byte for byte where `receiving` saved it.
    void sendAndCheck(TransferManager& sending, FileLink* link, TransferManager& receiving,
                      const QString& prefix)
    {
        // The empty file and the single byte are the small edges; 65536 and 65537 sit on and just
        // past the 64 KiB step that connectionDropsMidTransfer() counts in. 20 MiB is twenty times
        // hostMessageLimit, so it can reach the host only in pieces.
        const QList<qint64> sizes{0, 1, 65536, 65537, 20 * MiB};
        QStringList paths;
        QList<QByteArray> contents;
        for (int i = 0; i < sizes.size(); ++i) {
            // Seeds are 1 to 5 for "up" and 7 to 35 in steps of 7 otherwise, so files mixed up
            // within a run would not match.
            contents << pattern(sizes[i], quint32(i + 1) * (prefix == u"up"_s ? 1 : 7));
            paths << writeFile(source->path(), u"%1-%2.bin"_s.arg(prefix).arg(sizes[i]), contents.back());
        }
        // Both sockets live in this thread, so the transfer moves only while the QTRY line spins
        // the event loop. A failed check returns from this helper alone, so callers should have no
        // steps after it.
        const auto result = startSend(sending, link, paths);
        QTRY_VERIFY_WITH_TIMEOUT(result->done, 30000);
        QCOMPARE(result->outcome, Result<>());
        QCOMPARE(receiving.transfers().size(), sizes.size());
        // With five sizes, i = 0 reads index 4 and i = 4 reads index 0.
        for (int i = 0; i < sizes.size(); ++i) {
            // Newest first.
            const auto out = sending.transfers()[sizes.size() - 1 - i];
            const auto in = receiving.transfers()[sizes.size() - 1 - i];
            QCOMPARE(out->status, TransferStatus::Done);
            // Not waited for: the sender may report completion only once the receiver has finished
            // too.
            QCOMPARE(in->status, TransferStatus::Done);
            QCOMPARE(in->size, sizes[i]);
            QCOMPARE(in->savedPath, home->saveDir() + u"/%1-%2.bin"_s.arg(prefix).arg(sizes[i]));
            QVERIFY2(readFile(in->savedPath) == contents[i], qPrintable(in->savedPath));
        }
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        source = std::make_unique<QTemporaryDir>();
        viewerManager = std::make_unique<TransferManager>();
        hostManager = std::make_unique<TransferManager>();
        server = std::make_unique<QWebSocketServer>(u"test host"_s, QWebSocketServer::NonSecureMode);
        QVERIFY(server->listen(QHostAddress::LocalHost, 0));
        QSignalSpy connected(server.get(), &QWebSocketServer::newConnection);
        client = std::make_unique<QWebSocket>();
        client->open(QUrl(u"ws://127.0.0.1:%1/tavro"_s.arg(server->serverPort())));
        QVERIFY(connected.wait(5000));
        accepted = server->nextPendingConnection();
        accepted->setParent(server.get());
        accepted->setMaxAllowedIncomingMessageSize(hostMessageLimit);
        // The server can announce the connection before the client has processed the handshake
        // reply, so the client's state needs its own wait.
        QTRY_COMPARE(client->state(), QAbstractSocket::ConnectedState);
        viewerLink = std::make_unique<WebSocketFileLink>(client.get(), viewerManager.get(), u"Host"_s);
        hostLink = std::make_unique<WebSocketFileLink>(accepted, hostManager.get(), u"Viewer"_s);
    }
    void cleanup()
    {
        // Links go first because they were given raw pointers to the sockets and managers.
        // Resetting the server also deletes the accepted socket, and home goes last, putting the
        // environment variables back.
        viewerLink.reset();
        hostLink.reset();
        client.reset();
        server.reset();
        hostManager.reset();
        viewerManager.reset();
        source.reset();
        home.reset();
    }

    void viewerToHost() { sendAndCheck(*viewerManager, viewerLink.get(), *hostManager, u"up"_s); }

    void hostToViewer() { sendAndCheck(*hostManager, hostLink.get(), *viewerManager, u"down"_s); }

    void connectionDropsMidTransfer()
    {
        const QString path = writeFile(source->path(), u"big.bin"_s, pattern(20 * MiB, 3));
        // Cut the connection when the host has some of the file but not all of it.
        int chunks = 0;
        connect(accepted, &QWebSocket::binaryMessageReceived, this, [&] {
            if (++chunks == 10)
                client->abort();
        });
        const auto result = startSend(*viewerManager, viewerLink.get(), {path});
        QTRY_VERIFY(result->done);
        QCOMPARE(result->outcome, Result<>());
        const auto out = viewerManager->transfers().value(0);
        QCOMPARE(out->status, TransferStatus::Failed);
        QCOMPARE(out->reason, u"Connection closed"_s);
        // Waited for, since the host's socket learns of the abort only through the event loop.
        QTRY_COMPARE(hostManager->transfers().value(0)->status, TransferStatus::Failed);
        const auto in = hostManager->transfers().value(0);
        QCOMPARE(in->reason, u"Connection closed"_s);
        QVERIFY(in->bytes >= 10 * 65536 && in->bytes < 20 * MiB);
        // saved() also lists hidden and ".part" entries, so an empty list means the partial file
        // is gone too.
        QCOMPARE(home->saved(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TransferWebSocketTest)
#include "test_transfer_websocket.moc"
