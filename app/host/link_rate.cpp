#include "host/link_rate.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tavro {

void LinkRate::acknowledged(qint64 bytes, std::chrono::microseconds rtt, Clock::time_point now)
{
    forgetBefore(now - rttWindow);
    m_samples.push_back({now, bytes, rtt});
    // Quick to follow a queue that builds up, so that the limit comes down within a few pictures.
    m_recentRtt = m_recentRtt.count() == 0 ? rtt : (m_recentRtt * 2 + rtt) / 3;
}

void LinkRate::forgetBefore(Clock::time_point t)
{
    while (!m_samples.empty() && m_samples.front().at < t)
        m_samples.pop_front();
}

double LinkRate::throughputKbps(Clock::time_point now) const
{
    // What arrived between the first and the last acknowledgement of the window: on a congested link the
    // pictures arrive back to back, so that is what the link carries.
    qint64 bytes = 0;
    std::optional<Clock::time_point> first;
    Clock::time_point last;
    for (const Sample& s : m_samples) {
        if (s.at < now - window)
            continue;
        if (first)
            bytes += s.bytes;
        else
            first = s.at;
        last = s.at;
    }
    const double seconds = first ? std::chrono::duration<double>(last - *first).count() : 0.0;
    return seconds <= 0 ? 0.0 : double(bytes) * 8.0 / 1000.0 / seconds;
}

std::chrono::microseconds LinkRate::leastRtt() const
{
    if (m_samples.empty())
        return {};
    std::chrono::microseconds least = m_samples.front().rtt;
    for (const Sample& s : m_samples)
        least = std::min(least, s.rtt);
    return least;
}

bool LinkRate::congested(int fps) const
{
    if (m_samples.empty())
        return false;
    const std::chrono::microseconds least = leastRtt();
    const auto interval = std::chrono::microseconds(1'000'000 / std::max(fps, 1));
    return m_recentRtt > least + std::max<std::chrono::microseconds>(congestionMargin, interval);
}

bool LinkRate::update(int fps, Clock::time_point now)
{
    if (now - m_lastChange < step)
        return false;
    forgetBefore(now - rttWindow);
    const int before = m_limitKbps;
    const double throughput = throughputKbps(now);
    if (congested(fps) && throughput > 0) {
        m_limitKbps = std::max(minKbps, int(std::lround(throughput * headroom)));
    } else if (m_limitKbps > 0) {
        m_limitKbps = int(std::lround(m_limitKbps * raiseFactor));
        if (m_limitKbps > throughput * dropAbove && m_limitKbps > minKbps * dropAbove)
            m_limitKbps = 0;
    }
    if (m_limitKbps == before)
        return false;
    m_lastChange = now;
    return true;
}

} // namespace tavro
