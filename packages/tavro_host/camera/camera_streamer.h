#pragma once

// Captures one camera for a viewer in camera mode: JPEG pictures at no more than the requested frame rate and
// no wider than the requested width, the newest one kept with a sequence number, and the camera's trouble
// (no picture after starting, a runtime error) reported by `error`.
//
// Threads: `devices`, `start`, `stop` and `error` are called on the main thread. Each `start` opens the
// camera on the main thread (so that its failures are the reply) and then captures on a thread of its own;
// `stop` ends that thread and waits for it, which takes at most the encoding of one picture. `latestFrame`
// may be called from any thread.

#include "api/camera_source.h"
#include "api/capture_params.h"
#include "api/encoded_frame.h"
#include "camera/frame_rate_limiter.h"
#include "encode/camera_encoder.h"

#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace tavro {

class CameraStreamer {
public:
    using Clock = std::chrono::steady_clock;
    // A source of the current time, asked on the main thread and on the capture thread.
    using Now = std::function<Clock::time_point()>;

    // Failures of `start`, and the texts of `error`.
    static inline const QString noCamera = QStringLiteral("No camera found");
    static inline const QString noPermission =
        QStringLiteral("Camera permission not granted on this computer");
    static inline const QString busy = QStringLiteral("Camera busy");
    static inline const QString noVideo = QStringLiteral(
        "The camera started but sent no video. Close other apps using it (FaceTime, Zoom, Photo "
        "Booth) and try again.");
    // How long a started camera may stay silent before `error` says so.
    static constexpr std::chrono::seconds noVideoAfter{6};

    // `source` null: `systemCameraSource()` (V4L2, or the test pattern when the environment asks for it).
    explicit CameraStreamer(std::unique_ptr<CameraSource> source = nullptr, Now now = Clock::now);
    ~CameraStreamer();
    CameraStreamer(const CameraStreamer&) = delete;
    CameraStreamer& operator=(const CameraStreamer&) = delete;

    // The cameras, in a stable order.
    QList<CameraDevice> devices();

    // Stops any capture, then opens the camera whose id is `id` (the first camera when `id` is empty or names
    // none) and starts capturing with `params`. Returns the failure's text, or none once capture is under
    // way; it does not wait for the first picture. After a failure the streamer is idle.
    std::optional<QString> start(const QString& id, const CaptureParams& params);

    // Stops capturing and forgets the newest picture; the sequence number and the last runtime error stay.
    void stop();

    // The camera's trouble, if any: the last runtime error ("Camera error: {description}") until the next
    // `start`; else, while capturing, `noVideo` when no picture came within `noVideoAfter` of the start.
    std::optional<QString> error() const;

    // The newest picture when its sequence number is greater than `afterSeq`.
    std::optional<EncodedFrame> latestFrame(qint64 afterSeq = 0) const;

private:
    void capture(CameraStream* stream, CaptureParams params);

    std::unique_ptr<CameraSource> m_source;
    const Now m_now;
    // Main thread only.
    std::unique_ptr<CameraStream> m_stream;
    std::thread m_thread;

    mutable std::mutex m_mutex; // guards every field below it
    bool m_capturing = false;   // between a successful `start` and `stop`
    std::optional<EncodedFrame> m_latest;
    qint64 m_seq = 0;
    std::optional<QString> m_lastError;
    Clock::time_point m_startedAt;
};

} // namespace tavro
