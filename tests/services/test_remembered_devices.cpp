/*
 * Exercises RememberedDevices on top of an AppSettings store in a temporary directory: online
 * state, lookup, adding, forgetting and waking. A BeaconAnswerer on loopback plays the remote
 * device: it records the probes it gets and replies only while its answering flag is set. Timings
 * are cut to fractions of a second, so real timers can run through whole online and wake windows.
 * Each case makes its RememberedDevices as a local, so it is gone before cleanup() frees the
 * settings it refers to.
 */
#include "beacon_answerer.h"
#include "core/app_settings.h"
#include "isolation_guard.h"
#include "result_printing.h"
#include "services/address_check.h"
#include "services/remembered_devices.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;
using namespace std::chrono_literals;

namespace {
// Leaves lastSeen, the hardware addresses and the wake targets empty, so a device made here counts
// as never seen and cannot be woken until a case fills them in. Probes reach the answerer through
// the probePort of quick(), not through the port set here.
RememberedDevice device(const QString& id, const QString& name, const QString& address)
{
    RememberedDevice d;
    d.id = id;
    d.name = name;
    d.os = QStringLiteral("linux");
    d.address = address;
    d.port = 47800;
    return d;
}
} // namespace

// init() also runs before each data row, so no row sees devices remembered by an earlier one.
class RememberedDevicesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppSettings> m_settings;

    // The online window spans four probe intervals (400 ms to 100 ms), so one late answer does not
    // turn a device offline. The wake window has room for about six probes (300 ms to 50 ms).
    RememberedDevices::Timing quick(quint16 probePort) const
    {
        RememberedDevices::Timing t;
        t.probeInterval = 100ms;
        t.onlineWindow = 400ms;
        t.wakeProbeInterval = 50ms;
        t.wakeWindow = 300ms;
        t.probePort = probePort;
        return t;
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = AppSettings::load(m_dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_settings);
    }
    void cleanup()
    {
        // The settings go before the directory that holds their file.
        m_settings.reset();
        m_dir.reset();
    }

    void onlineWhileItAnswersOfflineAfter()
    {
        BeaconAnswerer host(QStringLiteral("host-a"), QStringLiteral("Studio"));
        QVERIFY(m_settings->rememberDevice(
            device(QStringLiteral("host-a"), QStringLiteral("Studio"), QStringLiteral("127.0.0.1"))));
        // Has the same address as host-a, so probes meant for it reach the same answerer, which
        // replies as host-a. Matching by address alone would wrongly show this device online.
        QVERIFY(m_settings->rememberDevice(
            device(QStringLiteral("host-b"), QStringLiteral("Gone"), QStringLiteral("127.0.0.1"))));
        RememberedDevices remembered(*m_settings, quick(host.port()));
        QCOMPARE(remembered.states().size(), 2);
        QVERIFY(!remembered.state(QStringLiteral("host-a"))->online);

        // Nothing is probed until someone looks.
        QTest::qWait(150);
        // The wait of 150 ms is longer than one probe interval, so a timer that was already
        // running would have left a probe here.
        QVERIFY(host.probes.isEmpty());
        remembered.setActive(true);
        QTRY_VERIFY(remembered.state(QStringLiteral("host-a"))->online);
        // Only the device that answered is online; an answer from another id does not count for it.
        QVERIFY(!remembered.state(QStringLiteral("host-b"))->online);
        // The answer is stored as "last seen".
        QVERIFY(m_settings->rememberedDevice(QStringLiteral("host-a"))->lastSeen.isValid());
        QVERIFY(!m_settings->rememberedDevice(QStringLiteral("host-b"))->lastSeen.isValid());

        // It keeps being probed while active, and stays online.
        const qsizetype probed = host.probes.size();
        // Counted from the current number: two further probes show a repeating timer and not just
        // the first round.
        QTRY_VERIFY(host.probes.size() >= probed + 2);
        QVERIFY(remembered.state(QStringLiteral("host-a"))->online);

        // It stops answering: offline once the window passes.
        host.answering = false;
        QTRY_VERIFY_WITH_TIMEOUT(!remembered.state(QStringLiteral("host-a"))->online, 2000);

        // The page goes away: no more probes.
        remembered.setActive(false);
        // Lets probes already on their way arrive before the count is taken. The 300 ms after it
        // cover three intervals in which nothing may be added.
        QTest::qWait(50);
        const qsizetype stopped = host.probes.size();
        QTest::qWait(300);
        QCOMPARE(host.probes.size(), stopped);
    }

    void findByIdNameOrAddress()
    {
        QVERIFY(m_settings->rememberDevice(
            device(QStringLiteral("id-1"), QStringLiteral("Studio"), QStringLiteral("10.0.5.7"))));
        // Its id equals the name of the first device, so a search for "Studio" fits both entries.
        QVERIFY(m_settings->rememberDevice(
            device(QStringLiteral("Studio"), QStringLiteral("Other"), QStringLiteral("studio.local"))));
        // Never set active, so nothing is probed and the port does not matter.
        RememberedDevices remembered(*m_settings, quick(1));
        QCOMPARE(remembered.find(QStringLiteral("id-1"))->id, QStringLiteral("id-1"));
        // An id wins over a name.
        QCOMPARE(remembered.find(QStringLiteral("Studio"))->id, QStringLiteral("Studio"));
        // Names match regardless of case: "other" finds the device named "Other", whose id is
        // "Studio".
        QCOMPARE(remembered.find(QStringLiteral("other"))->id, QStringLiteral("Studio"));
        QCOMPARE(remembered.find(QStringLiteral("10.0.5.7"))->id, QStringLiteral("id-1"));
        QVERIFY(!remembered.find(QStringLiteral("nobody")));
    }

    void addForgetAndWhatWakeNeeds()
    {
        RememberedDevices remembered(*m_settings, quick(1));
        QSignalSpy spy(&remembered, &RememberedDevices::changed);
        CheckedDevice checked;
        checked.id = QStringLiteral("host-c");
        checked.name = QStringLiteral("Desk");
        checked.os = DeviceOs::Linux;
        checked.ip = QStringLiteral("127.0.0.1");
        // Both an IP and an entered address are given. The stored device must keep desk.local and
        // port 47900, not 127.0.0.1.
        checked.address = DeviceAddress{QStringLiteral("desk.local"), 47900};
        QVERIFY(remembered.add(checked));
        // The number of signals is left open; a listener only needs to hear of the change at least
        // once.
        QVERIFY(spy.count() >= 1);
        const auto added = remembered.state(QStringLiteral("host-c"));
        QVERIFY(added);
        QCOMPARE(added->device.address, QStringLiteral("desk.local"));
        QCOMPARE(added->device.port, 47900);
        QCOMPARE(added->device.os, QStringLiteral("linux"));
        // Just checked: online, seen now.
        QVERIFY(added->online);
        QVERIFY(added->device.lastSeen.isValid());
        // The check supplied no hardware addresses, so being online is not enough for waking.
        QVERIFY(!added->canWake());

        // Waking needs the host's hardware addresses and a subnet to send to; these fail before anything is
        // sent.
        QCOMPARE(
            remembered.wake(QStringLiteral("host-c")).error().text(),
            QStringLiteral("Desk has not told this device how to wake it: connect to it once while it is "
                           "awake, with \"Always allow\""));
        // Works on a copy and stores it again under the same id. With a hardware address but no
        // target, wake() gets past the first refusal and reaches the second.
        RememberedDevice withMac = *m_settings->rememberedDevice(QStringLiteral("host-c"));
        withMac.macs = {QStringLiteral("52:54:00:12:34:56")};
        withMac.wakeTargets.clear();
        QVERIFY(m_settings->rememberDevice(withMac));
        QCOMPARE(remembered.wake(QStringLiteral("host-c")).error().text(),
                 QStringLiteral("Desk was last seen on a network this device is not on"));
        QVERIFY(!remembered.wake(QStringLiteral("nobody")));

        QVERIFY(remembered.forget(QStringLiteral("host-c")));
        QVERIFY(remembered.states().isEmpty());
    }

    // After the packet, the device is probed until it answers (woken) or the wake window ends (not woken).
    // The packet goes to loopback, not to a broadcast address: the test's own network namespace is all it
    // reaches.
    void wokenWhenItAnswersInTime_data()
    {
        QTest::addColumn<int>("answersAfterMs"); // -1: never
        QTest::addColumn<bool>("woken");
        // At 120 ms the first probes have gone unanswered, and most of the 300 ms wake window is
        // still left.
        QTest::newRow("answers") << 120 << true;
        QTest::newRow("stays asleep") << -1 << false;
    }

    void wokenWhenItAnswersInTime()
    {
        QFETCH(int, answersAfterMs);
        QFETCH(bool, woken);
        // Checked in this case because its wake() gets as far as sending a packet.
        requireIsolatedNetwork();
        BeaconAnswerer host(QStringLiteral("host-w"), QStringLiteral("Sleeper"));
        // A silent answerer still records probes, which the count at the end relies on.
        host.answering = false;
        RememberedDevice d =
            device(QStringLiteral("host-w"), QStringLiteral("Sleeper"), QStringLiteral("127.0.0.1"));
        d.macs = {QStringLiteral("52:54:00:12:34:56")};
        d.wakeTargets = {QStringLiteral("127.0.0.1")};
        QVERIFY(m_settings->rememberDevice(d));
        RememberedDevices remembered(*m_settings, quick(host.port()));

        // Success only means that the packet went out. Whether the device woke up is told later by
        // woken().
        QVERIFY(remembered.wake(QStringLiteral("host-w")));
        QVERIFY(remembered.state(QStringLiteral("host-w"))->waking);
        std::optional<bool> result;
        // The optional stays empty until the coroutine ends, which keeps "not finished" apart from
        // "not woken".
        QCoro::connect(remembered.woken(QStringLiteral("host-w")), &remembered, [&](bool w) { result = w; });
        if (answersAfterMs >= 0)
            QTimer::singleShot(answersAfterMs, [&host] { host.answering = true; });
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 2000);
        QCOMPARE(*result, woken);
        // setActive() is not called in this case, so the probes that brought the device online
        // came from the wake itself.
        QCOMPARE(remembered.state(QStringLiteral("host-w"))->online, woken);
        QVERIFY(!remembered.state(QStringLiteral("host-w"))->waking);
        // It was probed every wake interval meanwhile (50 ms), not only once.
        QVERIFY2(host.probes.size() >= 3, qPrintable(QString::number(host.probes.size())));
        // Woken or not, nobody waits for a device that is not remembered.
        std::optional<bool> unknown;
        // An unknown id has to end with false; a coroutine that never finished would leave its
        // caller waiting.
        QCoro::connect(remembered.woken(QStringLiteral("nobody")), &remembered, [&](bool w) { unknown = w; });
        QTRY_VERIFY(unknown.has_value());
        QVERIFY(!*unknown);
    }
};

// Timers and sockets need only an event loop, so no display is required.
QTEST_GUILESS_MAIN(RememberedDevicesTest)
#include "test_remembered_devices.moc"
