#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace tavro::WakeOnLan {

// The standard magic packet goes to UDP port 9 ("discard"), where nothing on a sleeping machine answers.
inline constexpr quint16 port = 9;
// A machine has a handful of network cards; more addresses than this are not sent or stored.
inline constexpr int maxMacs = 8;

// "aa:bb:cc:dd:ee:ff" (or with '-'), any case, as its six bytes; none for anything else.
std::optional<QByteArray> parseMac(const QString& text);
// Lower case with colons.
QString formatMac(const QByteArray& bytes);

// Six 0xFF bytes, then the six bytes of `mac` sixteen times: 102 bytes.
QByteArray magicPacket(const QByteArray& mac);

// Sends the magic packet of each address in `macs` to each target, port 9. Returns how many datagrams went
// out. The targets are broadcast addresses: the caller decides when the network may see one.
int send(const QStringList& macs, const QStringList& targets);

} // namespace tavro::WakeOnLan
