/*
 * Each capture belongs to the caller; the fake keeps only a guarded pointer to the newest, through
 * which play() emits packets until that capture is destroyed.
 */
#include "fake_native_sound.h"

namespace tavro {

NativeResult<std::unique_ptr<SoundCapture>> FakeNativeSound::captureOutput()
{
    if (!available)
        return NativeError{NativeError::Kind::Platform, QStringLiteral("sound"),
                           QStringLiteral("No PipeWire")};
    auto capture = std::make_unique<SoundCapture>();
    m_capture = capture.get();
    ++capturesOpened;
    return capture;
}

NativeResult<std::unique_ptr<SoundPlayback>> FakeNativeSound::openPlayback(const QString&, Pull)
{
    return NativeError{NativeError::Kind::Platform, QStringLiteral("sound"), QStringLiteral("No playback")};
}

bool FakeNativeSound::play(const QByteArray& opus, qint64 timestampUs)
{
    if (!m_capture)
        return false;
    // Numbering runs on across captures: after packets 0 and 1, a newly opened capture starts at
    // 2.
    Q_EMIT m_capture->packet(SoundPacket{m_nextSeq++, timestampUs, opus});
    return true;
}

} // namespace tavro
