#pragma once

// Where the viewer's pointer, scroll, key and text commands go: X input through XTest, a Wayland
// desktop's input through the portal's remote desktop session, or, where the portal has none, through the
// compositor's virtual pointer and keyboard.
//
// Positions are fractions (0..1) of the captured screen. Buttons 0, 1 and 2 are the left, right and middle
// buttons (any other number is the left one). Scroll amounts are pixels (positive: towards the end of the
// content, or to the right). Key names are those of `KeyNames`; text is typed as Unicode characters.
// `reset` lifts whatever the controlling viewer left held and drops text still waiting to be typed.
//
// Threads: every call is made on one thread (the main thread) and returns at once.

#include "api/focused_window.h"
#include "api/key_names.h"
#include "api/output_choice.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <set>

namespace tavro {

class InputSink {
public:
    virtual ~InputSink() = default;

    // Whether input reaches the screen now; without it every call does nothing.
    virtual bool available() const = 0;
    // Why input does not reach the screen (empty while it does).
    virtual QString unavailableReason() const = 0;
    // The size of the screen input goes to, in pixels (0 x 0 when not known yet).
    virtual QSize outputSize() const = 0;

    // `kind` "down" presses and "up" releases `button` at (x, y) of `area`, the part of the screen being
    // captured (empty: all of it); anything else moves there.
    virtual void pointer(const QString& kind, qint64 button, double x, double y, QRect area = {}) = 0;
    virtual void scroll(double x, double y, double dx, double dy, QRect area = {}) = 0;
    virtual void key(const QString& name, bool down) = 0;
    virtual void text(const QString& text) = 0;
    virtual void reset() = 0;
    // Calls `done` on `receiver`'s thread with the screen's monitors; none where the screen is one picture.
    virtual void listOutputs(QObject* receiver, std::function<void(QList<XOutput>)> done)
    {
        QMetaObject::invokeMethod(
            receiver, [done = std::move(done)] { done({}); }, Qt::QueuedConnection);
    }
    // Calls `done` on `receiver`'s thread with the class of the window that has the keyboard focus; none
    // where that cannot be told.
    virtual void focusedWindow(QObject* receiver, std::function<void(std::optional<FocusedWindow>)> done)
    {
        QMetaObject::invokeMethod(
            receiver, [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
    }

protected:
    // `text` as it is typed: a Windows line break is one line break, and units beyond `maxUnits` are cut
    // without splitting a surrogate pair.
    static QString typeable(const QString& text, qsizetype maxUnits)
    {
        QString kept = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).left(maxUnits);
        if (kept.size() == maxUnits && kept.back().isHighSurrogate())
            kept.chop(1);
        return kept;
    }
    // Keeps `held`, the modifiers held down through key names (by keysym), up to date with a key event.
    template <typename Keysym> static void trackModifier(std::set<Keysym>& held, Keysym keysym, bool down)
    {
        if (!KeyNames::isModifier(keysym))
            return;
        if (down)
            held.insert(keysym);
        else
            held.erase(keysym);
    }
};

} // namespace tavro
