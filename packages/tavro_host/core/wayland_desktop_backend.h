#pragma once

// A Wayland desktop: the screen and input come from one desktop portal session (`PortalSession`), whose
// consent is kept under a restore token in a `ScreenConsentStore`. `requestScreen` opens the session (the
// portal's dialog, unless the token restores the last answer). Capture counts as granted once the user
// allowed it (now or, by the stored token, before), and no longer once the system ended the session; input
// once the session granted pointer and keyboard. Where the portal has no remote desktop (wlroots-based
// desktops), input goes through the compositor's virtual pointer and keyboard (`WlrVirtualInput`) once,
// and while, the user shares the screen. The clipboard files go through the X selection of the desktop's
// Xwayland where there is one: the application's own Wayland clipboard is empty while another program has
// the keyboard focus, as it has while a grab presses the copy shortcut.

#include "core/desktop_backend.h"
#include "wayland/portal_session.h"

#include <QByteArray>
#include <QDBusConnection>
#include <memory>
#include <optional>

namespace tavro {

class ScreenConsentStore;
struct PortalStreamTarget;

class WaylandDesktopBackend : public DesktopBackend {
public:
    // `sessionBus`: where the desktop portal is asked (the D-Bus session bus when none); `consentFile`:
    // where the restore token is kept (`ScreenConsentStore::defaultFilePath()` when empty);
    // `waylandDisplay`: the compositor that takes input where the portal cannot ($WAYLAND_DISPLAY when
    // empty); `x11Display`: the compositor's Xwayland, whose CLIPBOARD selection the clipboard files are
    // read from ($DISPLAY when empty; where it cannot be opened, from the application's clipboard).
    struct Setup {
        std::optional<QDBusConnection> sessionBus;
        QString consentFile;
        QByteArray waylandDisplay;
        QByteArray x11Display;
    };

    // Never fails: without a portal, capture and input are reported as not granted with the reason.
    explicit WaylandDesktopBackend(Setup setup);
    ~WaylandDesktopBackend() override;

    HostBackend kind() const override { return HostBackend::Wayland; }
    ScreenCapturer::Opener screenOpener() override;
    bool canCapture() const override { return m_canCapture; }
    QString captureReason() const override { return m_captureReason; }
    InputSink& input() override { return *m_input; }
    void requestScreen(std::function<void(Result<>)> done) override;
    XSelectionClipboard* selectionClipboard() override { return m_xClipboard.get(); }

private:
    void answered(const Result<PortalSession::Grant>& grant);

    std::unique_ptr<ScreenConsentStore> m_consent;
    std::shared_ptr<PortalStreamTarget> m_streamTarget; // what the capture thread opens
    std::unique_ptr<PortalSession> m_portal;
    std::unique_ptr<InputSink> m_input;
    QByteArray m_waylandDisplay;
    bool m_virtualInput = false; // input goes to the compositor's virtual devices, not the portal
    bool m_canCapture = false;
    QString m_captureReason; // why capture is not granted: the portal's last refusal
    std::unique_ptr<XSelectionClipboard> m_xClipboard;
};

} // namespace tavro
