#pragma once

// Finding and clicking items of shown QML views in tests.

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace tavro::testing {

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

} // namespace tavro::testing
