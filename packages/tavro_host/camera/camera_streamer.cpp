#include "camera/camera_streamer.h"

#include "api/native_log.h"
#include "camera/system_camera_source.h"
#include "core/outside_text.h"

namespace tavro {

CameraStreamer::CameraStreamer(std::unique_ptr<CameraSource> source, Now now)
    : m_source(source ? std::move(source) : systemCameraSource()), m_now(std::move(now))
{
}

CameraStreamer::~CameraStreamer()
{
    stop();
}

QList<CameraDevice> CameraStreamer::devices()
{
    return m_source->devices();
}

std::optional<QString> CameraStreamer::start(const QString& id, const CaptureParams& params)
{
    stop();
    // The id comes from a viewer: it only ever selects among the listed cameras, never names a path.
    const QList<CameraDevice> cameras = m_source->devices();
    if (cameras.isEmpty()) {
        qCInfo(Log::nativeCamera, "no camera to open");
        return noCamera;
    }
    CameraDevice chosen = cameras.front();
    for (const CameraDevice& camera : cameras) {
        if (!id.isEmpty() && camera.id == id) {
            chosen = camera;
            break;
        }
    }
    CameraOpenResult opened = m_source->open(chosen, params.maxWidth);
    const QString name = OutsideText::escaped(chosen.name);
    if (opened.failure == CameraOpenFailure::None && opened.stream)
        qCInfo(Log::nativeCamera, "camera \"%s\" opened: at most %d px wide, %d fps, JPEG quality %d",
               qPrintable(name), params.maxWidth, params.fps, params.jpegQuality());
    else
        qCWarning(Log::nativeCamera, "camera \"%s\" could not be opened: %s", qPrintable(name),
                  opened.failure == CameraOpenFailure::Permission ? "no permission"
                  : opened.failure == CameraOpenFailure::Busy
                      ? "busy"
                      : qPrintable(OutsideText::escaped(opened.description)));
    switch (opened.failure) {
    case CameraOpenFailure::None:
        if (opened.stream)
            break;
        return QStringLiteral("Camera could not be opened");
    case CameraOpenFailure::Permission:
        return noPermission;
    case CameraOpenFailure::Busy:
        return busy;
    case CameraOpenFailure::Other:
        return opened.description.isEmpty() ? QStringLiteral("Camera could not be opened")
                                            : opened.description;
    }
    {
        std::lock_guard lock(m_mutex);
        m_lastError.reset();
        m_startedAt = m_now();
        m_capturing = true;
    }
    m_stream = std::move(opened.stream);
    m_thread = std::thread(&CameraStreamer::capture, this, m_stream.get(), params);
    return std::nullopt;
}

void CameraStreamer::stop()
{
    if (m_stream)
        m_stream->interrupt();
    if (m_thread.joinable())
        m_thread.join();
    m_stream.reset();
    std::lock_guard lock(m_mutex);
    m_capturing = false;
    m_latest.reset();
}

std::optional<QString> CameraStreamer::error() const
{
    const auto now = m_now();
    std::lock_guard lock(m_mutex);
    if (m_lastError)
        return m_lastError;
    if (m_capturing && !m_latest && now - m_startedAt > noVideoAfter)
        return noVideo;
    return std::nullopt;
}

std::optional<EncodedFrame> CameraStreamer::latestFrame(qint64 afterSeq) const
{
    std::lock_guard lock(m_mutex);
    if (m_latest && m_latest->seq > afterSeq)
        return m_latest;
    return std::nullopt;
}

void CameraStreamer::capture(CameraStream* stream, CaptureParams params)
{
    FrameRateLimiter limiter;
    CameraEncoder encoder;
    const auto use = [&](const RawPicture& raw) {
        // The rate is limited before any work on the picture.
        if (!limiter.accept(m_now(), params.fps))
            return;
        auto picture = encoder.encode(raw, params);
        if (!picture)
            return; // unusable picture: the next one is tried
        std::lock_guard lock(m_mutex);
        ++m_seq;
        m_latest =
            EncodedFrame{m_seq, picture->width, picture->height, std::move(picture->jpeg), false, false};
    };
    for (;;) {
        QString description;
        switch (stream->next(use, description)) {
        case CameraStream::Result::Picture:
            continue;
        case CameraStream::Result::Interrupted:
            return;
        case CameraStream::Result::Failed: {
            std::lock_guard lock(m_mutex);
            m_lastError = QStringLiteral("Camera error: ") +
                          (description.isEmpty() ? QStringLiteral("unknown") : description);
            qCWarning(Log::nativeCamera, "%s", qPrintable(OutsideText::escaped(*m_lastError)));
            return;
        }
        }
    }
}

} // namespace tavro
