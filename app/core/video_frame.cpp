/*
 * Packs and unpacks a picture behind its 10-byte header, for both message kinds. The public
 * functions only pick the kind byte and the flags; encodeKind and decodeKind hold the byte
 * offsets, so a change to the layout has to be made in both and in headerSize.
 */
#include "core/video_frame.h"

#include <QtEndian>

namespace tavro {

QByteArray VideoFrame::encode(quint32 seq, quint16 width, quint16 height, QByteArrayView data, quint8 flags)
{
    return encodeKind(kind, flags, seq, width, height, data);
}

QByteArray VideoFrame::encodeH264(quint32 seq, quint16 width, quint16 height, QByteArrayView accessUnit,
                                  bool keyframe)
{
    return encodeKind(h264Kind, keyframe ? keyframeFlag : 0, seq, width, height, accessUnit);
}

std::optional<VideoFrame> VideoFrame::decode(const QByteArray& message)
{
    return decodeKind(kind, message);
}

std::optional<VideoFrame> VideoFrame::decodeH264(const QByteArray& message)
{
    return decodeKind(h264Kind, message);
}

QByteArray VideoFrame::encodeKind(quint8 messageKind, quint8 flags, quint32 seq, quint16 width,
                                  quint16 height, QByteArrayView bytes)
{
    // Needs no clearing: the writes below cover bytes 0, 1, 2-5, 6-7 and 8-9, and the picture
    // fills the rest.
    QByteArray out(headerSize + bytes.size(), Qt::Uninitialized);
    auto* p = reinterpret_cast<uchar*>(out.data());
    p[0] = messageKind;
    p[1] = flags;
    qToBigEndian<quint32>(seq, p + 2);
    qToBigEndian<quint16>(width, p + 6);
    qToBigEndian<quint16>(height, p + 8);
    if (!bytes.isEmpty())
        memcpy(p + headerSize, bytes.data(), size_t(bytes.size()));
    return out;
}

std::optional<VideoFrame> VideoFrame::decodeKind(quint8 messageKind, const QByteArray& message)
{
    // Exactly 10 bytes would be a header without a picture, so 11 is the least accepted.
    if (message.size() <= headerSize || quint8(message[0]) != messageKind)
        return std::nullopt;
    const auto* p = reinterpret_cast<const uchar*>(message.constData());
    VideoFrame f;
    f.flags = p[1];
    f.seq = qFromBigEndian<quint32>(p + 2);
    f.width = qFromBigEndian<quint16>(p + 6);
    f.height = qFromBigEndian<quint16>(p + 8);
    f.buffer = message; // shares, does not copy
    // Taken from f.buffer rather than message, so that the view points into storage the frame
    // itself holds.
    f.data = QByteArrayView(f.buffer.constData() + headerSize, f.buffer.size() - headerSize);
    f.h264 = messageKind == h264Kind;
    return f;
}

} // namespace tavro
