#pragma once

#include "core/wire_constants.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

namespace tavro {

// One picture as a binary message: kind 1, flags, seq (u32), width and height (u16), then the JPEG bytes;
// big-endian. A viewer that chose H.264 gets kind 3 in the same layout, the bytes being one access unit
// (Annex-B) and flag bit 0 saying it is a keyframe.
struct VideoFrame {
    static constexpr quint8 kind = Wire::videoFrameKind;
    static constexpr quint8 h264Kind = Wire::h264FrameKind;
    static constexpr quint8 keyframeFlag = 1;
    static constexpr qsizetype headerSize = 10;

    quint8 flags = 1;
    quint32 seq = 0;
    quint16 width = 0;
    quint16 height = 0;
    // The picture's bytes: the JPEG file, or for an H.264 frame its access unit. After `decode` this views
    // the received buffer, which `buffer` keeps alive.
    QByteArrayView data;
    QByteArray buffer;
    bool h264 = false; // kind 3

    bool keyframe() const { return h264 && (flags & keyframeFlag); }

    // A new buffer of 10 + n bytes; the picture's bytes are copied once.
    static QByteArray encode(quint32 seq, quint16 width, quint16 height, QByteArrayView data,
                             quint8 flags = 1);
    QByteArray encode() const { return encode(seq, width, height, data, flags); }

    // None for a message of 10 bytes or fewer or whose kind byte is not 1. No copy of the picture's bytes is
    // made.
    static std::optional<VideoFrame> decode(const QByteArray& message);

    // The H.264 frame of `accessUnit`, flagged as a keyframe or not; one copy, as for JPEG.
    static QByteArray encodeH264(quint32 seq, quint16 width, quint16 height, QByteArrayView accessUnit,
                                 bool keyframe);
    // As `decode`, for kind 3.
    static std::optional<VideoFrame> decodeH264(const QByteArray& message);

private:
    static QByteArray encodeKind(quint8 kind, quint8 flags, quint32 seq, quint16 width, quint16 height,
                                 QByteArrayView bytes);
    static std::optional<VideoFrame> decodeKind(quint8 kind, const QByteArray& message);
};

} // namespace tavro
