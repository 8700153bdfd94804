#pragma once

// The application's only path to the native host layer. It sends calls on a HostChannel and turns the
// untyped replies into HostCaps, CapturedFrame and CameraInfo.
//
// Every operation is a coroutine that starts at once: the channel call is issued before the caller's first
// wait, so calls keep the order in which they were made. It completes when the reply arrives, on the main
// thread. A not-implemented reply (no native layer) gives the neutral answer: default HostCaps, no frame,
// no cameras, no clipboard files, false from the two power settings. An error reply or a reply of the wrong
// shape gives a NativeError (Platform or Type); "latestCameraFrame" of a camera in error gives CameraFailure.
// Callers may drop the returned task when they do not need the answer.

#include "channel/host_channel.h"
#include "core/camera_info.h"
#include "core/clipboard_content.h"
#include "core/monitor_info.h"
#include "core/shared_enums.h"
#include "host/captured_frame.h"
#include "host/host_caps.h"
#include "host/native_result.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <optional>

namespace tavro {

// How screen pictures are encoded; the default is JPEG, with no extra arguments on the channel.
struct CaptureEncoding {
    bool h264 = false;
    int maxKbps = 0; // H.264 rate limit; 0: none
};

class NativeHost {
public:
    // `channel` must outlive this facade.
    explicit NativeHost(HostChannel& channel) : m_channel(channel) {}

    using Done = NativeResult<>;

    QCoro::Task<NativeResult<HostCaps>> capabilities();
    // "capture", "input" or "camera".
    QCoro::Task<Done> requestPermission(QString which);
    using Encoding = CaptureEncoding;
    QCoro::Task<Done> startCapture(int fps, int maxWidth, int quality, Encoding encoding = {});
    QCoro::Task<Done> updateParams(int fps, int maxWidth, int quality, Encoding encoding = {});
    // The next H.264 picture is a keyframe.
    QCoro::Task<Done> requestKeyframe();
    QCoro::Task<Done> stopCapture();
    // None when nothing newer than `afterSeq` exists.
    QCoro::Task<NativeResult<std::optional<CapturedFrame>>> latestFrame(qint64 afterSeq);
    QCoro::Task<NativeResult<QList<CameraInfo>>> cameras();
    // The count of the clipboard's changes once it is greater than `after` (at once when it already is: -1
    // gives the count now). None when the native layer has no clipboard.
    QCoro::Task<NativeResult<std::optional<qint64>>> clipboardWatch(qint64 after);
    // What the clipboard holds, as content to share: none when it holds no text or picture, or when it holds
    // more than ClipboardContent::maxBytes (then `tooLarge` says how much).
    struct ClipboardRead {
        std::optional<ClipboardContent> content;
        qint64 tooLarge = 0;
    };
    QCoro::Task<NativeResult<ClipboardRead>> clipboardRead();
    QCoro::Task<Done> clipboardWrite(ClipboardContent content);
    // The screen's monitors; empty when the native layer cannot tell.
    QCoro::Task<NativeResult<QList<MonitorInfo>>> outputs();
    // Captures (and points at) the monitor `name`; none: all of them; an empty name: the primary one.
    QCoro::Task<Done> selectOutput(std::optional<QString> name);
    // `id` none: the first camera.
    QCoro::Task<Done> startCamera(int fps, std::optional<QString> id, int maxWidth, int quality);
    QCoro::Task<Done> stopCamera();
    QCoro::Task<NativeResult<std::optional<CapturedFrame>>> latestCameraFrame(qint64 afterSeq);
    // `x`, `y` fractions 0..1 of the main display; callers clamp.
    QCoro::Task<Done> pointer(PointerKind kind, RemoteButton button, double x, double y);
    // `dx`, `dy` in pixels, -5000..5000; callers clamp.
    QCoro::Task<Done> scroll(double x, double y, double dx, double dy);
    QCoro::Task<Done> key(QString name, bool down);
    QCoro::Task<Done> text(QString s);
    // The controlling viewer left or was replaced: what it typed and has not been typed yet is dropped.
    QCoro::Task<Done> resetInput();
    // Absolute paths on the clipboard; with `clear` the clipboard is emptied (the native layer keeps what it
    // held) and the list is empty.
    QCoro::Task<NativeResult<QStringList>> clipboardFiles(bool clear = false);
    // Puts back what the clipboard held before the last clipboardFiles(true).
    QCoro::Task<Done> restoreClipboard();
    // The window class (X's WM_CLASS) of the window that has the keyboard focus; none when unknown.
    struct WindowClass {
        QString instance;
        QString className;
    };
    QCoro::Task<NativeResult<std::optional<WindowClass>>> focusedWindow();
    // True when the setting was applied; an error says why the system refused it.
    QCoro::Task<NativeResult<bool>> setKeepAwake(bool on);
    QCoro::Task<NativeResult<bool>> setLidClosedAwake(bool on);
    QCoro::Task<NativeResult<bool>> setAutoStart(bool on);

    // The conversions, exposed for the callers that already hold a reply value.
    static NativeResult<HostCaps> toCaps(const QVariant& value);
    static NativeResult<std::optional<CapturedFrame>> toFrame(const QVariant& value);
    static NativeResult<std::optional<CapturedFrame>> toCameraFrame(const QVariant& value);
    static NativeResult<QList<CameraInfo>> toCameras(const QVariant& value);
    static NativeResult<QList<MonitorInfo>> toMonitors(const QVariant& value);
    static NativeResult<QStringList> toPaths(const QVariant& value);
    static NativeResult<std::optional<WindowClass>> toWindowClass(const QVariant& value);

private:
    // Success: the value (null for not-implemented); an error reply becomes a Platform error.
    QCoro::Task<NativeResult<QVariant>> call(QString method, QVariant argument = {});
    QCoro::Task<Done> callDone(QString method, QVariant argument = {});
    QCoro::Task<NativeResult<bool>> callBool(QString method, bool on);

    HostChannel& m_channel;
};

} // namespace tavro
