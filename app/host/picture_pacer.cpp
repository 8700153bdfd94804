#include "host/picture_pacer.h"

#include "core/log_categories.h"
#include "core/messages.h"
#include "core/outside_text.h"
#include "core/video_frame.h"
#include "host/host_server.h"
#include "host/session.h"

#include <QPointer>
#include <algorithm>

namespace tavro {

namespace {
std::chrono::microseconds tickPeriodFor(int fps, VideoCodec codec)
{
    // Twice per frame interval, so a new picture waits at most half an interval. An H.264 picture is encoded
    // only once the tick asked for it, and waits for the next tick to be taken: four ticks an interval.
    const int perInterval = codec == VideoCodec::H264 ? 4 : 2;
    return std::chrono::microseconds(1'000'000 / perInterval / std::max(fps, 1));
}

QString widthWords(int maxWidth)
{
    return maxWidth == 0 ? QStringLiteral("as wide as the source")
                         : QStringLiteral("at most %1 pixels wide").arg(maxWidth);
}
} // namespace

PicturePacer::PicturePacer(HostServer& server, Session& session)
    : m_server(server), m_session(session), m_lastAdapt(Clock::now())
{
    QObject::connect(&m_tick, &PeriodicTick::tick, &session, [this] { tick(); });
}

QCoro::Task<Result<>> PicturePacer::startScreen(Readers::StreamRequest request)
{
    m_fps = request.fps;
    m_quality = m_maxQuality = request.quality;
    m_maxWidth = request.maxWidth;
    m_auto = request.autoQuality;
    QPointer<Session> self(&m_session);
    const auto started = co_await m_server.native().startCapture(m_fps, m_maxWidth, m_quality, encoding());
    if (!self || m_session.closed())
        co_return Error(QStringLiteral("The session closed"));
    forgetTiles();
    if (!started) {
        qCInfo(Log::host, "The screen capture for %s did not start: %s",
               qUtf8Printable(OutsideText::escaped(m_session.peerName())),
               qUtf8Printable(started.error().text()));
        co_return Error(started.error().text());
    }
    qCInfo(Log::host, "Streaming the screen to %s: %s, %d fps, quality %d%s, %s",
           qUtf8Printable(OutsideText::escaped(m_session.peerName())), qUtf8Printable(Codec::name(m_codec)),
           m_fps, m_quality, m_auto ? " (auto)" : "", qUtf8Printable(widthWords(m_maxWidth)));
    startTick();
    co_return {};
}

QCoro::Task<> PicturePacer::startCamera(Readers::CamRequest request)
{
    m_fps = request.fps;
    m_quality = m_maxQuality = request.quality;
    m_maxWidth = request.maxWidth;
    m_auto = request.autoQuality;
    QPointer<Session> self(&m_session);
    NativeHost& native = m_server.native();
    co_await native.capabilities();
    if (!self || m_session.closed())
        co_return;
    const auto started = co_await native.startCamera(m_fps, request.cameraId, m_maxWidth, m_quality);
    if (!self || m_session.closed())
        co_return;
    const QString peer = OutsideText::escaped(m_session.peerName());
    if (!started) {
        qCInfo(Log::host, "The camera for %s did not start: %s", qUtf8Printable(peer),
               qUtf8Printable(started.error().text()));
        m_session.sendJson(Messages::camerr(started.error().text()));
        co_return;
    }
    qCInfo(Log::host, "Streaming the camera to %s: %s, %d fps, quality %d, %s", qUtf8Printable(peer),
           qUtf8Printable(Codec::name(VideoCodec::Jpeg)), m_fps, m_quality,
           qUtf8Printable(widthWords(m_maxWidth)));
    m_lastSeq = 0;
    m_inFlight.clear();
    startTick();
}

void PicturePacer::startTick()
{
    m_tick.start(tickPeriodFor(m_fps, m_codec));
}

NativeHost::Encoding PicturePacer::encoding() const
{
    const bool h264 = m_codec == VideoCodec::H264;
    return {h264, m_linkRate.limitKbps(), h264 && m_refiner != nullptr};
}

void PicturePacer::useExactTiles()
{
    m_refiner = std::make_unique<RestRefiner>();
}

void PicturePacer::forgetTiles()
{
    if (m_refiner)
        m_refiner->reset();
}

void PicturePacer::acknowledgeTiles(const Json& message)
{
    const auto count = Readers::tileAck(message);
    if (!count || !m_refiner || *count > m_tilesSent)
        return;
    const qint64 unacknowledged = m_tilesSent - *count;
    while (qint64(m_tilesInFlight.size()) > unacknowledged)
        m_tilesInFlight.pop_front();
}

void PicturePacer::sendTiles(Clock::time_point now)
{
    std::erase_if(m_tilesInFlight, [&](const TileInFlight& t) { return now - t.sentAt > inFlightExpiry; });
    qint64 pictureBytes = 0;
    for (const auto& [seq, picture] : m_inFlight)
        pictureBytes += picture.bytes;
    qint64 tileBytes = 0;
    for (const TileInFlight& t : m_tilesInFlight)
        tileBytes += t.bytes;
    const PictureWindow::Link link{m_linkRate.throughputKbps(now), m_linkRate.leastRtt(), m_fps};
    const qint64 room = std::max(PictureWindow::linkBytes(link), minTileWindow) - pictureBytes - tileBytes;
    const bool linkFree = windowAdmits(now) && m_session.queuedBytes() == 0;
    for (QByteArray& message : m_refiner->take(now, linkFree ? room : 0)) {
        m_tilesInFlight.push_back({now, message.size()});
        ++m_tilesSent;
        m_session.sendBinary(message);
    }
}

bool PicturePacer::windowAdmits(Clock::time_point now) const
{
    qint64 bytes = 0;
    for (const auto& [seq, picture] : m_inFlight)
        bytes += picture.bytes;
    // Only H.264 acknowledgements measure the link; JPEG pictures keep to the floor of the window.
    const PictureWindow::Link link{m_linkRate.throughputKbps(now), m_linkRate.leastRtt(), m_fps};
    return m_window.admits(int(m_inFlight.size()), bytes, link);
}

void PicturePacer::requestKeyframe()
{
    if (m_codec != VideoCodec::H264)
        return;
    const auto now = Clock::now();
    if (now - m_lastKeyframe < keyframeInterval) {
        m_keyframeOwed = true; // sent by the tick once the interval has passed
        return;
    }
    m_keyframeOwed = false;
    m_lastKeyframe = now;
    qCDebug(Log::host, "A keyframe for %s", qUtf8Printable(OutsideText::escaped(m_session.peerName())));
    m_server.native().requestKeyframe();
}

QCoro::Task<> PicturePacer::tick()
{
    if (m_busy || m_session.closed())
        co_return;
    if (!windowAdmits(Clock::now()))
        co_return;
    // A viewer that acknowledges pictures without reading them gets no more until its queue drains.
    if (m_session.queuedBytes() > Session::maxQueuedBytes)
        co_return;
    if (m_keyframeOwed && Clock::now() - m_lastKeyframe >= keyframeInterval)
        requestKeyframe();
    m_busy = true;
    QPointer<Session> self(&m_session);
    NativeHost& native = m_server.native();
    const bool camera = m_session.mode() == SessionMode::Camera;
    // One co_await per statement: GCC 12 miscompiles co_await inside conditional expressions.
    NativeResult<std::optional<CapturedFrame>> fetched = NativeError{};
    if (camera)
        fetched = co_await native.latestCameraFrame(m_lastSeq);
    else
        fetched = co_await native.latestFrame(m_lastSeq);
    if (!self)
        co_return;
    if (fetched && fetched.value() && !m_session.closed()) {
        const CapturedFrame& frame = *fetched.value();
        if (frame.outputLost && m_outputLost)
            m_outputLost();
        const auto seq = quint32(frame.seq);
        const auto w = quint16(std::clamp(frame.w, 0, 0xFFFF));
        const auto h = quint16(std::clamp(frame.h, 0, 0xFFFF));
        m_lastSeq = frame.seq;
        // A picture of the other codec was made for the viewer before this one (a take-over): not sent.
        const bool h264 = m_session.mode() == SessionMode::Control && m_codec == VideoCodec::H264;
        if (frame.h264 == h264) {
            if (m_refiner && h264)
                m_session.sendBinary(m_refiner->picture(seq, QSize(w, h), frame.pixels, Clock::now()));
            m_inFlight[seq] = {Clock::now(), frame.data.size()};
            m_session.sendBinary(h264 ? VideoFrame::encodeH264(seq, w, h, frame.data, frame.keyframe)
                                      : VideoFrame::encode(seq, w, h, frame.data));
        }
    } else if (!fetched && fetched.error().kind == NativeError::Kind::CameraFailure) {
        // The camera stays stopped until the viewer asks again with "cam".
        qCInfo(Log::host, "The camera for %s failed: %s",
               qUtf8Printable(OutsideText::escaped(m_session.peerName())),
               qUtf8Printable(fetched.error().message));
        m_tick.stop();
        m_session.sendJson(Messages::camerr(fetched.error().message));
    }
    m_busy = false;
    const auto now = Clock::now();
    std::erase_if(m_inFlight, [&](const auto& entry) { return now - entry.second.sentAt > inFlightExpiry; });
    if (m_refiner && !camera && self && !m_session.closed())
        sendTiles(now);
}

void PicturePacer::acknowledge(const Json& message)
{
    const auto seq = Readers::ack(message);
    if (!seq)
        return;
    // No round trip is measured for the camera: its quality never adapts.
    if (m_session.mode() == SessionMode::Camera) {
        m_inFlight.erase(*seq);
        return;
    }
    const auto it = m_inFlight.find(*seq);
    if (it == m_inFlight.end())
        return;
    const auto now = Clock::now();
    const auto rtt = std::chrono::duration_cast<std::chrono::microseconds>(now - it->second.sentAt);
    const double sampleMs = double(rtt.count()) / 1000.0;
    const qint64 bytes = it->second.bytes;
    m_inFlight.erase(it);
    m_smoothedRttMs = m_smoothedRttMs == 0 ? sampleMs : 0.8 * m_smoothedRttMs + 0.2 * sampleMs;
    if (m_codec == VideoCodec::H264) {
        m_linkRate.acknowledged(bytes, rtt, now);
        // The rate follows the link at every acknowledgement; the quality below only steps once a second,
        // so a congested link loses bytes per picture before it loses pictures.
        if (m_linkRate.update(m_fps, now)) {
            qCDebug(Log::host, "H.264 rate limit for %s: %d kbit/s (0: none)",
                    qUtf8Printable(OutsideText::escaped(m_session.peerName())), m_linkRate.limitKbps());
            m_server.native().updateParams(m_fps, m_maxWidth, m_quality, encoding());
        }
    }
    adapt();
}

void PicturePacer::adapt()
{
    if (!m_auto)
        return;
    const auto now = Clock::now();
    if (now - m_lastAdapt < m_server.timings().adaptInterval)
        return;
    m_lastAdapt = now;
    int q = m_quality;
    if (m_smoothedRttMs > 160) {
        // Down by 10, not below 30; a viewer that asked for less than 30 is never raised by a slow link.
        q = std::max(q - 10, std::min(q, 30));
    } else if (m_smoothedRttMs < 70 && q < m_maxQuality) {
        q = std::min(std::max(q + 5, 30), m_maxQuality);
    }
    if (q != m_quality) {
        qCDebug(Log::host, "Quality for %s: %d to %d (round trip %.0f ms)",
                qUtf8Printable(OutsideText::escaped(m_session.peerName())), m_quality, q, m_smoothedRttMs);
        m_quality = q;
        m_server.native().updateParams(m_fps, m_maxWidth, m_quality, encoding());
    }
}

} // namespace tavro
