#pragma once

// Finding and clicking items of shown QML views in tests.

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace tavro::test {

// Searches the visual tree (delegates of repeaters and contents of popups live there, not among the QObject
// children). From a window: its root item, which holds the pages and the popup overlay alike.
inline QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

inline QQuickItem* findItem(QQuickWindow* window, const char* objectName)
{
    return findItem(window->contentItem(), QString::fromLatin1(objectName));
}

inline QQuickItem* findItem(QQuickItem* item, const char* objectName)
{
    return findItem(item, QString::fromLatin1(objectName));
}

// Whether the user sees the item: it and every item above it are visible and not fully transparent. False for
// null.
inline bool isShown(QQuickItem* item)
{
    if (!item)
        return false;
    for (QQuickItem* i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() == 0)
            return false;
    return true;
}

// The item's rectangle in window coordinates.
inline QRectF sceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Clicks an item in the middle, as the user would.
inline void clickItem(QQuickWindow* window, QQuickItem* item)
{
    QVERIFY(item);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, sceneRect(item).center().toPoint());
}

} // namespace tavro::test
