#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

namespace tavro {

// A periodic timer whose period is given in microseconds and honoured on average: each expiry is scheduled
// from the start time, so millisecond rounding does not accumulate. When the event loop falls more than a
// period behind, the missed expiries are dropped rather than delivered in a burst. Main thread only.
class PeriodicTick : public QObject {
    Q_OBJECT
public:
    explicit PeriodicTick(QObject* parent = nullptr);

    // (Re)starts with this period; the first expiry comes one period from now.
    void start(std::chrono::microseconds period);
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    // The period of the running tick; zero when stopped.
    std::chrono::microseconds period() const { return isActive() ? m_period : std::chrono::microseconds{0}; }

Q_SIGNALS:
    void tick();

private:
    using Clock = std::chrono::steady_clock;
    void scheduleNext();
    void expired();

    QTimer m_timer;
    std::chrono::microseconds m_period{0};
    Clock::time_point m_origin;
    qint64 m_count = 0;
};

} // namespace tavro
