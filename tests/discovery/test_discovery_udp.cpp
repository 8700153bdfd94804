// Discovery over UDP alone, inside the test LAN (no avahi-daemon on any host, so multicast DNS cannot help):
//   host 1: this test, with an in-process DiscoveryService (the observer, viewer only) and a raw socket
//           for crafted datagrams;
//   host 2: A, hosting;   host 3: B, viewer only;   host 4: C, hosting at first, then stops (expiry).

#include "discovery_lan_test.h"
#include "lan_guard.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtTest>
#include <memory>

using namespace tavro;
using namespace tavro::test;

namespace {
const QString idA = QStringLiteral("a2000000-0000-4000-8000-000000000002");
const QString idB = QStringLiteral("b3000000-0000-4000-8000-000000000003");
const QString idC = QStringLiteral("c4000000-0000-4000-8000-000000000004");
const QHostAddress observerHost(QStringLiteral("192.168.77.1"));
constexpr int quickMs = 3000; // anything answered at once on the LAN shows up well within this

QByteArray beacon(const QString& id, const QString& extra = {})
{
    return QStringLiteral(
               R"({"x":"tavro","v":2,"id":"%1","name":"Forged","os":"linux","port":47800,"t":"beacon"%2})")
        .arg(id, extra)
        .toUtf8();
}
} // namespace

class DiscoveryUdpTest : public DiscoveryLanTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void hostingDeviceIsListedOverUdp();
    void latencyAppearsAfterPings();
    void datagramsHaveTheWireFormat();
    void repliesPerSenderAreLimited();
    void refreshForgetsUdpOnlyPeers();
    void badDatagramsAreDropped_data();
    void badDatagramsAreDropped();
    void beaconFieldsAreRead_data();
    void beaconFieldsAreRead();
    void pongSetsLatencyOnlyWhenValid_data();
    void pongSetsLatencyOnlyWhenValid();
    void peersAreKeyedByIdNotAddress();
    void peerTableIsBounded();
    void peersAreSortedByName();
    void viewerAndSelfAreNeverListed();
    void silentHostExpiresAfterNineToElevenSeconds();

private:
    QStringList observedIds() const;
    void sendRaw(const QByteArray& payload, const QHostAddress& to = observerHost,
                 quint16 port = DiscoveryService::udpPort);

    QString m_observerName = QStringLiteral("Observer");
    QUdpSocket m_raw;
};

void DiscoveryUdpTest::initTestCase()
{
    m_suite.start();
    QVERIFY(m_raw.bind(observerHost, 0));
    m_a = std::make_unique<NodeProcess>(2, idA, QStringLiteral("Alpha"), true);
    m_b = std::make_unique<NodeProcess>(3, idB, QStringLiteral("Bravo"), false);
    m_c = std::make_unique<NodeProcess>(4, idC, QStringLiteral("Charlie"), true);
    QTRY_VERIFY_WITH_TIMEOUT(m_a->started() && m_b->started() && m_c->started(), 10000);

    // Everyone finds the hosting devices (B from the answers to its probe, A and C from beacons).
    QTRY_VERIFY_WITH_TIMEOUT(m_b->peer(idA) && m_b->peer(idC) && m_a->peer(idC) && m_c->peer(idA), quickMs);

    // C stops hosting now; the last test checks when the others drop it, so that this wait overlaps the rest.
    m_c->command(QStringLiteral("host 0"));
    QTRY_COMPARE_WITH_TIMEOUT(m_c->acks(QStringLiteral("host")), 1, quickMs);
    QVERIFY(m_c->state()["advertising"] == false);
}

void DiscoveryUdpTest::init()
{
    startObserver([this] { return m_observerName; });
}

void DiscoveryUdpTest::cleanup()
{
    QVERIFY2(!m_observerSaw.contains(m_observerId), "the observer listed itself");
    QVERIFY2(!m_observerSaw.contains(idB), "the viewer-only device was listed");
    m_observer.reset();
}

void DiscoveryUdpTest::cleanupTestCase()
{
    endNodes("UDP");
}

QStringList DiscoveryUdpTest::observedIds() const
{
    QStringList ids;
    for (const Peer& p : m_observer->peers())
        ids << p.id;
    ids.sort();
    return ids;
}

void DiscoveryUdpTest::sendRaw(const QByteArray& payload, const QHostAddress& to, quint16 port)
{
    QCOMPARE(m_raw.writeDatagram(payload, to, port), qint64(payload.size()));
}

void DiscoveryUdpTest::hostingDeviceIsListedOverUdp()
{
    // The observer's start-up probe is answered by A at once.
    QTRY_VERIFY_WITH_TIMEOUT(observed(idA).has_value(), quickMs);
    const Peer a = *observed(idA);
    QCOMPARE(a.name, QStringLiteral("Alpha"));
    QCOMPARE(a.os, DeviceOs::Linux);
    QCOMPARE(a.address, QStringLiteral("192.168.77.2"));
    QCOMPARE(a.port, 47800);
    QVERIFY(a.viaUdp);
    QVERIFY(!a.viaMdns);
    QVERIFY(qAbs(a.lastSeen.msecsTo(QDateTime::currentDateTime())) < quickMs);
    // C stopped hosting before the observer started: it ignores probes and is not listed.
    QVERIFY(!observed(idC));

    QVERIFY(m_observer->udpOk());
    QVERIFY(!m_observer->advertising());
    QCOMPARE(m_observer->localIps(), QStringList{QStringLiteral("192.168.77.1")});
    // No avahi-daemon on this LAN: browsing failed, and UDP carried on regardless.
    QVERIFY(!m_observer->browseOk());
    QVERIFY2(m_observer->lastError().startsWith(QStringLiteral("mDNS browse failed: ")),
             qPrintable(m_observer->lastError()));

    // The same from the nodes' side: B lists A over UDP; A hosts and reports that it could not advertise.
    const Json b = m_b->state();
    QVERIFY(b["browseOk"] == false);
    QVERIFY(b["udpOk"] == true);
    QVERIFY((*m_b->peer(idA))["viaUdp"] == true);
    QVERIFY((*m_b->peer(idA))["viaMdns"] == false);
    const Json a2 = m_a->state();
    QVERIFY(a2["advertising"] == true);
    QVERIFY2(QString::fromStdString(a2["lastError"].get<std::string>())
                 .startsWith(QStringLiteral("mDNS advertise failed: ")),
             a2["lastError"].dump().c_str());
}

void DiscoveryUdpTest::latencyAppearsAfterPings()
{
    QTRY_VERIFY_WITH_TIMEOUT(observed(idA).has_value(), quickMs);
    // Listed from the answer to the probe; no pong yet.
    QVERIFY(!observed(idA)->latencyMs);
    // Pings go out every 2 s; A answers them.
    QTRY_VERIFY_WITH_TIMEOUT(observed(idA) && observed(idA)->latencyMs.has_value(),
                             2 * DiscoveryService::pingIntervalMs + 1000);
    QVERIFY(*observed(idA)->latencyMs >= 0);
    QVERIFY(*observed(idA)->latencyMs < 1000);
    // B (viewer only) pings too and gets answers.
    QVERIFY(!(*m_b->peer(idA))["latencyMs"].is_null());
}

void DiscoveryUdpTest::datagramsHaveTheWireFormat()
{
    QUdpSocket probe;
    QVERIFY(probe.bind(observerHost, 0));
    auto send = [&](const QByteArray& payload, const QString& to) {
        probe.writeDatagram(payload, QHostAddress(to), DiscoveryService::udpPort);
    };
    const QByteArray self =
        R"({"x":"tavro","v":2,"id":"f0f0f0f0-0000-4000-8000-000000000000","name":"Probe","os":"linux","port":47800,)";
    send(self + R"("t":"probe"})", QStringLiteral("192.168.77.2"));
    send(self + R"("t":"ping","ts":1234567890123456})", QStringLiteral("192.168.77.2"));
    send(self + R"("t":"ping","ts":1.5})", QStringLiteral("192.168.77.2"));
    send(self + R"("t":"ping"})", QStringLiteral("192.168.77.2"));
    // B does not host: it answers neither.
    send(self + R"("t":"probe"})", QStringLiteral("192.168.77.3"));
    send(self + R"("t":"ping","ts":1})", QStringLiteral("192.168.77.3"));

    QList<QNetworkDatagram> answers;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            while (probe.hasPendingDatagrams())
                answers << probe.receiveDatagram();
            return answers.size() >= 4;
        }(),
        quickMs);
    QTest::qWait(300); // room for any answer from B, which must not come
    while (probe.hasPendingDatagrams())
        answers << probe.receiveDatagram();

    const QByteArray aSelf = QByteArrayLiteral(R"({"x":"tavro","v":2,"id":")") + idA.toUtf8() +
                             R"(","name":"Alpha","os":"linux","port":47800,)";
    QByteArrayList payloads;
    for (const QNetworkDatagram& d : answers) {
        QCOMPARE(d.senderAddress(), QHostAddress(QStringLiteral("192.168.77.2")));
        QCOMPARE(d.senderPort(), int(DiscoveryService::udpPort));
        payloads << d.data();
    }
    QCOMPARE(payloads.size(), 4);
    QVERIFY(payloads.contains(aSelf + R"("t":"beacon"})"));
    QVERIFY(payloads.contains(aSelf + R"("t":"pong","ts":1234567890123456})"));
    QVERIFY(payloads.contains(aSelf + R"("t":"pong","ts":1.5})"));
    QVERIFY(payloads.contains(aSelf + R"("t":"pong","ts":null})"));
}

void DiscoveryUdpTest::repliesPerSenderAreLimited()
{
    // A forged sender asks far more than the limit within one second: a handful of answers, not one each.
    // The earlier tests and the observer asked from this address too: start with their second passed.
    QTest::qWait(1100);
    QUdpSocket flooder;
    QVERIFY(flooder.bind(observerHost, 0));
    const QByteArray self =
        R"({"x":"tavro","v":2,"id":"f1f1f1f1-0000-4000-8000-000000000000","name":"Flood","os":"linux","port":47800,)";
    const QHostAddress a(QStringLiteral("192.168.77.2"));
    QElapsedTimer sending;
    sending.start();
    for (int i = 0; i < 40; ++i) {
        flooder.writeDatagram(self + R"("t":"probe"})", a, DiscoveryService::udpPort);
        flooder.writeDatagram(self + R"("t":"ping","ts":1})", a, DiscoveryService::udpPort);
    }
    QVERIFY2(sending.elapsed() < 500,
             "the flood must fit in the limit's window for this test to mean anything");
    int answers = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            while (flooder.hasPendingDatagrams()) {
                flooder.receiveDatagram();
                ++answers;
            }
            return answers >= 1;
        }(),
        quickMs);
    QTest::qWait(300); // room for answers beyond the limit, which must not come
    while (flooder.hasPendingDatagrams()) {
        flooder.receiveDatagram();
        ++answers;
    }
    // The observer shares this address and may have used a reply or two of the same second.
    QVERIFY2(answers <= DiscoveryService::maxRepliesPerSecond, qPrintable(QString::number(answers)));

    // The limit is a rate, not a ban: once the second has passed, the same sender is answered again.
    QTest::qWait(1000);
    flooder.writeDatagram(self + R"("t":"probe"})", a, DiscoveryService::udpPort);
    QTRY_VERIFY_WITH_TIMEOUT(flooder.hasPendingDatagrams(), quickMs);
}

void DiscoveryUdpTest::refreshForgetsUdpOnlyPeers()
{
    sendRaw(beacon(QStringLiteral("forged-silent")));
    QTRY_VERIFY_WITH_TIMEOUT(observed(idA) && observed(QStringLiteral("forged-silent")), quickMs);
    QSignalSpy changed(m_observer.get(), &DiscoveryService::changed);
    m_observer->refresh();
    QCOMPARE(changed.size(), 1);
    QVERIFY(m_observer->peers().isEmpty());
    // A answers the new probe; the forged device answers nothing and stays away.
    QTRY_VERIFY_WITH_TIMEOUT(observed(idA).has_value(), quickMs);
    QVERIFY(!observed(QStringLiteral("forged-silent")));
}

void DiscoveryUdpTest::badDatagramsAreDropped_data()
{
    QTest::addColumn<QByteArray>("payload");
    const QByteArray head = R"({"x":"tavro","v":2,)";
    QTest::newRow("not UTF-8") << QByteArray(head +
                                             "\"id\":\"bad-1\",\"name\":\"\xff\xfe\",\"t\":\"beacon\"}");
    QTest::newRow("not JSON") << QByteArray(head + R"("id":"bad-2","t":"beacon")");
    QTest::newRow("JSON array") << QByteArray(R"(["tavro","bad-3","beacon"])");
    QTest::newRow("JSON text") << QByteArray(R"("beacon")");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("x other") << beacon(QStringLiteral("bad-4")).replace("\"tavro\"", "\"tavrox\"");
    QTest::newRow("x absent") << beacon(QStringLiteral("bad-5")).replace(R"("x":"tavro",)", "");
    QTest::newRow("x number") << beacon(QStringLiteral("bad-6")).replace(R"("x":"tavro")", R"("x":7)");
    QTest::newRow("id number") << QByteArray(head + R"("id":42,"name":"N","t":"beacon"})");
    QTest::newRow("id absent") << QByteArray(head + R"("name":"N","t":"beacon"})");
    QTest::newRow("id empty") << beacon(QString());
    QTest::newRow("name number") << QByteArray(head + R"("id":"bad-7","name":5,"t":"beacon"})");
    QTest::newRow("os array") << QByteArray(head + R"("id":"bad-8","os":["linux"],"t":"beacon"})");
    QTest::newRow("port text") << QByteArray(head + R"("id":"bad-9","port":"47800","t":"beacon"})");
    QTest::newRow("port true") << QByteArray(head + R"("id":"bad-10","port":true,"t":"beacon"})");
    QTest::newRow("port 0") << QByteArray(head + R"("id":"bad-11","port":0,"t":"beacon"})");
    QTest::newRow("port 70000") << QByteArray(head + R"("id":"bad-12","port":70000,"t":"beacon"})");
    QTest::newRow("unknown kind") << QByteArray(head + R"("id":"bad-13","name":"N","t":"hello"})");
    QTest::newRow("kind absent") << QByteArray(head + R"("id":"bad-14","name":"N"})");
    QTest::newRow("pong for unknown id") << QByteArray(head + R"("id":"ghost","t":"pong","ts":1})");
    QTest::newRow("64 KiB junk") << QByteArray(65507, '\xa7');
    QTest::newRow("beacon beyond the size limit") << beacon(
        QStringLiteral("bad-15"), QStringLiteral(",\"pad\":\"%1\"").arg(QString(5000, QLatin1Char('p'))));
    // The observer's own id is filled in by the test.
    QTest::newRow("own id") << QByteArray("OWN");
}

void DiscoveryUdpTest::badDatagramsAreDropped()
{
    QFETCH(QByteArray, payload);
    if (payload == "OWN")
        payload = beacon(m_observerId);
    sendRaw(payload);
    // The socket keeps receiving: a good beacon sent after it is listed, and nothing else is.
    const QString canary = QStringLiteral("canary-%1").arg(QString::fromLatin1(QTest::currentDataTag()));
    sendRaw(beacon(canary));
    QTRY_VERIFY_WITH_TIMEOUT(observed(canary).has_value(), quickMs);
    for (const QString& id : observedIds())
        QVERIFY2(id == idA || id == canary, qPrintable(id));
}

void DiscoveryUdpTest::beaconFieldsAreRead_data()
{
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<QString>("name");
    QTest::addColumn<DeviceOs>("os");
    QTest::addColumn<int>("port");
    QTest::newRow("all") << QByteArray(R"("name":"Den","os":"windows","port":47900)") << QStringLiteral("Den")
                         << DeviceOs::Windows << 47900;
    QTest::newRow("none") << QByteArray() << QStringLiteral("?") << DeviceOs::Unknown << 47800;
    QTest::newRow("nulls") << QByteArray(R"("name":null,"os":null,"port":null)") << QStringLiteral("?")
                           << DeviceOs::Unknown << 47800;
    QTest::newRow("fractional port") << QByteArray(R"("port":47810.9)") << QStringLiteral("?")
                                     << DeviceOs::Unknown << 47810;
    QTest::newRow("unknown os") << QByteArray(R"("os":"plan9")") << QStringLiteral("?") << DeviceOs::Unknown
                                << 47800;
    QTest::newRow("os in other case")
        << QByteArray(R"("os":"Linux")") << QStringLiteral("?") << DeviceOs::Unknown << 47800;
    QTest::newRow("extra keys") << QByteArray(R"("v":99,"name":"X","later":{"a":[1]})") << QStringLiteral("X")
                                << DeviceOs::Unknown << 47800;
}

void DiscoveryUdpTest::beaconFieldsAreRead()
{
    QFETCH(QByteArray, fields);
    QFETCH(QString, name);
    QFETCH(DeviceOs, os);
    QFETCH(int, port);
    const QString id = QStringLiteral("fields-%1").arg(QString::fromLatin1(QTest::currentDataTag()));
    sendRaw(QByteArray(R"({"x":"tavro","id":")") + id.toUtf8() + R"(","t":"beacon")" +
            (fields.isEmpty() ? QByteArray() : "," + fields) + "}");
    QTRY_VERIFY_WITH_TIMEOUT(observed(id).has_value(), quickMs);
    const Peer p = *observed(id);
    QCOMPARE(p.name, name);
    QCOMPARE(p.os, os);
    QCOMPARE(p.port, port);
    QCOMPARE(p.address, observerHost.toString());
    QVERIFY(p.viaUdp);
    QVERIFY(!p.latencyMs);
}

void DiscoveryUdpTest::pongSetsLatencyOnlyWhenValid_data()
{
    QTest::addColumn<QByteArray>("ts"); // "NOW-5000": now minus 5 ms
    QTest::addColumn<bool>("sets");
    QTest::newRow("5 ms ago") << QByteArray("NOW-5000") << true;
    QTest::newRow("ts absent") << QByteArray() << false;
    QTest::newRow("ts null") << QByteArray("null") << false;
    QTest::newRow("ts text") << QByteArray(R"("12")") << false;
    QTest::newRow("ts in the future") << QByteArray("NOW+5000000") << false;
}

void DiscoveryUdpTest::pongSetsLatencyOnlyWhenValid()
{
    QFETCH(QByteArray, ts);
    QFETCH(bool, sets);
    const QString id = QStringLiteral("ponger");
    sendRaw(beacon(id));
    QTRY_VERIFY_WITH_TIMEOUT(observed(id).has_value(), quickMs);
    const QDateTime seen = observed(id)->lastSeen;
    QTest::qWait(20);

    const qint64 nowUs = QDateTime::currentMSecsSinceEpoch() * 1000;
    if (ts.startsWith("NOW"))
        ts = QByteArray::number(nowUs + ts.mid(3).toLongLong());
    QByteArray pong = R"({"x":"tavro","id":")" + id.toUtf8() + R"(","t":"pong")";
    if (!ts.isEmpty())
        pong += ",\"ts\":" + ts;
    sendRaw(pong + "}");
    sendRaw(beacon(QStringLiteral("after-pong")));
    QTRY_VERIFY_WITH_TIMEOUT(observed(QStringLiteral("after-pong")).has_value(), quickMs);

    const Peer p = *observed(id);
    QCOMPARE(p.latencyMs.has_value(), sets);
    if (sets) {
        QVERIFY2(*p.latencyMs >= 5 && *p.latencyMs < 500, qPrintable(QString::number(*p.latencyMs)));
        QVERIFY(p.lastSeen > seen);
    } else {
        QCOMPARE(p.lastSeen, seen);
    }
}

void DiscoveryUdpTest::peersAreKeyedByIdNotAddress()
{
    // Two ids from one address are two peers.
    sendRaw(beacon(QStringLiteral("twin-1")));
    sendRaw(beacon(QStringLiteral("twin-2")));
    QTRY_VERIFY_WITH_TIMEOUT(observed(QStringLiteral("twin-1")) && observed(QStringLiteral("twin-2")),
                             quickMs);
    QCOMPARE(observed(QStringLiteral("twin-2"))->address, observed(QStringLiteral("twin-1"))->address);

    // A known id heard from a new address moves there (B sends it from host 3).
    m_b->command(QStringLiteral("send 192.168.77.1 47801 ") +
                 QString::fromLatin1(beacon(QStringLiteral("twin-1")).toHex()));
    QTRY_COMPARE_WITH_TIMEOUT(observed(QStringLiteral("twin-1"))->address, QStringLiteral("192.168.77.3"),
                              quickMs);
    QCOMPARE(observed(QStringLiteral("twin-2"))->address, QStringLiteral("192.168.77.1"));
    QCOMPARE(int(m_observer->peers().size()), observed(idA) ? 3 : 2);
}

void DiscoveryUdpTest::peerTableIsBounded()
{
    qsizetype largest = 0;
    QObject scope;
    connect(m_observer.get(), &DiscoveryService::changed, &scope,
            [&] { largest = std::max(largest, m_observer->peers().size()); });
    // In batches, so that the socket's receive buffer never overflows and every beacon arrives.
    constexpr int flood = DiscoveryService::maxPeers + 44;
    for (int batch = 0; batch < flood; batch += 50) {
        const int end = std::min(batch + 50, flood);
        for (int i = batch; i < end; ++i)
            sendRaw(beacon(QStringLiteral("flood-%1").arg(i, 3, 10, QLatin1Char('0'))));
        const QString last = QStringLiteral("flood-%1").arg(end - 1, 3, 10, QLatin1Char('0'));
        QTRY_VERIFY_WITH_TIMEOUT(observed(last).has_value(), quickMs);
    }
    QCOMPARE(int(m_observer->peers().size()), DiscoveryService::maxPeers);
    QCOMPARE(int(largest), DiscoveryService::maxPeers);
    // The least recently seen went first: what is left of the flood is exactly its newest part (A, which
    // keeps beaconing, may hold one place).
    QStringList kept;
    for (const Peer& p : m_observer->peers())
        if (p.id.startsWith(QLatin1String("flood-")))
            kept << p.id;
    kept.sort();
    QStringList newest;
    for (int i = flood - int(kept.size()); i < flood; ++i)
        newest << QStringLiteral("flood-%1").arg(i, 3, 10, QLatin1Char('0'));
    QCOMPARE(kept, newest);
    QVERIFY(kept.size() >= DiscoveryService::maxPeers - 1);
}

void DiscoveryUdpTest::peersAreSortedByName()
{
    const QList<std::pair<QString, QString>> devices{{QStringLiteral("s-1"), QStringLiteral("beta")},
                                                     {QStringLiteral("s-2"), QStringLiteral("Alpha")},
                                                     {QStringLiteral("s-3"), QStringLiteral("alpine")},
                                                     {QStringLiteral("s-4"), QStringLiteral("Zulu")},
                                                     {QStringLiteral("s-5"), QStringLiteral("_under")}};
    for (const auto& [id, name] : devices)
        sendRaw(QStringLiteral(R"({"x":"tavro","id":"%1","name":"%2","t":"beacon"})").arg(id, name).toUtf8());
    QTRY_VERIFY_WITH_TIMEOUT(observed(QStringLiteral("s-5")) && observed(QStringLiteral("s-1")), quickMs);
    QStringList names;
    for (const Peer& p : m_observer->peers())
        if (p.id.startsWith(QLatin1String("s-")))
            names << p.name;
    // Lower-cased, then by character code: '_' (0x5f) sorts before the letters.
    QCOMPARE(names, (QStringList{"_under", "Alpha", "alpine", "beta", "Zulu"}));
}

void DiscoveryUdpTest::viewerAndSelfAreNeverListed()
{
    // Over the whole run so far (the nodes broadcast probes and beacons every 2 s, which come back to them,
    // and B pinged A and C): no node ever listed itself, nobody listed B or an observer.
    for (NodeProcess* node : {m_a.get(), m_b.get(), m_c.get()}) {
        QVERIFY(node->history().size() > 1);
        for (const Json& state : node->history()) {
            QVERIFY2(!peerIn(state, node->id()), qPrintable(node->id()));
            QVERIFY2(!peerIn(state, idB), qPrintable(node->id()));
            for (const QString& observer : std::as_const(m_observerIds))
                QVERIFY2(!peerIn(state, observer), qPrintable(observer));
        }
    }
    // B's pings reached A, which answered them: B has A's latency, yet A never listed B.
    QVERIFY(!(*m_b->peer(idA))["latencyMs"].is_null());
}

void DiscoveryUdpTest::silentHostExpiresAfterNineToElevenSeconds()
{
    // C stopped hosting in initTestCase: no beacons, no pongs. A and B drop it by time alone.
    QTRY_VERIFY_WITH_TIMEOUT(!m_b->peer(idC) && !m_a->peer(idC), 15000);
    for (NodeProcess* node : {m_a.get(), m_b.get()}) {
        qint64 lastSeen = -1;
        qint64 goneAt = -1;
        for (const Json& state : node->history()) {
            if (const auto c = peerIn(state, idC))
                lastSeen = (*c)["lastSeen"].get<qint64>();
            else if (lastSeen >= 0 && goneAt < 0 && state.contains("peers"))
                goneAt = state["t"].get<qint64>();
        }
        QVERIFY(lastSeen > 0 && goneAt > 0);
        const qint64 silentMs = goneAt - lastSeen;
        qInfo("node %d dropped the silent host %.2f s after last hearing from it", node->host(),
              double(silentMs) / 1000);
        QVERIFY2(silentMs > DiscoveryService::staleAfterMs, qPrintable(QString::number(silentMs)));
        // 9 s plus at most one 2 s round; a little slack for timers on a busy machine.
        QVERIFY2(silentMs <= DiscoveryService::staleAfterMs + DiscoveryService::pingIntervalMs + 300,
                 qPrintable(QString::number(silentMs)));
    }
}

TAVRO_LAN_TEST_MAIN(DiscoveryUdpTest)
#include "test_discovery_udp.moc"
