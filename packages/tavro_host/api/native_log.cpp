#include "api/native_log.h"

namespace tavro::Log {

Q_LOGGING_CATEGORY(native, "tavro.native", QtInfoMsg)
Q_LOGGING_CATEGORY(nativeX11, "tavro.native.x11", QtInfoMsg)
Q_LOGGING_CATEGORY(nativeWayland, "tavro.native.wayland", QtInfoMsg)
Q_LOGGING_CATEGORY(nativeSound, "tavro.native.sound", QtInfoMsg)
Q_LOGGING_CATEGORY(nativeCamera, "tavro.native.camera", QtInfoMsg)
Q_LOGGING_CATEGORY(nativeEncode, "tavro.native.encode", QtInfoMsg)
Q_LOGGING_CATEGORY(nativeClipboard, "tavro.native.clipboard", QtInfoMsg)
Q_LOGGING_CATEGORY(nativeSystem, "tavro.native.system", QtInfoMsg)

} // namespace tavro::Log
