/*
 * Turns Opus packets into fixed-size float frames through one libopus decoder, whose state carries
 * over from packet to packet. decode() checks a packet with isFrame() before the codec decodes it,
 * and gives silence when either step fails.
 */
#include "viewer/opus_frame_decoder.h"

#include "channel/native_sound.h"

#include <algorithm>
#include <opus.h>

namespace tavro {

std::unique_ptr<OpusFrameDecoder> OpusFrameDecoder::create()
{
    int error = OPUS_OK;
    OpusDecoder* decoder = opus_decoder_create(SoundFormat::rate, SoundFormat::channels, &error);
    if (!decoder || error != OPUS_OK)
        return nullptr;
    // The constructor is private, so std::make_unique could not reach it; the new object owns the
    // decoder.
    return std::unique_ptr<OpusFrameDecoder>(new OpusFrameDecoder(decoder));
}

OpusFrameDecoder::~OpusFrameDecoder()
{
    opus_decoder_destroy(m_decoder);
}

bool OpusFrameDecoder::isFrame(const QByteArray& packet)
{
    // libopus returns a negative code for a malformed packet, so the comparison rejects that too.
    return !packet.isEmpty() &&
           opus_packet_get_nb_samples(reinterpret_cast<const unsigned char*>(packet.constData()),
                                      opus_int32(packet.size()),
                                      SoundFormat::rate) == SoundFormat::frameSamples;
}

bool OpusFrameDecoder::decode(const QByteArray* packet, float* frame)
{
    constexpr int samples = SoundFormat::frameSamples * SoundFormat::channels;
    // A hostile packet may announce more than 10 ms (up to 120 ms): it is checked before it is decoded,
    // since it would not fit the frame.
    if (packet && !isFrame(*packet)) {
        std::fill(frame, frame + samples, 0.0f);
        return false;
    }
    // libopus counts samples per channel; null data of length 0 asks it to conceal one frame.
    const int n =
        packet ? opus_decode_float(m_decoder, reinterpret_cast<const unsigned char*>(packet->constData()),
                                   opus_int32(packet->size()), frame, SoundFormat::frameSamples, 0)
               : opus_decode_float(m_decoder, nullptr, 0, frame, SoundFormat::frameSamples, 0);
    if (n != SoundFormat::frameSamples) {
        std::fill(frame, frame + samples, 0.0f);
        return false;
    }
    return true;
}

} // namespace tavro
