#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tavro {

// The logo as a scene item: paints with LogoPainter into its own bounds, again only when its size changes.
// `LogoMark` wraps it with its accessibility label.
class LogoItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LogoItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

} // namespace tavro
