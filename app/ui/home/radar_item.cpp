/*
 * Puts the radar on screen as two cached images and a live layer. Setting `t` or the targets
 * stores the value and asks for a repaint; paint() then copies the still image, copies the sweep
 * image turned to `t`, and draws the blips directly, since they change with both.
 */
#include "ui/home/radar_item.h"

#include <QPainter>
#include <QQuickWindow>

namespace tavro {

RadarItem::RadarItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RadarItem::setT(double t)
{
    // qFuzzyCompare is relative and does not work against 0, where each turn begins; adding 1 to
    // both sides moves the comparison away from it.
    if (qFuzzyCompare(t + 1, m_t + 1))
        return;
    m_t = t;
    Q_EMIT tChanged();
    update();
}

void RadarItem::setTargets(const QVariantList& targets)
{
    if (targets == m_targetsVariant)
        return;
    m_targetsVariant = targets;
    m_targets.clear();
    for (const QVariant& v : targets) {
        const QVariantMap m = v.toMap();
        RadarPainter::Target target{m.value(QStringLiteral("id")).toString(), std::nullopt};
        bool ok = false;
        const int latency = m.value(QStringLiteral("latency")).toInt(&ok);
        // A latency that is missing, not a number or negative leaves the target unknown; the
        // view-model sends -1 for that.
        if (ok && latency >= 0)
            target.latencyMs = latency;
        m_targets.append(target);
    }
    Q_EMIT targetsChanged();
    update();
}

void RadarItem::paint(QPainter* painter)
{
    const QRectF area(0, 0, width(), height());
    // Gradients cost most of a frame in software (the sweep's takes an arc tangent per pixel); they change
    // only with the size.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (area.size() * ratio).toSize();
    // The ratio is checked as well as the size: 200 units at 1.5 and 300 at 1.0 both give 300
    // pixels. The images are made together, so checking one covers both.
    if (m_still.size() != pixels || !qFuzzyCompare(m_still.devicePixelRatio(), ratio)) {
        const auto layer = [&](auto draw) {
            QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter p(&image);
            draw(p);
            return image;
        };
        m_still = layer([&](QPainter& p) { RadarPainter::paintStill(p, area); });
        m_sweep = layer([&](QPainter& p) { RadarPainter::paintSweep(p, area, 0); });
    }
    painter->drawImage(QPointF(0, 0), m_still);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = area.center();
    // Turns about the centre instead of the item's top left corner. The restore below undoes it,
    // so the blips are not turned a second time.
    painter->translate(centre);
    painter->rotate(m_t * 360.0);
    painter->translate(-centre);
    painter->drawImage(QPointF(0, 0), m_sweep);
    painter->restore();
    RadarPainter::paintBlips(*painter, area, m_targets, m_t);
}

} // namespace tavro
