/*
 * Finds keyboard and screen-reader problems in a Qt Quick window by comparing two lists: the
 * elements its accessibility tree shows and the items that Tab focuses. auditWindow takes the
 * element list first, walks forward, compares the two, then walks backward from wherever the first
 * walk left the focus. Both walks move the window's real focus, so their order matters. An open
 * popup that holds the keyboard narrows the element list to its own content. Problems are gathered
 * as text lines instead of failing at the first, so one run reports them together.
 */
#include "accessibility_audit.h"

#include "quick_items.h"

#include <QQuickWindow>
#include <QSet>
#include <QTest>
#include <algorithm>

namespace tavro::test {

QQuickItem* keyboardPopup(QQuickWindow* window)
{
    QQuickItem* top = nullptr;
    for (QObject* o : window->findChildren<QObject*>()) {
        if (!o->inherits("QQuickPopup") || !o->property("opened").toBool())
            continue;
        // A popup that is neither modal nor asks for focus, such as a plain tooltip, does not take
        // the keyboard and is passed over.
        if (!o->property("modal").toBool() && !o->property("focus").toBool())
            continue;
        auto* content = o->property("contentItem").value<QQuickItem*>();
        QQuickItem* popupItem = content ? content->parentItem() : nullptr;
        // The content item's parent is the item that stands for the whole popup. With >= the popup
        // found later wins when two have the same z.
        if (popupItem && (!top || popupItem->z() >= top->z()))
            top = popupItem;
    }
    return top;
}

namespace {

bool isActionableRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::Link:
    case QAccessible::EditableText:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
        return true;
    default:
        return false;
    }
}

void collect(QAccessibleInterface* iface, QList<AccessibleElement>& out, QQuickItem* scope, int depth)
{
    // Bounded: a tree that loops back on itself must not hang the test.
    if (!iface || !iface->isValid() || depth > 64)
        return;
    const QAccessible::State state = iface->state();
    auto* item = qobject_cast<QQuickItem*>(iface->object());
    // Returning here drops the whole subtree under a hidden element.
    if (state.invisible || (item && !isShown(item)))
        return;
    // An item outside the scope is left out, but its children are still visited below, since the
    // popup may lie deeper in the tree.
    if (item && (!scope || scope == item || scope->isAncestorOf(item))) {
        AccessibleElement e;
        e.item = item;
        e.role = iface->role();
        e.name = iface->text(QAccessible::Name);
        e.description = iface->text(QAccessible::Description);
        e.enabled = !state.disabled && item->isEnabled();
        e.offscreen = state.offscreen;
        // Read-only text cannot be typed into, so the element check does not ask for a Tab stop on
        // it.
        e.actionable = isActionableRole(e.role) && !(e.role == QAccessible::EditableText && state.readOnly);
        out.append(e);
    }
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), out, scope, depth + 1);
}

// The walk as a cycle that starts at `first` (unchanged when `first` is not in it).
QList<QQuickItem*> rotatedTo(QList<QQuickItem*> cycle, QQuickItem* first)
{
    // indexOf() gives -1 for a missing item and 0 for one already in front; both leave the list
    // alone. [B, C, A] rotated to A becomes [A, B, C].
    const qsizetype at = cycle.indexOf(first);
    if (at > 0)
        std::rotate(cycle.begin(), cycle.begin() + at, cycle.end());
    return cycle;
}

// The item's middle lies inside the window and inside every ancestor that clips (a scrolled page, a bar).
bool inView(QQuickItem* item)
{
    // Only the middle is tested, so a control that is partly cut off at an edge still counts as in
    // view.
    const QPointF middle(item->width() / 2, item->height() / 2);
    const QPointF inWindow = item->mapToScene(middle);
    if (!QRectF(QPointF(0, 0), item->window()->size()).contains(inWindow))
        return false;
    for (QQuickItem* a = item->parentItem(); a; a = a->parentItem())
        if (a->clip() && !QRectF(0, 0, a->width(), a->height()).contains(item->mapToItem(a, middle)))
            return false;
    return true;
}

} // namespace

QList<AccessibleElement> shownElements(QQuickWindow* window)
{
    QList<AccessibleElement> out;
    // While a popup holds the keyboard, what lies behind it can be neither reached nor used: only what it
    // holds counts.
    collect(QAccessible::queryAccessibleInterface(window), out, keyboardPopup(window), 0);
    return out;
}

QList<QQuickItem*> tabWalk(QQuickWindow* window, bool backward, const QStringList& sinks, int limit,
                           QStringList* outOfView)
{
    QList<QQuickItem*> visited;
    // The starting item is not put in `visited`, so the walk can come back to it: from A in a ring
    // A, B, C it returns [B, C, A] and stops with the focus on B.
    QQuickItem* last = window->activeFocusItem();
    for (int i = 0; i < limit; ++i) {
        // A sink keeps the Tab key for itself, so a key press would end the walk there; the focus
        // is moved along the chain directly instead.
        if (last && sinks.contains(last->objectName()))
            last->nextItemInFocusChain(!backward)->forceActiveFocus(backward ? Qt::BacktabFocusReason
                                                                             : Qt::TabFocusReason);
        else if (backward)
            QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem* now = window->activeFocusItem();
        if (!now || now == last || visited.contains(now))
            break;
        visited.append(now);
        last = now;
        // Scrolling to a control may animate or wait for the next frame.
        if (outOfView && !QTest::qWaitFor([&] { return inView(now); }, 500))
            outOfView->append(QStringLiteral("Tab stop out of view: ") + describe(now));
    }
    return visited;
}

QString describe(QQuickItem* item)
{
    if (!item)
        return QStringLiteral("<gone>");
    QString what = item->objectName();
    if (what.isEmpty())
        what = QString::fromLatin1(item->metaObject()->className());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    const QString name = iface ? iface->text(QAccessible::Name) : QString();
    return what + QStringLiteral(" \"") + name + u'"';
}

QStringList namesOf(const QList<QQuickItem*>& items)
{
    QStringList out;
    for (QQuickItem* item : items) {
        QAccessibleInterface* iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        const QString name = iface ? iface->text(QAccessible::Name) : QString();
        out << (name.isEmpty() ? u'[' + (item ? item->objectName() : QString()) + u']' : name);
    }
    return out;
}

QStringList auditElements(const QList<AccessibleElement>& elements, const QList<QQuickItem*>& tabStops)
{
    QStringList problems;
    for (const AccessibleElement& e : elements) {
        if (!e.actionable)
            continue;
        if (e.name.trimmed().isEmpty())
            problems << QStringLiteral("no name: ") + describe(e.item);
        // A disabled control still needs a name, but is not expected to be a Tab stop.
        if (e.enabled && !tabStops.contains(e.item.data()))
            problems << QStringLiteral("not reachable by Tab: ") + describe(e.item);
    }
    // This pass starts from the focus side, so it also covers stops that the first one skipped
    // because their role is not actionable.
    for (QQuickItem* stop : tabStops) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(stop);
        const QAccessible::Role role = iface ? iface->role() : QAccessible::NoRole;
        if (role == QAccessible::NoRole || role == QAccessible::Client)
            problems << QStringLiteral("Tab stop without a role: ") + describe(stop);
        else if (iface->text(QAccessible::Name).trimmed().isEmpty())
            problems << QStringLiteral("Tab stop without a name: ") + describe(stop);
    }
    return problems;
}

QStringList auditWindow(QQuickWindow* window, const QStringList& sinks)
{
    const QList<AccessibleElement> elements = shownElements(window);
    QStringList outOfView;
    const QList<QQuickItem*> forward = tabWalk(window, false, sinks, 120, &outOfView);
    QStringList problems = auditElements(elements, forward) + outOfView;
    // The comparison below calls first(), which needs a list that is not empty.
    if (forward.isEmpty())
        return problems << QStringLiteral("Tab focuses nothing");
    // In a ring A, B, C where Tab gave [B, C, A] and left the focus on B, this walk meets A, C, B;
    // reversed, that is [B, C, A] again. The rotation evens out walks that began at different
    // items.
    QList<QQuickItem*> backward = tabWalk(window, true, sinks);
    std::reverse(backward.begin(), backward.end());
    if (rotatedTo(backward, forward.first()) != forward)
        problems << QStringLiteral("Shift+Tab does not go back the way Tab went: ") +
                        namesOf(forward).join(QStringLiteral(" | ")) + QStringLiteral(" against ") +
                        namesOf(backward).join(QStringLiteral(" | "));
    return problems;
}

} // namespace tavro::test
