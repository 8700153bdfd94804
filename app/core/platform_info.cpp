/*
 * Reads the computer's name and its network interfaces from the system. The name comes from a
 * configuration file first and the kernel second. Addresses are filtered, then ordered by private
 * range, and broadcast targets are worked out per interface from the subnet that holds the device.
 */
#include "core/platform_info.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSysInfo>
#include <algorithm>

namespace tavro::PlatformInfo {

namespace {
// systemd keeps the user-facing computer name here; the kernel host name is the fallback.
QString prettyHostName()
{
    QFile f(QStringLiteral("/etc/machine-info"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    while (!f.atEnd()) {
        // Reads are bounded, so a very long line arrives in pieces instead of filling memory.
        const QString line = QString::fromUtf8(f.readLine(4096)).trimmed();
        if (line.startsWith(QLatin1String("PRETTY_HOSTNAME="))) {
            // 16 is the length of "PRETTY_HOSTNAME=".
            QString v = line.mid(16);
            // Quotes go only when the same one stands at both ends: "Office PC" in quotes loses
            // them. The size test keeps a lone quote from counting as both ends.
            if (v.size() >= 2 && (v.startsWith(u'"') || v.startsWith(u'\'')) && v.endsWith(v.front()))
                v = v.mid(1, v.size() - 2);
            return v.trimmed();
        }
    }
    return {};
}

// Lower ranks sort first.
int rank(const QString& a)
{
    static const QRegularExpression private172(QStringLiteral("^172\\.(1[6-9]|2\\d|3[01])\\."));
    if (a.startsWith(QLatin1String("192.168.")))
        return 0;
    if (a.startsWith(QLatin1String("10.")))
        return 1;
    if (private172.match(a).hasMatch())
        return 2;
    return 3;
}
} // namespace

QString defaultDeviceName()
{
    const QString pretty = prettyHostName();
    if (!pretty.isEmpty())
        return pretty;
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? QStringLiteral("My device") : host;
}

QStringList rankIPv4s(const QStringList& addresses)
{
    QStringList out = addresses;
    // Stable, so addresses of equal rank keep the order in which the system listed them.
    std::stable_sort(out.begin(), out.end(),
                     [](const QString& a, const QString& b) { return rank(a) < rank(b); });
    return out;
}

QStringList localIPv4s()
{
    QStringList found;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() != QAbstractSocket::IPv4Protocol || a.isLoopback() || a.isLinkLocal())
            continue;
        found.append(a.toString());
    }
    return rankIPv4s(found);
}

QStringList localMacs()
{
    constexpr int maxMacs = 8;
    QStringList out;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        const QString mac = i.hardwareAddress().toLower();
        // Six hex pairs and five colons make 17 characters, so an interface with no hardware
        // address, or one of another length, is left out.
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack) ||
            mac.size() != 17 || mac == QLatin1String("00:00:00:00:00:00"))
            continue;
        // Several interfaces can share one address, such as a VLAN and its card, so each address
        // is listed once.
        if (!out.contains(mac) && out.size() < maxMacs)
            out.append(mac);
    }
    return out;
}

QStringList broadcastTargetsFor(const QHostAddress& deviceIp)
{
    QStringList out;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (i.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            // /31 and /32 subnets have no host part to broadcast to. Excluding lengths below 1
            // also keeps the shift below from reaching 32, which is undefined for a 32-bit value.
            if (e.ip().protocol() != QAbstractSocket::IPv4Protocol || e.prefixLength() < 1 ||
                e.prefixLength() > 30 || !deviceIp.isInSubnet(e.ip(), e.prefixLength()))
                continue;
            // An address configured without its broadcast address still has one: the host part all ones.
            const quint32 hostBits = (quint32(1) << (32 - e.prefixLength())) - 1;
            const QString target = e.broadcast().isNull()
                                       ? QHostAddress(e.ip().toIPv4Address() | hostBits).toString()
                                       : e.broadcast().toString();
            // Two interfaces on the same subnet, such as cable and Wi-Fi, give the same target; it
            // is kept once.
            if (!out.contains(target))
                out.append(target);
        }
    }
    return out;
}

} // namespace tavro::PlatformInfo
