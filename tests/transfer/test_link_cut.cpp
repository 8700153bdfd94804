// A 50 MiB file each way while the test LAN's link goes down for 5 seconds: the session reconnects by itself
// and the file goes on from what the receiver held, arriving whole. The command line's "send" does the same.
//
// The viewer is this test, in LAN host 1; it cuts its own eth0. The host is this same program started with
// "--serve" in LAN host 2: a real HostServer with the fake native layer, which prints the SHA-256 of every
// file it receives and offers a 50 MiB selection for the file grab. The bytes that cross host 1's eth0 after
// the cut are read from the interface's counters.

#include "core/app_settings.h"
#include "core/wire_constants.h"
#include "result_printing.h"
#include "served_host.h"
#include "transfer_test_util.h"
#include "viewer/remote_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <qcoro/qcorotask.h>

using namespace tavro;
using namespace tavro::test;

namespace {

constexpr qint64 MiB = 1024 * 1024;
constexpr qint64 fileBytes = 50 * MiB;
// The link is cut once this much has been confirmed.
constexpr qint64 cutAfter = 15 * MiB;

int serve(int, char**)
{
    ServedHost served;
    TestHost& host = served.host;
    host.fake.setSelection(
        {writeFile(served.home.path(), QStringLiteral("down.bin"), pattern(fileBytes, 2))});
    // The test's viewer is paired, as a device that comes back often is: its sessions are admitted without
    // a prompt, so that the prompts an address may cause in a minute are left to the command line.
    std::printf("paired %s %s\n", qPrintable(host.settings->deviceId()),
                qPrintable(host.trust(QStringLiteral("viewer-1"))));
    printReceivedFiles(host.transfers, QCoreApplication::instance());
    served.sayServing();
    return QCoreApplication::exec();
}

// 100 Mbit/s: the 50 MiB take about 4 s, so the cut lands in the middle.
bool shape(int lanHost)
{
    return shapeLink(lanHost, QStringLiteral("100mbit"));
}

bool setLink(bool up)
{
    return runInLanHost(1, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("set"),
                            QStringLiteral("eth0"), up ? QStringLiteral("up") : QStringLiteral("down")})
        .has_value();
}

// The bytes host 1's eth0 has sent and received.
struct Counters {
    qint64 tx = -1;
    qint64 rx = -1;
};
Counters counters()
{
    const auto out = runInLanHost(1, QStringLiteral("ip -s -j link show dev eth0").split(u' '));
    if (!out)
        return {};
    const QJsonObject stats = QJsonDocument::fromJson(*out).array().at(0).toObject()[u"stats64"].toObject();
    return {qint64(stats[u"tx"].toObject()[u"bytes"].toDouble(-1)),
            qint64(stats[u"rx"].toObject()[u"bytes"].toDouble(-1))};
}

} // namespace

class LinkCutTest : public QObject {
    Q_OBJECT

    TestHome m_home;
    std::unique_ptr<LanProgram> m_host;
    std::unique_ptr<AppSettings> m_settings; // the viewer's, holding the key the host paired it with
    std::unique_ptr<TransferManager> m_transfers = std::make_unique<TransferManager>();
    std::unique_ptr<RemoteSession> m_session;

    void connectSession(bool filesOnly)
    {
        RemoteSessionOptions options;
        options.filesOnly = filesOnly;
        options.transfers = m_transfers.get();
        options.settings = m_settings.get();
        // Notices the cut within 2 s, so that the link is dropped and reconnected well inside the 5 s; with
        // the product's 3 s the old TCP connection may live through the cut and nothing would be resumed.
        options.timing.keepAlive = std::chrono::milliseconds(1000);
        m_session = std::make_unique<RemoteSession>(servedHostAddress, QStringLiteral("Host"),
                                                    QStringLiteral("viewer-1"), QStringLiteral("Viewer"),
                                                    Wire::sessionPort, options);
        m_session->connectToHost();
        const Result<> ready = QCoro::waitFor(m_session->ready());
        QVERIFY2(ready, ready ? "" : qPrintable(ready.error().text()));
    }

    // Cuts the link for 5 s once `record` has `cutAfter` confirmed, waits for it to finish and checks that
    // what crossed the link after the cut is at most the rest of the file and one window (plus the framing of
    // TCP, TLS and WebSocket, and the pictures of a control session).
    void cutAndFinish(const std::function<std::shared_ptr<Transfer>()>& record, bool outgoing)
    {
        QTRY_VERIFY_WITH_TIMEOUT(record() && record()->bytes >= cutAfter, 30000);
        const Counters before = counters();
        const qint64 confirmed = record()->bytes;
        const qint64 framesBefore = m_session->bytesTotal();
        QVERIFY(setLink(false));
        QTest::qWait(5000);
        QVERIFY(setLink(true));
        QTRY_VERIFY_WITH_TIMEOUT(record()->finished(), 60000);
        QVERIFY2(record()->status == TransferStatus::Done, qPrintable(record()->reason));
        QVERIFY(record()->resumed);
        const Counters after = counters();
        QVERIFY(before.tx >= 0 && after.tx >= 0);
        const qint64 crossed = outgoing ? after.tx - before.tx : after.rx - before.rx;
        const qint64 remaining = fileBytes - confirmed;
        const qint64 pictures = m_session->bytesTotal() - framesBefore;
        const qint64 limit =
            (remaining + TransferManager::windowBytes + TransferManager::pieceBytes + pictures) * 106 / 100 +
            256 * 1024;
        qInfo(
            "%s: confirmed at the cut %lld, remaining %lld, crossed the link after the cut %lld, limit %lld",
            outgoing ? "upload" : "download", confirmed, remaining, crossed, limit);
        QVERIFY2(crossed <= limit, qPrintable(QString::number(crossed)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("Desktop"))));
        QVERIFY2(shape(1), "tc in host 1");
        QVERIFY2(shape(2), "tc in host 2");
        m_host = startServedHost();
        QVERIFY2(m_host->waitFor("serving"), m_host->output().constData());
        const QList<QByteArray> paired =
            m_host->output().mid(m_host->output().indexOf("paired ")).split('\n').first().split(' ');
        QCOMPARE(paired.size(), 3);
        m_settings = AppSettings::load(m_home.filePath(QStringLiteral("viewer.ini")));
        QVERIFY(m_settings);
        QVERIFY(m_settings->setPairingKey(QString::fromUtf8(paired[1]), QString::fromUtf8(paired[2])));
    }
    void cleanup()
    {
        if (m_session)
            m_session->dispose();
        m_session.reset();
    }
    void cleanupTestCase() { m_host.reset(); }

    void uploadGoesOnAfterTheCut()
    {
        connectSession(true);
        const QByteArray bytes = pattern(fileBytes, 1);
        const QString path =
            writeFile(m_home.filePath(QStringLiteral("out")), QStringLiteral("up.bin"), bytes);
        const auto result = startSend(*m_transfers, m_session.get(), {path});
        cutAndFinish([this] { return m_transfers->transfers().value(0); }, true);
        QTRY_VERIFY(result->done);
        QCOMPARE(result->outcome, Result<>());
        QVERIFY2(m_host->waitFor("received up.bin " + sha256Hex(bytes), 10000), m_host->output().constData());
    }

    void downloadGoesOnAfterTheCut()
    {
        connectSession(false);
        m_session->grabSelection();
        const auto incoming = [this]() -> std::shared_ptr<Transfer> {
            for (const auto& t : m_transfers->transfers()) {
                if (t->direction == TransferDirection::Incoming)
                    return t;
            }
            return nullptr;
        };
        cutAndFinish(incoming, false);
        QCOMPARE(sha256Hex(readFile(incoming()->savedPath)), sha256Hex(pattern(fileBytes, 2)));
        // Nothing half-written is left beside it.
        QCOMPARE(QDir(QFileInfo(incoming()->savedPath).path()).entryList({QStringLiteral("*.part")}),
                 QStringList());
    }

    // The source changes while the link is down: it goes again from the start and arrives as it is now.
    // A small file is enough to show it.
    void changedSourceStartsAgainFromZero()
    {
        connectSession(true);
        const QByteArray before = pattern(12 * MiB, 4);
        const QByteArray after = pattern(12 * MiB, 5);
        const QString path =
            writeFile(m_home.filePath(QStringLiteral("out")), QStringLiteral("changed.bin"), before);
        const auto result = startSend(*m_transfers, m_session.get(), {path});
        const auto record = [this] { return m_transfers->transfers().value(0); };
        QTRY_VERIFY_WITH_TIMEOUT(record() && record()->bytes >= 2 * MiB, 30000);
        QVERIFY(setLink(false));
        writeFile(m_home.filePath(QStringLiteral("out")), QStringLiteral("changed.bin"), after);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        file.close();
        QTest::qWait(5000);
        QVERIFY(setLink(true));
        QTRY_VERIFY_WITH_TIMEOUT(result->done, 60000);
        QCOMPARE(result->outcome, Result<>());
        QVERIFY2(record()->status == TransferStatus::Done, qPrintable(record()->reason));
        QVERIFY(!record()->resumed);
        QVERIFY2(m_host->waitFor("received changed.bin " + sha256Hex(after), 10000),
                 m_host->output().constData());
        QVERIFY(!m_host->output().contains("received changed.bin " + sha256Hex(before)));
    }

    // The receiving program ends while the link is down and starts again: nothing half-written is left under
    // the final name, and the sender's resume offer finds nothing kept, so the file comes again from zero and
    // arrives whole.
    void receiverRestartedDuringTheCutKeepsNothingHalfWritten()
    {
        const QStringList folders{TransferManager::defaultSaveDir(),
                                  m_home.filePath(QStringLiteral("Desktop"))};
        const auto listing = [&] {
            QStringList all;
            for (const QString& folder : folders)
                all += QDir(folder).entryList({QStringLiteral("down*")});
            return all;
        };
        const QStringList earlier = listing();
        connectSession(false);
        // Only this grab's file counts, not one an earlier case received.
        const QList<std::shared_ptr<Transfer>> earlierFiles = m_transfers->transfers();
        m_session->grabSelection();
        const auto incoming = [&]() -> std::shared_ptr<Transfer> {
            for (const auto& t : m_transfers->transfers()) {
                if (t->direction == TransferDirection::Incoming && !earlierFiles.contains(t))
                    return t;
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(incoming() && incoming()->bytes >= 4 * MiB, 30000);
        QVERIFY(setLink(false));
        m_session->dispose();
        m_session.reset();
        m_transfers = std::make_unique<TransferManager>();
        TransferManager::removeStaleParts(TransferManager::defaultSaveDir());
        QCOMPARE(listing(), earlier);
        QTest::qWait(5000);
        QVERIFY(setLink(true));

        connectSession(false);
        QTRY_VERIFY_WITH_TIMEOUT(incoming() && incoming()->finished(), 60000);
        QVERIFY2(incoming()->status == TransferStatus::Done, qPrintable(incoming()->reason));
        QVERIFY(!incoming()->resumed);
        QCOMPARE(sha256Hex(readFile(incoming()->savedPath)), sha256Hex(pattern(fileBytes, 2)));
        QStringList left;
        for (const QString& folder : folders)
            left += QDir(folder).entryList({QStringLiteral("*.part")});
        QCOMPARE(left, QStringList());
    }

    // "send" on the command line, with the product's timings: it goes on after its session's own reconnect
    // and says so.
    void commandLineSendResumesAndSaysSo()
    {
        QTemporaryDir device;
        const QByteArray bytes = pattern(fileBytes, 3);
        const QString path = writeFile(device.path(), QStringLiteral("cli.bin"), bytes);
        QProcess cli;
        cli.setProcessEnvironment(homeEnvironment(device.path()));
        cli.setProcessChannelMode(QProcess::MergedChannels);
        QByteArray output;
        connect(&cli, &QProcess::readyReadStandardOutput, this,
                [&] { output += cli.readAllStandardOutput(); });
        cli.start(QStringLiteral(TAVRO_CLI_PATH), {QStringLiteral("send"), servedHostAddress, path});
        QTRY_VERIFY2_WITH_TIMEOUT(output.contains("cli.bin: 30%"), output.constData(), 30000);
        QVERIFY(setLink(false));
        QTest::qWait(5000);
        QVERIFY(setLink(true));
        QTRY_VERIFY2_WITH_TIMEOUT(cli.state() == QProcess::NotRunning, output.constData(), 90000);
        qInfo("%s", output.constData());
        QCOMPARE(cli.exitCode(), 0);
        QVERIFY2(output.contains("cli.bin: connection lost at ") && output.contains("cli.bin: resumed at ") &&
                     output.contains("cli.bin: sent (52428800 bytes)"),
                 output.constData());
        QVERIFY2(m_host->waitFor("received cli.bin " + sha256Hex(bytes), 10000),
                 m_host->output().constData());
    }
};

int main(int argc, char** argv)
{
    return servedHostTestMain<LinkCutTest>(argc, argv, serve);
}

#include "test_link_cut.moc"
