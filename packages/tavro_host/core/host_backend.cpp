#include "core/host_backend.h"

#include "api/native_log.h"
#include "core/outside_text.h"

namespace tavro {

HostBackend HostBackendChoice::fromEnvironment(const QProcessEnvironment& env)
{
    const QString forced = env.value(forceVariable).trimmed().toLower();
    const auto chosen = [](HostBackend backend, const QString& why) {
        qCDebug(Log::native, "capture backend %s: %s", qPrintable(name(backend)), qPrintable(why));
        return backend;
    };
    if (forced == name(HostBackend::X11) || forced == name(HostBackend::Wayland))
        return chosen(forced == name(HostBackend::X11) ? HostBackend::X11 : HostBackend::Wayland,
                      QStringLiteral("forced by %1").arg(forceVariable));
    if (!forced.isEmpty())
        qCWarning(Log::native, "%s=%s is neither x11 nor wayland; ignored", qPrintable(forceVariable),
                  qPrintable(OutsideText::escaped(forced)));
    const QString session = env.value(QStringLiteral("XDG_SESSION_TYPE"));
    if (session.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0)
        return chosen(HostBackend::Wayland, QStringLiteral("XDG_SESSION_TYPE is wayland"));
    if (!env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return chosen(HostBackend::Wayland, QStringLiteral("WAYLAND_DISPLAY is set"));
    return chosen(HostBackend::X11,
                  session.isEmpty()
                      ? QStringLiteral("no Wayland session")
                      : QStringLiteral("XDG_SESSION_TYPE is %1").arg(OutsideText::escaped(session)));
}

QString HostBackendChoice::name(HostBackend backend)
{
    return backend == HostBackend::Wayland ? QStringLiteral("wayland") : QStringLiteral("x11");
}

} // namespace tavro
