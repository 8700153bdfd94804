#pragma once

// The host method channel: the one path between the application logic and the native host layer.
//
// A call is a method name and one QVariant argument built from null, bool, qint64, double, QString,
// QByteArray, QVariantList and QVariantMap (string keys). The reply is exactly one of success(value),
// error(code, message) or not-implemented. With no handler registered every call is answered
// not-implemented, so the application logic runs without a native layer.
//
// Threads: calls are made and answered on the main thread. A handler may answer later than calls made after
// it ("startCapture", "requestPermission" for the camera), but it answers every call exactly once.

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

namespace tavro {

struct HostReply {
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::NotImplemented;
    QVariant value;  // Success only; may be null
    QString code;    // Error only, e.g. "capture", "camera"
    QString message; // Error only; may be empty

    static HostReply success(QVariant v = {}) { return {Kind::Success, std::move(v), {}, {}}; }
    static HostReply error(QString c, QString m) { return {Kind::Error, {}, std::move(c), std::move(m)}; }
    static HostReply notImplemented() { return {}; }
};

// The native side. `handle` runs on the main thread and must call `reply` exactly once, on the main thread,
// either before it returns or later.
class HostMethodHandler {
public:
    virtual ~HostMethodHandler() = default;
    using Reply = std::function<void(HostReply)>;
    virtual void handle(const QString& method, const QVariant& argument, Reply reply) = 0;
};

class HostChannel : public QObject {
    Q_OBJECT
public:
    // The channel's name: the application identifier followed by "/host".
    static inline const QString name = QStringLiteral("app.kelvane.tavro/host");

    explicit HostChannel(QObject* parent = nullptr);

    // The program's one channel, on which the runner registers the native layer before the app starts.
    static HostChannel& shared();

    // Not owned; null removes the handler. The handler must outlive every call it was given.
    void setHandler(HostMethodHandler* handler) { m_handler = handler; }

    QCoro::Task<HostReply> call(QString method, QVariant argument = {});

private:
    HostMethodHandler* m_handler = nullptr;
};

// Method names of the contract, shared by both sides.
namespace HostMethod {
inline const QString capabilities = QStringLiteral("capabilities");
inline const QString requestPermission = QStringLiteral("requestPermission");
inline const QString startCapture = QStringLiteral("startCapture");
inline const QString updateParams = QStringLiteral("updateParams");
inline const QString stopCapture = QStringLiteral("stopCapture");
inline const QString latestFrame = QStringLiteral("latestFrame");
inline const QString requestKeyframe = QStringLiteral("requestKeyframe");
inline const QString cameras = QStringLiteral("cameras");
inline const QString startCamera = QStringLiteral("startCamera");
inline const QString stopCamera = QStringLiteral("stopCamera");
inline const QString latestCameraFrame = QStringLiteral("latestCameraFrame");
inline const QString pointer = QStringLiteral("pointer");
inline const QString scroll = QStringLiteral("scroll");
inline const QString key = QStringLiteral("key");
inline const QString text = QStringLiteral("text");
inline const QString resetInput = QStringLiteral("resetInput");
inline const QString clipboardFiles = QStringLiteral("clipboardFiles");
inline const QString focusedWindow = QStringLiteral("focusedWindow");
inline const QString setKeepAwake = QStringLiteral("setKeepAwake");
inline const QString setLidClosedAwake = QStringLiteral("setLidClosedAwake");
inline const QString setAutoStart = QStringLiteral("setAutoStart");
inline const QString outputs = QStringLiteral("outputs");
inline const QString selectOutput = QStringLiteral("selectOutput");
inline const QString clipboardWatch = QStringLiteral("clipboardWatch");
inline const QString clipboardRead = QStringLiteral("clipboardRead");
inline const QString clipboardWrite = QStringLiteral("clipboardWrite");
} // namespace HostMethod

// clang-format off
/* The contract. Argument keys that are missing or of another type take the default shown.

| method             | argument map (native default)                                   | success value                 | error          |
|--------------------|-----------------------------------------------------------------|-------------------------------|----------------|
| capabilities       | -                                                               | {"supported": true, "screenW", "screenH": int (logical points), "captureGranted", "inputGranted", "cameraGranted": bool} | - |
| requestPermission  | "which": "capture"|"input"|"camera" (anything else: "input")    | null, after the request       | -              |
| startCapture       | "fps" (30), "quality" (70), "maxWidth" (1920)                   | null once capture runs; at once when already running (then as updateParams) | "capture", e.g. "No display (Screen Recording not granted?)" |
| updateParams       | as startCapture                                                 | null                          | -              |
| stopCapture        | -                                                               | null                          | -              |
| latestFrame        | "afterSeq" (0)                                                  | null when nothing newer; else {"seq", "w", "h": int, "data": QByteArray (one JPEG)}, with "outputLost": true when the selected monitor is gone and the primary output is shown | - |
| cameras            | -                                                               | list of {"id", "name", "facing": "front"|"back"|"external", "rotation": 0} | - |
| startCamera        | "id": string or null (first camera), "fps" (30), "quality" (70), "maxWidth" (1920) | null  | "camera", e.g. "No camera found", "Camera busy" |
| stopCamera         | -                                                               | null                          | -              |
| latestCameraFrame  | "afterSeq" (0)                                                  | {"error": text} while the camera is in error; else as latestFrame | - |
| pointer            | "kind": "move"|"down"|"up" ("move"), "button": 0 left, 1 right, 2 middle (0), "x", "y": 0..1 of the captured output (0) | null | - |
| scroll             | "x", "y": 0..1 (0.5), "dx", "dy": pixels -5000..5000 (0)        | null                          | -              |
| key                | "key": key name (""), "down": bool (false)                      | null                          | -              |
| text               | "text": string ("")                                             | null                          | -              |
| resetInput         | - (the controlling viewer left or was replaced: text not yet typed is dropped, held modifiers are lifted) | null | - |
| clipboardFiles     | "clear": bool (false), "restore": bool (false)                  | list of absolute paths, at most 200; empty after clearing or restoring | - |
| focusedWindow      | -                                                               | {"instance", "class": string (WM_CLASS)} of the window that has the keyboard focus, or null when unknown | - |
| setKeepAwake       | "on": bool (false)                                              | true once applied (for "on": once logind gave the lock) | "power", why the lock was refused |
| setLidClosedAwake  | "on": bool (false)                                              | as setKeepAwake               | as setKeepAwake |
| setAutoStart       | "on": bool (false)                                              | bool: registered/unregistered | -              |
| outputs            | -                                                               | list of {"name", "x", "y", "w", "h": int (pixels), "primary": bool}, exactly one primary; empty when unknown | - |
| clipboardWatch     | "afterSeq" (0)                                                  | int: the count of clipboard changes, once it is greater than "afterSeq" (may answer much later) | - |
| clipboardRead      | "maxBytes" (8 MiB)                                              | {"text": string} or {"png": QByteArray}, {"tooLarge": int} past "maxBytes", or null | - |
| clipboardWrite     | "text": string or "png": QByteArray                             | null once the clipboard holds it | - |
| selectOutput       | "name": monitor name, or "all": true (the whole screen); neither: the primary output | null (captured, and pointed at, from the next picture on; back to the primary output after resetInput or stopCapture) | - |

"clipboardFiles" with "clear" keeps what the clipboard held (its text, HTML, URLs and picture, within a bound)
before emptying it; "restore" puts back what the last "clear" kept, once (nothing when nothing was kept).
Any other method is answered not-implemented. Native-side ranges: fps 1..60, quality 20..95. Sequence
numbers keep growing across stops and starts. */
// clang-format on

} // namespace tavro
