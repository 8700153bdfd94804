#pragma once

#include "core/device_os.h"
#include "viewer/touch_gestures.h"

#include <QObject>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tavro {

class RemoteSession;
class ViewerLayout;

// One key event as the viewer page received it.
struct KeyRecord {
    enum class Kind { Down, Repeat, Up };
    Kind kind = Kind::Down;
    int qtKey = 0;
    QString text; // the character(s) the keyboard layout produced; empty for most non-printing keys
    Qt::KeyboardModifiers modifiers;
};

// The input half of the viewer page: turns mouse, laptop-trackpad, wheel, touch and stylus gestures, hardware
// keys and the on-screen keyboard into calls on the page's RemoteSession, using the page's layout for
// coordinates and zoom.
//
// - Mouse and laptop trackpad act directly: the pointer at the same place on the remote picture; the button
//   of a press (right before middle before left) is also the button of its release.
// - Touch and stylus go through TouchGestures: in direct touch the finger is the pointer (a one-finger drag
//   is a left-button drag); in trackpad mode a finger moves the remote pointer `cursor` like a laptop
//   touchpad and taps click where it is. Two fingers pinch-zoom the picture, move a magnified picture, or
//   scroll the remote.
// - Printable characters typed without Control, Meta or Alt travel as text, so the remote receives what this
//   keyboard layout produced; other keys travel by name (KeyMap), so shortcuts work. Every key whose down
//   went out by name gets its up, also when the page loses focus.
// - The escape chord, Control+Alt+Shift pressed together and released with no other key, is the viewer's
//   own: it still reaches the remote as the modifiers it is (harmless there), and `escapeChord` tells the
//   page to give the keyboard back to this device.
// Main thread. The session and layout must outlive this object.
class ViewerInput : public QObject {
    Q_OBJECT
public:
    // The on-screen keyboard's field always holds this (two zero-width spaces, caret after them), so that the
    // platform keyboard always has something to delete.
    static const QString softSentinel;
    // Trackpad mode: a finger moving across the whole picture moves the remote pointer this many pictures.
    static constexpr double trackpadGain = 1.6;
    // A pinch is a change of finger spread by more than this fraction; less is a two-finger pan or scroll.
    static constexpr double pinchThreshold = 0.06;
    // Two fingers at zoom 1 scroll the remote by this many times their movement.
    static constexpr double twoFingerScrollGain = 2;
    // One wheel notch (120 eighths of a degree) scrolls this many logical pixels.
    static constexpr double pixelsPerWheelNotch = 50;

    ViewerInput(RemoteSession& session, ViewerLayout& layout, DeviceOs peerOs, QObject* parent = nullptr);

    // Mouse and laptop trackpad (positions in viewport coordinates).
    void mouseDown(QPointF pos, Qt::MouseButtons buttons);
    void mouseMove(QPointF pos); // moves and hover
    void mouseUp(QPointF pos);
    // A wheel event: `pixelDelta` (a touchpad's two-finger pan, content following the fingers) when not null,
    // else `angleDelta` in eighths of a degree (a wheel; positive y away from the user).
    void wheel(QPointF pos, QPoint pixelDelta, QPoint angleDelta);

    // Touch and stylus: the recogniser the page feeds with the points touching it.
    TouchGestures& gestures() { return m_gestures; }

    // Hardware keys. Returns whether the event was handled (an unhandled one goes on to other handlers).
    bool key(const KeyRecord& event);
    // System shortcuts that this device's own system would take for itself, sent from a menu instead.
    enum class RemoteShortcut { ControlAltDelete, LockScreen, SwitchWindow };
    // The host's key names for `shortcut` on the host's system, in pressing order.
    static QStringList keysOf(RemoteShortcut shortcut, DeviceOs hostOs);
    // Presses the keys of `shortcut` on the remote and releases them in reverse order.
    void sendShortcut(RemoteShortcut shortcut);
    // The page lost keyboard focus: the remote gets the key-up of every key still down.
    void releaseKeys();
    // The on-screen keyboard's field changed to `text`; sends what was typed and returns what the field must
    // hold again (always softSentinel, caret at its end).
    QString softChanged(const QString& text);

    bool trackpad() const { return m_trackpad; }
    void setTrackpad(bool on);
    QPointF cursor() const { return m_cursor; }
    bool dragging() const { return m_dragging; }
    int gesturePointers() const { return m_gesturePointers; }
    int mouseButtons() const { return m_mouseButtons; }
    const QSet<QString>& pressedKeys() const { return m_pressedKeys; }
    DeviceOs peerOs() const { return m_peerOs; }

    // Touch gestures (also called by the recogniser's signals).
    void tap(QPointF pos);
    void doubleTap();
    void longPress(QPointF pos);
    void scaleStart(QPointF focal, int pointers);
    void scaleUpdate(QPointF focal, QPointF focalDelta, double scale, int pointers);
    void scaleEnd();

Q_SIGNALS:
    // Zoom, pan or actual-size mode changed: the page lays out and redraws.
    void viewChanged();
    // A long press began (where a haptic tick would go).
    void longPressFeedback();
    // The escape chord was pressed and released.
    void escapeChord();

private:
    QPointF touchTarget(QPointF pos) const;
    void followChord(const KeyRecord& event);

    RemoteSession& m_session;
    ViewerLayout& m_layout;
    const DeviceOs m_peerOs;
    TouchGestures m_gestures;

    bool m_trackpad = false;
    QPointF m_cursor{0.5, 0.5};
    bool m_dragging = false;
    int m_gesturePointers = 0;
    double m_startZoom = 1;
    int m_mouseButtons = 0;
    QSet<QString> m_pressedKeys;
    // The escape chord: the modifier keys held now (Qt key codes), whether all three were held together, and
    // whether another key spoiled it since the first modifier went down.
    QSet<int> m_chordHeld;
    bool m_chordComplete = false;
    bool m_chordSpoiled = false;
};

} // namespace tavro
