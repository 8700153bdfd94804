#pragma once

#include "core/result.h"
#include "core/wire_constants.h"

#include <QString>

namespace tavro {

// Where a user says a device is: a host (an IPv4 or IPv6 address, or a name the system resolves, mDNS
// ".local" names included) and the session port. Typed as "host", "host:port", an IPv6 address alone, or
// "[IPv6]:port".
struct DeviceAddress {
    // Typed text longer than this is no address (a DNS name has at most 253 characters).
    static constexpr int maxTextLength = 300;

    QString host; // an address in its canonical text, or a name as typed (lower-cased)
    quint16 port = Wire::sessionPort;

    // The address, or why the text is none ("… is not an address").
    static Result<DeviceAddress> parse(const QString& text);
    // True when `host` is an IP address rather than a name.
    bool isLiteral() const;
    // "host:port", with an IPv6 host in brackets: what the failure texts and the command line show.
    QString display() const;
    bool operator==(const DeviceAddress&) const = default;
};

} // namespace tavro
