#pragma once

#include <QBitArray>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavro {

// The modules of a QR code (libqrencode, error correction level M, byte mode): `size` × `size`, row by row,
// true for dark. None for an empty text or one the library cannot encode. Pure; any thread.
struct QrModules {
    int size = 0;
    QBitArray dark;
    bool at(int x, int y) const { return dark.testBit(y * size + x); }
    static std::optional<QrModules> encode(const QString& text);
};

// A QR code of `text` as a scene item, for phones to read the address of this device's web port: dark
// modules on white with the quiet zone of four modules the standard asks for, scaled to whole pixels and
// centred in the item's bounds. Paints nothing for a text that cannot be encoded. Main thread only.
class QrCodeItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    static constexpr int quietZone = 4;

    explicit QrCodeItem(QQuickItem* parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString& text);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
    std::optional<QrModules> m_modules;
};

} // namespace tavro
