#include "host/periodic_tick.h"

namespace tavro {

PeriodicTick::PeriodicTick(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PeriodicTick::expired);
}

void PeriodicTick::start(std::chrono::microseconds period)
{
    m_period = std::max(period, std::chrono::microseconds{1});
    m_origin = Clock::now();
    m_count = 0;
    scheduleNext();
}

void PeriodicTick::stop()
{
    m_timer.stop();
}

void PeriodicTick::scheduleNext()
{
    using namespace std::chrono;
    const auto now = Clock::now();
    auto due = m_origin + m_period * (m_count + 1);
    if (now - due > m_period) {
        m_origin = now;
        m_count = 0;
        due = now + m_period;
    }
    // Round up so that an expiry never comes early.
    const auto wait = duration_cast<microseconds>(due - now);
    m_timer.start(milliseconds(std::max<qint64>(0, (wait.count() + 999) / 1000)));
}

void PeriodicTick::expired()
{
    ++m_count;
    // Scheduled before the signal so that a receiver calling stop() stops it for good.
    scheduleNext();
    Q_EMIT tick();
}

} // namespace tavro
