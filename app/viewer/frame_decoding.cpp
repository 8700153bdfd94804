/*
 * Passes frames and tiles to the decoder and matches each result to the link its input came on.
 * The decoder's results carry no link generation, so two queues hold them in the order of
 * submission and each result takes the front entry. A result whose generation is no longer current
 * is not acknowledged.
 */
#include "viewer/frame_decoding.h"

#include "core/log_categories.h"
#include "core/messages.h"
#include "core/tile_refinement.h"
#include "viewer/jpeg_decoder.h"
#include "viewer/session_link.h"

namespace tavro {

FrameDecoding::FrameDecoding(SessionLink& link, QObject* parent)
    : QObject(parent), m_link(link), m_decoder(std::make_unique<JpegDecoder>())
{
    QObject::connect(m_decoder.get(), &JpegDecoder::decoded, this, &FrameDecoding::onDecoded);
    QObject::connect(m_decoder.get(), &JpegDecoder::refined, this, &FrameDecoding::onRefined);
}

FrameDecoding::~FrameDecoding() = default;

void FrameDecoding::decode(VideoFrame frame)
{
    if (!m_decoder)
        return;
    m_decoding.push_back({m_link.generation(), frame.h264});
    // The decoder reads `frame` before the move below empties it.
    m_decoder->decode(frame, m_link.generation());
    m_lastFrame = std::move(frame);
}

void FrameDecoding::refine(const QByteArray& message)
{
    if (!m_decoder)
        return;
    const bool damage = message.size() > 1 && quint8(message[1]) == TileRefinement::damageType;
    m_refinementBytes += message.size();
    // Only an accepted message that is not damage gets an entry, because onRefined removes one per
    // result; an extra entry would shift every later match.
    if (m_decoder->refine(message, m_link.generation()) && !damage)
        m_refining.push_back(m_link.generation());
}

void FrameDecoding::onRefined(const QImage& picture)
{
    if (!m_decoder || m_refining.empty())
        return;
    const quint64 generation = m_refining.front();
    m_refining.pop_front();
    // A tile from an earlier link is neither drawn nor counted.
    if (generation != m_link.generation())
        return;
    if (generation != m_tileGeneration) {
        m_tileGeneration = generation;
        m_tilesTaken = 0;
        m_tilesDrawn = 0;
    }
    ++m_tilesTaken;
    if (!picture.isNull()) {
        ++m_tilesDrawn;
        m_image = picture;
        Q_EMIT pictureChanged();
    }
    // The count is cumulative and includes refused tiles: three tiles with the second refused send
    // 1, 2, 3, while m_tilesDrawn ends at 2.
    m_link.send(Messages::tileAck(m_tilesTaken));
}

void FrameDecoding::dispose()
{
    m_decoder.reset(); // stops the worker after its current decode; undelivered results are dropped
    m_decoding.clear();
    m_refining.clear();
    m_image = QImage();
    m_lastFrame = VideoFrame();
}

void FrameDecoding::onDecoded(quint32 seq, const QImage& picture)
{
    if (!m_decoder || m_decoding.empty())
        return;
    const Decoding done = m_decoding.front();
    m_decoding.pop_front();
    // A good picture from an earlier link is still shown; only the acknowledgement and the
    // keyframe request need the current link.
    const bool current = done.generation == m_link.generation();
    if (!picture.isNull()) {
        m_image = picture; // the previous picture is released here
        Q_EMIT pictureChanged();
    } else if (done.h264 && current) {
        // The last good picture stays until the keyframe arrives.
        requestKeyframe();
    }
    if (current)
        m_link.send(Messages::ack(seq));
}

void FrameDecoding::requestKeyframe()
{
    // Every frame after a lost one fails until the keyframe comes: one request per round trip is enough.
    constexpr auto minInterval = std::chrono::milliseconds(250);
    const auto now = std::chrono::steady_clock::now();
    // With failures at 0, 100 and 260 ms, the first and third send a request.
    if (now - m_lastKeyframeRequest < minInterval)
        return;
    m_lastKeyframeRequest = now;
    qCDebug(Log::viewer) << "asking for a keyframe";
    m_link.send(Messages::keyframe());
}

double FrameDecoding::decodeMs() const
{
    const qint64 frames = m_decoder ? m_decoder->decodedFrames() : 0;
    // Nanoseconds over frames, then to milliseconds: 60,000,000 ns for 30 frames gives 2.0.
    return frames == 0 ? 0.0 : double(m_decoder->decodeNs()) / double(frames) / 1e6;
}

} // namespace tavro
