/*
 * Writes and reads sound packets with a fixed big-endian header; encode() and decode() keep the
 * same offsets and payload bounds.
 */
#include "core/sound_packet.h"

#include "core/wire_constants.h"

#include <QtEndian>

namespace tavro {

QByteArray SoundPacket::encode() const
{
    if (opus.isEmpty() || opus.size() > maxPayloadBytes)
        return {};
    QByteArray bytes(headerBytes, Qt::Uninitialized);
    bytes[0] = char(Wire::soundKind);
    qToBigEndian(seq, bytes.data() + 1);
    // The kind takes byte 0, the sequence bytes 1 to 4, the timestamp bytes 5 to 12.
    qToBigEndian(timestampUs, bytes.data() + 5);
    bytes.append(opus);
    return bytes;
}

std::optional<SoundPacket> SoundPacket::decode(const QByteArray& bytes)
{
    // Exactly 13 bytes would be a header without sound; 14 to 1288 are accepted.
    if (bytes.size() <= headerBytes || bytes.size() > headerBytes + maxPayloadBytes ||
        quint8(bytes[0]) != Wire::soundKind)
        return std::nullopt;
    SoundPacket p;
    p.seq = qFromBigEndian<quint32>(bytes.constData() + 1);
    p.timestampUs = qFromBigEndian<qint64>(bytes.constData() + 5);
    p.opus = bytes.mid(headerBytes);
    return p;
}

} // namespace tavro
