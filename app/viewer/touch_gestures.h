#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QTimer>
#include <chrono>
#include <map>

namespace tavro {

// One finger (or stylus) touching the page: a stable id for as long as it touches, and where it is.
struct TouchPoint {
    int id = 0;
    QPointF pos;
};

// Recognises taps, double taps, long presses and the scale gesture (one or more fingers moving, pinching or
// panning) from the fingers touching the viewer page.
//
// The owner calls `update` after every touch event with the full set of points still touching (an empty set
// when the last finger lifted). A touch is a tap when one finger lifts without having moved more than `slop`
// and before `longPressDelay`; a long press when one finger stays that long; otherwise, once any finger
// moves more than `slop`, a scale gesture begins with the fingers then down. A finger that joins or leaves
// during the gesture continues it with the new count: the update for that event has no focal movement and
// scale 1. The scale is the fingers' spread relative to their spread when the current set of fingers was
// complete (when the last of them landed or one lifted). With double taps enabled a tap waits up to
// `doubleTapWindow` for a second tap near it; two such taps give `doubleTapped` and no tap.
// Main thread; the timers are the object's own.
class TouchGestures : public QObject {
    Q_OBJECT
public:
    static constexpr double slop = 18;           // logical pixels a finger may wander and still tap
    static constexpr double doubleTapSlop = 100; // the second tap of a double tap lands at most this far away
    static constexpr std::chrono::milliseconds longPressDelay{500};
    static constexpr std::chrono::milliseconds doubleTapWindow{300};

    explicit TouchGestures(QObject* parent = nullptr);

    void update(const QList<TouchPoint>& down);
    // Forgets the touch under way (the item lost its touch grab); a started scale gesture ends.
    void cancel();
    void setDoubleTapEnabled(bool on);

Q_SIGNALS:
    void tapped(QPointF pos);
    void doubleTapped(QPointF pos);
    void longPressed(QPointF pos);
    void scaleStarted(QPointF focal, int pointers);
    // `focalDelta`: movement of the fingers' centre since the previous update (none in the update that
    // follows a start); `scale`: the fingers' spread relative to their spread when the current set of
    // fingers was complete.
    void scaleUpdated(QPointF focal, QPointF focalDelta, double scale, int pointers);
    void scaleEnded();

private:
    enum class Phase { Idle, Possible, Scaling, Finished };
    static QPointF focalOf(const QList<TouchPoint>& points);
    static double spanOf(const QList<TouchPoint>& points, QPointF focal);
    void finishTap(QPointF pos);
    void flushPendingTap();
    double scaleOf(const QList<TouchPoint>& points, QPointF focal) const;

    Phase m_phase = Phase::Idle;
    bool m_doubleTapEnabled = false;
    std::map<int, QPointF> m_starts; // where each finger of the current touch came down
    QList<int> m_ids;                // the fingers down at the last update, in order
    int m_maxPointers = 0;
    QPointF m_last;        // the only finger's last position (for the tap)
    QPointF m_prevFocal;   // focal point at the previous scale update
    double m_baseSpan = 0; // spread when the current set of fingers was complete
    QTimer m_longPress;
    QTimer m_doubleTap;
    bool m_tapPending = false;
    QPointF m_pendingTap;
};

} // namespace tavro
