#pragma once

// The host method channel: the one path between the application logic and the native host layer. In-process,
// so it is this typed interface: the native layer implements it, the test fake implements it, and with no
// native layer `NullNativeHost` gives the neutral answers, so the application logic runs without one.
//
// Every method is a coroutine that starts at once: what it hands to the native layer is handed over before
// the caller's first wait, so calls keep the order in which they were made. It completes on the main thread,
// at once or later; the methods that may complete later than calls made after them say so (see
// "startCapture", "requestPermission", "clipboardWatch"). Every call completes exactly once. Callers may drop
// the returned task when they do not need the answer. An error is a NativeError of kind Platform with the
// code given below ("capture", "camera", "power", "clipboard") and a message for the user.
//
// Threads: created, called and destroyed on the main thread.

#include "channel/captured_frame.h"
#include "channel/host_caps.h"
#include "channel/native_result.h"
#include "core/camera_info.h"
#include "core/clipboard_content.h"
#include "core/monitor_info.h"
#include "core/shared_enums.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <optional>

namespace tavro {

// How screen pictures are encoded; the default is JPEG.
struct CaptureEncoding {
    bool h264 = false;
    int maxKbps = 0;     // H.264 rate limit; 0: none
    bool pixels = false; // H.264: each picture also carries the pixels it was encoded from

    bool operator==(const CaptureEncoding&) const = default;
};

class NativeHost {
public:
    virtual ~NativeHost() = default;

    using Done = NativeResult<>;
    using Encoding = CaptureEncoding;

    // The program's native layer, as the runner registered it; `NullNativeHost` while none is.
    static NativeHost& shared();
    // Not owned; null removes it. It must outlive every call made on it.
    static void setShared(NativeHost* native);

    // What the layer can do now: supported, the main display's size in logical points, the three
    // permissions, H.264, the backend's name; while capture or input is not granted, why (at most
    // `HostCaps::maxReasonLength` characters). Neutral: default HostCaps.
    virtual QCoro::Task<NativeResult<HostCaps>> capabilities() = 0;
    // Asks for "capture", "input" or "camera" (anything else counts as "input"); completes once the request
    // is answered, which may be after calls made later. The answer shows in `capabilities`.
    virtual QCoro::Task<Done> requestPermission(QString which) = 0;
    // Starts the screen capture: `fps` 1..60 and `quality` 20..95 (clamped by the layer), `maxWidth` the
    // largest picture width (0 or less: none). Completes once capture runs, which may be after calls made
    // later; at once when it already runs (then as updateParams). Error "capture", e.g. "No display (Screen
    // Recording not granted?)".
    virtual QCoro::Task<Done> startCapture(int fps, int maxWidth, int quality, Encoding encoding = {}) = 0;
    // New parameters for the capture that runs, as startCapture's.
    virtual QCoro::Task<Done> updateParams(int fps, int maxWidth, int quality, Encoding encoding = {}) = 0;
    // The next H.264 picture is a keyframe.
    virtual QCoro::Task<Done> requestKeyframe() = 0;
    // Also goes back to the primary output.
    virtual QCoro::Task<Done> stopCapture() = 0;
    // The newest picture when newer than `afterSeq`, else none; `outputLost` when the selected monitor is
    // gone and the primary output is shown. Sequence numbers keep growing across stops and starts.
    virtual QCoro::Task<NativeResult<std::optional<CapturedFrame>>> latestFrame(qint64 afterSeq) = 0;
    // The cameras ("facing": "front", "back" or "external"; rotation 0). Neutral: none.
    virtual QCoro::Task<NativeResult<QList<CameraInfo>>> cameras() = 0;
    // The count of the clipboard's changes once it is greater than `after` (at once when it already is: -1
    // gives the count now); may complete much later than calls made after it. None when the layer has no
    // clipboard.
    virtual QCoro::Task<NativeResult<std::optional<qint64>>> clipboardWatch(qint64 after) = 0;
    // What the clipboard holds, as content to share: none when it holds no text or picture, or when it holds
    // more than ClipboardContent::maxBytes (then `tooLarge` says how much).
    struct ClipboardRead {
        std::optional<ClipboardContent> content;
        qint64 tooLarge = 0;

        bool operator==(const ClipboardRead&) const = default;
    };
    virtual QCoro::Task<NativeResult<ClipboardRead>> clipboardRead() = 0;
    // Completes once the clipboard holds `content`.
    virtual QCoro::Task<Done> clipboardWrite(ClipboardContent content) = 0;
    // The screen's monitors in pixels, exactly one primary; empty when the layer cannot tell.
    virtual QCoro::Task<NativeResult<QList<MonitorInfo>>> outputs() = 0;
    // Captures (and points at) the monitor `name`; none: all of them; an empty name: the primary one. From
    // the next picture on; back to the primary output after resetInput or stopCapture.
    virtual QCoro::Task<Done> selectOutput(std::optional<QString> name) = 0;
    // `id` none: the first camera; the rest as startCapture's. Error "camera", e.g. "No camera found",
    // "Camera busy".
    virtual QCoro::Task<Done> startCamera(int fps, std::optional<QString> id, int maxWidth, int quality) = 0;
    virtual QCoro::Task<Done> stopCamera() = 0;
    // As latestFrame; while the camera is in error, a NativeError of kind CameraFailure with its text.
    virtual QCoro::Task<NativeResult<std::optional<CapturedFrame>>> latestCameraFrame(qint64 afterSeq) = 0;
    // `x`, `y` fractions 0..1 of the captured output; callers clamp.
    virtual QCoro::Task<Done> pointer(PointerKind kind, RemoteButton button, double x, double y) = 0;
    // `x`, `y` as pointer's; `dx`, `dy` in pixels, -5000..5000; callers clamp.
    virtual QCoro::Task<Done> scroll(double x, double y, double dx, double dy) = 0;
    // `name` a key name.
    virtual QCoro::Task<Done> key(QString name, bool down) = 0;
    virtual QCoro::Task<Done> text(QString s) = 0;
    // The controlling viewer left or was replaced: text not yet typed is dropped, held modifiers are lifted.
    virtual QCoro::Task<Done> resetInput() = 0;
    // Absolute paths on the clipboard, at most 200. With `clear` the clipboard is emptied and the list is
    // empty; the layer keeps what it held (its text, HTML, URLs and picture, within a bound) for
    // restoreClipboard. Error "clipboard" when it could not be emptied. Neutral: none.
    virtual QCoro::Task<NativeResult<QStringList>> clipboardFiles(bool clear = false) = 0;
    // Puts back what the last clipboardFiles(true) kept, once (nothing when nothing was kept).
    virtual QCoro::Task<Done> restoreClipboard() = 0;
    // The window class (X's WM_CLASS) of the window that has the keyboard focus; none when unknown.
    struct WindowClass {
        QString instance;
        QString className;

        bool operator==(const WindowClass&) const = default;
    };
    virtual QCoro::Task<NativeResult<std::optional<WindowClass>>> focusedWindow() = 0;
    // True once applied (for `on`: once logind gave the lock); error "power" says why the system refused.
    // Neutral: false.
    virtual QCoro::Task<NativeResult<bool>> setKeepAwake(bool on) = 0;
    virtual QCoro::Task<NativeResult<bool>> setLidClosedAwake(bool on) = 0;
    // Whether the program was registered (or unregistered) to start at sign-in. Neutral: false.
    virtual QCoro::Task<NativeResult<bool>> setAutoStart(bool on) = 0;
};

} // namespace tavro
