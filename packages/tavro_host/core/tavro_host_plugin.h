#pragma once

// The native host layer: answers every call of the host method channel, for an X display or a Wayland
// desktop (see `HostBackendChoice`).
//
// X11: capture and input run on their own threads with their own X connections, so no call waits for the X
// server on the main thread; "startCapture" replies once the capture thread has the display (or failed).
// The camera is captured by a `CameraStreamer` on its own thread; "startCamera" opens the device on the main
// thread so that its failure is the reply. Keep awake and lid-closed awake are logind inhibitor locks held
// by the plug-in over the D-Bus system bus ("setLidClosedAwake" replies once logind, perhaps after asking for
// a password, has answered); start at sign-in is the XDG autostart entry; clipboard files come from the
// application's clipboard when the program runs a QGuiApplication (else "clipboardFiles" is not-implemented,
// which the application takes as none), and a grab's "clear" keeps the user's clipboard for its "restore";
// so does the clipboard's content ("clipboardWatch", "clipboardRead",
// "clipboardWrite"). The monitors ("outputs") are read on the input thread; the one
// captured ("selectOutput") is also the one the pointer moves on, and goes back to the primary output when
// the viewer leaves ("resetInput", "stopCapture"). The focused window's class is read on the input thread
// too ("focusedWindow"), after the input posted before it; Wayland does not tell it (null). X11 has no
// privacy permissions: "requestPermission" replies at once, and the camera counts as granted unless some
// camera refuses this program for lack of permission.
//
// Wayland: the screen and input come from one desktop portal session (`PortalSession`), whose consent is kept
// under a restore token in a `ScreenConsentStore`. "requestPermission" for the screen or input opens the
// session (the portal's dialog, unless the token restores the last answer) and replies once the user
// answered; "startCapture" opens it too when it is not open, and replies after the answer. Capture is granted
// once the user allowed it (now or, by the stored token, before); input once the session granted pointer and
// keyboard. Where the portal has no remote desktop (wlroots-based desktops), input goes through the
// compositor's virtual pointer and keyboard (`WlrVirtualInput`) once, and while, the user shares the screen.
// The capabilities carry "captureReason" and "inputReason" while either is not granted, and "backend" always.
// The clipboard files, and a grab's "clear" and "restore", go through the X selection of the desktop's
// Xwayland where there is one (`XSelectionClipboard`): the application's own Wayland clipboard is empty
// while another program has the keyboard focus, as it has while a grab presses the copy shortcut.
//
// Threads: created, called and destroyed on the main thread; every reply is made there.

#include "api/input_sink.h"
#include "camera/camera_streamer.h"
#include "channel/host_channel.h"
#include "clipboard/clipboard_watcher.h"
#include "clipboard/kept_clipboard.h"
#include "clipboard/x_selection_clipboard.h"
#include "core/host_backend.h"
#include "core/screen_capturer.h"
#include "system/logind_inhibitor.h"
#include "wayland/portal_session.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>
#include <memory>

namespace tavro {

class ScreenConsentStore;
struct PortalStreamTarget;

class TavroHostPlugin : public QObject, public HostMethodHandler {
    Q_OBJECT
public:
    // Connects to `displayName` ($DISPLAY when empty). Null when no X display can be opened; the program
    // then runs without a native layer. `cameras` null: `systemCameraSource()`; `cameraClock`: the time
    // the camera's rate limit and no-video check go by; `systemBus`: where logind is asked for locks (the
    // D-Bus system bus when none).
    static std::unique_ptr<TavroHostPlugin>
    create(const QByteArray& displayName = {}, std::unique_ptr<CameraSource> cameras = nullptr,
           CameraStreamer::Now cameraClock = CameraStreamer::Clock::now,
           std::optional<QDBusConnection> systemBus = std::nullopt);

    // The Wayland backend. `sessionBus`: where the desktop portal is asked (the D-Bus session bus when
    // none); `consentFile`: where the restore token is kept (`ScreenConsentStore::defaultFilePath()` when
    // empty); `waylandDisplay`: the compositor that takes input where the portal cannot
    // ($WAYLAND_DISPLAY when empty); `x11Display`: the compositor's Xwayland, whose CLIPBOARD selection
    // the clipboard files are read from ($DISPLAY when empty; where it cannot be opened, from the
    // application's clipboard). Never null: without a portal, capture and input are reported as not granted
    // with the reason.
    struct WaylandSetup {
        std::optional<QDBusConnection> sessionBus;
        QString consentFile;
        QByteArray waylandDisplay;
        QByteArray x11Display;
    };
    static std::unique_ptr<TavroHostPlugin>
    createWayland(WaylandSetup setup, std::unique_ptr<CameraSource> cameras = nullptr,
                  CameraStreamer::Now cameraClock = CameraStreamer::Clock::now,
                  std::optional<QDBusConnection> systemBus = std::nullopt);

    // The backend that `HostBackendChoice` picks for this session, with the defaults above.
    static std::unique_ptr<TavroHostPlugin> createForSession();

    ~TavroHostPlugin() override;

    void handle(const QString& method, const QVariant& argument, Reply reply) override;

    // What the capturer has spent so far (for measurements).
    ScreenCapturer::Stats captureStats() const { return m_capture.stats(); }

    HostBackend backend() const { return m_backend; }

private:
    TavroHostPlugin(HostBackend backend, std::unique_ptr<InputSink> input, ScreenCapturer::Opener opener,
                    bool canCapture, std::unique_ptr<CameraSource> cameras, CameraStreamer::Now cameraClock,
                    const QDBusConnection& systemBus);
    QVariantMap capabilities();
    void requestPermission(const QString& which, Reply reply);
    void startCapture(const CaptureParams& params, Reply reply);
    void startCapturer(const CaptureParams& params, Reply reply);
    // Wayland: takes the portal's answer in.
    void portalAnswered(const Result<PortalSession::Grant>& grant);
    void xClipboardFiles(const HostArguments& args, Reply reply);
    QVariant latestFrame(qint64 afterSeq);
    QVariantList cameras();
    HostReply startCamera(const HostArguments& args);
    QVariant latestCameraFrame(qint64 afterSeq) const;

    const HostBackend m_backend;
    bool m_canCapture;
    QString m_captureReason; // why capture is not granted (Wayland: the portal's last refusal)
    // Wayland only:
    std::unique_ptr<ScreenConsentStore> m_consent;
    std::shared_ptr<PortalStreamTarget> m_streamTarget; // what the capture thread opens
    std::unique_ptr<PortalSession> m_portal;
    QByteArray m_waylandDisplay;
    bool m_virtualInput = false; // input goes to the compositor's virtual devices, not the portal
    LogindInhibitor m_keepAwake;
    LogindInhibitor m_lidClosedAwake;
    std::unique_ptr<InputSink> m_input;
    CameraStreamer m_camera;
    ClipboardWatcher m_clipboard;
    KeptClipboard m_keptClipboard;                     // the user's clipboard while a file grab uses it
    std::unique_ptr<XSelectionClipboard> m_xClipboard; // Wayland with Xwayland: the clipboard of the grab
    ScreenCapturer m_capture; // last: its thread ends before anything it replies through goes away
};

} // namespace tavro
