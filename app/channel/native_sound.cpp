/*
 * Resolves the program's sound layer, falling back to a static object whose two open calls fail
 * with the same error.
 */
#include "channel/native_sound.h"

namespace tavro {

namespace {
NativeSound* registered = nullptr;

NativeError noSoundSystem()
{
    return NativeError{NativeError::Kind::Platform, QStringLiteral("sound"), QStringLiteral("No PipeWire")};
}
} // namespace

NativeSound& NativeSound::shared()
{
    static NullNativeSound none;
    // Chosen anew on each call: a reference taken earlier still names the previous layer after
    // `setShared`.
    return registered ? *registered : none;
}

void NativeSound::setShared(NativeSound* native)
{
    registered = native;
}

NativeResult<std::unique_ptr<SoundCapture>> NullNativeSound::captureOutput()
{
    return noSoundSystem();
}

NativeResult<std::unique_ptr<SoundPlayback>> NullNativeSound::openPlayback(const QString&, Pull)
{
    return noSoundSystem();
}

} // namespace tavro
