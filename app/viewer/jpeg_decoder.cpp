#include "viewer/jpeg_decoder.h"

#include "core/log_categories.h"
#include "viewer/h264_decoder.h"

#include <QMetaObject>
#include <QtEndian>
#include <chrono>
#include <limits>
#include <turbojpeg.h>

namespace tavro {

namespace {

// Decodes with an existing TurboJPEG handle; see JpegDecoder::decodeJpeg.
QImage decodeWith(tjhandle handle, QByteArrayView jpeg)
{
    if (!handle || jpeg.isEmpty() || quint64(jpeg.size()) > std::numeric_limits<unsigned long>::max())
        return {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(jpeg.data());
    const auto size = static_cast<unsigned long>(jpeg.size());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle, bytes, size, &width, &height, &subsampling, &colorspace) != 0 ||
        width <= 0 || height <= 0 || qint64(width) * height > JpegDecoder::maxPixels)
        return {};
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    // RGB32 is 0xffRRGGBB in native byte order; TurboJPEG fills the X byte with 0xff.
    const int format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;
    // A warning (for instance a truncated file) also fails: half a picture is not shown. LIMITSCANS stops a
    // progressive file with thousands of scans from holding the worker for seconds.
    if (tjDecompress2(handle, bytes, size, picture.bits(), width, int(picture.bytesPerLine()), height, format,
                      TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0)
        return {};
    return picture;
}

const char* failureOf(H264Decoder::Error error)
{
    switch (error) {
    case H264Decoder::Error::NeedKeyframe:
        return "not a keyframe, with no picture to predict from";
    case H264Decoder::Error::Corrupt:
        return "not a whole, sound H.264 picture";
    case H264Decoder::Error::TooLarge:
        return "an H.264 picture too large";
    case H264Decoder::Error::Unsupported:
        return "an H.264 sample layout other than 8-bit 4:2:0";
    }
    return "an H.264 error";
}

} // namespace

JpegDecoder::JpegDecoder(QObject* parent) : QObject(parent)
{
    // Started here, after every member the worker uses exists.
    m_worker = std::thread([this] { run(); });
}

JpegDecoder::~JpegDecoder()
{
    {
        std::lock_guard guard(m_lock);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_one();
    m_worker.join();
    // Results the worker posted and nobody received yet die with this object (~QObject drops posted events).
}

bool JpegDecoder::refine(const QByteArray& message, quint64 stream)
{
    {
        std::lock_guard guard(m_lock);
        if (m_queuedWithBytes >= maxQueuedFrames || m_queuedBytes + message.size() > maxQueuedBytes)
            return false;
        Job job;
        job.stream = stream;
        job.refinement = message;
        job.isRefinement = true;
        ++m_queuedWithBytes;
        m_queuedBytes += message.size();
        m_queue.push_back(std::move(job));
    }
    m_wake.notify_one();
    return true;
}

QImage JpegDecoder::applyRefinement(const QByteArray& message, bool& tile)
{
    const std::optional<TileRefinement> r = TileRefinement::decode(message);
    tile = !r || r->type == TileRefinement::tileType;
    if (!r)
        return {};
    if (r->type == TileRefinement::damageType) {
        m_overlay.damage(*r);
        return {};
    }
    QImage shown = m_shown; // drawing detaches it from the picture already delivered
    if (!m_overlay.refine(*r, shown))
        return {};
    m_shown = shown;
    return shown;
}

void JpegDecoder::decode(const VideoFrame& frame, quint64 stream)
{
    ++m_pending;
    {
        std::lock_guard guard(m_lock);
        Job job{frame.seq, {}, frame.h264, stream, {}, false};
        if (m_queuedWithBytes < maxQueuedFrames && m_queuedBytes + frame.data.size() <= maxQueuedBytes) {
            job.frame = frame;
            ++m_queuedWithBytes;
            m_queuedBytes += frame.data.size();
        }
        m_queue.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void JpegDecoder::run()
{
    tjhandle handle = tjInitDecompress();
    // Made at the first H.264 frame: a JPEG-only link never sets up libavcodec.
    std::unique_ptr<H264Decoder> h264;
    for (;;) {
        Job job;
        {
            std::unique_lock guard(m_lock);
            m_wake.wait(guard, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                break;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            if (job.isRefinement) {
                --m_queuedWithBytes;
                m_queuedBytes -= job.refinement.size();
            } else if (!job.frame.data.isEmpty()) {
                --m_queuedWithBytes;
                m_queuedBytes -= job.frame.data.size();
            }
        }
        if (job.stream != m_stream) {
            m_stream = job.stream;
            m_overlay.lost();
            m_shown = QImage();
        }
        if (job.isRefinement) {
            bool tile = false;
            QImage picture = applyRefinement(job.refinement, tile);
            job.refinement = {};
            if (tile)
                QMetaObject::invokeMethod(
                    this, [this, picture = std::move(picture)] { Q_EMIT refined(picture); },
                    Qt::QueuedConnection);
            continue;
        }
        const auto started = std::chrono::steady_clock::now();
        QImage picture;
        const char* failure = "dropped: the decode queue was full";
        if (job.h264) {
            // A frame dropped for the queue's bounds breaks the stream: start over, waiting for a keyframe.
            if (!h264 || job.frame.data.isEmpty())
                h264 = std::make_unique<H264Decoder>();
            if (!job.frame.data.isEmpty()) {
                H264Decoder::Result result = h264->decode(job.frame.data);
                picture = std::move(result.picture);
                failure = result.error ? failureOf(*result.error) : "";
            }
        } else if (!job.frame.data.isEmpty()) {
            picture = decodeWith(handle, job.frame.data);
            failure = "not a whole, valid JPEG within the size bounds";
        }
        if (picture.isNull())
            qCDebug(Log::viewer) << "frame" << job.seq << "did not decode:" << failure;
        if (!job.frame.data.isEmpty()) {
            m_decodeNs += std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now() - started)
                              .count();
            ++m_decodedFrames;
        }
        if (picture.isNull() && !job.h264 && !job.frame.data.isEmpty()) {
            // TurboJPEG keeps error state in its handle (a warning flag survives the failed call), so a
            // failure would taint the next picture: start over with a fresh handle.
            if (handle)
                tjDestroy(handle);
            handle = tjInitDecompress();
        }
        if (job.h264 && !picture.isNull()) {
            m_overlay.picture(job.seq, picture);
            m_shown = picture;
        } else if (job.h264) {
            m_overlay.lost();
        }
        job.frame = {}; // release the message buffer before the picture travels
        // Posted events from this one thread to one receiver arrive in posting order.
        QMetaObject::invokeMethod(
            this,
            [this, seq = job.seq, picture = std::move(picture)] {
                --m_pending;
                Q_EMIT decoded(seq, picture);
            },
            Qt::QueuedConnection);
    }
    if (handle)
        tjDestroy(handle);
}

QImage JpegDecoder::decodeJpeg(QByteArrayView jpeg)
{
    tjhandle handle = tjInitDecompress();
    QImage picture = decodeWith(handle, jpeg);
    if (handle)
        tjDestroy(handle);
    return picture;
}

} // namespace tavro
