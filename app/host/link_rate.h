#pragma once

// Estimates what the link to one viewer carries, from the acknowledgements of the pictures sent on it, and
// turns that into the H.264 rate limit that keeps one picture within one frame interval of the link.
//
// A link is congested when the round trip of the last pictures rose clearly above the least round trip seen
// lately: pictures then queue somewhere on the way, and what was acknowledged per second is what the link
// carries. The limit is then that throughput with headroom; it is not lowered below `minKbps`, so that a
// link slower than that loses frame rate (the acknowledgement window holds pictures back) rather than
// showing mush. An uncongested link raises the limit step by step and, once far above what the pictures
// use, drops it. Without a limit the quality from the preset alone sets the size of a picture.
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
    // A round trip this much above the least one (and at least one frame interval above it) means queueing.
    static constexpr std::chrono::milliseconds congestionMargin{25};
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

    std::deque<Sample> m_samples;            // within `rttWindow`, oldest first
    std::chrono::microseconds m_recentRtt{}; // the mean round trip of the last few pictures
    int m_limitKbps = 0;
    Clock::time_point m_lastChange{};
};

} // namespace tavro
