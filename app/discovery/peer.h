#pragma once

#include "core/device_os.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tavro {

// A device found on the local network, as the discovery service's peer table holds it.
struct Peer {
    QString id;   // its device id; the table key
    QString name; // display name; "?" when its beacons carry none
    DeviceOs os = DeviceOs::Unknown;
    QString address;              // dotted IPv4 address to reach it at
    int port = 0;                 // its session port
    std::optional<int> latencyMs; // last measured round trip; none until a pong, cleared when it goes quiet
    QDateTime lastSeen;           // local time it was last heard from
    bool viaMdns = false;         // multicast DNS currently reports it
    bool viaUdp = false;          // at least one UDP beacon from it arrived; never cleared
};

} // namespace tavro
