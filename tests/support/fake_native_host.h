#pragma once

// A native host layer for tests and benchmarks: answers the host channel like the real one, serves numbered
// JPEG frames, and records every call with its arguments.
//
// Screen frames are served only while capture runs ("startCapture" to "stopCapture"), camera frames only
// while the camera runs. Sequence numbers keep growing across stops and starts, as the real layer's do. Each
// frame is a real JPEG whose picture carries its number (see numberOf), unless setFrameBytes gave fixed
// bytes. Replies come at once unless setReplyDelay says otherwise.

#include "channel/host_channel.h"
#include "core/camera_info.h"
#include "host/host_caps.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace tavro {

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

Q_SIGNALS:
    // After each call was recorded (before it is answered).
    void called(const QString& method);

private:
    QVariant frameMap(qint64 seq);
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

    QList<Call> m_calls;
    bool m_capturing = false;
    bool m_cameraRunning = false;
    qint64 m_screenSeq = 0; // newest screen frame
    qint64 m_cameraSeq = 0; // newest camera frame
    int m_cameraFramesServed = 0;
};

} // namespace tavro
