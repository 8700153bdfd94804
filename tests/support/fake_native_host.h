#pragma once

// A native host layer for tests and benchmarks: answers the host channel like the real one, serves numbered
// JPEG frames, and records every call with its arguments.
//
// Screen frames are served only while capture runs ("startCapture" to "stopCapture"), camera frames only
// while the camera runs. With setH264(true) the layer says it encodes H.264, and a capture started with
// "codec" "h264" serves each new numbered picture once, encoded with the real H.264 encoder: a keyframe after
// every "startCapture" and "requestKeyframe" and at a new size, as the real layer does. Sequence numbers keep
// growing across stops and starts, as the real layer's do. Each frame is a real JPEG whose picture carries
// its number (see numberOf), unless setFrameBytes gave fixed bytes. Replies come at once unless setReplyDelay
// says otherwise.

#include "channel/host_channel.h"
#include "core/camera_info.h"
#include "core/monitor_info.h"
#include "host/host_caps.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <utility>

namespace tavro {

class H264Encoder;

class FakeNativeHost : public QObject, public HostMethodHandler {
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
    // Replies still held back by setReplyDelay are given now: every call is answered exactly once.
    ~FakeNativeHost() override;

    void handle(const QString& method, const QVariant& argument, Reply reply) override;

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
    void pushFrame();
    void pushCameraFrame();
    // A non-empty message makes "startCapture" / "startCamera" answer error("capture"/"camera", message).
    void failStartCapture(const QString& message) { m_startCaptureError = message; }
    void failStartCamera(const QString& message) { m_startCameraError = message; }
    // After `framesFirst` camera frames, "latestCameraFrame" answers {"error": text} until the next start.
    void setCameraErrorAfter(int framesFirst, const QString& text);
    // What the clipboard holds once the copy shortcut's "c" went down, visible after `pollsFirst` more
    // "clipboardFiles" calls. Empty: the copy never lands.
    void setSelection(const QStringList& paths, int pollsFirst = 0);
    // The instance and class names "focusedWindow" answers; none (the default): null, focus unknown.
    void setFocusedWindow(std::optional<std::pair<QString, QString>> names) { m_focused = std::move(names); }
    // What "outputs" lists; default none.
    void setOutputs(const QList<MonitorInfo>& outputs) { m_outputs = outputs; }
    // Screen frames say "outputLost" until the next "selectOutput" of the primary output (no arguments).
    void loseOutput() { m_outputLost = true; }
    // A copy on the host: the clipboard holds `content` ({"text": …} or {"png": …}) and its count of changes
    // grows, as "clipboardWrite" does too. "clipboardRead" answers {"tooLarge": size} past its "maxBytes".
    void copy(const QVariantMap& content);
    QVariantMap clipboard() const { return m_clipboardContent; }
    // Answers `method` this many milliseconds late.
    void setReplyDelay(const QString& method, int ms) { m_delays.insert(method, ms); }
    // Answers `method` with not-implemented.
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
    // After each call was recorded (before it is answered).
    void called(const QString& method);

private:
    QVariant frameMap(qint64 seq);
    HostReply h264Frame(qint64 after);
    HostReply answer(const QString& method, const QVariantMap& args);

    HostCaps m_caps;
    QList<CameraInfo> m_cameras;
    int m_w = 320;
    int m_h = 240;
    QByteArray m_fixedBytes;
    FrameSupply m_supply = FrameSupply::OnDemand;
    QString m_startCaptureError;
    QString m_startCameraError;
    int m_cameraErrorAfter = -1;
    QString m_cameraErrorText;
    QStringList m_selection;
    int m_selectionPolls = 0;
    QStringList m_clipboard;
    int m_pollsUntilSelection = -1; // -1: no copy pending
    QHash<QString, int> m_delays;
    QList<std::pair<Reply, HostReply>> m_heldReplies; // delayed replies, oldest first
    QStringList m_notImplemented;
    QList<MonitorInfo> m_outputs;
    QVariantMap m_clipboardContent;
    struct Kept {
        QVariantMap content;
        QStringList files;
    };
    std::optional<Kept> m_kept; // what the last "clear" took off the clipboard, for "restore"
    std::optional<std::pair<QString, QString>> m_focused;
    qint64 m_clipboardSerial = 0;
    QList<std::pair<qint64, Reply>> m_clipboardWatches; // waiting for a count greater than the first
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
    int m_h264Keyframes = 0;
    std::unique_ptr<H264Encoder> m_encoder;
};

} // namespace tavro
