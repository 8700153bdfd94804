/*
 * Paints the logo by handing LogoPainter the item's own bounding rectangle as the area.
 */
#include "ui/shared/logo_item.h"

#include "ui/shared/logo_painter.h"

namespace tavro {

LogoItem::LogoItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void LogoItem::paint(QPainter* painter)
{
    LogoPainter::paint(*painter, boundingRect());
}

} // namespace tavro
