/*
 * Opens captures and playbacks on the daemon named by `m_remote`. Either the opened object is
 * returned under its interface type, or the reason its `open` gave becomes a `NativeError`.
 */
#include "sound/pipewire_sound.h"

#include "api/native_log.h"
#include "sound/pipewire_output_capture.h"
#include "sound/pipewire_playback.h"

namespace tavro {

namespace {
// Both callers fail through here, so the reason reaches the log as well as the caller.
NativeError soundError(const QString& why)
{
    qCInfo(Log::nativeSound, "no sound: %s", qUtf8Printable(why));
    return NativeError{NativeError::Kind::Platform, QStringLiteral("sound"), why};
}
} // namespace

NativeResult<std::unique_ptr<SoundCapture>> PipeWireSound::captureOutput()
{
    QString why;
    auto capture = PipeWireOutputCapture::open(m_remote, &why);
    if (!capture)
        return soundError(why);
    return std::unique_ptr<SoundCapture>(std::move(capture));
}

NativeResult<std::unique_ptr<SoundPlayback>> PipeWireSound::openPlayback(const QString& name, Pull pull)
{
    QString why;
    auto playback = PipeWirePlayback::open(m_remote, name, std::move(pull), &why);
    if (!playback)
        return soundError(why);
    return std::unique_ptr<SoundPlayback>(std::move(playback));
}

} // namespace tavro
