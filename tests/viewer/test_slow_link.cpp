// A viewer and a host on a slow link of the test LAN: both hosts' eth0 shaped with a token bucket. Files go
// whole both ways and a control session streams large pictures, all without the keep-alive dropping the link.
//
// The viewer is this test, in LAN host 1. The host is this same program started with "--serve" in LAN host 2:
// a real HostServer with the fake native layer, which prints the SHA-256 of every file it receives.

#include "core/wire_constants.h"
#include "result_printing.h"
#include "served_host.h"
#include "transfer_test_util.h"
#include "viewer/remote_session.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <qcoro/qcorotask.h>

using namespace tavro;
using namespace tavro::test;

namespace {

constexpr qint64 MiB = 1024 * 1024;
constexpr qint64 fileBytes = 24 * MiB;

// The host side: "--serve FRAME_BYTES" serves pictures of that many bytes (0: the fake layer's small
// numbered JPEGs) and a 24 MiB selection for the file grab.
int serve(int argc, char** argv)
{
    ServedHost served;
    TestHost& host = served.host;
    const QString selection =
        writeFile(served.home.path(), QStringLiteral("grab.bin"), pattern(fileBytes, 2));
    host.fake.setSelection({selection});
    const qint64 frameBytes = argc > 2 ? QByteArray(argv[2]).toLongLong() : 0;
    if (frameBytes > 0)
        host.fake.setFrameBytes(pattern(frameBytes, 3));
    printReceivedFiles(host.transfers, QCoreApplication::instance());
    served.sayServing();
    return QCoreApplication::exec();
}

bool shape(int lanHost, const QString& rate)
{
    return shapeLink(lanHost, rate);
}

} // namespace

class SlowLinkTest : public QObject {
    Q_OBJECT

    TestHome m_home;
    std::unique_ptr<LanProgram> m_host;
    TransferManager m_transfers;

    void startHost(qint64 frameBytes)
    {
        m_host = startServedHost({QString::number(frameBytes)});
        QVERIFY2(m_host->waitFor("serving"), m_host->output().constData());
    }

    std::unique_ptr<RemoteSession> connectSession(RemoteSessionOptions options)
    {
        options.transfers = &m_transfers;
        auto session = std::make_unique<RemoteSession>(servedHostAddress, QStringLiteral("Slow Host"),
                                                       QStringLiteral("viewer-1"), QStringLiteral("Viewer"),
                                                       Wire::sessionPort, options);
        session->connectToHost();
        const Result<> ready = QCoro::waitFor(session->ready());
        if (!ready)
            qWarning("not connected: %s", qPrintable(ready.error().text()));
        return ready ? std::move(session) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("Desktop"))));
        QVERIFY2(shape(1, QStringLiteral("16mbit")), "tc in host 1");
        QVERIFY2(shape(2, QStringLiteral("16mbit")), "tc in host 2");
    }
    void cleanup() { m_host.reset(); }

    void uploadArrivesWhole()
    {
        startHost(0);
        RemoteSessionOptions options;
        options.filesOnly = true;
        auto session = connectSession(options);
        QVERIFY(session);
        QSignalSpy drops(session.get(), &RemoteSession::reconnectScheduled);
        const QByteArray bytes = pattern(fileBytes, 1);
        const QString path =
            writeFile(m_home.filePath(QStringLiteral("out")), QStringLiteral("up.bin"), bytes);
        QElapsedTimer clock;
        clock.start();
        const auto result = startSend(m_transfers, session.get(), {path});
        QTRY_VERIFY_WITH_TIMEOUT(result->done, 90000);
        QCOMPARE(result->outcome, Result<>());
        // A file that fails once started is told in its record, not in the batch's result.
        const auto sent = m_transfers.transfers().first();
        QVERIFY2(sent->status == TransferStatus::Done, qPrintable(sent->reason));
        qInfo("24 MiB sent in %.1f s", clock.elapsed() / 1000.0);
        QVERIFY2(m_host->waitFor("received up.bin " + sha256Hex(bytes), 10000), m_host->output().constData());
        QCOMPARE(drops.size(), 0);
    }

    void fileGrabArrivesWhole()
    {
        startHost(0);
        auto session = connectSession({});
        QVERIFY(session);
        QSignalSpy drops(session.get(), &RemoteSession::reconnectScheduled);
        QElapsedTimer clock;
        clock.start();
        session->grabSelection();
        QTRY_VERIFY_WITH_TIMEOUT(!m_transfers.transfers().isEmpty() &&
                                     m_transfers.transfers().first()->direction ==
                                         TransferDirection::Incoming &&
                                     m_transfers.transfers().first()->finished(),
                                 90000);
        const auto grabbed = m_transfers.transfers().first();
        QVERIFY2(grabbed->status == TransferStatus::Done, qPrintable(grabbed->reason));
        qInfo("24 MiB grabbed in %.1f s", clock.elapsed() / 1000.0);
        QCOMPARE(sha256Hex(readFile(grabbed->savedPath)), sha256Hex(pattern(fileBytes, 2)));
        QCOMPARE(drops.size(), 0);
    }

    // Pictures of 1.5 MiB at 8 Mbit/s: each takes about 1.5 s to arrive, two are on the way at a time.
    void streamingOverEightMegabitsHoldsTheLink()
    {
        QVERIFY(shape(1, QStringLiteral("8mbit")));
        QVERIFY(shape(2, QStringLiteral("8mbit")));
        startHost(3 * MiB / 2);
        auto session = connectSession({});
        QVERIFY(session);
        QSignalSpy drops(session.get(), &RemoteSession::reconnectScheduled);
        const qint64 before = session->framesTotal();
        QTest::qWait(30000);
        QCOMPARE(drops.size(), 0);
        QCOMPARE(session->state(), SessionState::Streaming);
        const qint64 frames = session->framesTotal() - before;
        qInfo("%lld pictures of 1.5 MiB in 30 s", frames);
        QVERIFY2(frames >= 10, qPrintable(QString::number(frames)));
    }
};

int main(int argc, char** argv)
{
    return servedHostTestMain<SlowLinkTest>(argc, argv, serve);
}

#include "test_slow_link.moc"
