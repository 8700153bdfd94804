#pragma once

// A native host layer for tests and benchmarks: implements the host channel like the real one, serves
// numbered JPEG frames, and records every call with its arguments (under the method's name, the arguments as
// a map of the names the channel's contract gives them).
//
// Screen frames are served only while capture runs ("startCapture" to "stopCapture"), camera frames only
// while the camera runs. With setH264(true) the layer says it encodes H.264, and a capture started with
// "codec" "h264" serves each new numbered picture once, encoded with the real H.264 encoder: a keyframe after
// every "startCapture" and "requestKeyframe" and at a new size, as the real layer does. Sequence numbers keep
// growing across stops and starts, as the real layer's do. Each frame is a real JPEG whose picture carries
// its number (see numberOf), unless setFrameBytes gave fixed bytes. Calls complete at once unless
// setReplyDelay says otherwise.

#include "channel/native_host.h"
#include "channel/null_native_host.h"
#include "core/camera_info.h"
#include "core/monitor_info.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tavro {

class H264Encoder;

// The names the fake records calls under: the host channel's method names.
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
inline const QString clipboardFiles =
    QStringLiteral("clipboardFiles"); // restoreClipboard too: {"restore": true}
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

class FakeNativeHost : public QObject, public NativeHost {
    Q_OBJECT
public:
    struct Call {
        QString method;
        QVariantMap args; // empty for calls without arguments
    };

    enum class FrameSupply {
        OnDemand, // every "latestFrame" finds a frame newer than the one asked after
        Manual,   // only pushFrame() / pushCameraFrame() publish a new frame
    };

    explicit FakeNativeHost(QObject* parent = nullptr);
    // Calls still held back by setReplyDelay complete now: every call completes exactly once.
    ~FakeNativeHost() override;

    QCoro::Task<NativeResult<HostCaps>> capabilities() override;
    QCoro::Task<Done> requestPermission(QString which) override;
    QCoro::Task<Done> startCapture(int fps, int maxWidth, int quality, Encoding encoding = {}) override;
    QCoro::Task<Done> updateParams(int fps, int maxWidth, int quality, Encoding encoding = {}) override;
    QCoro::Task<Done> requestKeyframe() override;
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

    // Defaults: supported, 1280 x 800, every permission granted; one front camera "cam-1" "Test Camera".
    void setCaps(const HostCaps& caps) { m_caps = caps; }
    void setCameras(const QList<CameraInfo>& cameras) { m_cameras = cameras; }
    // Picture size of new frames; at least 256 x 8 so that the number fits. Default 320 x 240.
    void setFrameSize(int w, int h);
    // Every frame carries exactly these bytes (numberOf then reads nothing). Empty: numbered JPEGs again.
    void setFrameBytes(const QByteArray& jpeg) { m_fixedBytes = jpeg; }
    void setFrameSupply(FrameSupply supply) { m_supply = supply; }
    // Whether "capabilities" says H.264 can be encoded. Default false: an older native layer.
    void setH264(bool on) { m_caps.canH264 = on; }
    // The next H.264 picture is encoded but never handed out, as if it was lost on the way.
    void loseNextH264Frame() { m_loseNextH264 = true; }
    // H.264 pictures served so far, and how many of them were keyframes.
    int h264Frames() const { return m_h264Frames; }
    int h264Keyframes() const { return m_h264Keyframes; }
    bool capturingH264() const { return m_captureH264; }
    // The encoding asked for each H.264 picture's pixels too (exact tiles).
    bool capturingPixels() const { return m_capturePixels; }
    // H.264 pictures show what `painter` gives for their number (BGRX of the frame size, `w` * 4 a row)
    // instead of makePixels; empty: makePixels again.
    void setPainter(std::function<QByteArray(qint64 seq)> painter) { m_painter = std::move(painter); }
    void pushFrame();
    void pushCameraFrame();
    // A non-empty message makes "startCapture" / "startCamera" fail with "capture"/"camera" and message.
    void failStartCapture(const QString& message) { m_startCaptureError = message; }
    void failStartCamera(const QString& message)
    {
        m_startCameraError = message.isEmpty() ? std::nullopt : std::optional(message);
    }
    // "startCamera" fails with "camera" and no message.
    void failStartCameraWithoutMessage() { m_startCameraError = QString(); }
    // After `framesFirst` camera frames, "latestCameraFrame" gives a CameraFailure of `text` until the next
    // start.
    void setCameraErrorAfter(int framesFirst, const QString& text);
    // What the clipboard holds once the copy shortcut's "c" went down, visible after `pollsFirst` more
    // "clipboardFiles" calls. Empty: the copy never lands.
    void setSelection(const QStringList& paths, int pollsFirst = 0);
    // The instance and class names "focusedWindow" gives; none (the default): focus unknown.
    void setFocusedWindow(std::optional<std::pair<QString, QString>> names) { m_focused = std::move(names); }
    // What "outputs" lists; default none.
    void setOutputs(const QList<MonitorInfo>& outputs) { m_outputs = outputs; }
    // Screen frames say "outputLost" until the next "selectOutput" of the primary output (an empty name).
    void loseOutput() { m_outputLost = true; }
    // A copy on the host: the clipboard holds `content` ({"text": …} or {"png": …}) and its count of changes
    // grows, as "clipboardWrite" does too. "clipboardRead" says `tooLarge` past ClipboardContent::maxBytes.
    void copy(const QVariantMap& content);
    QVariantMap clipboard() const { return m_clipboardContent; }
    // Completes `method` this many milliseconds late, with the answer of the moment it was called.
    void setReplyDelay(const QString& method, int ms) { m_delays.insert(method, ms); }
    // Gives `method` the neutral answer of a missing native layer (NullNativeHost's).
    void setNotImplemented(const QString& method) { m_notImplemented.append(method); }

    QList<Call> calls() const { return m_calls; }
    QList<Call> calls(const QString& method) const;
    int count(const QString& method) const { return int(calls(method).size()); }
    void clearCalls() { m_calls.clear(); }
    bool capturing() const { return m_capturing; }
    bool cameraRunning() const { return m_cameraRunning; }
    qint64 lastScreenSeq() const { return m_screenSeq; }

    // A JPEG of w x h pixels whose top rows show `number` as 32 black or white 8-pixel blocks.
    static QByteArray makeJpeg(quint32 number, int w, int h, int quality = 80);
    // The number a makeJpeg picture shows; none when the bytes are not such a JPEG.
    static std::optional<quint32> numberOf(const QByteArray& jpeg);
    // The same picture as makeJpeg, as BGRX pixels (4 bytes a pixel, `w` * 4 a row).
    static QByteArray makePixels(quint32 number, int w, int h);
    // The number a decoded picture (of makePixels or makeJpeg) shows; none when it is too small.
    static std::optional<quint32> numberOf(const QImage& picture);

Q_SIGNALS:
    // After each call was recorded (before it completes).
    void called(const QString& method);

private:
    using Frame = NativeResult<std::optional<CapturedFrame>>;
    // Records the call; true when `method` is to give the neutral answer.
    bool record(const QString& method, QVariantMap args = {});
    // `result`, once the delay set for `method` has passed.
    template <typename T> QCoro::Task<T> later(const QString& method, T result);
    QCoro::Task<NativeResult<std::optional<qint64>>> watchClipboard(qint64 after);
    CapturedFrame frame(qint64 seq) const;
    Frame h264Frame(qint64 after);

    HostCaps m_caps;
    QList<CameraInfo> m_cameras;
    int m_w = 320;
    int m_h = 240;
    QByteArray m_fixedBytes;
    FrameSupply m_supply = FrameSupply::OnDemand;
    QString m_startCaptureError;
    std::optional<QString> m_startCameraError;
    int m_cameraErrorAfter = -1;
    QString m_cameraErrorText;
    QStringList m_selection;
    int m_selectionPolls = 0;
    QStringList m_clipboard;
    int m_pollsUntilSelection = -1; // -1: no copy pending
    QHash<QString, int> m_delays;
    QList<std::function<void(std::monostate)>> m_held; // delayed calls, oldest first
    QStringList m_notImplemented;
    NullNativeHost m_null;
    QList<MonitorInfo> m_outputs;
    QVariantMap m_clipboardContent;
    struct Kept {
        QVariantMap content;
        QStringList files;
    };
    std::optional<Kept> m_kept; // what the last "clear" took off the clipboard, for "restore"
    std::optional<std::pair<QString, QString>> m_focused;
    qint64 m_clipboardSerial = 0;
    QList<std::function<void(qint64)>> m_clipboardWatches; // waiting for a count greater than the last
    bool m_outputLost = false;

    QList<Call> m_calls;
    bool m_capturing = false;
    bool m_cameraRunning = false;
    qint64 m_screenSeq = 0; // newest screen frame
    qint64 m_cameraSeq = 0; // newest camera frame
    int m_cameraFramesServed = 0;
    bool m_captureH264 = false;
    bool m_keyframeOwed = false;
    bool m_loseNextH264 = false;
    int m_h264Frames = 0;
    bool m_capturePixels = false;
    std::function<QByteArray(qint64)> m_painter;
    int m_h264Keyframes = 0;
    std::unique_ptr<H264Encoder> m_encoder;
};

} // namespace tavro
