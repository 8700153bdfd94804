#include "ui/home/radar_item.h"

#include <QPainter>

namespace tavro {

RadarItem::RadarItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RadarItem::setT(double t)
{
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
        if (ok && latency >= 0)
            target.latencyMs = latency;
        m_targets.append(target);
    }
    Q_EMIT targetsChanged();
    update();
}

void RadarItem::paint(QPainter* painter)
{
    RadarPainter::paint(*painter, QRectF(0, 0, width(), height()), m_targets, m_t);
}

} // namespace tavro
