#pragma once

// Opus in its low-delay mode for what a computer plays: 48 kHz stereo, one 10 ms frame per packet, behind a
// gate, so that a silent output sends nothing at all. Used on one thread at a time (the capture's).

#include <QByteArray>
#include <memory>
#include <optional>

struct OpusEncoder;

namespace tavro {

class OpusFrameEncoder {
public:
    // Music and speech at 64 kbit/s in CELT's low-delay mode are transparent enough for a remote desktop and
    // stay, with the packet headers, under 100 kbit/s on the wire.
    static constexpr int bitrate = 64000;
    // A frame whose every sample is below this (a 16-bit step) counts as silence.
    static constexpr float silenceLevel = 1.0f / 32768;
    // Silent frames still encoded after sound stopped, so that the decoder's last output fades out whole.
    static constexpr int hangoverFrames = 5;

    // Null when libopus refuses the settings.
    static std::unique_ptr<OpusFrameEncoder> create();
    ~OpusFrameEncoder();
    OpusFrameEncoder(const OpusFrameEncoder&) = delete;
    OpusFrameEncoder& operator=(const OpusFrameEncoder&) = delete;

    // One frame of SoundFormat::frameSamples interleaved stereo samples; none while the gate is closed or
    // when libopus fails.
    std::optional<QByteArray> encode(const float* frame);

private:
    explicit OpusFrameEncoder(OpusEncoder* encoder) : m_encoder(encoder) {}

    OpusEncoder* m_encoder;
    int m_silentFrames = hangoverFrames; // closed until the first sound
};

} // namespace tavro
