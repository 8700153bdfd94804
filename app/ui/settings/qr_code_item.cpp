/*
 * Encodes the text into a grid of modules when the text changes, and paints from that stored grid,
 * so a repaint or resize does not encode again.
 */
#include "ui/settings/qr_code_item.h"

#include <QPainter>
#include <qrencode.h>

namespace tavro {

std::optional<QrModules> QrModules::encode(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty())
        return std::nullopt;
    // Version 0 lets the library pick the smallest code that holds the text.
    QRcode* code = QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M);
    if (!code)
        return std::nullopt;
    QrModules modules;
    modules.size = code->width;
    modules.dark.resize(code->width * code->width);
    // The library returns one byte per module, row by row; only its lowest bit tells dark from
    // light.
    for (int i = 0; i < code->width * code->width; ++i)
        modules.dark.setBit(i, code->data[i] & 1);
    QRcode_free(code);
    return modules;
}

QrCodeItem::QrCodeItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

void QrCodeItem::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_modules = QrModules::encode(text);
    update();
    Q_EMIT textChanged();
}

void QrCodeItem::paint(QPainter* painter)
{
    if (!m_modules)
        return;
    const int cells = m_modules->size + 2 * quietZone;
    const int side = int(std::min(width(), height()));
    // Whole division keeps modules equally wide: 25 modules make 33 cells, so a side of 200 gives
    // scale 6, a code of 198 pixels and a margin of 1.
    const int scale = side / cells;
    if (scale < 1)
        return;
    const int x0 = (int(width()) - scale * cells) / 2;
    const int y0 = (int(height()) - scale * cells) / 2;
    painter->fillRect(x0, y0, scale * cells, scale * cells, Qt::white);
    for (int y = 0; y < m_modules->size; ++y)
        for (int x = 0; x < m_modules->size; ++x)
            if (m_modules->at(x, y))
                painter->fillRect(x0 + (x + quietZone) * scale, y0 + (y + quietZone) * scale, scale, scale,
                                  Qt::black);
}

} // namespace tavro
