#pragma once

// The pictures of one session: screen or camera pictures go out on a tick, paced by the viewer's
// acknowledgements (at most `maxInFlight` unacknowledged; with a viewer that agreed to it, as many as the
// link holds, see PictureWindow), and the quality of a viewer that asked for "auto"
// follows the round trip of those acknowledgements. For H.264 the encoder's rate limit follows the link too
// (LinkRate), and keyframes asked for by the viewer are rationed to one per `keyframeInterval`.
//
// A member of its Session, which outlives it; main thread only. Its waits on the native layer end without
// touching anything once the session has gone. Nothing is sent once the session is closed.

#include "channel/native_host.h"
#include "core/json.h"
#include "core/message_readers.h"
#include "core/result.h"
#include "core/video_codec.h"
#include "host/link_rate.h"
#include "host/periodic_tick.h"
#include "host/picture_window.h"
#include "host/rest_refiner.h"

#include <QCoroTask>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace tavro {

class HostServer;
class Session;

class PicturePacer {
public:
    // Pictures sent but not yet acknowledged on the plain protocol; more would only queue up between host
    // and viewer.
    static constexpr int maxInFlight = PictureWindow::plainPictures;
    // An unacknowledged picture older than this no longer counts as in flight.
    static constexpr std::chrono::microseconds inFlightExpiry{3'000'000};
    // Keyframes cost a burst of CPU and bytes: a viewer asking again and again gets at most one this often.
    static constexpr std::chrono::milliseconds keyframeInterval{300};
    // Lossless tiles may always have this much in flight: a link not measured yet, or one at rest whose
    // pictures measure next to nothing, still refines within a few round trips.
    static constexpr qint64 minTileWindow = 64 * 1024;

    PicturePacer(HostServer& server, Session& session);

    // Agreed in "welcome", before any picture: the codec of screen pictures (JPEG unless told otherwise).
    void useCodec(VideoCodec codec) { m_codec = codec; }
    // Agreed in "welcome", before any picture: the pictures in flight are sized by the link.
    void useLinkWindow() { m_window.setSized(true); }
    // Agreed in "welcome", before any picture, with H.264: each picture's damage goes right before it, and
    // regions at rest are sent exactly (RestRefiner) while the link has room: when the window admits another
    // picture, no message waits in the session's queue and the lossless tiles the viewer has not yet
    // acknowledged ("tileack") stay below the bytes the link holds (at least `minTileWindow`). A video
    // picture therefore never waits for more than that many bytes of tiles ahead of it.
    void useExactTiles();
    // "tileack": the tiles the viewer took are no longer in flight.
    void acknowledgeTiles(const Json& message);
    // Every region waits for a rest again (another monitor is shown).
    void forgetTiles();
    bool exactTiles() const { return m_refiner != nullptr; }
    // The tiles shown exactly now and all tiles of the picture; 0 without exact tiles.
    int exactTileCount() const { return m_refiner ? m_refiner->exactTiles() : 0; }
    int tileCount() const { return m_refiner ? m_refiner->tiles() : 0; }
    // Called when a picture says the monitor it showed went away.
    void onOutputLost(std::function<void()> handler) { m_outputLost = std::move(handler); }

    // "stream": starts the screen capture as asked and, once it runs, the tick. Succeeds when it runs and
    // the session is still open; else fails with the native layer's reason (or that the session closed).
    QCoro::Task<Result<>> startScreen(Readers::StreamRequest request);
    // "cam": starts the camera as asked and the tick; a camera that cannot start is told with "camerr".
    QCoro::Task<> startCamera(Readers::CamRequest request);
    // "ack" of a picture: it is no longer in flight; for screen pictures its round trip is measured.
    void acknowledge(const Json& message);
    // "keyframe": asked of the encoder at once, or by the tick once `keyframeInterval` has passed.
    void requestKeyframe();
    // No more pictures.
    void stop() { m_tick.stop(); }

    int fps() const { return m_fps; }
    int quality() const { return m_quality; }
    int maxWidth() const { return m_maxWidth; }
    bool autoQuality() const { return m_auto; }
    VideoCodec codec() const { return m_codec; }
    int maxKbps() const { return m_linkRate.limitKbps(); }
    double smoothedRttMs() const { return m_smoothedRttMs; }
    int framesInFlight() const { return int(m_inFlight.size()); }
    std::chrono::microseconds tickPeriod() const { return m_tick.period(); }

private:
    using Clock = std::chrono::steady_clock;

    void startTick();
    QCoro::Task<> tick();
    void adapt();
    NativeHost::Encoding encoding() const;
    bool windowAdmits(Clock::time_point now) const;
    void sendTiles(Clock::time_point now);

    HostServer& m_server;
    Session& m_session;
    std::function<void()> m_outputLost;
    PeriodicTick m_tick;
    bool m_busy = false;
    qint64 m_lastSeq = 0;
    struct InFlight {
        Clock::time_point sentAt;
        qint64 bytes = 0;
    };
    std::map<quint32, InFlight> m_inFlight; // by sequence number
    int m_fps = 30;
    int m_quality = 70;
    int m_maxWidth = 1920;
    int m_maxQuality = 70;
    bool m_auto = true;
    double m_smoothedRttMs = 0;
    Clock::time_point m_lastAdapt;
    VideoCodec m_codec = VideoCodec::Jpeg;
    LinkRate m_linkRate;
    PictureWindow m_window;
    Clock::time_point m_lastKeyframe{};
    bool m_keyframeOwed = false;            // asked for within `keyframeInterval` of the last one
    std::unique_ptr<RestRefiner> m_refiner; // with exact tiles agreed
    struct TileInFlight {
        Clock::time_point sentAt;
        qint64 bytes = 0;
    };
    std::deque<TileInFlight> m_tilesInFlight; // sent and not acknowledged, oldest first
    qint64 m_tilesSent = 0;                   // on this session; "tileack" counts the same
};

} // namespace tavro
