// Inside the test LAN: a viewer in host 1 is let in by `kelvane-tavro host` in host 2 with "always", so it
// remembers the host with its hardware address; `devices` lists it, and `wake` sends the magic packet that a
// listener in host 2 receives, then waits until the host answers again (it starts hosting once more, as a
// woken machine would) and says so.

#include "core/json.h"
#include "lan_guard.h"
#include "test_home.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;

namespace {
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run runCli(const QTemporaryDir& home, const QStringList& args)
{
    QProcess p;
    p.setProcessEnvironment(test::homeEnvironment(home.path()));
    p.start(QStringLiteral(TAVRO_CLI_PATH), args);
    p.closeWriteChannel();
    Run r;
    if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}
} // namespace

class RememberedOnLanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pairedHostIsRememberedAndWoken()
    {
        QTemporaryDir hostHome, viewerHome;
        QProcess host;
        host.setProcessEnvironment(test::homeEnvironment(hostHome.path()));
        QByteArray hostOut;
        connect(&host, &QProcess::readyReadStandardOutput, &host, [&] {
            hostOut += host.readAllStandardOutput();
            // Each access request is answered "always", by its number.
            qsizetype at;
            while ((at = hostOut.indexOf("request ")) >= 0 && hostOut.indexOf('\n', at) > 0) {
                const qsizetype end = hostOut.indexOf('\n', at);
                const QByteArray line = hostOut.mid(at, end - at);
                hostOut.remove(0, end + 1);
                if (line.contains(" - answer \""))
                    host.write(line.split(' ').value(1).chopped(1) + " always\n");
            }
        });
        host.start(qEnvironmentVariable("TAVRO_LAN_SCRIPT"),
                   {QStringLiteral("exec"), QStringLiteral("2"), QStringLiteral("--"),
                    QStringLiteral(TAVRO_CLI_PATH), QStringLiteral("host")});
        QVERIFY(host.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return host.state() == QProcess::Running; }, 5000));

        // Host 2's hardware address, as the listener there will see it in the packet.
        QProcess listener;
        listener.start(qEnvironmentVariable("TAVRO_LAN_SCRIPT"),
                       {QStringLiteral("exec"), QStringLiteral("2"), QStringLiteral("--"),
                        QStringLiteral(TAVRO_WAKE_LISTENER_PATH)});
        QVERIFY(listener.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return listener.canReadLine(); }, 10000));
        QCOMPARE(listener.readLine().trimmed(), QByteArray("listening"));

        // A session let in with "always": the viewer remembers the host and its hardware address.
        QTest::qWait(1500); // the host is listening by now
        const Run watched = runCli(viewerHome, {QStringLiteral("watch"), QStringLiteral("192.168.77.2"),
                                                QStringLiteral("--frames"), QStringLiteral("2"),
                                                QStringLiteral("--codec"), QStringLiteral("jpeg")});
        QVERIFY2(watched.status == 0, watched.err.constData());

        // The host goes away (asleep): it is listed from memory, offline, and can be woken.
        host.terminate();
        QVERIFY(host.waitForFinished(10000));

        const Run listed = runCli(viewerHome, {QStringLiteral("devices"), QStringLiteral("--wait"),
                                               QStringLiteral("0"), QStringLiteral("--json")});
        QCOMPARE(listed.status, 0);
        const Json list = Json::parse(listed.out.toStdString(), nullptr, false);
        QVERIFY2(list.is_array() && list.size() == 1, listed.out.constData());
        QCOMPARE(list[0].value("remembered", false), true);
        QCOMPARE(list[0].value("address", ""), std::string("192.168.77.2"));
        QCOMPARE(list[0].value("state", ""), std::string("offline"));
        QCOMPARE(list[0].value("canWake", false), true);
        const std::string hostName = list[0].value("name", "");

        // Wake by name: the listener in host 2 gets the standard packet with host 2's address, broadcast.
        QProcess wake;
        wake.setProcessEnvironment(test::homeEnvironment(viewerHome.path()));
        wake.start(QStringLiteral(TAVRO_CLI_PATH),
                   {QStringLiteral("wake"), QString::fromStdString(hostName)});
        QVERIFY(QTest::qWaitFor([&] { return listener.state() == QProcess::NotRunning; }, 10000));
        QCOMPARE(listener.exitCode(), 0);
        const QList<QByteArray> got = listener.readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(got.size(), 2);
        const QByteArray packet = QByteArray::fromHex(got[0]);
        QCOMPARE(packet.size(), 102);
        QCOMPARE(packet.left(6), QByteArray(6, char(0xFF)));
        const QByteArray mac = packet.mid(6, 6);
        QCOMPARE(packet.mid(6), mac.repeated(16));
        QVERIFY(mac != QByteArray(6, 0));
        QCOMPARE(got[1], QByteArray("192.168.77.255"));

        // Still waiting for an answer; the host wakes (hosts again), and `wake` says it is awake.
        QVERIFY(wake.state() == QProcess::Running);
        QProcess again;
        again.setProcessEnvironment(test::homeEnvironment(hostHome.path()));
        again.start(qEnvironmentVariable("TAVRO_LAN_SCRIPT"),
                    {QStringLiteral("exec"), QStringLiteral("2"), QStringLiteral("--"),
                     QStringLiteral(TAVRO_CLI_PATH), QStringLiteral("host")});
        QVERIFY(QTest::qWaitFor([&] { return wake.state() == QProcess::NotRunning; }, 40000));
        const QByteArray woken = wake.readAllStandardOutput();
        QVERIFY2(wake.exitCode() == 0, wake.readAllStandardError().constData());
        QVERIFY(woken.contains("to 192.168.77.255"));
        QVERIFY2(woken.contains(QByteArray::fromStdString(hostName + " is awake")), woken.constData());
        again.terminate();
        QVERIFY(again.waitForFinished(10000));
    }
};

TAVRO_LAN_TEST_MAIN(RememberedOnLanTest)
#include "test_remembered_on_lan.moc"
