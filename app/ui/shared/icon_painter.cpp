#include "ui/shared/icon_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

namespace tavro {

namespace {
constexpr qreal grid = 24;
constexpr qreal stroke = 2;

using Draw = std::function<void(QPainter&)>;

void circle(QPainter& p, qreal x, qreal y, qreal r)
{
    p.drawEllipse(QPointF(x, y), r, r);
}

void filledCircle(QPainter& p, qreal x, qreal y, qreal r)
{
    p.save();
    p.setBrush(p.pen().color());
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(x, y), r, r);
    p.restore();
}

void polyline(QPainter& p, std::initializer_list<QPointF> points)
{
    p.drawPolyline(points.begin(), int(points.size()));
}

// Counter-clockwise degrees as QPainterPath counts them (0 = 3 o'clock).
void arc(QPainter& p, qreal cx, qreal cy, qreal r, qreal startDegrees, qreal spanDegrees)
{
    const QRectF box(cx - r, cy - r, 2 * r, 2 * r);
    QPainterPath path;
    path.arcMoveTo(box, startDegrees);
    path.arcTo(box, startDegrees, spanDegrees);
    p.drawPath(path);
}

const std::map<QString, Draw>& drawings()
{
    static const std::map<QString, Draw> table{
        {QStringLiteral("radar"),
         [](QPainter& p) {
             circle(p, 12, 12, 9);
             circle(p, 12, 12, 4.5);
             p.drawLine(QPointF(12, 12), QPointF(18.4, 5.6));
             filledCircle(p, 12, 12, 1.6);
         }},
        {QStringLiteral("tune"),
         [](QPainter& p) {
             p.drawLine(QPointF(3, 6), QPointF(7, 6));
             p.drawLine(QPointF(11, 6), QPointF(21, 6));
             circle(p, 9, 6, 2);
             p.drawLine(QPointF(3, 12), QPointF(13, 12));
             p.drawLine(QPointF(17, 12), QPointF(21, 12));
             circle(p, 15, 12, 2);
             p.drawLine(QPointF(3, 18), QPointF(5, 18));
             p.drawLine(QPointF(9, 18), QPointF(21, 18));
             circle(p, 7, 18, 2);
         }},
        {QStringLiteral("badge"),
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(3, 6, 18, 14), 2.5, 2.5);
             polyline(p, {{10, 6}, {10, 3.5}, {14, 3.5}, {14, 6}});
             circle(p, 8.5, 12.5, 2);
             p.drawLine(QPointF(6, 17), QPointF(11, 17));
             p.drawLine(QPointF(14, 11.5), QPointF(18, 11.5));
             p.drawLine(QPointF(14, 15), QPointF(17, 15));
         }},
        {QStringLiteral("cast"),
         [](QPainter& p) {
             QPainterPath screen;
             screen.moveTo(3, 8.5);
             screen.lineTo(3, 7);
             screen.arcTo(QRectF(3, 5, 4, 4), 180, -90);
             screen.lineTo(19, 5);
             screen.arcTo(QRectF(17, 5, 4, 4), 90, -90);
             screen.lineTo(21, 17);
             screen.arcTo(QRectF(17, 15, 4, 4), 0, -90);
             screen.lineTo(13.5, 19);
             p.drawPath(screen);
             arc(p, 3, 19, 4, 0, 90);
             arc(p, 3, 19, 8, 0, 90);
             filledCircle(p, 3.6, 18.4, 1.4);
         }},
        {QStringLiteral("check_circle"),
         [](QPainter& p) {
             circle(p, 12, 12, 9);
             polyline(p, {{8, 12.4}, {10.9, 15.2}, {16.2, 9.4}});
         }},
        {QStringLiteral("circle"), [](QPainter& p) { circle(p, 12, 12, 9); }},
        {QStringLiteral("edit"),
         [](QPainter& p) {
             QPainterPath pencil;
             pencil.moveTo(4, 20);
             pencil.lineTo(4.6, 16);
             pencil.lineTo(15.5, 5.1);
             pencil.lineTo(18.9, 8.5);
             pencil.lineTo(8, 19.4);
             pencil.closeSubpath();
             p.drawPath(pencil);
             p.drawLine(QPointF(13.3, 7.3), QPointF(16.7, 10.7));
         }},
        {QStringLiteral("refresh"),
         [](QPainter& p) {
             arc(p, 12, 12, 7.5, 60, 290);
             QPainterPath head;
             head.moveTo(20.6, 7.2);
             head.lineTo(19.9, 12.4);
             head.lineTo(15.2, 10.2);
             p.drawPath(head);
         }},
        {QStringLiteral("arrow_forward"),
         [](QPainter& p) {
             p.drawLine(QPointF(4.5, 12), QPointF(19, 12));
             polyline(p, {{13, 6}, {19, 12}, {13, 18}});
         }},
        {QStringLiteral("download"),
         [](QPainter& p) {
             p.drawLine(QPointF(12, 3.5), QPointF(12, 14.5));
             polyline(p, {{7.5, 10}, {12, 14.5}, {16.5, 10}});
             polyline(p, {{4, 15.5}, {4, 20}, {20, 20}, {20, 15.5}});
         }},
        {QStringLiteral("upload"),
         [](QPainter& p) {
             p.drawLine(QPointF(12, 14.5), QPointF(12, 3.5));
             polyline(p, {{7.5, 8}, {12, 3.5}, {16.5, 8}});
             polyline(p, {{4, 15.5}, {4, 20}, {20, 20}, {20, 15.5}});
         }},
        {QStringLiteral("error"),
         [](QPainter& p) {
             circle(p, 12, 12, 9);
             p.drawLine(QPointF(12, 7.5), QPointF(12, 12.8));
             filledCircle(p, 12, 16.3, 1.25);
         }},
        {QStringLiteral("cancel"),
         [](QPainter& p) {
             circle(p, 12, 12, 9);
             p.drawLine(QPointF(9, 9), QPointF(15, 15));
             p.drawLine(QPointF(15, 9), QPointF(9, 15));
         }},
        {QStringLiteral("close"),
         [](QPainter& p) {
             p.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
             p.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
         }},
        {QStringLiteral("folder"),
         [](QPainter& p) {
             QPainterPath folder;
             folder.moveTo(3, 18.5);
             folder.lineTo(3, 5.5);
             folder.lineTo(9.2, 5.5);
             folder.lineTo(11.2, 7.7);
             folder.lineTo(21, 7.7);
             folder.lineTo(21, 18.5);
             folder.closeSubpath();
             p.drawPath(folder);
         }},
        {QStringLiteral("folder_open"),
         [](QPainter& p) {
             polyline(p, {{3, 18.5}, {3, 5.5}, {9.2, 5.5}, {11.2, 7.7}, {18.5, 7.7}, {18.5, 10.5}});
             QPainterPath front;
             front.moveTo(3, 18.5);
             front.lineTo(6.3, 10.5);
             front.lineTo(21.5, 10.5);
             front.lineTo(18.2, 18.5);
             front.closeSubpath();
             p.drawPath(front);
         }},
        {QStringLiteral("document"),
         [](QPainter& p) {
             QPainterPath page;
             page.moveTo(5.5, 3);
             page.lineTo(13.5, 3);
             page.lineTo(18.5, 8);
             page.lineTo(18.5, 21);
             page.lineTo(5.5, 21);
             page.closeSubpath();
             p.drawPath(page);
             polyline(p, {{13.5, 3}, {13.5, 8}, {18.5, 8}});
             p.drawLine(QPointF(8.8, 12.5), QPointF(15.2, 12.5));
             p.drawLine(QPointF(8.8, 16.5), QPointF(13.2, 16.5));
         }},
        {QStringLiteral("photo_library"),
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(7, 3, 14, 14), 2, 2);
             polyline(p, {{3, 7}, {3, 21}, {17, 21}});
             polyline(p, {{9.5, 14}, {12.5, 10.5}, {15, 13}, {16.5, 11.5}, {18.5, 14}});
             filledCircle(p, 16.2, 6.8, 1.3);
         }},
    };
    return table;
}
} // namespace

QStringList IconPainter::names()
{
    QStringList out;
    for (const auto& [name, draw] : drawings())
        out << name;
    return out;
}

void IconPainter::paint(QPainter& p, const QRectF& area, const QString& name, const QColor& color)
{
    const auto it = drawings().find(name);
    const qreal side = qMin(area.width(), area.height());
    if (it == drawings().end() || side <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(area.center().x() - side / 2, area.center().y() - side / 2);
    p.scale(side / grid, side / grid);
    p.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    it->second(p);
    p.restore();
}

} // namespace tavro
