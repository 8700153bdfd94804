/*
 * Connects scene properties to IconPainter: a setter that sees a real change stores it, schedules
 * a repaint and then signals, and paint() later draws the stored name and colour.
 */
#include "ui/shared/icon_item.h"

#include "ui/shared/icon_painter.h"

namespace tavro {

IconItem::IconItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(24, 24);
}

void IconItem::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    update();
    Q_EMIT nameChanged();
}

void IconItem::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void IconItem::paint(QPainter* painter)
{
    IconPainter::paint(*painter, boundingRect(), m_name, m_color);
}

} // namespace tavro
