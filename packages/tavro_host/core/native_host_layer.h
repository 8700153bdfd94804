#pragma once

// The native host layer: implements the host channel (`NativeHost`) for an X display or a Wayland desktop,
// through the one `DesktopBackend` chosen for the session (see `HostBackendChoice`).
//
// The screen is captured and encoded on the capturer's own thread; "startCapture" completes once that thread
// has the screen (or failed), after the backend had it allowed (Wayland: the portal's answer). Input runs on
// its own thread with its own connection, so no call waits for the display on the main thread; the monitors
// ("outputs") and the focused window's class are read there too, after the input posted before them
// (Wayland does not tell the focused window: none). The monitor captured ("selectOutput") is also the one
// the pointer moves on, and goes back to the primary output when the viewer leaves ("resetInput",
// "stopCapture"). The camera is captured by a `CameraStreamer` on its own thread; "startCamera" opens the
// device on the main thread so that its failure is the result, and the camera counts as granted unless
// some camera refuses this program for lack of permission. Keep awake and lid-closed awake are logind
// inhibitor locks held by the layer over the D-Bus system bus (they complete once logind, perhaps after
// asking for a password, has answered); start at sign-in is the XDG autostart entry. Clipboard files come
// from the backend's clipboard, else from the application's clipboard when the program runs a
// QGuiApplication (else none), and a grab's "clear" keeps the user's clipboard for its "restore"; so does
// the clipboard's content ("clipboardWatch", "clipboardRead", "clipboardWrite"). "requestPermission" for
// the camera completes at once; for the screen or input it asks the backend (X11: at once).
//
// Threads: created, called and destroyed on the main thread; every call completes there.

#include "camera/camera_streamer.h"
#include "channel/native_host.h"
#include "clipboard/clipboard_watcher.h"
#include "clipboard/kept_clipboard.h"
#include "core/desktop_backend.h"
#include "core/screen_capturer.h"
#include "core/wayland_desktop_backend.h"
#include "system/logind_inhibitor.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QObject>
#include <memory>

namespace tavro {

class NativeHostLayer : public QObject, public NativeHost {
    Q_OBJECT
public:
    // The X11 backend on `displayName` ($DISPLAY when empty). Null when no X display can be opened; the
    // program then runs without a native layer. `cameras` null: `systemCameraSource()`; `cameraClock`: the
    // time the camera's rate limit and no-video check go by; `systemBus`: where logind is asked for locks
    // (the D-Bus system bus when none).
    static std::unique_ptr<NativeHostLayer>
    create(const QByteArray& displayName = {}, std::unique_ptr<CameraSource> cameras = nullptr,
           CameraStreamer::Now cameraClock = CameraStreamer::Clock::now,
           std::optional<QDBusConnection> systemBus = std::nullopt);

    // The Wayland backend (see `WaylandDesktopBackend::Setup`). Never null.
    using WaylandSetup = WaylandDesktopBackend::Setup;
    static std::unique_ptr<NativeHostLayer>
    createWayland(WaylandSetup setup, std::unique_ptr<CameraSource> cameras = nullptr,
                  CameraStreamer::Now cameraClock = CameraStreamer::Clock::now,
                  std::optional<QDBusConnection> systemBus = std::nullopt);

    // The backend that `HostBackendChoice` picks for this session, with the defaults above.
    static std::unique_ptr<NativeHostLayer> createForSession();

    ~NativeHostLayer() override;

    QCoro::Task<NativeResult<HostCaps>> capabilities() override;
    QCoro::Task<Done> requestPermission(QString which) override;
    QCoro::Task<Done> startCapture(int fps, int maxWidth, int quality, Encoding encoding = {}) override;
    QCoro::Task<Done> updateParams(int fps, int maxWidth, int quality, Encoding encoding = {}) override;
    QCoro::Task<Done> requestKeyframe() override;
    QCoro::Task<Done> prepareFrame() override;
    QCoro::Task<Done> stopCapture() override;
    QCoro::Task<NativeResult<std::optional<CapturedFrame>>> latestFrame(qint64 afterSeq) override;
    QCoro::Task<NativeResult<QList<CameraInfo>>> cameras() override;
    QCoro::Task<NativeResult<std::optional<qint64>>> clipboardWatch(qint64 after) override;
    QCoro::Task<NativeResult<ClipboardRead>> clipboardRead() override;
    QCoro::Task<Done> clipboardWrite(ClipboardContent content) override;
    QCoro::Task<NativeResult<QList<MonitorInfo>>> outputs() override;
    QCoro::Task<Done> selectOutput(std::optional<QString> name) override;
    QCoro::Task<Done> startCamera(int fps, std::optional<QString> id, int maxWidth, int quality) override;
    QCoro::Task<Done> stopCamera() override;
    QCoro::Task<NativeResult<std::optional<CapturedFrame>>> latestCameraFrame(qint64 afterSeq) override;
    QCoro::Task<Done> pointer(PointerKind kind, RemoteButton button, double x, double y) override;
    QCoro::Task<Done> scroll(double x, double y, double dx, double dy) override;
    QCoro::Task<Done> key(QString name, bool down) override;
    QCoro::Task<Done> text(QString s) override;
    QCoro::Task<Done> resetInput() override;
    QCoro::Task<NativeResult<QStringList>> clipboardFiles(bool clear = false) override;
    QCoro::Task<Done> restoreClipboard() override;
    QCoro::Task<NativeResult<std::optional<WindowClass>>> focusedWindow() override;
    QCoro::Task<NativeResult<bool>> setKeepAwake(bool on) override;
    QCoro::Task<NativeResult<bool>> setLidClosedAwake(bool on) override;
    QCoro::Task<NativeResult<bool>> setAutoStart(bool on) override;

    // What the capturer has spent so far (for measurements).
    ScreenCapturer::Stats captureStats() const { return m_capture.stats(); }

    HostBackend backend() const { return m_desktop->kind(); }

private:
    NativeHostLayer(std::unique_ptr<DesktopBackend> desktop, std::unique_ptr<CameraSource> cameras,
                    CameraStreamer::Now cameraClock, const QDBusConnection& systemBus);
    QCoro::Task<Done> askForScreen();
    QCoro::Task<Done> startCapturer(CaptureParams params);
    QCoro::Task<NativeResult<QList<MonitorInfo>>> listOutputs();
    QCoro::Task<NativeResult<QStringList>> selectionFiles(bool clear);
    QCoro::Task<Done> restoreSelection();
    QCoro::Task<NativeResult<bool>> setLock(LogindInhibitor& lock, bool on);

    std::unique_ptr<DesktopBackend> m_desktop;
    LogindInhibitor m_keepAwake;
    LogindInhibitor m_lidClosedAwake;
    CameraStreamer m_camera;
    ClipboardWatcher m_clipboard;
    KeptClipboard m_keptClipboard; // the user's clipboard while a file grab uses it
    ScreenCapturer m_capture;      // last: its thread ends before anything it replies through goes away
};

} // namespace tavro
