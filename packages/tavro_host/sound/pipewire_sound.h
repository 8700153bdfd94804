#pragma once

// The native layer's sound: NativeSound over PipeWire. Each capture and each playback has a connection
// and a thread of its own, so that one stream's trouble never stalls another.

#include "channel/native_sound.h"

namespace tavro {

class PipeWireSound : public NativeSound {
public:
    // `remote`: the PipeWire daemon's socket (name or path); empty: the session's usual one.
    explicit PipeWireSound(QString remote = {}) : m_remote(std::move(remote)) {}

    NativeResult<std::unique_ptr<SoundCapture>> captureOutput() override;
    NativeResult<std::unique_ptr<SoundPlayback>> openPlayback(const QString& name, Pull pull) override;

private:
    const QString m_remote;
};

} // namespace tavro
