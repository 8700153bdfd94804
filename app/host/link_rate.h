#pragma once

// Estimates what the link to one viewer carries, from the acknowledgements of the pictures sent on it, and
// turns that into the H.264 rate limit that keeps one picture within one frame interval of the link.
//
// A link is congested when pictures queue somewhere on the way: the round trips of the newer half of the
// last second of pictures are longer than those of the older half (nearly every newer one longer than
// nearly every older one, so that jitter of any size is not taken for a queue) while what was acknowledged
// per second did not rise with them. A far link (a long round trip that stays) or a jittery one (round
// trips that vary around a level) is not congested, nor is a window that grows on a link with room (round
// trip and throughput rise together). A lost segment that holds a few pictures back for a round trip is not
// a queue either: a few longer round trips among many change that share little.
//
// When congested, what was acknowledged per second is what the link carries. The limit is then that
// throughput with headroom; it is not lowered below `minKbps`, so that a link slower than that loses frame
// rate (the acknowledgement window holds pictures back) rather than showing mush. An uncongested link
// raises the limit step by step and, once far above what the pictures use, drops it. Without a limit the
// quality from the preset alone sets the size of a picture.
//
// Plain logic, no timers: the caller reports each acknowledgement and asks `update` when it may change the
// encoder's parameters. Main thread only.

#include <QtGlobal>
#include <chrono>
#include <deque>

namespace tavro {

class LinkRate {
public:
    using Clock = std::chrono::steady_clock;

    // The lowest limit set: about 12 KiB for a picture at 30 fps, enough for a changing 1080p screen to stay
    // readable.
    static constexpr int minKbps = 3000;
    // The share of the measured throughput pictures may use: the rest absorbs a keyframe and other traffic.
    static constexpr double headroom = 0.75;
    // The trend is taken over about a second of pictures (`fps` of them), at least this many, and decided
    // only from at least `minTrendSamples`.
    static constexpr int trendSamples = 8;
    static constexpr int minTrendSamples = 6;
    // A rise of the round trip below this is never a queue (timer and scheduling noise).
    static constexpr std::chrono::microseconds queueFloor{3000};
    // The share of pairs (an older and a newer round trip) in which the newer is longer, at least: jitter
    // gives about half, a growing queue all.
    static constexpr double risingShare = 0.9;
    // Throughput that rose by more than this share along with the round trip is a window growing, not a
    // queue.
    static constexpr double flatThroughput = 1.15;
    // Fewer than `fps` samples decide only when they span this long.
    static constexpr std::chrono::milliseconds trendSpan{1000};
    // Throughput is measured over `window`, the least round trip over the longer `rttWindow`, so that a
    // link congested for a while is still seen as congested.
    static constexpr std::chrono::milliseconds window{2000};
    static constexpr std::chrono::milliseconds rttWindow{10000};
    // An uncongested link raises the limit by this factor per update, and drops it past this many times the
    // throughput the pictures use.
    static constexpr double raiseFactor = 1.25;
    static constexpr double dropAbove = 4.0;
    // At most one change per this: the encoder's answer to the last one shows in the acknowledgements first.
    static constexpr std::chrono::milliseconds step{250};

    // A picture of `bytes` bytes was acknowledged `rtt` after it was sent.
    void acknowledged(qint64 bytes, std::chrono::microseconds rtt, Clock::time_point now);
    // Recomputes the limit for pictures at `fps` a second, unless it changed within `step`. True when it
    // changed.
    bool update(int fps, Clock::time_point now);
    // Kilobits a second; 0: no limit.
    int limitKbps() const { return m_limitKbps; }
    // What the acknowledgements of the window amount to, kilobits a second: the bytes acknowledged after the
    // window's first acknowledgement, over the time since it.
    double throughputKbps(Clock::time_point now) const;
    // Whether the round trips of about the last second of pictures at `fps` show a queue building up (see
    // above).
    bool congested(int fps) const;
    // The least round trip of the last `rttWindow`; 0 before any acknowledgement.
    std::chrono::microseconds leastRtt() const;

private:
    struct Sample {
        Clock::time_point at;
        qint64 bytes = 0;
        std::chrono::microseconds rtt{};
    };
    void forgetBefore(Clock::time_point t);
    static std::chrono::microseconds medianRtt(std::deque<Sample>::const_iterator from,
                                               std::deque<Sample>::const_iterator to);

    std::deque<Sample> m_samples; // within `rttWindow`, oldest first
    int m_limitKbps = 0;
    Clock::time_point m_lastChange{};
};

} // namespace tavro
