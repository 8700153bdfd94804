#pragma once

// One Opus packet of sound on the wire, either way (binary kind Wire::soundKind):
//   kind (1 byte) | sequence number (4 bytes, big-endian) | sender's timestamp, microseconds of its monotonic
//   clock (8 bytes, big-endian, signed) | the Opus packet (1 .. maxPayloadBytes bytes)
// Sequence numbers count the packets sent, one more each, so a gap is a lost packet; a silent stretch sends
// nothing and shows as a jump of the timestamp, not of the sequence.

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace tavro {

struct SoundPacket {
    // An Opus packet of one frame is at most 1275 bytes; anything longer is not ours.
    static constexpr int maxPayloadBytes = 1275;
    static constexpr int headerBytes = 13;

    quint32 seq = 0;
    qint64 timestampUs = 0;
    QByteArray opus;

    bool operator==(const SoundPacket&) const = default;

    // Empty when `opus` is empty or longer than maxPayloadBytes.
    QByteArray encode() const;
    // None for another kind, a short header, an empty or oversized payload.
    static std::optional<SoundPacket> decode(const QByteArray& bytes);
};

} // namespace tavro
