#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace tavro {

// The application's line icons, drawn on a 24-unit grid scaled into the largest square centred in the
// area. Known names: names(). An unknown name draws nothing.
class IconPainter {
public:
    static void paint(QPainter& painter, const QRectF& area, const QString& name, const QColor& color);
    static QStringList names();
};

} // namespace tavro
