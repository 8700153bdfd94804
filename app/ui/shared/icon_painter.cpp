#include "ui/shared/icon_painter.h"

#include "core/device_os.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <map>

namespace tavro {

namespace {
// Where the build puts icons/NAME.svg (see qml_module.cmake).
const QString folder = QStringLiteral(":/icons");

// Each icon's SVG text by name, read once from the resources; only these names reach the SVG reader.
const std::map<QString, QByteArray>& drawings()
{
    static const std::map<QString, QByteArray> table = [] {
        std::map<QString, QByteArray> out;
        const QString suffix = QStringLiteral(".svg");
        for (const QString& file : QDir(folder).entryList({QLatin1Char('*') + suffix}, QDir::Files)) {
            QFile svg(folder + QLatin1Char('/') + file);
            if (svg.open(QIODevice::ReadOnly))
                out.emplace(file.chopped(suffix.size()), svg.readAll());
        }
        return out;
    }();
    return table;
}
} // namespace

QString IconPainter::osIcon(DeviceOs os)
{
    // The result can be drawn only if the table has an entry for that suffix, so a system with a
    // new name needs its own drawing.
    return QStringLiteral("os_") + Os::name(os);
}

QStringList IconPainter::names()
{
    QStringList out;
    for (const auto& [name, svg] : drawings())
        out << name;
    return out;
}

void IconPainter::paint(QPainter& p, const QRectF& area, const QString& name, const QColor& color)
{
    const auto it = drawings().find(name);
    const qreal side = qMin(area.width(), area.height());
    if (it == drawings().end() || side <= 0)
        return;
    // The files draw in currentColor; the colour's alpha becomes the painter's opacity, so that each
    // stroke and fill is laid over the last as plain translucent drawing would.
    QByteArray svg = it->second;
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    p.save();
    p.setOpacity(p.opacity() * color.alphaF());
    renderer.render(&p, QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side));
    p.restore();
}

} // namespace tavro
