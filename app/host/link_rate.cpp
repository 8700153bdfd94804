#include "host/link_rate.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tavro {

void LinkRate::acknowledged(qint64 bytes, std::chrono::microseconds rtt, Clock::time_point now)
{
    forgetBefore(now - rttWindow);
    m_samples.push_back({now, bytes, rtt});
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
    const int count = std::min<int>(int(m_samples.size()), std::max(trendSamples, fps));
    if (count < minTrendSamples)
        return false;
    const auto newest = m_samples.end();
    // Decided only once the samples cover `trendSpan`: a few pictures of a fresh link say nothing yet.
    if (m_samples.back().at - (newest - count)->at < trendSpan && count < fps)
        return false;
    const auto middle = newest - count / 2;
    const auto oldest = newest - count;
    if (medianRtt(middle, newest) - medianRtt(oldest, middle) <= queueFloor)
        return false;
    // Of all pairs of an older and a newer round trip, the share where the newer is longer: about a half
    // for jitter around a level, whatever its size; all of them for a queue that grows.
    double longer = 0;
    for (auto o = oldest; o != middle; ++o)
        for (auto n = middle; n != newest; ++n)
            longer += n->rtt > o->rtt ? 1.0 : n->rtt == o->rtt ? 0.5 : 0.0;
    if (longer < risingShare * double(middle - oldest) * double(newest - middle))
        return false;
    // Bytes over the time they took to arrive: the older half from its first acknowledgement on, the newer
    // half from the older half's last one.
    const auto rate = [](auto from, auto to, Clock::time_point since) {
        qint64 bytes = 0;
        for (auto it = from; it != to; ++it)
            bytes += it->bytes;
        const double seconds = std::chrono::duration<double>((to - 1)->at - since).count();
        return seconds <= 0 ? 0.0 : double(bytes) / seconds;
    };
    const double olderRate = rate(oldest + 1, middle, oldest->at);
    const double newerRate = rate(middle, newest, (middle - 1)->at);
    return newerRate <= olderRate * flatThroughput;
}

std::chrono::microseconds LinkRate::medianRtt(std::deque<Sample>::const_iterator from,
                                              std::deque<Sample>::const_iterator to)
{
    std::vector<std::chrono::microseconds> rtts;
    for (auto it = from; it != to; ++it)
        rtts.push_back(it->rtt);
    std::nth_element(rtts.begin(), rtts.begin() + rtts.size() / 2, rtts.end());
    return rtts[rtts.size() / 2];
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
