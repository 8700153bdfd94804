/*
 * Turns MAC address texts into wake-up datagrams. send() passes each text through parseMac(),
 * builds the packet with magicPacket() and writes it to every target from one socket, while
 * formatMac() serves the log lines. Nothing is kept between calls.
 */
#include "discovery/wake_on_lan.h"

#include "core/log_categories.h"
#include "core/outside_text.h"

#include <QUdpSocket>

namespace tavro::WakeOnLan {

std::optional<QByteArray> parseMac(const QString& text)
{
    if (text.size() != 17)
        return std::nullopt;
    QByteArray bytes;
    for (int i = 0; i < 6; ++i) {
        // Pair i starts at character 3i, so its separator sits at 3i - 1: 2, 5, 8, 11 and 14. Each
        // is checked alone, so mixed ':' and '-' pass.
        if (i > 0 && text[i * 3 - 1] != QLatin1Char(':') && text[i * 3 - 1] != QLatin1Char('-'))
            return std::nullopt;
        bool ok = false;
        const uint b = text.mid(i * 3, 2).toUInt(&ok, 16);
        // toUInt() tolerates a sign or surrounding space, so "+5" would otherwise parse as 5.
        if (!ok || !text[i * 3].isLetterOrNumber() || !text[i * 3 + 1].isLetterOrNumber())
            return std::nullopt;
        bytes.append(char(b));
    }
    return bytes;
}

QString formatMac(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(':'));
}

QByteArray magicPacket(const QByteArray& mac)
{
    // The length holds only for a six-byte `mac`, as parseMac() returns.
    return QByteArray(6, char(0xFF)) + mac.repeated(16);
}

int send(const QStringList& macs, const QStringList& targets)
{
    QUdpSocket socket;
    int sent = 0;
    for (const QString& text : macs) {
        const std::optional<QByteArray> mac = parseMac(text);
        if (!mac)
            continue;
        const QByteArray packet = magicPacket(*mac);
        for (const QString& target : targets) {
            // The targets were stored from what a device said about its networks.
            const QByteArray where = OutsideText::escaped(target).toUtf8();
            // The escaped text is for the log only; the address comes from the raw target. A
            // failed write doesn't stop the remaining targets.
            if (socket.writeDatagram(packet, QHostAddress(target), port) == packet.size()) {
                ++sent;
                qCInfo(Log::discovery, "wake-on-LAN packet for %s sent to %s, UDP port %d",
                       qUtf8Printable(formatMac(*mac)), where.constData(), int(port));
            } else {
                qCInfo(Log::discovery, "wake-on-LAN packet for %s not sent to %s: %s",
                       qUtf8Printable(formatMac(*mac)), where.constData(),
                       qUtf8Printable(socket.errorString()));
            }
        }
    }
    return sent;
}

} // namespace tavro::WakeOnLan
