#include "sound/opus_frame_encoder.h"

#include "channel/native_sound.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <opus.h>

namespace tavro {

std::unique_ptr<OpusFrameEncoder> OpusFrameEncoder::create()
{
    int error = OPUS_OK;
    OpusEncoder* encoder = opus_encoder_create(SoundFormat::rate, SoundFormat::channels,
                                               OPUS_APPLICATION_RESTRICTED_LOWDELAY, &error);
    if (!encoder || error != OPUS_OK)
        return nullptr;
    opus_encoder_ctl(encoder, OPUS_SET_BITRATE(bitrate));
    opus_encoder_ctl(encoder, OPUS_SET_COMPLEXITY(5));
    return std::unique_ptr<OpusFrameEncoder>(new OpusFrameEncoder(encoder));
}

OpusFrameEncoder::~OpusFrameEncoder()
{
    opus_encoder_destroy(m_encoder);
}

std::optional<QByteArray> OpusFrameEncoder::encode(const float* frame)
{
    constexpr int samples = SoundFormat::frameSamples * SoundFormat::channels;
    const bool silent =
        std::all_of(frame, frame + samples, [](float s) { return std::fabs(s) < silenceLevel; });
    m_silentFrames = silent ? m_silentFrames + 1 : 0;
    // The frames not sent are not decoded either: encoder and decoder both go on from the last frame sent,
    // so their states stay alike (resetting only this side would blur the next sound's first frame).
    if (m_silentFrames > hangoverFrames) {
        m_silentFrames = hangoverFrames + 1;
        return std::nullopt;
    }
    unsigned char out[SoundPacket::maxPayloadBytes];
    const int n = opus_encode_float(m_encoder, frame, SoundFormat::frameSamples, out, int(sizeof out));
    if (n <= 0)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(out), n);
}

} // namespace tavro
