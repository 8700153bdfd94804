// Inside the test LAN: `kelvane-tavro host` in host 2 is found by `kelvane-tavro devices` in host 1.

#include "core/json.h"
#include "lan_guard.h"
#include "test_home.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;

// Starts a host through the LAN script, waits until it reports its address and port, then runs a
// device search from a second process and looks for that same address and port in its JSON. The
// host stays up throughout the search and must then stop with status 0 when asked to terminate.
class DevicesOnLanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void devicesFindsAHost()
    {
        // Separate homes keep the two programs from sharing stored files, so the host has to be
        // found over the network.
        QTemporaryDir hostHome, viewerHome;
        QProcess host;
        host.setProcessEnvironment(test::homeEnvironment(hostHome.path()));
        host.start(qEnvironmentVariable("TAVRO_LAN_SCRIPT"),
                   {QStringLiteral("exec"), QStringLiteral("2"), QStringLiteral("--"),
                    QStringLiteral(TAVRO_CLI_PATH), QStringLiteral("host")});
        QVERIFY(host.waitForStarted());
        QVERIFY(QTest::qWaitFor(
            [&] { return host.readAllStandardOutput().contains("listening on 192.168.77.2:47800"); }, 20000));

        QProcess devices;
        devices.setProcessEnvironment(test::homeEnvironment(viewerHome.path()));
        devices.start(QStringLiteral(TAVRO_CLI_PATH), {QStringLiteral("devices"), QStringLiteral("--wait"),
                                                       QStringLiteral("5"), QStringLiteral("--json")});
        // The limit leaves ample room beyond the 5 passed to --wait.
        QVERIFY(QTest::qWaitFor([&] { return devices.state() == QProcess::NotRunning; }, 30000));
        QCOMPARE(devices.exitCode(), 0);
        // With exceptions off, malformed output gives a discarded value, which the array check
        // below rejects.
        const Json list = Json::parse(devices.readAllStandardOutput().toStdString(), nullptr, false);
        QVERIFY(list.is_array());
        bool found = false;
        // One entry must match all three fields; other entries are tolerated.
        for (const Json& p : list)
            found = found || (p["address"] == "192.168.77.2" && p["port"] == 47800 && p["os"] == "linux");
        QVERIFY2(found, list.dump().c_str());

        host.terminate();
        QVERIFY(host.waitForFinished(10000));
        QCOMPARE(host.exitCode(), 0);
    }
};

TAVRO_LAN_TEST_MAIN(DevicesOnLanTest)
#include "test_devices_on_lan.moc"
