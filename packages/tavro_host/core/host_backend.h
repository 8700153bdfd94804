#pragma once

// Which backend of the native host layer serves this session: X11 (XShm, XTest) or Wayland (the desktop
// portal and PipeWire). A Wayland session ($XDG_SESSION_TYPE "wayland", or $WAYLAND_DISPLAY set) uses the
// Wayland backend, anything else X11; $TAVRO_HOST_BACKEND ("x11" or "wayland") forces one, for sessions
// detected wrongly and for tests. An unknown forced value is ignored.

#include <QProcessEnvironment>
#include <QString>

namespace tavro {

enum class HostBackend { X11, Wayland };

class HostBackendChoice {
public:
    static inline const QString forceVariable = QStringLiteral("TAVRO_HOST_BACKEND");

    static HostBackend
    fromEnvironment(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
    // "x11" or "wayland", as the capabilities and the diagnostics name it.
    static QString name(HostBackend backend);
};

} // namespace tavro
