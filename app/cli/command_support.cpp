/*
 * Holds what the commands share: one text stream each for standard output and standard error,
 * error lines with a common prefix, and the reading of a target. A target is tried as an IPv4
 * address first and looked up among the remembered devices only when that fails.
 */
#include "cli/commands.h"
#include "core/app_settings.h"
#include "core/wire_constants.h"

#include <QHostAddress>

namespace tavro::Commands {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usageError(const QString& command, const QString& message)
{
    err() << "kelvane-tavro " << command << ": " << message << Qt::endl;
    return 2;
}

// On failure `address` keeps its old value, but `port` may already have been overwritten.
bool parseTarget(const QString& text, QString& address, quint16& port)
{
    // Splitting at the last colon turns "fe80::1:2" into host "fe80::1" and port 2; the protocol
    // check below then refuses it as IPv6.
    const qsizetype colon = text.lastIndexOf(u':');
    const QString host = colon >= 0 ? text.left(colon) : text;
    port = Wire::sessionPort;
    if (colon >= 0) {
        bool ok = false;
        const uint p = text.mid(colon + 1).toUInt(&ok);
        if (!ok || p == 0 || p > 65535)
            return false;
        port = quint16(p);
    }
    QHostAddress parsed;
    if (!parsed.setAddress(host) || parsed.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    address = parsed.toString();
    return true;
}

bool findTarget(const QString& text, const AppSettings& settings, QString& address, quint16& port,
                QString& hostId)
{
    hostId.clear();
    if (parseTarget(text, address, port))
        return true;
    // The first match in stored order wins; ids must match exactly, names in any letter case.
    for (const RememberedDevice& d : settings.rememberedDevices())
        if (d.id == text || d.name.compare(text, Qt::CaseInsensitive) == 0) {
            address = d.address;
            port = quint16(d.port);
            hostId = d.id;
            return true;
        }
    return false;
}

void noteAddressOnly(const QString& command, const QString& address, quint16 port)
{
    err() << "kelvane-tavro " << command << ": " << address << ':' << port
          << " is reached by its address alone; the device there is checked only if it claims a paired id"
          << Qt::endl;
}

} // namespace tavro::Commands
