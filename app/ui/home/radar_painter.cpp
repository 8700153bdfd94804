/*
 * Draws the radar in three layers over the same circle: the still disc with its rings and cross,
 * the turning sweep, and the blips with the centre mark. Nothing is kept between calls, so a
 * caller may paint all layers at once or cache the first two. A device's place follows from its
 * id, which gives the angle, and its latency, which gives the distance. Angles grow clockwise on
 * screen, from the right, for blips and sweep alike, so a blip is brightest just as the beam
 * crosses it.
 */
#include "ui/home/radar_painter.h"

#include "ui/home/home_texts.h"
#include "ui/shared/theme_colors.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavro {

namespace {
constexpr double twoPi = 2 * std::numbers::pi;

QColor withAlpha(QRgb rgb, double alpha)
{
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(float(alpha));
    return c;
}

QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

// The radar is the largest circle centred in the area.
double radius(const QRectF& area)
{
    return std::min(area.width(), area.height()) / 2;
}
} // namespace

// FNV-1a over the UTF-8 bytes. It has no per-process seed, as qHash may have, so a device keeps
// its angle from one run to the next. The cast to quint8 matters where char is signed: a byte
// above 127 would otherwise flip the upper bits too.
quint32 RadarPainter::stableHash(const QString& id)
{
    quint32 h = 2166136261u;
    for (const char byte : id.toUtf8()) {
        h ^= quint8(byte);
        h *= 16777619u;
    }
    return h;
}

// A whole degree from 0 to 359. Different ids can share one.
int RadarPainter::angleDegrees(const QString& id)
{
    return int(stableHash(id) % 360u);
}

// Near means fast: 0 ms lies at 0.3 of the radius, 30 ms at 0.45, and 120 ms or more at 0.9, so
// blips stay off the centre mark and inside the rim. An unknown latency counts as 40 ms, which
// gives 0.5.
double RadarPainter::distance(std::optional<int> latencyMs, double radius)
{
    const double l = latencyMs ? std::clamp(*latencyMs, 0, 120) : 40;
    return (0.3 + 0.6 * l / 120.0) * radius;
}

double RadarPainter::brightness(double beamAngle, double theta)
{
    // How far the beam has passed the blip. fmod keeps the sign of its input, hence the added
    // turn: with the beam at 10° and the blip at 350° the difference is -340°, which becomes 20°
    // and a brightness of about 0.94. The floor of 0.35 is reached 234° behind the beam.
    double behind = std::fmod(beamAngle - theta, twoPi);
    if (behind < 0)
        behind += twoPi;
    return std::clamp(1.0 - behind / twoPi, 0.35, 1.0);
}

RadarPainter::Blip RadarPainter::blip(const Target& target, QPointF centre, double radius, double t)
{
    const double theta = angleDegrees(target.id) * std::numbers::pi / 180.0;
    const double d = distance(target.latencyMs, radius);
    Blip b;
    // Screen y grows downwards, so a growing angle goes clockwise, the same way QPainter::rotate
    // turns the sweep.
    b.centre = centre + QPointF(d * std::cos(theta), d * std::sin(theta));
    b.brightness = brightness(twoPi * t, theta);
    b.color = HomeTexts::latencyColor(target.latencyMs);
    return b;
}

void RadarPainter::paint(QPainter& p, const QRectF& area, const QList<Target>& targets, double t)
{
    paintStill(p, area);
    paintSweep(p, area, t);
    paintBlips(p, area, targets, t);
}

void RadarPainter::paintStill(QPainter& p, const QRectF& area)
{
    const double r = radius(area);
    if (r <= 0)
        return;
    const QPointF c = area.center();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // Disc.
    QRadialGradient disc(c, r);
    disc.setColorAt(0, withAlpha(ThemeColors::primary, 0.16));
    disc.setColorAt(1, withAlpha(ThemeColors::background, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(c, r, r);

    // Rings and cross.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 20), 1));
    for (const double f : {0.33, 0.66, 1.0}) {
        // Half the pen's width is taken off so that the outermost ring's stroke ends at the radius
        // instead of being cut by the area's edge.
        const double rr = f * r - 0.5;
        p.drawEllipse(c, rr, rr);
    }
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.restore();
}

void RadarPainter::paintSweep(QPainter& p, const QRectF& area, double t)
{
    const double r = radius(area);
    if (r <= 0)
        return;
    const QPointF c = area.center();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // Sweep: the sector from -π/2.2 to 0 in the turned drawing; QPainter turns clockwise on screen for
    // positive degrees, as our angles do.
    const double a = twoPi * t;
    p.save();
    p.translate(c);
    p.rotate(a * 180.0 / std::numbers::pi);
    // About 82° of trail behind the beam.
    const double trailing = -std::numbers::pi / 2.2;
    // QConicalGradient runs counter-clockwise (screen) from its angle; the leading edge is at angle 0, the
    // trailing edge a sector's width clockwise-behind, i.e. counter-clockwise ahead in its terms.
    QConicalGradient sweep(QPointF(0, 0), 0);
    // Gradient stops are fractions of a full turn: 1 / 4.4, about 0.227. The colour fades from the
    // leading edge to nothing there, and the two stops after it keep the rest of the turn
    // transparent.
    const double span = -trailing / twoPi; // fraction of the full turn
    sweep.setColorAt(0, withAlpha(ThemeColors::sky, 0.32));
    sweep.setColorAt(span, withAlpha(ThemeColors::sky, 0));
    sweep.setColorAt(std::min(1.0, span + 0.0001), withAlpha(ThemeColors::sky, 0));
    sweep.setColorAt(1, withAlpha(ThemeColors::sky, 0));
    QPainterPath sector;
    sector.moveTo(0, 0);
    // arcTo counts degrees counter-clockwise on screen: from 0 up to the trailing edge.
    sector.arcTo(QRectF(-r, -r, 2 * r, 2 * r), 0, -trailing * 180.0 / std::numbers::pi);
    sector.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(sweep);
    p.drawPath(sector);
    // The beam itself lies along angle 0, the sector's leading edge; the rotation above carries it
    // to its place.
    p.setPen(QPen(withAlpha(ThemeColors::sky, 0.7), 1.5));
    p.drawLine(QPointF(0, 0), QPointF(r, 0));
    p.restore();
    p.restore();
}

void RadarPainter::paintBlips(QPainter& p, const QRectF& area, const QList<Target>& targets, double t)
{
    const double r = radius(area);
    if (r <= 0)
        return;
    const QPointF c = area.center();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // Blips.
    p.setPen(Qt::NoPen);
    for (const Target& target : targets) {
        const Blip b = blip(target, c, r, t);
        // A faint halo under a solid dot, both dimmed by the same brightness. Their sizes are
        // fixed and do not grow with the radar.
        p.setBrush(withAlpha(b.color, 0.18 * b.brightness));
        p.drawEllipse(b.centre, 9, 9);
        p.setBrush(withAlpha(b.color, b.brightness));
        p.drawEllipse(b.centre, 4.5, 4.5);
    }

    // Centre.
    p.setBrush(QColor::fromRgba(ThemeColors::accent));
    // Drawn after the blips, so it stays on top, and also when there are no targets.
    p.drawEllipse(c, 6, 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(ThemeColors::accent, 0.4), 1.5));
    p.drawEllipse(c, 11, 11);
    p.restore();
}

} // namespace tavro
