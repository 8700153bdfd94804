#pragma once

// The sound channel for tests of the logic: captures that the test feeds packet by packet, and no playback
// (openPlayback fails as without PipeWire). With `available` false every open fails with error "sound".

#include "channel/native_sound.h"

#include <QPointer>

namespace tavro {

class FakeNativeSound : public NativeSound {
public:
    bool available = true;
    int capturesOpened = 0;

    NativeResult<std::unique_ptr<SoundCapture>> captureOutput() override;
    NativeResult<std::unique_ptr<SoundPlayback>> openPlayback(const QString& name, Pull pull) override;

    // A capture is open now (the last one opened, not yet destroyed).
    bool capturing() const { return !m_capture.isNull(); }
    // The open capture emits a packet of `opus` with the next sequence number; false when none is open.
    bool play(const QByteArray& opus, qint64 timestampUs = 0);

private:
    QPointer<SoundCapture> m_capture;
    quint32 m_nextSeq = 0;
};

} // namespace tavro
