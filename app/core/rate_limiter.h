#pragma once

#include <QHash>
#include <QString>
#include <chrono>
#include <deque>

namespace tavro {

// Counts events per key (usually a sender's address) over a sliding window. An event is allowed while fewer
// than `maxEvents` were allowed within `window`; the first event refused starts a pause of `pause` in which
// every event of that key is refused, whatever the window says (zero: no pause beyond the window). At most
// `maxKeys` keys are remembered; beyond that the key seen least recently is forgotten, so that a flood of
// forged senders costs bounded memory. Not thread-safe; the clock is passed in so that tests control it.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(int maxEvents, std::chrono::milliseconds window, std::chrono::milliseconds pause = {},
                int maxKeys = 256)
        : m_maxEvents(maxEvents), m_window(window), m_pause(pause), m_maxKeys(maxKeys)
    {
    }

    // Whether an event of `key` may happen now; an allowed event is counted.
    bool allow(const QString& key, Clock::time_point now = Clock::now());
    // Whether an event of `key` may happen now, without counting it (a refusal still starts the pause): for
    // events that count only by how they turn out, counted later with record().
    bool check(const QString& key, Clock::time_point now = Clock::now());
    // Counts an event of `key` that happened at `now`.
    void record(const QString& key, Clock::time_point now = Clock::now());

    int trackedKeys() const { return int(m_keys.size()); }

private:
    struct Record {
        std::deque<Clock::time_point> times; // allowed events within the window, oldest first
        Clock::time_point pausedUntil{};
        Clock::time_point lastSeen{};
    };
    // The record of `key`, made when there is none, with events older than the window dropped.
    Record& recordOf(const QString& key, Clock::time_point now);
    void forgetOldest();

    int m_maxEvents;
    std::chrono::milliseconds m_window;
    std::chrono::milliseconds m_pause;
    int m_maxKeys;
    QHash<QString, Record> m_keys;
};

} // namespace tavro
