#pragma once

#include "core/json.h"
#include "core/messages.h"
#include "core/rate_limiter.h"
#include "core/wire_constants.h"
#include "discovery/peer.h"

#include <QCoroTask>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class QUdpSocket;

namespace tavro {

class MdnsAdvertiser;
class MdnsBrowser;
struct MdnsService;

// Finds other copies of the program on the local network and makes this one findable while it hosts. Two
// mechanisms run side by side and feed one peer table keyed by device id:
//  - UDP on port 47801: broadcast "beacon" and "probe" datagrams, unicast "ping" and "pong" (round trips
//    and the expiry of peers that went quiet);
//  - multicast DNS through avahi-daemon: "_kelvanetavro._tcp" is browsed for the life of the service and
//    published while hosting.
// Only a hosting device announces itself (beacons, answers to probes and pings, the mDNS service); a device
// that only views probes and pings but answers nothing, so others never list it.
//
// Lives on the main thread; every operation and every notification happens on its event loop. There is no
// stop: the service ends with its owner. `changed` follows every change that views show.
class DiscoveryService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool advertising READ advertising NOTIFY changed)
    Q_PROPERTY(bool browseOk READ browseOk NOTIFY changed)
    Q_PROPERTY(bool udpOk READ udpOk NOTIFY changed)
    Q_PROPERTY(QString lastError READ lastError NOTIFY changed)
    Q_PROPERTY(QStringList localIps READ localIps NOTIFY changed)
public:
    static constexpr quint16 udpPort = Wire::discoveryPort;
    static constexpr quint16 defaultSessionPort = Wire::sessionPort;
    static constexpr int beaconIntervalMs = 2000;
    static constexpr int pingIntervalMs = 2000;
    // A peer heard from longer ago than this is stale (dropped unless multicast DNS still reports it).
    static constexpr int staleAfterMs = 9000;
    // A flood of forged beacons or services cannot grow the table beyond this; the least recently seen peer
    // that multicast DNS does not report goes first.
    static constexpr int maxPeers = 256;
    // Every real datagram is a few hundred bytes; anything longer is dropped unread.
    static constexpr int maxDatagramBytes = 4096;
    // Datagrams handled per wake-up, so that a flood cannot hold the event loop; the rest wait for the next.
    static constexpr int maxDatagramsPerWake = 64;
    // Replies (beacons to probes, pongs to pings) per sender address and second: a reply is larger than what
    // asks for it, so forged senders could otherwise turn this device into a flood aimed at someone else.
    static constexpr int maxRepliesPerSecond = 10;
    static inline const QString serviceType = QStringLiteral("_kelvanetavro._tcp");

    // `deviceId` is this device's id; `deviceName` and `hostEnabled` are asked on every use, so that a rename
    // or the hosting switch takes effect at the next beacon or syncAdvertising(). Nothing starts here.
    DiscoveryService(const QString& deviceId, std::function<QString()> deviceName,
                     std::function<bool()> hostEnabled, quint16 sessionPort = defaultSessionPort,
                     QObject* parent = nullptr);
    ~DiscoveryService() override;

    // Binds the UDP socket, starts browsing, applies the hosting switch (awaited), starts the 2 s
    // ping-and-expire round and sends a probe. Call once. Failures land in udpOk/browseOk/lastError.
    QCoro::Task<> start();
    // Brings advertising in line with the hosting switch: starts beacons and the mDNS service, stops them, or
    // republishes the service (so that a new name shows). `advertising` changes before the first wait, so a
    // second call during a publish takes the republish path.
    QCoro::Task<> syncAdvertising();
    // A rescan: forgets every peer that multicast DNS does not report, re-reads the local addresses and
    // probes. Hosting peers come back with their answers.
    void refresh();
    // Broadcasts one probe.
    void probe();

    // The peers, sorted by lower-cased name.
    QList<Peer> peers() const;
    QStringList localIps() const { return m_localIps; }
    bool advertising() const { return m_advertising; }
    bool browseOk() const { return m_browseOk; }
    bool udpOk() const { return m_udpOk; }
    // The latest discovery error; empty when none happened. Never cleared.
    QString lastError() const { return m_lastError; }
    // The mDNS service name the daemon confirmed (a collision makes it "… #2"); empty when none is published.
    QString publishedServiceName() const;

    // "{deviceName} ({first four characters of the id})", the name shortened to fit a DNS label.
    static QString serviceName(const QString& deviceName, const QString& deviceId);
    // "255.255.255.255", then each address's x.y.z.255, without repeats.
    static QStringList broadcastTargets(const QStringList& localIps);

    // What happens to each datagram that arrives on the UDP port, and to each service that the browser
    // reports resolved or lost. Public so that these parsers of outside bytes can be driven without a socket
    // or a daemon (fuzzing); the service calls them itself.
    void onDatagram(const QByteArray& payload, const QHostAddress& from, quint16 fromPort);
    void onMdnsService(const MdnsService& service, bool lost);

Q_SIGNALS:
    void changed();

private:
    void startUdp();
    void startMdnsBrowse();
    QCoro::Task<> startMdnsAdvert();
    void stopMdnsAdvert();
    Messages::DiscoverySelf selfInfo() const;
    void sendBeacon();
    void broadcast(const Json& datagram);
    void send(const Json& datagram, const QHostAddress& address, quint16 port = udpPort);
    void readDatagrams();
    // `via` names the way the device was heard ("UDP", "multicast DNS") in the log line of a new one.
    Peer& upsert(const QString& id, const QString& name, const QString& os, const QString& address, int port,
                 const char* via);
    void pingAndExpire();
    Peer* find(const QString& id);
    void evictOne();

    const QString m_deviceId;
    const std::function<QString()> m_deviceName;
    const std::function<bool()> m_hostEnabled;
    const quint16 m_sessionPort;

    QList<Peer> m_peers; // in insertion order
    std::unique_ptr<QUdpSocket> m_udp;
    MdnsBrowser* m_browser = nullptr;       // child
    MdnsAdvertiser* m_advertiser = nullptr; // child, made at the first publish
    QHash<QString, QString> m_mdnsIds;      // device id by the MdnsService::key that reports it
    RateLimiter m_replies{maxRepliesPerSecond, std::chrono::seconds(1)};
    QTimer m_beaconTimer;
    QTimer m_pingTimer;
    bool m_advertising = false;
    bool m_browseOk = false;
    bool m_udpOk = false;
    QString m_lastError;
    QStringList m_localIps;
};

} // namespace tavro
