#pragma once

// The native host layer's logging categories, one per folder, as the application's layers have theirs
// (core/log_categories.h, whose rules, the --verbose option among them, cover these too): info and above by
// default, once per session (a portal step, a stream's format, an encoder's settings, a camera opened, a lock
// given); debug for what happens per picture and for what every start of the program does, so that a
// command without a window stays quiet (the backend chosen, a display opened or not there). Lines never hold
// keys, proofs, clipboard or file contents; text from outside (device names, display names, portal and
// system messages) goes through `OutsideText::escaped`.

#include <QLoggingCategory>

namespace tavro::Log {

Q_DECLARE_LOGGING_CATEGORY(native)          // the layer object, the backend choice, capture: "tavro.native"
Q_DECLARE_LOGGING_CATEGORY(nativeX11)       // X connections, XShm, XDamage, XTest: "tavro.native.x11"
Q_DECLARE_LOGGING_CATEGORY(nativeWayland)   // the portal, PipeWire, virtual input: "tavro.native.wayland"
Q_DECLARE_LOGGING_CATEGORY(nativeCamera)    // V4L2 and the test pattern: "tavro.native.camera"
Q_DECLARE_LOGGING_CATEGORY(nativeEncode)    // JPEG and H.264 encoders: "tavro.native.encode"
Q_DECLARE_LOGGING_CATEGORY(nativeClipboard) // clipboard files, the X selection: "tavro.native.clipboard"
Q_DECLARE_LOGGING_CATEGORY(nativeSystem)    // logind locks, start at sign-in: "tavro.native.system"
Q_DECLARE_LOGGING_CATEGORY(nativeSound)     // PipeWire sound streams, Opus: "tavro.native.sound"

} // namespace tavro::Log
