#pragma once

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

} // namespace tavro::PlatformInfo
