// The parts of discovery that need no network: broadcast targets, the service name, the datagram format,
// and the adapter that runs Avahi on the Qt event loop (exercised with a pipe and timers). Nothing here
// opens a socket; everything that sends runs in the LAN suites.

#include "core/messages.h"
#include "discovery/avahi_qt_poll.h"
#include "discovery/discovery_service.h"

#include <QElapsedTimer>
#include <QtTest>
#include <avahi-common/timeval.h>
#include <fcntl.h>
#include <unistd.h>

using namespace tavro;

// Qt Test runs the private slots in declaration order. A slot ending in _data fills a table, and
// the slot of the same name runs once per row. The last four slots drive the adapter through its
// AvahiPoll function table, using the probes and callbacks defined further down.
class DiscoveryUnitsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void broadcastTargets_data();
    void broadcastTargets();
    void serviceName_data();
    void serviceName();
    void datagramsKeepTheirKeyOrder();
    void timeoutFiresAtItsDeadline();
    void timeoutCanBeDisabledMovedAndFreedInItsCallback();
    void watchReportsReadableAndCanBeFreedInItsCallback();
    void watchFollowsItsEventMask();
};

void DiscoveryUnitsTest::broadcastTargets_data()
{
    // Column names and types must match the QFETCH calls in broadcastTargets(), which look them up
    // by name at run time.
    QTest::addColumn<QStringList>("localIps");
    QTest::addColumn<QStringList>("targets");
    const QString all = QStringLiteral("255.255.255.255");
    QTest::newRow("no interface") << QStringList{} << QStringList{all};
    QTest::newRow("one") << QStringList{"192.168.1.7"} << QStringList{all, "192.168.1.255"};
    QTest::newRow("same /24 once") << QStringList{"192.168.1.7", "192.168.1.9"}
                                   << QStringList{all, "192.168.1.255"};
    // The comparison is order-sensitive: the limited broadcast comes first, then one target per
    // distinct /24 in the order of the addresses.
    QTest::newRow("ranked order kept") << QStringList{"192.168.1.7", "10.0.0.5", "172.20.1.2"}
                                       << QStringList{all, "192.168.1.255", "10.0.0.255", "172.20.1.255"};
    // The netmask is not consulted: a /16 address still gets its x.y.z.255.
    QTest::newRow("no netmask") << QStringList{"10.1.2.3"} << QStringList{all, "10.1.2.255"};
}

void DiscoveryUnitsTest::broadcastTargets()
{
    QFETCH(QStringList, localIps);
    QFETCH(QStringList, targets);
    QCOMPARE(DiscoveryService::broadcastTargets(localIps), targets);
}

void DiscoveryUnitsTest::serviceName_data()
{
    QTest::addColumn<QString>("deviceName");
    QTest::addColumn<QString>("expected");
    const QString id = QStringLiteral("3f2a9c1e-0000-4000-8000-000000000000");
    QTest::newRow("plain") << QStringLiteral("Studio Mac") << QStringLiteral("Studio Mac (3f2a)");
    // An empty name keeps the separating space, so the result starts with a blank.
    QTest::newRow("empty") << QString() << QStringLiteral(" (3f2a)");
    // A DNS label holds 63 bytes: the device name gives way, the id part stays whole.
    QTest::newRow("long") << QString(80, QLatin1Char('n'))
                          << QString(56, QLatin1Char('n')) + QStringLiteral(" (3f2a)");
    // Cut between characters, never inside one ("é" is two bytes: 28 of them make 56).
    QTest::newRow("multibyte") << QString(40, QChar(0xe9))
                               << QString(28, QChar(0xe9)) + QStringLiteral(" (3f2a)");
}

void DiscoveryUnitsTest::serviceName()
{
    QFETCH(QString, deviceName);
    QFETCH(QString, expected);
    const QString name =
        DiscoveryService::serviceName(deviceName, QStringLiteral("3f2a9c1e-0000-4000-8000-000000000000"));
    QCOMPARE(name, expected);
    // The limit counts UTF-8 bytes, not characters. In the multibyte row 28 characters take 56
    // bytes, and the 7 bytes of " (3f2a)" bring the total to exactly 63.
    QVERIFY(name.toUtf8().size() <= 63);
}

// Compares the serialized text instead of parsed JSON, because a parsed comparison would not
// notice keys changing places.
void DiscoveryUnitsTest::datagramsKeepTheirKeyOrder()
{
    const Messages::DiscoverySelf self{QStringLiteral("id-1"), QStringLiteral("Den"), DeviceOs::Linux, 47800};
    // The part shared by all four datagrams. It ends in a comma so that each expectation only
    // appends its type and, for ping and pong, its ts.
    const QByteArray head = R"({"x":"tavro","v":2,"id":"id-1","name":"Den","os":"linux","port":47800,)";
    auto wire = [](const Json& j) { return QByteArray::fromStdString(j.dump()); };
    QCOMPARE(wire(Messages::discoveryBeacon(self)), head + R"("t":"beacon"})");
    QCOMPARE(wire(Messages::discoveryProbe(self)), head + R"("t":"probe"})");
    QCOMPARE(wire(Messages::discoveryPing(self, 1700000000123456)),
             head + R"("t":"ping","ts":1700000000123456})");
    // The pong takes its ts as a Json value and must return it unchanged, so a fraction and a null
    // are tried as well as the integer used for the ping.
    QCOMPARE(wire(Messages::discoveryPong(self, Json(2.5))), head + R"("t":"pong","ts":2.5})");
    QCOMPARE(wire(Messages::discoveryPong(self, Json(nullptr))), head + R"("t":"pong","ts":null})");
}

namespace {
// Passed as userdata, so it must stay at the same address until its timeout is freed. The callback
// needs api to free or re-arm the timeout, and firedAtMs counts from the moment the test starts
// clock.
struct TimeoutProbe {
    const AvahiPoll* api = nullptr;
    AvahiTimeout* timeout = nullptr;
    int calls = 0;
    qint64 firedAtMs = -1;
    QElapsedTimer clock;
    enum class Then { Nothing, Free, Rearm } then = Then::Nothing;
};

void onTimeout(AvahiTimeout* t, void* userdata)
{
    auto* probe = static_cast<TimeoutProbe*>(userdata);
    ++probe->calls;
    probe->firedAtMs = probe->clock.elapsed();
    if (probe->then == TimeoutProbe::Then::Free) {
        probe->api->timeout_free(t);
        // Clearing the pointer lets the test see that the free happened and keeps it from freeing
        // the timeout twice.
        probe->timeout = nullptr;
    } else if (probe->then == TimeoutProbe::Then::Rearm && probe->calls == 1) {
        struct timeval tv;
        // Sets a new deadline 50 ms from now with no jitter. The check on calls limits this to the
        // first firing; without it the timeout would re-arm itself for ever.
        probe->api->timeout_update(t, avahi_elapse_time(&tv, 50, 0));
    }
}

// Keeps two views of one callback: event is the mask passed in, reported is what watch_get_events
// returns while the callback runs.
struct WatchProbe {
    const AvahiPoll* api = nullptr;
    AvahiWatch* watch = nullptr;
    int calls = 0;
    AvahiWatchEvent event = AvahiWatchEvent(0);
    AvahiWatchEvent reported = AvahiWatchEvent(0);
    bool freeInCallback = false;
};

void onWatch(AvahiWatch* w, int fd, AvahiWatchEvent event, void* userdata)
{
    auto* probe = static_cast<WatchProbe*>(userdata);
    ++probe->calls;
    probe->event = event;
    // Has to come before the optional watch_free below, after which w may no longer be used.
    probe->reported = probe->api->watch_get_events(w);
    if (event & AVAHI_WATCH_IN) {
        char buf[64];
        // Drains the pipe until read fails for lack of data. A byte left behind would keep the
        // descriptor readable and could trigger further calls, upsetting the exact counts in the
        // tests.
        while (::read(fd, buf, sizeof buf) > 0) {
        }
    }
    if (probe->freeInCallback) {
        probe->api->watch_free(w);
        probe->watch = nullptr;
    }
}

// Owns both ends: fds[0] is for reading, fds[1] for writing. O_NONBLOCK is required by the drain
// loop in onWatch, which would otherwise block on the empty pipe.
struct Pipe {
    int fds[2] = {-1, -1};
    Pipe()
    {
        if (::pipe2(fds, O_NONBLOCK) != 0)
            qFatal("pipe2 failed");
    }
    ~Pipe()
    {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    // A failed QCOMPARE here records the failure but returns only from this helper, so the calling
    // test carries on.
    void write() const { QCOMPARE(::write(fds[1], "x", 1), ssize_t(1)); }
};
} // namespace

void DiscoveryUnitsTest::timeoutFiresAtItsDeadline()
{
    AvahiQtPoll poll;
    TimeoutProbe probe;
    probe.api = poll.poll();
    probe.clock.start();
    struct timeval tv;
    probe.timeout = probe.api->timeout_new(probe.api, avahi_elapse_time(&tv, 150, 0), &onTimeout, &probe);
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, 2000);
    // The clock starts before the 150 ms deadline is computed, so an on-time firing reads about
    // 150 or more; 149 leaves a millisecond for rounding.
    QVERIFY2(probe.firedAtMs >= 149, qPrintable(QString::number(probe.firedAtMs)));
    // Once fired it stays quiet until updated.
    QTest::qWait(250);
    QCOMPARE(probe.calls, 1);
    probe.api->timeout_free(probe.timeout);

    // A deadline already past fires at the next turn of the loop.
    TimeoutProbe past;
    past.api = poll.poll();
    past.clock.start();
    struct timeval then;
    gettimeofday(&then, nullptr);
    then.tv_sec -= 5;
    past.timeout = past.api->timeout_new(past.api, &then, &onTimeout, &past);
    // No event loop has run since timeout_new, so this shows that the callback is not invoked from
    // inside the call, even for a deadline five seconds old.
    QCOMPARE(past.calls, 0);
    QTRY_COMPARE_WITH_TIMEOUT(past.calls, 1, 1000);
    past.api->timeout_free(past.timeout);
}

// Four timeouts share one poll object and run side by side, so each must keep its own deadline and
// state.
void DiscoveryUnitsTest::timeoutCanBeDisabledMovedAndFreedInItsCallback()
{
    AvahiQtPoll poll;
    struct timeval tv;

    // No deadline: disabled until updated.
    TimeoutProbe disabled;
    disabled.api = poll.poll();
    disabled.clock.start();
    disabled.timeout = disabled.api->timeout_new(disabled.api, nullptr, &onTimeout, &disabled);
    // A deadline moved away before it is reached does not fire at the old time.
    TimeoutProbe moved;
    moved.api = poll.poll();
    moved.clock.start();
    moved.timeout = moved.api->timeout_new(moved.api, avahi_elapse_time(&tv, 30, 0), &onTimeout, &moved);
    moved.api->timeout_update(moved.timeout, avahi_elapse_time(&tv, 300, 0));
    // Re-armed from inside its callback: fires a second time.
    TimeoutProbe rearmed;
    rearmed.api = poll.poll();
    rearmed.then = TimeoutProbe::Then::Rearm;
    rearmed.timeout =
        rearmed.api->timeout_new(rearmed.api, avahi_elapse_time(&tv, 10, 0), &onTimeout, &rearmed);
    // Freed from inside its callback: no crash, no second call.
    TimeoutProbe freed;
    freed.api = poll.poll();
    freed.then = TimeoutProbe::Then::Free;
    freed.timeout = freed.api->timeout_new(freed.api, avahi_elapse_time(&tv, 10, 0), &onTimeout, &freed);

    // The moved timeout has the latest deadline, 300 ms. By then the re-armed one (10 ms, then 50
    // ms more) and the freed one (10 ms) are due, so the checks below need no wait of their own.
    QTRY_COMPARE_WITH_TIMEOUT(moved.calls, 1, 2000);
    QVERIFY2(moved.firedAtMs >= 295, qPrintable(QString::number(moved.firedAtMs)));
    QCOMPARE(disabled.calls, 0);
    QCOMPARE(rearmed.calls, 2);
    QCOMPARE(freed.calls, 1);
    QVERIFY(!freed.timeout);

    disabled.api->timeout_update(disabled.timeout, avahi_elapse_time(&tv, 10, 0));
    QTRY_COMPARE_WITH_TIMEOUT(disabled.calls, 1, 1000);
    // Only three timeouts are released here; the fourth was already freed by its own callback.
    disabled.api->timeout_free(disabled.timeout);
    moved.api->timeout_free(moved.timeout);
    rearmed.api->timeout_free(rearmed.timeout);
}

void DiscoveryUnitsTest::watchReportsReadableAndCanBeFreedInItsCallback()
{
    AvahiQtPoll poll;
    Pipe pipe;
    WatchProbe probe;
    probe.api = poll.poll();
    probe.watch = probe.api->watch_new(probe.api, pipe.fds[0], AVAHI_WATCH_IN, &onWatch, &probe);
    // qWait runs the event loop, so a watch that fired without data would be noticed.
    QTest::qWait(50);
    QCOMPARE(probe.calls, 0); // nothing to read yet

    pipe.write();
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 1, 1000);
    QCOMPARE(probe.event, AVAHI_WATCH_IN);
    QCOMPARE(probe.reported, AVAHI_WATCH_IN);

    // Set only after the first call, so that one leaves the watch alive and the second one frees
    // it.
    probe.freeInCallback = true;
    pipe.write();
    QTRY_COMPARE_WITH_TIMEOUT(probe.calls, 2, 1000);
    QVERIFY(!probe.watch);
    // This byte is never drained, so the pipe stays readable and a watch still active would be
    // called during the wait.
    pipe.write();
    QTest::qWait(50);
    QCOMPARE(probe.calls, 2); // freed: never called again
}

void DiscoveryUnitsTest::watchFollowsItsEventMask()
{
    AvahiQtPoll poll;
    Pipe pipe;
    WatchProbe probe;
    probe.api = poll.poll();
    // An empty pipe is writable at once.
    probe.watch = probe.api->watch_new(probe.api, pipe.fds[1], AVAHI_WATCH_OUT, &onWatch, &probe);
    // Tests for more than zero, not exactly one: onWatch does nothing that ends writability, so
    // calls can keep coming while the loop runs.
    QTRY_VERIFY_WITH_TIMEOUT(probe.calls > 0, 1000);
    QCOMPARE(probe.event, AVAHI_WATCH_OUT);
    QCOMPARE(probe.reported, AVAHI_WATCH_OUT);

    // Interest withdrawn: no more calls although the pipe stays writable.
    probe.api->watch_update(probe.watch, AvahiWatchEvent(0));
    // Taken after the update with no loop turn in between, so any later increase means the
    // withdrawn mask was ignored.
    const int calls = probe.calls;
    QTest::qWait(50);
    QCOMPARE(probe.calls, calls);
    probe.api->watch_free(probe.watch);
}

// Supplies a QCoreApplication, whose event dispatcher the waits rely on, without needing a
// display.
QTEST_GUILESS_MAIN(DiscoveryUnitsTest)
#include "test_discovery_units.moc"
