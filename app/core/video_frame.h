#pragma once

#include "core/wire_constants.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace tavro {

// One picture as a binary message: kind 1, flags, seq (u32), width and height (u16), then the JPEG bytes;
// big-endian.
struct VideoFrame {
    static constexpr quint8 kind = Wire::videoFrameKind;
    static constexpr qsizetype headerSize = 10;

    quint8 flags = 1;
    quint32 seq = 0;
    quint16 width = 0;
    quint16 height = 0;
    // The JPEG bytes. After `decode` this views the received buffer, which `buffer` keeps alive.
    QByteArrayView jpeg;
    QByteArray buffer;

    // A new buffer of 10 + n bytes; the JPEG is copied once.
    static QByteArray encode(quint32 seq, quint16 width, quint16 height, QByteArrayView jpeg,
                             quint8 flags = 1);
    QByteArray encode() const { return encode(seq, width, height, jpeg, flags); }

    // None for a message of 10 bytes or fewer or whose kind byte is not 1. No copy of the JPEG is made.
    static std::optional<VideoFrame> decode(const QByteArray& message);
};

} // namespace tavro
