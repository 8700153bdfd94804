#include "core/host_backend.h"

namespace tavro {

HostBackend HostBackendChoice::fromEnvironment(const QProcessEnvironment& env)
{
    const QString forced = env.value(forceVariable).trimmed().toLower();
    if (forced == name(HostBackend::X11))
        return HostBackend::X11;
    if (forced == name(HostBackend::Wayland))
        return HostBackend::Wayland;
    if (env.value(QStringLiteral("XDG_SESSION_TYPE"))
                .compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0 ||
        !env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return HostBackend::Wayland;
    return HostBackend::X11;
}

QString HostBackendChoice::name(HostBackend backend)
{
    return backend == HostBackend::Wayland ? QStringLiteral("wayland") : QStringLiteral("x11");
}

} // namespace tavro
