// Discovery over multicast DNS alone, inside the test LAN with an avahi-daemon on every host. Every device's
// UDP discovery port is held by another socket first, so its bind fails as when another program holds the
// port, and UDP cannot help:
//   host 1: this test, with an in-process DiscoveryService (the observer, viewer only), a browser of its own
//           and a raw Avahi publisher for crafted services;
//   host 2: A, hosting "Alpha";   host 3: B, viewer only;
//   host 4: C, hosting "Alpha" too, with an id that starts like A's: its service name collides with A's.

#include "discovery/avahi_qt_poll.h"
#include "discovery/mdns_browser.h"
#include "discovery_lan_test.h"
#include "lan_guard.h"
#include "result_printing.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QUdpSocket>
#include <QtTest>
#include <avahi-client/publish.h>
#include <avahi-common/error.h>
#include <memory>

using namespace tavro;
using namespace tavro::test;

namespace {
const QString idA = QStringLiteral("abcd0002-0000-4000-8000-000000000002");
const QString idB = QStringLiteral("b3000000-0000-4000-8000-000000000003");
const QString idC = QStringLiteral("abcd0004-0000-4000-8000-000000000004");
const QHostAddress observerHost(QStringLiteral("192.168.77.1"));
constexpr int mdnsMs = 8000; // publishing probes for a name first; allow for a busy machine
const QStringList blockUdp{QStringLiteral("--block-udp")};

using Attributes = QList<std::pair<QString, QString>>;

// Publishes services exactly as given (including broken ones) through this host's daemon.
class RawPublisher {
public:
    struct Service {
        QString name;
        Attributes attributes;
        QString host; // empty: this host
        QString ipv6; // an AAAA record for `host`, its only address
    };

    explicit RawPublisher(const QList<Service>& services)
    {
        int error = 0;
        m_client =
            avahi_client_new(m_poll.poll(), AvahiClientFlags(0), &RawPublisher::onClient, this, &error);
        if (!m_client) {
            m_error = avahi_strerror(error);
            return;
        }
        m_group = avahi_entry_group_new(m_client, &RawPublisher::onGroup, this);
        for (const Service& s : services) {
            const QByteArray host = s.host.toUtf8();
            if (!s.ipv6.isEmpty()) {
                AvahiAddress address;
                avahi_address_parse(s.ipv6.toUtf8().constData(), AVAHI_PROTO_INET6, &address);
                check(avahi_entry_group_add_address(m_group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                                    AvahiPublishFlags(0), host.constData(), &address));
            }
            AvahiStringList* txt = nullptr;
            for (const auto& [key, value] : s.attributes)
                txt = avahi_string_list_add_pair(txt, key.toUtf8().constData(), value.toUtf8().constData());
            check(avahi_entry_group_add_service_strlst(
                m_group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
                s.name.toUtf8().constData(), "_kelvanetavro._tcp", nullptr,
                host.isEmpty() ? nullptr : host.constData(), 47800, txt));
            avahi_string_list_free(txt);
        }
        check(avahi_entry_group_commit(m_group));
    }
    ~RawPublisher()
    {
        if (m_client)
            avahi_client_free(m_client);
    }
    bool established() const { return m_established; }
    QByteArray error() const { return m_error; }

private:
    void check(int rc)
    {
        if (rc < 0 && m_error.isEmpty())
            m_error = avahi_strerror(rc);
    }
    static void onClient(AvahiClient*, AvahiClientState, void*) {}
    static void onGroup(AvahiEntryGroup*, AvahiEntryGroupState state, void* userdata)
    {
        auto* self = static_cast<RawPublisher*>(userdata);
        if (state == AVAHI_ENTRY_GROUP_ESTABLISHED)
            self->m_established = true;
        else if (state == AVAHI_ENTRY_GROUP_COLLISION || state == AVAHI_ENTRY_GROUP_FAILURE)
            self->m_error = "group state " + QByteArray::number(int(state));
    }

    AvahiQtPoll m_poll;
    AvahiClient* m_client = nullptr;
    AvahiEntryGroup* m_group = nullptr;
    bool m_established = false;
    QByteArray m_error;
};
} // namespace

class DiscoveryMdnsTest : public DiscoveryLanTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void hostingDevicesAreListedOverMdns();
    void nameCollisionTakesTheNextName();
    void renameRepublishesTheService();
    void brokenServicesAreIgnored();
    void peerTableKeepsMdnsPeersUnderAFlood();
    void stoppingHostingWithdrawsTheService();
    void viewerAndSelfAreNeverListed();

private:
    void startObserver();
    void releaseUdp();
    std::optional<MdnsService> browsed(const QString& name) const;

    QStringList m_craftedIds; // observer ids that a crafted service carried
    std::unique_ptr<QUdpSocket> m_blocker;
    std::unique_ptr<MdnsBrowser> m_browser;
    QList<MdnsService> m_resolved; // everything m_browser reported, in order
    QStringList m_lost;            // names of the services it reported lost
};

void DiscoveryMdnsTest::initTestCase()
{
    m_suite.start();
    m_browser = std::make_unique<MdnsBrowser>();
    connect(m_browser.get(), &MdnsBrowser::serviceResolved, this,
            [this](const MdnsService& s) { m_resolved << s; });
    connect(m_browser.get(), &MdnsBrowser::serviceLost, this,
            [this](const MdnsService& s) { m_lost << s.name; });
    QCOMPARE(m_browser->start(DiscoveryService::serviceType), Result<>());

    m_a = std::make_unique<NodeProcess>(2, idA, QStringLiteral("Alpha"), true, blockUdp);
    m_b = std::make_unique<NodeProcess>(3, idB, QStringLiteral("Bravo"), false, blockUdp);
    // start() returns once the service is published, so C's name is probed against A's existing one.
    QTRY_VERIFY_WITH_TIMEOUT(m_a->started() && m_b->started(), mdnsMs);
    m_c = std::make_unique<NodeProcess>(4, idC, QStringLiteral("Alpha"), true, blockUdp);
    QTRY_VERIFY_WITH_TIMEOUT(m_c->started(), mdnsMs);
}

void DiscoveryMdnsTest::init()
{
    m_blocker = std::make_unique<QUdpSocket>();
    QVERIFY(m_blocker->bind(QHostAddress::AnyIPv4, DiscoveryService::udpPort, QUdpSocket::DontShareAddress));
    startObserver();
}

void DiscoveryMdnsTest::startObserver()
{
    DiscoveryLanTest::startObserver([] { return QStringLiteral("Observer"); });
}

void DiscoveryMdnsTest::releaseUdp()
{
    m_blocker.reset();
    startObserver();
    QVERIFY(m_observer->udpOk());
}

void DiscoveryMdnsTest::cleanup()
{
    QVERIFY2(!m_observerSaw.contains(m_observerId), "the observer listed itself");
    QVERIFY2(!m_observerSaw.contains(idB), "the viewer-only device was listed");
    m_observer.reset();
    m_blocker.reset();
}

void DiscoveryMdnsTest::cleanupTestCase()
{
    endNodes("mDNS");
}

std::optional<MdnsService> DiscoveryMdnsTest::browsed(const QString& name) const
{
    for (auto it = m_resolved.crbegin(); it != m_resolved.crend(); ++it)
        if (it->name == name)
            return *it;
    return std::nullopt;
}

void DiscoveryMdnsTest::hostingDevicesAreListedOverMdns()
{
    QTRY_VERIFY_WITH_TIMEOUT(observed(idA) && observed(idC), mdnsMs);
    for (const auto& [id, address] :
         {std::pair{idA, QStringLiteral("192.168.77.2")}, std::pair{idC, QStringLiteral("192.168.77.4")}}) {
        const Peer p = *observed(id);
        QCOMPARE(p.name, QStringLiteral("Alpha"));
        QCOMPARE(p.os, DeviceOs::Linux);
        QCOMPARE(p.address, address);
        QCOMPARE(p.port, 47800);
        QVERIFY(p.viaMdns);
        QVERIFY(!p.viaUdp);
        QVERIFY(!p.latencyMs);
    }
    QCOMPARE(m_observer->peers().size(), 2);

    // UDP was unavailable: said so, and multicast DNS alone did the work.
    QVERIFY(!m_observer->udpOk());
    QVERIFY(m_observer->browseOk());
    const QString error = m_observer->lastError();
    QVERIFY2(error.startsWith(QStringLiteral("UDP :47801 unavailable (")) &&
                 error.endsWith(QStringLiteral("). Using mDNS only.")) && error.size() > 40,
             qPrintable(error));

    // B (viewer only, its UDP held too) lists both the same way.
    QTRY_VERIFY_WITH_TIMEOUT(m_b->peer(idA) && m_b->peer(idC), mdnsMs);
    QVERIFY((*m_b->peer(idA))["viaMdns"] == true);
    QVERIFY((*m_b->peer(idA))["viaUdp"] == false);
    QVERIFY(m_b->state()["udpOk"] == false);
    QVERIFY(m_b->state()["browseOk"] == true);
    QVERIFY(m_a->state()["advertising"] == true);
}

void DiscoveryMdnsTest::nameCollisionTakesTheNextName()
{
    // Both want "Alpha (abcd)". Which one ends with Avahi's next name depends on when the daemons notice
    // the conflict (while probing, or from the other's announcement); the end is always the same: both
    // published under distinct names, one of them "Alpha (abcd) #2", and both listed.
    const QSet<QString> names{QStringLiteral("Alpha (abcd)"), QStringLiteral("Alpha (abcd) #2")};
    QTRY_COMPARE_WITH_TIMEOUT((QSet<QString>{m_a->published(), m_c->published()}), names, mdnsMs);
    const QString aName = m_a->published();
    const QString cName = m_c->published();

    QTRY_VERIFY_WITH_TIMEOUT(browsed(aName) && browsed(cName), mdnsMs);
    const MdnsService a = *browsed(aName);
    QCOMPARE(a.type, DiscoveryService::serviceType);
    QCOMPARE(a.port, quint16(47800));
    QCOMPARE(a.addresses, QStringList{QStringLiteral("192.168.77.2")});
    const Attributes expected{{"id", idA}, {"name", "Alpha"}, {"os", "linux"}, {"v", "2"}};
    QCOMPARE(a.attributes, expected);
    QCOMPARE(browsed(cName)->attribute(QStringLiteral("id")), idC);
    QTRY_VERIFY_WITH_TIMEOUT(observed(idA) && observed(idC), mdnsMs);
}

void DiscoveryMdnsTest::renameRepublishesTheService()
{
    QTRY_VERIFY_WITH_TIMEOUT(observed(idA).has_value(), mdnsMs);
    const QString before = m_a->published();
    const QString cName = m_c->published();
    QVERIFY(!before.isEmpty() && !cName.isEmpty());
    m_a->command(QStringLiteral("rename Alpha Prime"));
    QTRY_COMPARE_WITH_TIMEOUT(m_a->acks(QStringLiteral("rename")), 1, mdnsMs);
    QCOMPARE(m_a->published(), QStringLiteral("Alpha Prime (abcd)"));

    QTRY_COMPARE_WITH_TIMEOUT(observed(idA)->name, QStringLiteral("Alpha Prime"), mdnsMs);
    QTRY_VERIFY_WITH_TIMEOUT(browsed(QStringLiteral("Alpha Prime (abcd)")).has_value(), mdnsMs);
    QCOMPARE(browsed(QStringLiteral("Alpha Prime (abcd)"))->attribute(QStringLiteral("name")),
             QStringLiteral("Alpha Prime"));
    // The old name is withdrawn; C keeps its own.
    QTRY_VERIFY_WITH_TIMEOUT(m_lost.contains(before), mdnsMs);
    QVERIFY(!m_lost.contains(cName));
    QCOMPARE(m_c->published(), cName);
    QVERIFY(observed(idC).has_value());
    QCOMPARE(observed(idA)->address, QStringLiteral("192.168.77.2"));
}

void DiscoveryMdnsTest::brokenServicesAreIgnored()
{
    QTRY_VERIFY_WITH_TIMEOUT(observed(idA) && observed(idC), mdnsMs);
    // The nodes rightly list the service carrying the observer's id; only the observer must not.
    m_craftedIds << m_observerId;
    const QList<RawPublisher::Service> services{
        {QStringLiteral("No Id"), {{"name", "No Id"}, {"os", "linux"}}, {}, {}},
        {QStringLiteral("Empty Id"), {{"id", ""}, {"name", "Empty Id"}}, {}, {}},
        {QStringLiteral("Own Id"), {{"id", m_observerId}, {"name", "Own Id"}}, {}, {}},
        {QStringLiteral("Only IPv6"),
         {{"id", "v6-only"}, {"name", "Only IPv6"}},
         QStringLiteral("tavro-v6only.local"),
         QStringLiteral("fd00::77")},
        {QStringLiteral("Control"), {{"id", "control-1"}, {"os", "windows"}}, {}, {}},
    };
    auto publisher = std::make_unique<RawPublisher>(services);
    QTRY_VERIFY_WITH_TIMEOUT(publisher->established() || !publisher->error().isEmpty(), mdnsMs);
    QVERIFY2(publisher->error().isEmpty(), publisher->error().constData());

    // The control service is listed (without a "name" attribute, under its service name) ...
    QTRY_VERIFY_WITH_TIMEOUT(observed(QStringLiteral("control-1")).has_value(), mdnsMs);
    const Peer control = *observed(QStringLiteral("control-1"));
    QCOMPARE(control.name, QStringLiteral("Control"));
    QCOMPARE(control.os, DeviceOs::Windows);
    QCOMPARE(control.address, observerHost.toString());
    // ... and the broken ones, announced in the same packets, never are.
    QTest::qWait(1500);
    QStringList ids;
    for (const Peer& p : m_observer->peers())
        ids << p.id;
    ids.sort();
    QCOMPARE(ids, (QStringList{idA, idC, QStringLiteral("control-1")}));

    // Withdrawn: the control service is lost, and a peer only multicast DNS reported goes with it.
    publisher.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!observed(QStringLiteral("control-1")), mdnsMs);
    QVERIFY(observed(idA) && observed(idC));
}

void DiscoveryMdnsTest::peerTableKeepsMdnsPeersUnderAFlood()
{
    releaseUdp();
    QTRY_VERIFY_WITH_TIMEOUT(observed(idA) && observed(idC), mdnsMs);
    QUdpSocket raw;
    QVERIFY(raw.bind(observerHost, 0));
    constexpr int flood = DiscoveryService::maxPeers + 44;
    for (int batch = 0; batch < flood; batch += 50) {
        const int end = std::min(batch + 50, flood);
        for (int i = batch; i < end; ++i)
            raw.writeDatagram(QStringLiteral(R"({"x":"tavro","id":"flood-%1","t":"beacon"})")
                                  .arg(i, 3, 10, QLatin1Char('0'))
                                  .toUtf8(),
                              observerHost, DiscoveryService::udpPort);
        const QString last = QStringLiteral("flood-%1").arg(end - 1, 3, 10, QLatin1Char('0'));
        QTRY_VERIFY_WITH_TIMEOUT(observed(last).has_value(), 3000);
    }
    // Full, and the multicast DNS peers, though seen longest ago, kept their places.
    QCOMPARE(int(m_observer->peers().size()), DiscoveryService::maxPeers);
    QVERIFY(observed(idA).has_value());
    QVERIFY(observed(idC).has_value());
    QVERIFY(!observed(QStringLiteral("flood-000")));
    QVERIFY(observed(QStringLiteral("flood-%1").arg(flood - 1)).has_value());
}

void DiscoveryMdnsTest::stoppingHostingWithdrawsTheService()
{
    releaseUdp();
    QTRY_VERIFY_WITH_TIMEOUT(observed(idA) && observed(idC), mdnsMs);
    // C has also been heard over UDP (a beacon in its name).
    QUdpSocket raw;
    QVERIFY(raw.bind(observerHost, 0));
    raw.writeDatagram(
        QStringLiteral(R"({"x":"tavro","id":"%1","name":"Alpha","t":"beacon"})").arg(idC).toUtf8(),
        observerHost, DiscoveryService::udpPort);
    QTRY_VERIFY_WITH_TIMEOUT(observed(idC)->viaUdp, 3000);
    QVERIFY(observed(idC)->viaMdns);

    m_a->command(QStringLiteral("host 0"));
    m_c->command(QStringLiteral("host 0"));
    QTRY_VERIFY_WITH_TIMEOUT(m_a->acks(QStringLiteral("host")) == 1 && m_c->acks(QStringLiteral("host")) == 1,
                             mdnsMs);
    QVERIFY(m_a->state()["advertising"] == false);
    QCOMPARE(m_a->published(), QString());

    // A, known through multicast DNS only, goes as soon as its service is lost; C stays, now UDP only.
    QTRY_VERIFY_WITH_TIMEOUT(!observed(idA) && !observed(idC)->viaMdns, mdnsMs);
    QVERIFY(observed(idC)->viaUdp);
    QTRY_VERIFY_WITH_TIMEOUT(!m_b->peer(idA) && !m_b->peer(idC), mdnsMs);
}

void DiscoveryMdnsTest::viewerAndSelfAreNeverListed()
{
    for (NodeProcess* node : {m_a.get(), m_b.get(), m_c.get()}) {
        QVERIFY(node->history().size() > 1);
        for (const Json& state : node->history()) {
            QVERIFY2(!peerIn(state, node->id()), qPrintable(node->id()));
            QVERIFY2(!peerIn(state, idB), qPrintable(node->id()));
            for (const QString& observer : std::as_const(m_observerIds))
                QVERIFY2(m_craftedIds.contains(observer) || !peerIn(state, observer), qPrintable(observer));
        }
    }
    // B browsed all along and saw A and C, yet never anyone saw B.
    bool bSawA = false;
    for (const Json& state : m_b->history())
        bSawA = bSawA || peerIn(state, idA).has_value();
    QVERIFY(bSawA);
}

TAVRO_LAN_TEST_MAIN(DiscoveryMdnsTest)
#include "test_discovery_mdns.moc"
