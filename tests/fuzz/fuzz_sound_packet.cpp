// Sound packets (kind 6) from a hostile peer as a viewer takes them: read, checked to be one 10 ms frame of
// Opus, buffered and played frame by frame, lost ones concealed. The input is a sequence of packets, each
// after its length (two bytes, big-endian); after each, one frame is played. A read packet is never longer
// than the bound, the buffer never holds more than it may, and every frame played is whole and finite.

#include "channel/native_sound.h"
#include "core/sound_packet.h"
#include "viewer/opus_frame_decoder.h"
#include "viewer/sound_jitter_buffer.h"

#include <QtEndian>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const auto decoder = OpusFrameDecoder::create();
    if (!decoder)
        std::abort();
    SoundJitterBuffer buffer;
    std::vector<float> frame(SoundFormat::frameSamples * SoundFormat::channels);
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    while (end - p >= 2) {
        const qsizetype length = std::min<qsizetype>(qFromBigEndian<quint16>(p), end - p - 2);
        const QByteArray bytes(reinterpret_cast<const char*>(p + 2), length);
        p += 2 + length;
        if (auto packet = SoundPacket::decode(bytes)) {
            if (packet->opus.isEmpty() || packet->opus.size() > SoundPacket::maxPayloadBytes)
                std::abort();
            if (OpusFrameDecoder::isFrame(packet->opus))
                buffer.push(std::move(*packet));
        }
        if (buffer.depth() > SoundJitterBuffer::resyncDistance + 1)
            std::abort();
        const auto next = buffer.next();
        if (next.turn == SoundJitterBuffer::Turn::Wait)
            continue;
        decoder->decode(next.turn == SoundJitterBuffer::Turn::Play ? &next.packet.opus : nullptr,
                        frame.data());
        for (float s : frame)
            if (!std::isfinite(s))
                std::abort();
    }
    return 0;
}
