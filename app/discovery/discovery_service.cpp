/*
 * Finds other devices on the local network and announces this one, through UDP datagrams and
 * multicast DNS side by side. Beacons handled in onDatagram and services handled in onMdnsService
 * both end in upsert, which keeps one entry per device id in m_peers; the viaUdp and viaMdns marks
 * on an entry decide what may later remove it. start comes first, as it opens the socket and the
 * browser and starts the ping timer. That timer measures latency and expires silent devices, while
 * the beacon timer runs only during advertising.
 */
#include "discovery/discovery_service.h"

#include "core/bounded_json.h"
#include "core/log_categories.h"
#include "core/message_readers.h"
#include "core/outside_text.h"
#include "core/platform_info.h"
#include "core/wire_names.h"
#include "discovery/mdns_advertiser.h"
#include "discovery/mdns_browser.h"

#include <QNetworkDatagram>
#include <QStringDecoder>
#include <QUdpSocket>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace tavro {

namespace {
// Wall-clock time, because the same reading serves as the ping's timestamp and, divided by 1000,
// is compared with the lastSeen dates.
qint64 microsNow()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// The longest prefix of `text` whose UTF-8 form has at most `maxBytes` bytes, cut between characters.
QString fitUtf8(const QString& text, int maxBytes)
{
    return QString::fromUtf8(OutsideText::fitUtf8(text.toUtf8(), maxBytes));
}

std::optional<Json> parseObject(const QByteArray& payload)
{
    // The decoder converts lazily: building the QString is what runs it, and hasError means
    // something only afterwards. The text itself is thrown away.
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(payload));
    if (utf8.hasError())
        return std::nullopt;
    std::optional<Json> value = BoundedJson::parse(payload);
    // Valid JSON such as a list or a number is refused too, since the callers look fields up by
    // name.
    if (!value || !value->is_object())
        return std::nullopt;
    return value;
}

// Names and ids came from other devices: escaped so that a log line stays one line.
QByteArray shown(const QString& outside)
{
    return OutsideText::escaped(outside).toUtf8();
}
} // namespace

// Nothing is sent or bound yet; both timers stay stopped until start and syncAdvertising. Name and
// host setting are passed as functions so that each use reads the current value.
DiscoveryService::DiscoveryService(const QString& deviceId, std::function<QString()> deviceName,
                                   std::function<bool()> hostEnabled, quint16 sessionPort, QObject* parent)
    : QObject(parent), m_deviceId(deviceId), m_deviceName(std::move(deviceName)),
      m_hostEnabled(std::move(hostEnabled)), m_sessionPort(sessionPort)
{
    m_beaconTimer.setInterval(beaconIntervalMs);
    m_pingTimer.setInterval(pingIntervalMs);
    connect(&m_beaconTimer, &QTimer::timeout, this, &DiscoveryService::sendBeacon);
    connect(&m_pingTimer, &QTimer::timeout, this, &DiscoveryService::pingAndExpire);
}

DiscoveryService::~DiscoveryService()
{
    // Before the members they report into go.
    delete m_advertiser;
    delete m_browser;
}

// The order matters: the local addresses are needed to work out the broadcast targets, and the
// socket must exist before syncAdvertising sends the first beacon. Pinging and the first probe
// wait until the multicast DNS advertisement has finished, whether it succeeded or not.
QCoro::Task<> DiscoveryService::start()
{
    m_localIps = PlatformInfo::localIPv4s();
    startUdp();
    startMdnsBrowse();
    co_await syncAdvertising();
    m_pingTimer.start();
    probe();
    Q_EMIT changed();
}

void DiscoveryService::startUdp()
{
    auto socket = std::make_unique<QUdpSocket>();
    // Sharing the address lets another program on this machine that also shares it bind the same
    // port.
    if (!socket->bind(QHostAddress::AnyIPv4, udpPort,
                      QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        m_udpOk = false;
        m_lastError = QStringLiteral("UDP :%1 unavailable (%2). Using mDNS only.")
                          .arg(udpPort)
                          .arg(socket->errorString());
        // Info like every failure here: it reaches the user through lastError already.
        qCInfo(Log::discovery, "cannot bind UDP port %d (%s): finding devices through multicast DNS only",
               int(udpPort), qUtf8Printable(socket->errorString()));
        // m_udp stays null, which turns every later send into a no-op; multicast DNS carries on
        // alone.
        return;
    }
    qCInfo(Log::discovery, "UDP port %d bound on every IPv4 interface (%s); broadcasts go to %s",
           int(udpPort),
           m_localIps.isEmpty() ? "none up" : qUtf8Printable(m_localIps.join(QStringLiteral(", "))),
           qUtf8Printable(broadcastTargets(m_localIps).join(QStringLiteral(", "))));
    connect(socket.get(), &QUdpSocket::readyRead, this, &DiscoveryService::readDatagrams);
    m_udp = std::move(socket);
    m_udpOk = true;
}

void DiscoveryService::startMdnsBrowse()
{
    // The signals are connected before start so that a result or failure reported early is not
    // missed. m_browser is set only once the browser has started.
    auto* browser = new MdnsBrowser(this);
    connect(browser, &MdnsBrowser::serviceResolved, this,
            [this](const MdnsService& s) { onMdnsService(s, false); });
    connect(browser, &MdnsBrowser::serviceLost, this,
            [this](const MdnsService& s) { onMdnsService(s, true); });
    connect(browser, &MdnsBrowser::failed, this, [this](const QString& error) {
        m_browseOk = false;
        m_lastError = QStringLiteral("mDNS browse failed: ") + error;
        qCInfo(Log::discovery, "multicast DNS browse failed: %s", qUtf8Printable(error));
        Q_EMIT changed();
    });
    if (const Result<> started = browser->start(serviceType); !started) {
        // Deleted here because m_browser does not point to it yet, so the destructor would not
        // delete it by name.
        delete browser;
        m_browseOk = false;
        m_lastError = QStringLiteral("mDNS browse failed: ") + started.error().text();
        qCInfo(Log::discovery, "multicast DNS browse failed: %s", qUtf8Printable(started.error().text()));
        return;
    }
    qCInfo(Log::discovery, "browsing multicast DNS for %s", qUtf8Printable(serviceType));
    m_browser = browser;
    m_browseOk = true;
}

// Brings the announcements in line with the host setting. Off to on publishes and starts the
// beacons, on to off stops both, and on to on publishes again, which picks up a changed device
// name. With the setting off and nothing announced, only changed is emitted.
QCoro::Task<> DiscoveryService::syncAdvertising()
{
    const bool want = m_hostEnabled();
    if (want && !m_advertising) {
        // Set before the wait, so that a call arriving while the service is being published sees
        // advertising as already on and can switch it off.
        m_advertising = true;
        co_await startMdnsAdvert();
        // A call made meanwhile may have switched advertising off again.
        if (m_advertising) {
            m_beaconTimer.start();
            sendBeacon();
        }
    } else if (!want && m_advertising) {
        m_advertising = false;
        m_beaconTimer.stop();
        stopMdnsAdvert();
        qCInfo(Log::discovery, "no longer announcing this device: beacons and multicast DNS stopped");
    } else if (want && m_advertising) {
        // The beacon timer keeps running here, and its beacons carry the new name anyway because
        // selfInfo asks for it each time.
        stopMdnsAdvert();
        co_await startMdnsAdvert();
    }
    Q_EMIT changed();
}

QCoro::Task<> DiscoveryService::startMdnsAdvert()
{
    // Created once and reused: stopMdnsAdvert withdraws the service but keeps the object.
    if (!m_advertiser) {
        m_advertiser = new MdnsAdvertiser(this);
        connect(m_advertiser, &MdnsAdvertiser::publishedNameChanged, this, &DiscoveryService::changed);
    }
    const QString name = m_deviceName();
    MdnsService service;
    service.name = serviceName(name, m_deviceId);
    service.type = serviceType;
    service.port = m_sessionPort;
    // The reading side is onMdnsService: it ignores a service without an id, and prefers this full
    // name to the service name, which may have been shortened.
    service.attributes = {{QStringLiteral("id"), m_deviceId},
                          {QStringLiteral("name"), name},
                          {QStringLiteral("os"), Os::name(Os::current())},
                          {QStringLiteral("v"), QString::number(Messages::protocolVersion)}};
    // A failure is only recorded and logged. m_advertising stays as it is, so the UDP beacons
    // still go out.
    const Result<> published = co_await m_advertiser->publish(service);
    if (!published) {
        m_lastError = QStringLiteral("mDNS advertise failed: ") + published.error().text();
        qCInfo(Log::discovery, "multicast DNS advertise failed: %s",
               qUtf8Printable(published.error().text()));
    } else if (m_advertising) {
        qCInfo(Log::discovery, "announcing this device as \"%s\" on multicast DNS and UDP beacons every %d s",
               shown(publishedServiceName()).constData(), beaconIntervalMs / 1000);
    }
}

void DiscoveryService::stopMdnsAdvert()
{
    if (m_advertiser)
        m_advertiser->withdraw();
}

QString DiscoveryService::publishedServiceName() const
{
    // Empty as long as no advertiser has been created.
    return m_advertiser ? m_advertiser->publishedName() : QString();
}

Messages::DiscoverySelf DiscoveryService::selfInfo() const
{
    return {m_deviceId, m_deviceName(), Os::current(), m_sessionPort};
}

void DiscoveryService::sendBeacon()
{
    broadcast(Messages::discoveryBeacon(selfInfo()));
}

// Sent whether or not this device announces itself. A device that advertises answers with a beacon
// straight to the sender, and does not list the sender because of the probe.
void DiscoveryService::probe()
{
    broadcast(Messages::discoveryProbe(selfInfo()));
}

void DiscoveryService::broadcast(const Json& datagram)
{
    // Uses the addresses read at the last start or refresh, so a network change in between shows
    // only after a refresh.
    for (const QString& target : broadcastTargets(m_localIps))
        send(datagram, QHostAddress(target));
}

void DiscoveryService::send(const Json& datagram, const QHostAddress& address, quint16 port)
{
    if (!m_udp)
        return;
    // A name that is not valid UTF-8 must not stop a send: replace the bad bytes.
    const std::string bytes = datagram.dump(-1, ' ', false, Json::error_handler_t::replace);
    // A failed send is not retried: beacons and pings are repeated by their timers.
    if (m_udp->writeDatagram(bytes.data(), qint64(bytes.size()), address, port) < 0)
        qCDebug(Log::discovery, "sending to %s:%d failed: %s", qUtf8Printable(address.toString()), int(port),
                qUtf8Printable(m_udp->errorString()));
}

void DiscoveryService::readDatagrams()
{
    // The limit returns control to the event loop during a flood. Oversized datagrams count
    // towards it as well.
    for (int n = 0; n < maxDatagramsPerWake && m_udp && m_udp->hasPendingDatagrams(); ++n) {
        const qint64 size = m_udp->pendingDatagramSize();
        if (size > maxDatagramBytes) {
            // It must be taken off the queue, or the next turn of the loop would meet the same
            // datagram again.
            m_udp->receiveDatagram(0); // discards it
            continue;
        }
        const QNetworkDatagram datagram = m_udp->receiveDatagram(maxDatagramBytes);
        if (datagram.isValid())
            onDatagram(datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

// Checks run from general to specific: a JSON object, the magic text, not our own, and then the
// rules of each kind. Whatever fails is dropped without an answer. An unknown kind matches no
// branch and has no effect.
void DiscoveryService::onDatagram(const QByteArray& payload, const QHostAddress& from, quint16 fromPort)
{
    const std::optional<Json> msg = parseObject(payload);
    if (!msg)
        return;
    const auto magic = Field::text(*msg, "x");
    if (!magic.present || magic.typeError || magic.value != QLatin1String(Messages::discoveryMagic))
        return;
    const auto id = Field::text(*msg, "id");
    const QString senderId = id.present && !id.typeError ? id.value : QString();
    // Broadcasts can come back to the device that sent them; without this it would list itself.
    if (senderId == m_deviceId)
        return;

    const std::string kind = Field::text(*msg, "t").value.toStdString();
    const bool asksReply = kind == WireName::probe || kind == WireName::ping;
    // Only kinds that cause an answer are limited, by sender address. While not advertising this
    // device stays silent, yet it still takes in beacons and pongs.
    if (asksReply && (!m_advertising || !m_replies.allow(from.toString())))
        return;
    if (kind == WireName::probe) {
        qCDebug(Log::discovery, "answering a probe from %s", qUtf8Printable(from.toString()));
        // Goes to the address and port the probe came from, not to everyone.
        send(Messages::discoveryBeacon(selfInfo()), from, fromPort);
    } else if (kind == WireName::beacon) {
        const auto name = Field::text(*msg, "name");
        const auto os = Field::text(*msg, "os");
        const auto port = Field::integer(*msg, "port");
        // An id is what the table is keyed by, and a port outside the TCP range cannot be connected to.
        if (senderId.isEmpty() || name.typeError || os.typeError || port.typeError)
            return;
        // A missing port means the default, while one of the wrong type was refused above. 65535
        // passes and 65536 does not.
        const qint64 sessionPort = port.present ? port.value : defaultSessionPort;
        if (sessionPort < 1 || sessionPort > 65535)
            return;
        // The address is the datagram's sender, not something the payload claims.
        Peer& peer = upsert(senderId, name.present ? name.value : QStringLiteral("?"), os.value,
                            from.toString(), int(sessionPort), "UDP");
        peer.viaUdp = true;
        Q_EMIT changed();
    } else if (kind == WireName::ping) {
        // Only a number is echoed: anything else would let a sender make us repeat arbitrary content.
        const auto ts = msg->find("ts");
        send(Messages::discoveryPong(selfInfo(), ts != msg->end() && ts->is_number() ? *ts : Json(nullptr)),
             from, fromPort);
    } else if (kind == WireName::pong) {
        const auto ts = Field::number(*msg, "ts");
        // A pong never adds a device. An empty sender id finds nothing, so it ends here as well.
        Peer* peer = find(senderId);
        if (ts.typeError || !ts.present || !peer)
            return;
        // The ts is this device's own clock echoed back, so a negative or absurd round trip is forged.
        const double ms = std::round((double(microsNow()) - ts.value) / 1000.0);
        // Checked before the cast, as converting a double that does not fit an int is undefined.
        // With ts 1000000 and a clock at 1012600 the difference is 12.6 ms, stored as 13.
        if (!std::isfinite(ms) || ms < 0 || ms > double(std::numeric_limits<int>::max()))
            return;
        peer->latencyMs = int(ms);
        // An answered ping also counts as a sign of life, which keeps the device from expiring in
        // pingAndExpire.
        peer->lastSeen = QDateTime::currentDateTime();
        Q_EMIT changed();
    }
}

// m_mdnsIds maps the key of each browse result to the device id it reported. Several keys may name
// one id, and the peer keeps its viaMdns mark while at least one of them remains.
void DiscoveryService::onMdnsService(const MdnsService& service, bool lost)
{
    const std::optional<QString> id = service.attribute(QStringLiteral("id"));
    if (!id || id->isEmpty() || *id == m_deviceId)
        return;

    // Several browse results (interfaces) may report one device: it is lost only when the last one goes.
    auto dropReport = [this](const QString& key, const QString& reportedId) {
        // Removed before the search below, which would otherwise find this very report and never
        // see the last one go.
        m_mdnsIds.remove(key);
        if (std::find(m_mdnsIds.cbegin(), m_mdnsIds.cend(), reportedId) != m_mdnsIds.cend())
            return;
        const auto it =
            std::find_if(m_peers.begin(), m_peers.end(), [&](const Peer& p) { return p.id == reportedId; });
        // The peer may be gone already, for example forgotten by evictOne while its report was
        // still in the map.
        if (it == m_peers.end())
            return;
        it->viaMdns = false;
        // A device also heard by UDP stays listed; without viaMdns it now falls under the silence
        // limit in pingAndExpire.
        if (!it->viaUdp) {
            qCInfo(Log::discovery, "lost %s (id %s): its multicast DNS service went away",
                   shown(it->name).constData(), shown(it->id).constData());
            m_peers.erase(it);
        }
        Q_EMIT changed();
    };

    if (lost) {
        // A loss counts only if this key still stands for that id, so a late one for a replaced id
        // changes nothing.
        if (m_mdnsIds.value(service.key) == *id)
            dropReport(service.key, *id);
        return;
    }
    const auto ipv4 =
        std::find_if(service.addresses.cbegin(), service.addresses.cend(), [](const QString& a) {
            return QHostAddress(a).protocol() == QAbstractSocket::IPv4Protocol;
        });
    // A service without an IPv4 address is skipped, as the socket here is bound to IPv4 only.
    if (ipv4 == service.addresses.cend())
        return;
    // One key can come to report a different device. The old id is released first, because the
    // insert below overwrites the entry that links to it.
    if (const QString previous = m_mdnsIds.value(service.key); !previous.isEmpty() && previous != *id)
        dropReport(service.key, previous);
    m_mdnsIds.insert(service.key, *id);
    Peer& peer = upsert(*id, service.attribute(QStringLiteral("name")).value_or(service.name),
                        service.attribute(QStringLiteral("os")).value_or(QString()),
                        QHostAddress(*ipv4).toString(), service.port, "multicast DNS");
    peer.viaMdns = true;
    Q_EMIT changed();
}

// The pointer leads into m_peers, so it holds only until the list next changes.
Peer* DiscoveryService::find(const QString& id)
{
    if (id.isEmpty())
        return nullptr;
    const auto it = std::find_if(m_peers.begin(), m_peers.end(), [&](const Peer& p) { return p.id == id; });
    return it == m_peers.end() ? nullptr : &*it;
}

// Finds the entry by id or adds one, then overwrites its details, so the latest report wins
// whichever way it came. Setting viaUdp or viaMdns is left to the caller, who must use the
// returned reference before the list changes again.
Peer& DiscoveryService::upsert(const QString& id, const QString& name, const QString& os,
                               const QString& address, int port, const char* via)
{
    Peer* peer = find(id);
    if (!peer) {
        // Room is made before the append, so this never grows the list beyond maxPeers.
        if (m_peers.size() >= maxPeers)
            evictOne();
        Peer fresh;
        fresh.id = id;
        m_peers.append(fresh);
        peer = &m_peers.last();
        qCInfo(Log::discovery, "found %s (id %s, %s) at %s:%d through %s", shown(name).constData(),
               shown(id).constData(), shown(os).constData(), qUtf8Printable(address), port, via);
    } else if (peer->name != name) {
        qCInfo(Log::discovery, "%s (id %s) is now called %s", shown(peer->name).constData(),
               shown(id).constData(), shown(name).constData());
    } else if (peer->address != address || peer->port != port) {
        // Debug only: a device with two addresses may be heard at each in turn.
        qCDebug(Log::discovery, "%s (id %s) heard at %s:%d", shown(name).constData(), shown(id).constData(),
                qUtf8Printable(address), port);
    }
    peer->name = name;
    peer->os = Os::parse(os);
    peer->address = address;
    peer->port = port;
    peer->lastSeen = QDateTime::currentDateTime();
    return *peer;
}

void DiscoveryService::evictOne()
{
    // Finds the entry with the earliest lastSeen; on a tie the one nearer the front is kept as the
    // choice. It returns end when every entry was skipped or the list is empty.
    auto oldest = [this](bool skipMdns) {
        auto best = m_peers.end();
        for (auto it = m_peers.begin(); it != m_peers.end(); ++it)
            if (!(skipMdns && it->viaMdns) && (best == m_peers.end() || it->lastSeen < best->lastSeen))
                best = it;
        return best;
    };
    // Devices with a live multicast DNS report go last. If A (multicast DNS) was seen at 10:00, B
    // at 10:05 and C at 10:03, C is dropped although A is older.
    auto victim = oldest(true);
    if (victim == m_peers.end())
        victim = oldest(false);
    if (victim != m_peers.end()) {
        qCDebug(Log::discovery, "%d devices known: forgetting %s (id %s), heard from longest ago", maxPeers,
                shown(victim->name).constData(), shown(victim->id).constData());
        m_peers.erase(victim);
    }
}

void DiscoveryService::pingAndExpire()
{
    const qint64 micros = microsNow();
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(micros / 1000);
    bool removed = false;
    for (auto it = m_peers.begin(); it != m_peers.end();) {
        // A device silent for exactly staleAfterMs is still kept.
        if (it->lastSeen.msecsTo(now) <= staleAfterMs) {
            ++it;
        } else if (!it->viaMdns) {
            qCInfo(Log::discovery, "lost %s (id %s): not heard from for %d s", shown(it->name).constData(),
                   shown(it->id).constData(), staleAfterMs / 1000);
            it = m_peers.erase(it);
            removed = true;
        } else {
            // Its multicast DNS service is still reported, so the device stays listed, but the old
            // latency no longer says anything.
            it->latencyMs.reset();
            ++it;
        }
    }
    // One datagram serves every peer, including those known only through multicast DNS. Each pong
    // echoes its timestamp, so no record of sent pings is needed.
    const Json ping = Messages::discoveryPing(selfInfo(), micros);
    for (const Peer& peer : std::as_const(m_peers))
        send(ping, QHostAddress(peer.address));
    if (removed)
        Q_EMIT changed();
}

void DiscoveryService::refresh()
{
    // Multicast DNS entries stay, because the probe below brings back only devices that answer by
    // UDP.
    m_peers.removeIf([](const Peer& p) { return !p.viaMdns; });
    // Read again before probing, so that the probe reaches the networks connected now.
    m_localIps = PlatformInfo::localIPv4s();
    qCDebug(Log::discovery,
            "refresh: devices found by broadcast are forgotten until they answer a new probe");
    probe();
    Q_EMIT changed();
}

QList<Peer> DiscoveryService::peers() const
{
    QList<Peer> out = m_peers;
    // Sorts a copy and leaves m_peers in order of discovery. The stable sort keeps that order
    // among names that differ only in case, so they do not swap places between calls.
    std::stable_sort(out.begin(), out.end(),
                     [](const Peer& a, const Peer& b) { return a.name.toLower() < b.name.toLower(); });
    return out;
}

QString DiscoveryService::serviceName(const QString& deviceName, const QString& deviceId)
{
    // The suffix is never cut; only the name gives way. For the id "a1b2c3d4" it is " (a1b2)", 7
    // bytes, which leaves maxNameBytes - 7 for the name. It tells devices with the same name
    // apart.
    const QString suffix = QStringLiteral(" (") + deviceId.left(4) + QLatin1Char(')');
    return fitUtf8(deviceName, MdnsAdvertiser::maxNameBytes - int(suffix.toUtf8().size())) + suffix;
}

QStringList DiscoveryService::broadcastTargets(const QStringList& localIps)
{
    QStringList targets{QStringLiteral("255.255.255.255")};
    for (const QString& ip : localIps) {
        const qsizetype dot = ip.lastIndexOf(QLatin1Char('.'));
        if (dot < 0)
            continue;
        const QString target = ip.left(dot + 1) + QStringLiteral("255");
        if (!targets.contains(target))
            targets.append(target);
    }
    return targets;
}

} // namespace tavro
