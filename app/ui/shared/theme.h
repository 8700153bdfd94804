/*
 * Exposes the theme to QML as a singleton of read-only properties. Colours come from the
 * ThemeColors constants through color(), so C++ painters and QML views share one set of values;
 * sizes, spacings and radii are literals in the getters below. Each property is CONSTANT and has
 * no change signal, so a binding that has read one is not told of a later change: a getter must
 * return the same value every time.
 */
#pragma once

#include "ui/shared/theme_colors.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tavro {

// The one dark theme as the views see it: colour roles, type sizes, touch-target sizes and card shape.
// Constant for the life of the program, whatever the system appearance is.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor raisedSurface READ raisedSurface CONSTANT)
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(QColor mutedText READ mutedText CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(QColor divider READ divider CONSTANT)
    Q_PROPERTY(QColor sky READ sky CONSTANT)

    // Text styles: size in whole pixels, line height as a factor, letter spacing in pixels.
    Q_PROPERTY(int bodySize READ bodySize CONSTANT)
    Q_PROPERTY(qreal bodyLineHeight READ bodyLineHeight CONSTANT)
    Q_PROPERTY(int smallSize READ smallSize CONSTANT)
    Q_PROPERTY(qreal smallLineHeight READ smallLineHeight CONSTANT)
    Q_PROPERTY(int headlineSize READ headlineSize CONSTANT)
    Q_PROPERTY(int titleLargeSize READ titleLargeSize CONSTANT)
    Q_PROPERTY(qreal titleLargeSpacing READ titleLargeSpacing CONSTANT)
    Q_PROPERTY(int titleMediumSize READ titleMediumSize CONSTANT)
    Q_PROPERTY(int labelLargeSize READ labelLargeSize CONSTANT)
    Q_PROPERTY(qreal labelLargeSpacing READ labelLargeSpacing CONSTANT)
    Q_PROPERTY(int monoSize READ monoSize CONSTANT)
    Q_PROPERTY(QString monoFamily READ monoFamily CONSTANT)

    // Shapes and touch targets.
    Q_PROPERTY(qreal cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(qreal fieldRadius READ fieldRadius CONSTANT)
    Q_PROPERTY(qreal buttonMinWidth READ buttonMinWidth CONSTANT)
    Q_PROPERTY(qreal filledButtonMinHeight READ filledButtonMinHeight CONSTANT)
    Q_PROPERTY(qreal textButtonMinHeight READ textButtonMinHeight CONSTANT)

public:
    explicit Theme(QObject* parent = nullptr) : QObject(parent) {}

    // fromRgba() keeps the alpha byte, which the QColor(QRgb) constructor ignores. The outline
    // 0x29FFFFFF has alpha 41 of 255, about 16 %; without its alpha it would be solid white.
    static QColor color(QRgb rgba) { return QColor::fromRgba(rgba); }

    QColor primary() const { return color(ThemeColors::primary); }
    QColor onPrimary() const { return color(ThemeColors::onPrimary); }
    QColor accent() const { return color(ThemeColors::accent); }
    QColor success() const { return color(ThemeColors::success); }
    QColor warning() const { return color(ThemeColors::warning); }
    QColor error() const { return color(ThemeColors::error); }
    QColor background() const { return color(ThemeColors::background); }
    QColor surface() const { return color(ThemeColors::surface); }
    QColor raisedSurface() const { return color(ThemeColors::raisedSurface); }
    QColor text() const { return color(ThemeColors::text); }
    QColor mutedText() const { return color(ThemeColors::mutedText); }
    QColor outline() const { return color(ThemeColors::outline); }
    // Alpha 0x1A is 26 of 255, so a divider lets more of the surface behind it show than an
    // outline does.
    QColor divider() const { return color(ThemeColors::divider); }
    QColor sky() const { return color(ThemeColors::sky); }

    int bodySize() const { return 15; }
    // The factor is relative, so changing bodySize() scales the distance between lines with it.
    qreal bodyLineHeight() const { return 1.45; }
    int smallSize() const { return 13; }
    qreal smallLineHeight() const { return 1.4; }
    int headlineSize() const { return 28; }
    int titleLargeSize() const { return 22; }
    // Negative spacing moves the letters closer: ten of them take about 2 pixels less.
    qreal titleLargeSpacing() const { return -0.2; }
    int titleMediumSize() const { return 16; }
    int labelLargeSize() const { return 14; }
    qreal labelLargeSpacing() const { return 0.2; }
    int monoSize() const { return 14; } // 13.5 rounded: font pixel sizes are whole
    // A generic family name: the platform's font matching picks the actual font.
    QString monoFamily() const { return QStringLiteral("monospace"); }

    // These lengths are in QML item units, so the scene scales them with the screen's device pixel
    // ratio.
    qreal cardRadius() const { return 16; }
    qreal fieldRadius() const { return 12; }
    qreal buttonMinWidth() const { return 44; }
    qreal filledButtonMinHeight() const { return 46; }
    qreal textButtonMinHeight() const { return 44; }
};

} // namespace tavro
