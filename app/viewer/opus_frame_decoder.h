#pragma once

// Opus packets back to 10 ms frames of 48 kHz stereo, and a made-up frame for a lost one (the codec's own
// concealment). Used on one thread at a time.

#include <QByteArray>
#include <memory>

struct OpusDecoder;

namespace tavro {

class OpusFrameDecoder {
public:
    // Null when libopus refuses the settings.
    static std::unique_ptr<OpusFrameDecoder> create();
    ~OpusFrameDecoder();
    OpusFrameDecoder(const OpusFrameDecoder&) = delete;
    OpusFrameDecoder& operator=(const OpusFrameDecoder&) = delete;

    // The packet holds exactly one 10 ms frame of Opus (its header says so); anything else is not ours.
    static bool isFrame(const QByteArray& packet);
    // Fills `frame` (SoundFormat::frameSamples interleaved stereo samples); false, and silence in `frame`,
    // when the packet is not one frame of 10 ms Opus. With no packet (null), conceals a lost one.
    bool decode(const QByteArray* packet, float* frame);

private:
    explicit OpusFrameDecoder(OpusDecoder* decoder) : m_decoder(decoder) {}

    OpusDecoder* m_decoder;
};

} // namespace tavro
