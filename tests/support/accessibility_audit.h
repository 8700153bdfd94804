#pragma once

// What a screen reader and a keyboard user meet in a shown window, read through Qt's accessibility API (the
// interfaces that the platform bridge serves to AT-SPI): every element the tree shows, and the items that Tab
// and Shift+Tab give the focus to in turn. A test makes the window, calls `auditWindow` and fails on the
// problems it lists. Main thread; the window must be shown and active (key presses go to its focus).
//
// Accessibility must be active before the first window is made (Qt Quick gives controls their roles only
// then): the test runs on a display and an accessibility bus of its own (AccessibilityBus).

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>

class QQuickWindow;

namespace tavro::test {

struct AccessibleElement {
    QPointer<QQuickItem> item; // null when the element is not an item (the window)
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    bool enabled = true;
    bool offscreen = false;  // shown, but scrolled or placed out of the window's view
    bool actionable = false; // a role that the user presses, toggles, chooses or types into
};

// The item of the topmost open popup that holds the keyboard (a dialog, a sheet, an open menu); null when
// none is open.
QQuickItem* keyboardPopup(QQuickWindow* window);

// Every element of the window's accessibility tree that is shown (not invisible), depth first; while a
// dialog, sheet or menu that holds the keyboard is open, only those inside it.
QList<AccessibleElement> shownElements(QQuickWindow* window);

// The items that Tab (backward: Shift+Tab) focuses, one press after another from the focus the window has,
// until the focus comes back to an item met before, stays where it is or `limit` presses were made. The
// focus is where the last press left it. `sinks` names the Tab stops that keep Tab as a key of their own
// (the remote screen, whose keys are the remote's): the walk goes on past them as the focus chain does.
// `outOfView`, when given, gets a problem line for each stop that was not in view once focused (outside the
// window, or scrolled away in a page or bar).
QList<QQuickItem*> tabWalk(QQuickWindow* window, bool backward = false, const QStringList& sinks = {},
                           int limit = 120, QStringList* outOfView = nullptr);

// One line per problem: an actionable element without a name, an enabled one that Tab never focuses, or a Tab
// stop that a screen reader cannot name. Empty when there is none. `tabStops` is a tabWalk of the window.
QStringList auditElements(const QList<AccessibleElement>& elements, const QList<QQuickItem*>& tabStops);

// shownElements, tabWalk forward (each stop in view) and auditElements together; also a Shift+Tab walk that
// meets the same stops in the reverse order. One line per problem.
QStringList auditWindow(QQuickWindow* window, const QStringList& sinks = {});

// How a problem line names an item: its object name, else its class, with its accessible name.
QString describe(QQuickItem* item);

// The accessible names of the items, in order (the object name in brackets for an item without one).
QStringList namesOf(const QList<QQuickItem*>& items);

} // namespace tavro::test
