#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

namespace tavro::PlatformInfo {

// The computer's name: the pretty host name the system reports, else the host name. Never fails.
QString defaultDeviceName();

// This machine's IPv4 addresses, loopback and link-local left out, the likeliest home-network address
// first. Empty when the interfaces cannot be listed.
QStringList localIPv4s();

// The ranking behind localIPv4s: 192.168/16, then 10/8, then 172.16/12, then the rest; stable.
QStringList rankIPv4s(const QStringList& addresses);

// The hardware addresses of this machine's running network cards (not loopback, not all zero), lower case
// with colons, at most 8: what a host tells a paired viewer so that the viewer can wake it later.
QStringList localMacs();

// The IPv4 broadcast address of every local interface whose subnet holds `deviceIp`: where a magic packet
// for that device goes. Empty when no interface shares its subnet.
QStringList broadcastTargetsFor(const QHostAddress& deviceIp);

} // namespace tavro::PlatformInfo
