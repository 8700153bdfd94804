/*
 * Gathers frames and bytes in an open window that roll turns into rates, and times round trips
 * from clock stamps.
 */
#include "viewer/session_stats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace tavro {

qint64 SessionStats::pingStamp()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void SessionStats::countFrame(qsizetype bytes)
{
    ++m_windowFrames;
    m_windowBytes += bytes;
    ++m_framesTotal;
    m_bytesTotal += bytes;
}

void SessionStats::roll()
{
    m_fps = m_windowFrames;
    // Bits over 1000, a rate per second only if the window lasted one: 125000 bytes give 1000.
    m_kbps = double(m_windowBytes) * 8.0 / 1000.0;
    m_windowFrames = 0;
    m_windowBytes = 0;
}

void SessionStats::pong(qint64 stamp)
{
    // In double: a peer's absurd "ts" must not overflow.
    const double rtt = std::round((double(pingStamp()) - double(stamp)) / 1000.0);
    // A stamp 12600 microseconds old gives 13. The clamp comes before the cast, so the value fits
    // an int.
    m_rttMs = int(std::clamp(rtt, 0.0, double(std::numeric_limits<int>::max())));
}

} // namespace tavro
