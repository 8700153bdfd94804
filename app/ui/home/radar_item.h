#pragma once

#include "ui/home/radar_painter.h"

#include <QImage>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tavro {

// The radar as a scene item: paints with RadarPainter into its bounds, again only when `t`, the targets or
// its size change; the still part and the sweep are drawn once per size and then copied (the sweep turned).
// `Radar` wraps it with the animation and the accessibility label.
class RadarItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The animation value, 0 to 1: the beam's turn.
    Q_PROPERTY(double t READ t WRITE setT NOTIFY tChanged)
    // The devices: maps with "id" (text) and "latency" (ms, or negative when unknown).
    Q_PROPERTY(QVariantList targets READ targets WRITE setTargets NOTIFY targetsChanged)
public:
    explicit RadarItem(QQuickItem* parent = nullptr);

    double t() const { return m_t; }
    void setT(double t);
    QVariantList targets() const { return m_targetsVariant; }
    void setTargets(const QVariantList& targets);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void tChanged();
    void targetsChanged();

private:
    double m_t = 0;
    QVariantList m_targetsVariant;
    QList<RadarPainter::Target> m_targets;
    // At the current size and pixel ratio: the disc, rings and cross; and the sweep at angle 0, turned when
    // drawn.
    QImage m_still;
    QImage m_sweep;
};

} // namespace tavro
