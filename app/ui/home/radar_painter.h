#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace tavro {

// The scan radar: a disc with rings, a beam that turns clockwise once per animation cycle, and one blip per
// device, placed by a stable hash of its id (direction) and by its latency (distance: near means fast).
// Angles are radians, clockwise from the positive x axis as on the screen. Any thread.
class RadarPainter {
public:
    // What the painter needs of a device.
    struct Target {
        QString id;
        std::optional<int> latencyMs;
    };

    struct Blip {
        QPointF centre;
        double brightness = 1; // 0.35 to 1
        QColor color;
    };

    // FNV-1a (32 bits) of the id's UTF-8 bytes: the same on every run and machine.
    static quint32 stableHash(const QString& id);
    // The blip's direction: stableHash modulo 360, in degrees (0 to 359).
    static int angleDegrees(const QString& id);
    // (0.3 + 0.6 × L / 120) × radius, L the latency clamped to 0..120, or 40 when unknown.
    static double distance(std::optional<int> latencyMs, double radius);
    // 1 − ((beam − theta) mod 2π) / 2π, clamped to 0.35..1: brightest just after the beam passed.
    static double brightness(double beamAngle, double theta);
    // The blip of `target` in a radar centred at `centre` with `radius`, the beam at 2π × t.
    static Blip blip(const Target& target, QPointF centre, double radius, double t);

    // Draws the whole radar in the largest square centred in `area`: the still part, the sweep, the blips.
    static void paint(QPainter& painter, const QRectF& area, const QList<Target>& targets, double t);
    // The part that never changes for one size: the disc, its rings and the cross.
    static void paintStill(QPainter& painter, const QRectF& area);
    // The beam at 2π × t with the fading sector behind it.
    static void paintSweep(QPainter& painter, const QRectF& area, double t);
    // The blips and the centre, over the rest.
    static void paintBlips(QPainter& painter, const QRectF& area, const QList<Target>& targets, double t);
};

} // namespace tavro
