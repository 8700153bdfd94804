/*
 * Limits events per key with a sliding window and an optional pause. allow() is check() followed
 * by counting, while check() and record() serve callers that count later. All of them go through
 * recordOf(), which expires old times.
 */
#include "core/rate_limiter.h"

namespace tavro {

bool RateLimiter::allow(const QString& key, Clock::time_point now)
{
    if (!check(key, now))
        return false;
    m_keys[key].times.push_back(now);
    return true;
}

bool RateLimiter::check(const QString& key, Clock::time_point now)
{
    Record& r = recordOf(key, now);
    if (r.pausedUntil > now)
        return false;
    if (int(r.times.size()) >= m_maxEvents) {
        // With a zero pause this equals now, which the test above does not treat as paused.
        r.pausedUntil = now + m_pause;
        return false;
    }
    return true;
}

void RateLimiter::record(const QString& key, Clock::time_point now)
{
    recordOf(key, now).times.push_back(now);
}

RateLimiter::Record& RateLimiter::recordOf(const QString& key, Clock::time_point now)
{
    // Room is made before the insertion, so the new key cannot be the one forgotten.
    if (!m_keys.contains(key) && m_keys.size() >= m_maxKeys)
        forgetOldest();
    Record& r = m_keys[key];
    r.lastSeen = now;
    while (!r.times.empty() && now - r.times.front() >= m_window)
        r.times.pop_front();
    return r;
}

void RateLimiter::forgetOldest()
{
    auto oldest = m_keys.begin();
    for (auto it = m_keys.begin(); it != m_keys.end(); ++it)
        if (it->lastSeen < oldest->lastSeen)
            oldest = it;
    if (oldest != m_keys.end())
        m_keys.erase(oldest);
}

} // namespace tavro
