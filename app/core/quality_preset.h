#pragma once

#include <QString>

namespace tavro {

// A viewer's choice of picture quality; stored and sent by name.
enum class QualityPreset { Auto, Smooth, Balanced, Sharp };

struct QualityParams {
    int fps;
    int quality;  // JPEG quality 0..100
    int maxWidth; // 0 = the display's own width
};

namespace Quality {
inline constexpr QualityPreset all[] = {QualityPreset::Auto, QualityPreset::Smooth, QualityPreset::Balanced,
                                        QualityPreset::Sharp};
QString name(QualityPreset p);      // "auto"
QString label(QualityPreset p);     // "Auto"
QString debugText(QualityPreset p); // "QualityPreset.auto"
QualityParams params(QualityPreset p);
// The value with exactly this name (case-sensitive); Auto for none or any other text.
QualityPreset parse(const QString& name);
} // namespace Quality

} // namespace tavro
