#include "core/video_frame.h"

#include <QtEndian>

namespace tavro {

QByteArray VideoFrame::encode(quint32 seq, quint16 width, quint16 height, QByteArrayView jpeg, quint8 flags)
{
    QByteArray out(headerSize + jpeg.size(), Qt::Uninitialized);
    auto* p = reinterpret_cast<uchar*>(out.data());
    p[0] = kind;
    p[1] = flags;
    qToBigEndian<quint32>(seq, p + 2);
    qToBigEndian<quint16>(width, p + 6);
    qToBigEndian<quint16>(height, p + 8);
    if (!jpeg.isEmpty())
        memcpy(p + headerSize, jpeg.data(), size_t(jpeg.size()));
    return out;
}

std::optional<VideoFrame> VideoFrame::decode(const QByteArray& message)
{
    if (message.size() <= headerSize || quint8(message[0]) != kind)
        return std::nullopt;
    const auto* p = reinterpret_cast<const uchar*>(message.constData());
    VideoFrame f;
    f.flags = p[1];
    f.seq = qFromBigEndian<quint32>(p + 2);
    f.width = qFromBigEndian<quint16>(p + 6);
    f.height = qFromBigEndian<quint16>(p + 8);
    f.buffer = message; // shares, does not copy
    f.jpeg = QByteArrayView(f.buffer.constData() + headerSize, f.buffer.size() - headerSize);
    return f;
}

} // namespace tavro
