#pragma once

// SoundPlayback over PipeWire: a playback stream on the default output, its samples asked of `pull` on the
// PipeWire's data thread.

#include "channel/native_sound.h"

#include <atomic>
#include <memory>

struct pw_stream;

namespace tavro {

class PipeWireLink;

class PipeWirePlayback : public SoundPlayback {
public:
    // Null when PipeWire cannot be reached or the stream not made; `why` says why.
    static std::unique_ptr<PipeWirePlayback> open(const QString& remote, const QString& name,
                                                  NativeSound::Pull pull, QString* why);
    ~PipeWirePlayback() override;
    double outputDelayMs() const override { return m_delayMs.load(); }

private:
    struct Listener;
    PipeWirePlayback();
    // PipeWire's data thread.
    void process();

    std::unique_ptr<PipeWireLink> m_link;
    std::unique_ptr<Listener> m_listener;
    pw_stream* m_stream = nullptr;
    NativeSound::Pull m_pull; // called on the data thread only
    std::atomic<double> m_delayMs{0};
};

} // namespace tavro
