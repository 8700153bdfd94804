/*
 * Turns what a user typed into a host and a port, or into an error text that can be shown as it
 * is. parse tries the forms in a fixed order: brackets, several colons, one colon before a port, a
 * full IPv4 address, and last a name. Each step relies on the earlier ones having returned, so the
 * order matters. Addresses are stored in QHostAddress's own spelling and names in lower case, so
 * "Studio.local" and "studio.local" compare equal.
 */
#include "core/device_address.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <algorithm>
#include <optional>

namespace tavro {

namespace {
// The translation context of these texts.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(DeviceAddress)
};
} // namespace

namespace {
// RFC 1123 names: labels of letters, digits and hyphens (underscores too, as some local networks use them),
// at most 63 characters each and 253 in all.
bool isHostName(const QString& name)
{
    if (name.isEmpty() || name.size() > 253)
        return false;
    QString body = name;
    // One trailing dot, as in "studio.local.", is allowed; a second one leaves an empty label,
    // which the loop refuses.
    if (body.endsWith(QLatin1Char('.')))
        body.chop(1);
    const QStringList labels = body.split(QLatin1Char('.'));
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) ||
            label.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : label)
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') &&
                c != QLatin1Char('_'))
                return false;
    }
    // All digits and dots is a malformed IPv4 address, never a name.
    return std::any_of(body.cbegin(), body.cend(), [](QChar c) { return c.isLetter(); });
}

std::optional<quint16> parsePort(const QString& text)
{
    bool ok = false;
    const uint p = text.toUInt(&ok);
    // The range is checked before the cast, which would turn 65537 into port 1.
    if (!ok || p == 0 || p > 65535 || text.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return quint16(p);
}
} // namespace

Result<DeviceAddress> DeviceAddress::parse(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return Error(Text::tr("Type an address, such as 192.168.1.20 or studio.local"));
    // Quotes at most maxTextLength characters, so that a huge paste cannot fill the message.
    const Error notAnAddress(Text::tr("%1 is not an address").arg(text.left(maxTextLength)));
    if (text.size() > maxTextLength)
        return notAnAddress;

    DeviceAddress out;
    QString host = text;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return notAnAddress;
        // For "[::1]:5000" `close` is 4, so the host is "::1" and the rest is ":5000"; an empty
        // rest keeps the default port.
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return notAnAddress;
            const auto port = parsePort(rest.mid(1));
            if (!port)
                return notAnAddress;
            out.port = *port;
        }
        QHostAddress v6;
        // The protocol check turns away an IPv4 address in brackets.
        if (!v6.setAddress(host) || v6.protocol() != QAbstractSocket::IPv6Protocol)
            return notAnAddress;
        out.host = v6.toString();
        return out;
    }
    if (text.count(QLatin1Char(':')) > 1) {
        // Several colons without brackets: an IPv6 address alone, since a port could not be told apart.
        QHostAddress v6;
        if (!v6.setAddress(text) || v6.protocol() != QAbstractSocket::IPv6Protocol)
            return notAnAddress;
        out.host = v6.toString();
        return out;
    }
    if (const qsizetype colon = text.indexOf(QLatin1Char(':')); colon >= 0) {
        const auto port = parsePort(text.mid(colon + 1));
        if (!port)
            return notAnAddress;
        out.port = *port;
        host = text.left(colon);
    }
    QHostAddress v4;
    // A short form such as "10.1" lacks the three dots and goes on to isHostName, which refuses it
    // for having no letter.
    if (v4.setAddress(host) && v4.protocol() == QAbstractSocket::IPv4Protocol &&
        host.count(QLatin1Char('.')) == 3) {
        out.host = v4.toString();
        return out;
    }
    // An empty host, as in ":5000", is refused here too.
    if (!isHostName(host))
        return notAnAddress;
    out.host = host.toLower();
    return out;
}

bool DeviceAddress::isLiteral() const
{
    return !QHostAddress(host).isNull();
}

QString DeviceAddress::display() const
{
    // Without the brackets the port would read as one more group of the IPv6 address: "::1" with
    // port 5000 gives "[::1]:5000".
    const bool v6 = QHostAddress(host).protocol() == QAbstractSocket::IPv6Protocol;
    return (v6 ? QLatin1Char('[') + host + QLatin1Char(']') : host) + QLatin1Char(':') +
           QString::number(port);
}

} // namespace tavro
