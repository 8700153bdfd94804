/*
 * Reports a silence with a single-shot timer that heard keeps restarting. When it runs out,
 * m_stalled is set and stays set until heard, start or stop clears it.
 */
#include "viewer/stall_watch.h"

#include "core/log_categories.h"

namespace tavro {

StallWatch::StallWatch(std::chrono::milliseconds limit, QString where, QObject* parent)
    : QObject(parent), m_where(std::move(where))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(limit);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
        qCInfo(Log::viewer).noquote()
            << "stream from" << m_where << "stalled: nothing for" << m_timer.interval() << "ms";
        m_stalled = true;
        Q_EMIT stallChanged();
    });
}

void StallWatch::start()
{
    m_stalled = false;
    m_timer.start();
}

void StallWatch::stop()
{
    m_stalled = false;
    m_timer.stop();
}

void StallWatch::heard()
{
    // After a stall the timer is no longer active, so m_stalled is what tells a stalled watch from
    // a stopped one.
    if (!m_timer.isActive() && !m_stalled)
        return; // not watching
    m_timer.start();
    if (!m_stalled)
        return;
    qCInfo(Log::viewer).noquote() << "stream from" << m_where << "flows again";
    // Cleared before the signal, so that a slot asking stalled() gets the new state.
    m_stalled = false;
    Q_EMIT stallChanged();
}

} // namespace tavro
