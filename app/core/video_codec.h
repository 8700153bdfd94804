#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavro {

// How screen pictures travel. JPEG is what every peer understands; the others are offered in "auth" and
// chosen in "welcome" between our own peers only.
enum class VideoCodec { Jpeg, H264 };

namespace Codec {
QString name(VideoCodec c); // "jpeg", "h264"
// The codec with exactly this name; none for any other text.
std::optional<VideoCodec> parse(const QString& name);
// The names of `codecs` that are offered in "auth": every one but JPEG, which needs no offer.
QStringList offerNames(const QList<VideoCodec>& codecs);
} // namespace Codec

} // namespace tavro
