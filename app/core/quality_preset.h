#pragma once

#include <QList>
#include <QString>

namespace tavro {

// A viewer's choice of picture quality; stored and sent by name. Fluid (60 fps at the display's width) is
// offered only on a link whose pictures are H.264, and is never stored.
enum class QualityPreset { Auto, Smooth, Balanced, Sharp, Fluid };

struct QualityParams {
    int fps;
    int quality;  // JPEG quality 0..100
    int maxWidth; // 0 = the display's own width
};

namespace Quality {
// The presets every link offers, in menu order.
inline constexpr QualityPreset all[] = {QualityPreset::Auto, QualityPreset::Smooth, QualityPreset::Balanced,
                                        QualityPreset::Sharp};
QString name(QualityPreset p);      // "auto"
QString label(QualityPreset p);     // "Auto"
QString debugText(QualityPreset p); // "QualityPreset.auto"
QualityParams params(QualityPreset p);
// The value with exactly this name (case-sensitive), Fluid included; Auto for none or any other text.
QualityPreset parse(const QString& name);
// The presets of the quality menu: `all`, and Fluid after them on an H.264 link.
QList<QualityPreset> menu(bool h264);
} // namespace Quality

} // namespace tavro
