#include "core/wayland_desktop_backend.h"

#include "clipboard/x_selection_clipboard.h"
#include "wayland/pipewire_screen_source.h"
#include "wayland/portal_input.h"
#include "wayland/portal_session.h"
#include "wayland/screen_consent_store.h"
#include "wayland/wlr_virtual_input.h"

#include <fcntl.h>
#include <mutex>

namespace tavro {

// The portal stream the capture thread opens at its next start: set on the main thread once the user has
// allowed the screen, read on the capture thread.
struct PortalStreamTarget {
    std::mutex mutex; // guards both fields
    QDBusUnixFileDescriptor pipewire;
    quint32 node = 0;

    std::unique_ptr<ScreenSource> open()
    {
        int fd = -1;
        quint32 target = 0;
        {
            std::lock_guard lock(mutex);
            if (pipewire.isValid())
                fd = fcntl(pipewire.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
            target = node;
        }
        if (fd < 0)
            return nullptr;
        return PipeWireScreenSource::open(fd, target);
    }
};

WaylandDesktopBackend::WaylandDesktopBackend(Setup setup)
    : m_consent(std::make_unique<ScreenConsentStore>(setup.consentFile)),
      m_streamTarget(std::make_shared<PortalStreamTarget>()), m_waylandDisplay(setup.waylandDisplay)
{
    const QString token = m_consent->token();
    // A stored token stands for the user's earlier consent; the portal checks it at the next start.
    m_canCapture = !token.isEmpty();
    if (token.isEmpty())
        m_captureReason = QStringLiteral("Screen sharing has not been allowed yet");
    m_portal = std::make_unique<PortalSession>(
        setup.sessionBus ? *setup.sessionBus : QDBusConnection::sessionBus(), token);
    m_input = std::make_unique<PortalInput>(*m_portal);
    m_xClipboard = XSelectionClipboard::open(setup.x11Display);
    QObject::connect(m_portal.get(), &PortalSession::restoreTokenChanged, m_portal.get(),
                     [this](const QString& newToken) { m_consent->setToken(newToken); });
    QObject::connect(m_portal.get(), &PortalSession::closed, m_portal.get(), [this] {
        m_canCapture = false;
        m_captureReason = QStringLiteral("Screen sharing was ended by the system");
    });
}

WaylandDesktopBackend::~WaylandDesktopBackend() = default;

ScreenCapturer::Opener WaylandDesktopBackend::screenOpener()
{
    return [target = m_streamTarget] { return target->open(); };
}

void WaylandDesktopBackend::requestScreen(std::function<void(Result<>)> done)
{
    m_portal->open([this, done = std::move(done)](const Result<PortalSession::Grant>& grant) {
        answered(grant);
        done(grant ? Result<>() : Result<>(grant.error()));
    });
}

void WaylandDesktopBackend::answered(const Result<PortalSession::Grant>& grant)
{
    m_canCapture = grant.ok();
    m_captureReason = grant.ok() ? QString() : grant.error().text();
    if (!grant)
        return;
    // Without the portal's remote desktop, the compositor's own virtual devices take input; the screen
    // the user just shared is the consent they go by (see `WlrVirtualInput`).
    if (!m_portal->hasRemoteInput() && !m_virtualInput) {
        m_virtualInput = true;
        m_input = WlrVirtualInput::following(*m_portal, m_waylandDisplay);
    }
    std::lock_guard lock(m_streamTarget->mutex);
    m_streamTarget->pipewire = grant.value().pipewire;
    m_streamTarget->node = grant.value().node;
}

} // namespace tavro
