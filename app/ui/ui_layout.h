#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <algorithm>

namespace tavro {

// The layout arithmetic of the application frame and its shared pieces, as plain functions that tests call
// and as a QML singleton the views bind to.
class UiLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int wideFrom READ wideFrom CONSTANT)
    Q_PROPERTY(int railWidth READ railWidth CONSTANT)
    Q_PROPERTY(int barHeight READ barHeight CONSTANT)
    Q_PROPERTY(int setupMaxWidth READ setupMaxWidth CONSTANT)
    Q_PROPERTY(int permissionRowStackBelow READ permissionRowStackBelow CONSTANT)
public:
    explicit UiLayout(QObject* parent = nullptr) : QObject(parent) {}

    // Window width (logical pixels) from which the shell shows the navigation rail instead of the bottom
    // bar, and from which pages use their wide layout.
    static constexpr int wideWidth = 760;
    static constexpr int railWidthPx = 96; // at least 84, so that both labels fit
    static constexpr int navigationBarHeight = 76;
    static constexpr int setupColumnMaxWidth = 620;
    // Below this width a permission row puts its buttons under the texts instead of beside them.
    static constexpr int permissionRowMinSideBySide = 440;
    static constexpr int staggerBaseMs = 260;
    static constexpr int staggerStepMs = 50;
    static constexpr int staggerMaxIndex = 8;

    static bool isWide(double windowWidth) { return windowWidth >= wideWidth; }
    // StaggerIn: 260 ms plus 50 ms per position, positions past 8 counting as 8.
    static int staggerMs(int index)
    {
        return staggerBaseMs + staggerStepMs * std::clamp(index, 0, staggerMaxIndex);
    }
    // Width of a column that is at most `maxWidth` wide and keeps `margin` clear on both sides.
    static double columnWidth(double available, double maxWidth, double margin)
    {
        return std::max(0.0, std::min(maxWidth, available - 2 * margin));
    }
    // Side margin of a page: wider on wide windows.
    static int pageMargin(double windowWidth) { return isWide(windowWidth) ? 32 : 16; }

    Q_INVOKABLE bool useRail(double windowWidth) const { return isWide(windowWidth); }
    Q_INVOKABLE bool wide(double windowWidth) const { return isWide(windowWidth); }
    Q_INVOKABLE int staggerDuration(int index) const { return staggerMs(index); }
    Q_INVOKABLE double column(double available, double maxWidth, double margin) const
    {
        return columnWidth(available, maxWidth, margin);
    }
    Q_INVOKABLE int margin(double windowWidth) const { return pageMargin(windowWidth); }

    int wideFrom() const { return wideWidth; }
    int railWidth() const { return railWidthPx; }
    int barHeight() const { return navigationBarHeight; }
    int setupMaxWidth() const { return setupColumnMaxWidth; }
    int permissionRowStackBelow() const { return permissionRowMinSideBySide; }
};

} // namespace tavro
