/*
 * Draws the logo from lengths given as fractions of one square's side, so the picture scales as a
 * whole. paint() takes that square from square() and maps unit coordinates into it through the
 * `at` helper. The layers go down back to front (background, glow, rim, bars, arcs), so reordering
 * the steps changes what covers what.
 */
#include "ui/shared/logo_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace tavro {

namespace {
constexpr qreal cornerRadius = 0.225;
constexpr qreal glowRadius = 0.42;
constexpr qreal rimInset = 0.004;
constexpr qreal rimWidth = 0.008;
constexpr qreal barWidth = 0.115;
// At a side of 100 the gap is 13.8 either side of the centre; the round cap takes back 5.75 and
// the first bar's half width another 5.75, which leaves 2.3 clear.
constexpr qreal gapAlongBar = 1.2 * barWidth; // half the gap cut into the white bar at the centre
constexpr qreal arcInner = 0.105;
constexpr qreal arcOuter = 0.19;
constexpr qreal arcWidth = 0.52 * barWidth;
constexpr qreal arcHalfSpan = 0.62; // radians either side of the bar's direction
} // namespace

QRectF LogoPainter::square(const QRectF& area)
{
    const qreal s = qMin(area.width(), area.height());
    return QRectF(area.center().x() - s / 2, area.center().y() - s / 2, s, s);
}

void LogoPainter::paint(QPainter& p, const QRectF& area)
{
    const QRectF sq = square(area);
    const qreal s = sq.width();
    // Returning before save() keeps the painter's state stack balanced when the area is empty.
    if (s <= 0)
        return;
    const auto at = [&](qreal x, qreal y) { return QPointF(sq.left() + x * s, sq.top() + y * s); };

    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient background(sq.topLeft(), sq.bottomRight());
    background.setColorAt(0, QColor(0x16, 0x1A, 0x33));
    background.setColorAt(1, QColor(0x0A, 0x0C, 0x17));
    QPainterPath shape;
    shape.addRoundedRect(sq, cornerRadius * s, cornerRadius * s);
    p.fillPath(shape, background);

    QRadialGradient glow(at(0.5, 0.5), glowRadius * s);
    glow.setColorAt(0, QColor(0x63, 0x66, 0xF1, qRound(0.28 * 255)));
    glow.setColorAt(1, QColor(0x63, 0x66, 0xF1, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(at(0.5, 0.5), glowRadius * s, glowRadius * s);

    // The inset is half the rim's width, so the stroke's outer edge lies on the square's edge
    // rather than outside it.
    const qreal inset = rimInset * s;
    // Without this the rim's rectangle, and later the arcs, would be filled with the glow brush.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, qRound(0.10 * 255)), rimWidth * s));
    p.drawRoundedRect(sq.adjusted(inset, inset, -inset, -inset), cornerRadius * s - inset,
                      cornerRadius * s - inset);

    QLinearGradient firstBarColour(at(0.25, 0.5), at(0.75, 0.5));
    firstBarColour.setColorAt(0, QColor(0x63, 0x66, 0xF1));
    firstBarColour.setColorAt(1, QColor(0x38, 0xBD, 0xF8));
    p.setPen(QPen(QBrush(firstBarColour), barWidth * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(0.25, 0.25), at(0.75, 0.75));

    // The white bar leaves a gap around the centre so that the first bar is seen passing over it.
    const QPointF start = at(0.25, 0.75);
    const QPointF end = at(0.665, 0.335);
    const QPointF centre = at(0.5, 0.5);
    const QPointF along = (end - start) / std::hypot(end.x() - start.x(), end.y() - start.y());
    const QPointF gap = along * (gapAlongBar * s);
    p.setPen(QPen(Qt::white, barWidth * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(start, centre - gap);
    p.drawLine(centre + gap, end);

    // Arcs open away from the bar. Screen angles run clockwise; QPainterPath's run counter-clockwise.
    const qreal barAngleDegrees = -qRadiansToDegrees(std::atan2(along.y(), along.x()));
    // The bar points at 45 degrees and 0.62 radians is about 35.5, so each arc runs from about 9.5
    // to 80.5 degrees.
    const qreal halfSpanDegrees = qRadiansToDegrees(arcHalfSpan);
    p.setPen(QPen(QColor(0x10, 0xB9, 0x81), arcWidth * s, Qt::SolidLine, Qt::RoundCap));
    for (const qreal radius : {arcInner, arcOuter}) {
        const qreal r = radius * s;
        const QRectF box(end.x() - r, end.y() - r, 2 * r, 2 * r);
        QPainterPath arc;
        // Without this move arcTo() would first draw a line from the path's origin to the arc's
        // start.
        arc.arcMoveTo(box, barAngleDegrees - halfSpanDegrees);
        arc.arcTo(box, barAngleDegrees - halfSpanDegrees, 2 * halfSpanDegrees);
        p.drawPath(arc);
    }
    p.restore();
}

} // namespace tavro
