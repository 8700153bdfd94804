#pragma once

// Keeps a stream of pictures to a frame rate by the time since the last accepted picture. One thread.

#include <algorithm>
#include <chrono>
#include <optional>

namespace tavro {

class FrameRateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // Whether a picture arriving at `now` is to be used at `fps` (at least 1). The first picture is; each
    // accepted picture makes the next one due 1/fps second later, and a picture is accepted from a quarter
    // interval before it is due. The due times stay on the grid of the first one while pictures come on time,
    // so a camera delivering exactly `fps` pictures a second with the usual jitter keeps its full rate (a
    // picture a little early is not dropped), and a faster camera still averages `fps`. A late picture moves
    // the grid instead of allowing a burst to catch up.
    bool accept(Clock::time_point now, int fps)
    {
        const auto interval = std::chrono::nanoseconds(std::chrono::seconds(1)) / std::max(fps, 1);
        const auto slack = interval / 4;
        if (m_due && now < *m_due - slack)
            return false;
        m_due = m_due && now <= *m_due + slack ? *m_due + interval : now + interval;
        return true;
    }

    void reset() { m_due.reset(); }

private:
    std::optional<Clock::time_point> m_due;
};

} // namespace tavro
