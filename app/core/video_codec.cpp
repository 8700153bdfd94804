/*
 * Maps codecs to their names and back; `offerNames` spells through `name`, so a changed spelling
 * must change in `parse` too.
 */
#include "core/video_codec.h"

namespace tavro::Codec {

QString name(VideoCodec c)
{
    switch (c) {
    case VideoCodec::H264:
        return QStringLiteral("h264");
    case VideoCodec::Jpeg:
        break;
    }
    return QStringLiteral("jpeg");
}

std::optional<VideoCodec> parse(const QString& text)
{
    if (text == QLatin1String("h264"))
        return VideoCodec::H264;
    if (text == QLatin1String("jpeg"))
        return VideoCodec::Jpeg;
    return std::nullopt;
}

QStringList offerNames(const QList<VideoCodec>& codecs)
{
    QStringList names;
    // H264, Jpeg, H264 gives just "h264": JPEG and repeats are skipped, first-seen order stays.
    for (VideoCodec c : codecs)
        if (c != VideoCodec::Jpeg && !names.contains(name(c)))
            names.append(name(c));
    return names;
}

} // namespace tavro::Codec
