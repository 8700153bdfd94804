#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavro {

// A device kept on the home page between runs because it was added by address or paired with "Always allow"
// (on either side): what it takes to reach it, to show it, and to wake it.
struct RememberedDevice {
    // The settings file may be edited by anything running as this user: each part of a record is bounded.
    static constexpr int maxDevices = 100;
    static constexpr int maxTextLength = 300; // id, name, os, address
    static constexpr int maxMacs = 8;         // a machine has a handful of network cards
    static constexpr int maxWakeTargets = 8;  // broadcast addresses of the subnets it was last seen on
    static constexpr int maxListBytes = 512 * 1024;

    QString id;              // its device id; the key
    QString name;            // display name when last seen
    QString os;              // its "os" name when last seen, as the wire carries it
    QString address;         // host as typed or as last seen (DeviceAddress::host)
    int port = 0;            // session port
    QDateTime lastSeen;      // when it last answered; invalid when never
    QStringList macs;        // "aa:bb:cc:dd:ee:ff", from the host's "welcome"; empty when unknown
    QStringList wakeTargets; // IPv4 broadcast addresses for its magic packet

    bool operator==(const RememberedDevice&) const = default;

    Json toJson() const;
    // None when the record is not an object, lacks id or address, or a part is past its bound.
    static std::optional<RememberedDevice> fromJson(const Json& record);

    // The stored list: at most `maxDevices` records, each read with fromJson (a bad record is skipped). None
    // when the text is not a JSON list within the bounds (the caller logs and drops it).
    static std::optional<QList<RememberedDevice>> parseList(const QByteArray& text);
    static QByteArray writeList(const QList<RememberedDevice>& devices);
};

} // namespace tavro
