/*
 * Turns successive lists of the fingers now on the screen into tap, double-tap, long-press and pan
 * or pinch signals. Each call to update moves a phase from idle through undecided to either
 * scaling or finished, and an empty list returns it to idle. Two single-shot timers work beside
 * it: one ends an undecided touch as a long press, the other releases a tap held back in case a
 * second one follows. That held tap is reported before a long press or scaling starts, so signals
 * keep the order of the touches.
 */
#include "viewer/touch_gestures.h"

#include <QLineF>

namespace tavro {

TouchGestures::TouchGestures(QObject* parent) : QObject(parent)
{
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(longPressDelay);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (m_phase != Phase::Possible || m_ids.size() != 1)
            return;
        // An earlier tap still waiting is reported first; the finished phase then swallows further
        // movement and the lift, so a long press yields no tap as well.
        flushPendingTap();
        m_phase = Phase::Finished;
        Q_EMIT longPressed(m_last);
    });
    m_doubleTap.setSingleShot(true);
    m_doubleTap.setInterval(doubleTapWindow);
    connect(&m_doubleTap, &QTimer::timeout, this, &TouchGestures::flushPendingTap);
}

void TouchGestures::setDoubleTapEnabled(bool on)
{
    m_doubleTapEnabled = on;
    // No second tap is awaited any more, so a waiting one is reported now.
    if (!on)
        flushPendingTap();
}

QPointF TouchGestures::focalOf(const QList<TouchPoint>& points)
{
    QPointF sum;
    for (const TouchPoint& p : points)
        sum += p.pos;
    return points.isEmpty() ? QPointF() : sum / double(points.size());
}

// Mean distance of the fingers from their centre: two fingers 100 apart give 50, a single finger
// gives 0.
double TouchGestures::spanOf(const QList<TouchPoint>& points, QPointF focal)
{
    double sum = 0;
    for (const TouchPoint& p : points)
        sum += QLineF(p.pos, focal).length();
    return points.isEmpty() ? 0 : sum / double(points.size());
}

void TouchGestures::update(const QList<TouchPoint>& down)
{
    QList<int> ids;
    for (const TouchPoint& p : down)
        ids << p.id;

    if (m_phase == Phase::Idle) {
        if (down.isEmpty())
            return;
        m_phase = Phase::Possible;
        m_starts.clear();
        m_maxPointers = 0;
        // A second touch near a waiting tap may be its double: the window closed when it came down. A touch
        // elsewhere is not: that tap stands on its own.
        if (m_tapPending && QLineF(m_pendingTap, down.first().pos).length() > doubleTapSlop)
            flushPendingTap();
        // The waiting tap stays pending without its timer; this touch settles it by lifting,
        // moving or becoming a long press.
        m_doubleTap.stop();
        m_longPress.start();
    }

    // Keeps the first position of each id, so slow drift adds up against the slop and the lookup
    // below finds every finger.
    for (const TouchPoint& p : down)
        m_starts.try_emplace(p.id, p.pos);
    m_maxPointers = std::max(m_maxPointers, int(down.size()));
    // The lift arrives as an empty list, so a tap is reported at this last single-finger position.
    if (down.size() == 1)
        m_last = down.first().pos;

    // The spread of the fingers counts from the moment the current set of fingers was complete.
    if (ids != m_ids && !down.isEmpty())
        m_baseSpan = spanOf(down, focalOf(down));

    switch (m_phase) {
    case Phase::Idle:
        break;
    case Phase::Possible: {
        if (down.isEmpty()) {
            m_longPress.stop();
            m_phase = Phase::Idle;
            // The highest finger count decides, not the last: two fingers lifted one after the
            // other make no tap.
            if (m_maxPointers == 1)
                finishTap(m_last);
            else
                flushPendingTap();
            break;
        }
        if (down.size() > 1)
            m_longPress.stop(); // two fingers never make a long press or a tap
        bool moved = false;
        for (const TouchPoint& p : down)
            moved = moved || QLineF(m_starts.at(p.id), p.pos).length() > slop;
        if (!moved)
            break;
        m_longPress.stop();
        flushPendingTap();
        m_phase = Phase::Scaling;
        m_prevFocal = focalOf(down);
        Q_EMIT scaleStarted(m_prevFocal, int(down.size()));
        // Fingers that spread or closed on their way past the slop already pinch.
        const double scale = scaleOf(down, m_prevFocal);
        if (scale != 1.0)
            Q_EMIT scaleUpdated(m_prevFocal, QPointF(), scale, int(down.size()));
        break;
    }
    case Phase::Scaling: {
        if (down.isEmpty()) {
            m_phase = Phase::Idle;
            Q_EMIT scaleEnded();
            break;
        }
        const QPointF focal = focalOf(down);
        if (ids != m_ids) {
            // A finger joined or left: the centre jumps, which is no movement of the fingers.
            m_prevFocal = focal;
            Q_EMIT scaleUpdated(focal, QPointF(), 1.0, int(down.size()));
            break;
        }
        const QPointF delta = focal - m_prevFocal;
        m_prevFocal = focal;
        // The movement is since the previous update, but the scale is relative to the base span:
        // from 100 to 150 apart gives 75 / 50 = 1.5.
        Q_EMIT scaleUpdated(focal, delta, scaleOf(down, focal), int(down.size()));
        break;
    }
    case Phase::Finished:
        if (down.isEmpty())
            m_phase = Phase::Idle;
        break;
    }
    m_ids = ids;
}

double TouchGestures::scaleOf(const QList<TouchPoint>& points, QPointF focal) const
{
    // One finger has a zero span, so it pans at scale 1.0 and nothing is divided by zero.
    return m_baseSpan > 0 ? spanOf(points, focal) / m_baseSpan : 1.0;
}

void TouchGestures::cancel()
{
    m_longPress.stop();
    const bool scaling = m_phase == Phase::Scaling;
    m_phase = Phase::Idle;
    // Fingers still down then count as a new set, with a fresh base span.
    m_ids.clear();
    if (scaling)
        Q_EMIT scaleEnded();
}

void TouchGestures::finishTap(QPointF pos)
{
    if (!m_doubleTapEnabled) {
        Q_EMIT tapped(pos);
        return;
    }
    if (m_tapPending && QLineF(m_pendingTap, pos).length() <= doubleTapSlop) {
        m_tapPending = false;
        m_doubleTap.stop();
        Q_EMIT doubleTapped(pos);
        return;
    }
    flushPendingTap();
    m_tapPending = true;
    m_pendingTap = pos;
    m_doubleTap.start();
}

void TouchGestures::flushPendingTap()
{
    m_doubleTap.stop();
    if (!m_tapPending)
        return;
    // Cleared before the signal, so a slot that calls back in here cannot report the same tap
    // twice.
    m_tapPending = false;
    Q_EMIT tapped(m_pendingTap);
}

} // namespace tavro
