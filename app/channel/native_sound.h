#pragma once

// The sound channel: the one path between the application and the native layer's sound (PipeWire), a
// sibling of NativeHost. The native layer implements it, the test fake implements it, and with no native
// layer NullNativeSound answers that there is no sound system, so the application runs without one.
//
// Sound is 48 kHz stereo, 32-bit float, interleaved. The layer's own threads capture and play; what crosses
// to the application is said below, method by method.
//
// Threads: created, called and destroyed on the main thread.

#include "channel/native_result.h"
#include "core/sound_packet.h"

#include <QObject>
#include <functional>
#include <memory>

namespace tavro {

namespace SoundFormat {
inline constexpr int rate = 48000;
inline constexpr int channels = 2;
// One Opus frame: 10 ms. Shorter frames cost more bits for the same sound; longer ones add their length
// to the delay.
inline constexpr int frameSamples = 480;
} // namespace SoundFormat

// What this computer plays (the default output's monitor, following the default when it changes), cut into
// 10 ms frames and Opus-encoded on the layer's thread. Nothing is emitted while the output is silent.
// `packet` is emitted on the main thread, in order; sequence numbers count the packets emitted, from 0.
// Capture stops when the object is destroyed.
class SoundCapture : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void packet(tavro::SoundPacket packet);
};

// A playback stream on the default output, fed by `pull`, which the layer calls on its own thread whenever
// the output needs `frames` more samples per channel: it fills `out` (frames × channels floats) and must not
// block. Playing stops when the object is destroyed; no call of `pull` runs or follows after that.
class SoundPlayback {
public:
    virtual ~SoundPlayback() = default;
    // The output's own delay, the samples queued between `pull` and the speaker, in milliseconds.
    virtual double outputDelayMs() const = 0;
};

class NativeSound {
public:
    virtual ~NativeSound() = default;

    using Pull = std::function<void(float* out, int frames)>;

    // The program's native layer, as the runner registered it; NullNativeSound while none is.
    static NativeSound& shared();
    // Not owned; null removes it. It must outlive every call made on it and every object it returned.
    static void setShared(NativeSound* native);

    // Starts capturing what this computer plays. Error "sound" when there is no sound system to capture.
    virtual NativeResult<std::unique_ptr<SoundCapture>> captureOutput() = 0;
    // Starts a playback stream named `name` (what the sound settings of the desktop show). Error "sound" as
    // captureOutput's.
    virtual NativeResult<std::unique_ptr<SoundPlayback>> openPlayback(const QString& name, Pull pull) = 0;
};

// No sound system: every open fails with error "sound".
class NullNativeSound : public NativeSound {
public:
    NativeResult<std::unique_ptr<SoundCapture>> captureOutput() override;
    NativeResult<std::unique_ptr<SoundPlayback>> openPlayback(const QString& name, Pull pull) override;
};

} // namespace tavro
