/*
 * Maps each picture quality preset to its stored name, its translated label and its streaming
 * numbers, and reads names back. name() is the single source of the stored spelling: parse()
 * compares against it and debugText() builds on it. A value outside the enumeration is treated as
 * Auto throughout.
 */
#include "core/quality_preset.h"

#include <QCoreApplication>

namespace tavro::Quality {

namespace {
// The translation context of these texts.
struct Text {
    // Gives Text a static tr() that looks texts up under the context "Quality".
    Q_DECLARE_TR_FUNCTIONS(Quality)
};
} // namespace

QString name(QualityPreset p)
{
    switch (p) {
    case QualityPreset::Auto:
        return QStringLiteral("auto");
    case QualityPreset::Smooth:
        return QStringLiteral("smooth");
    case QualityPreset::Balanced:
        return QStringLiteral("balanced");
    case QualityPreset::Sharp:
        return QStringLiteral("sharp");
    case QualityPreset::Fluid:
        return QStringLiteral("fluid");
    }
    // Reached only by a value that is no enumerator; the switch has no default, so compilers can
    // warn when a new preset is missing.
    return QStringLiteral("auto");
}

QString label(QualityPreset p)
{
    switch (p) {
    case QualityPreset::Auto:
        return Text::tr("Auto");
    case QualityPreset::Smooth:
        return Text::tr("Smooth");
    case QualityPreset::Balanced:
        return Text::tr("Balanced");
    case QualityPreset::Sharp:
        return Text::tr("Sharp");
    case QualityPreset::Fluid:
        return Text::tr("Fluid");
    }
    return Text::tr("Auto");
}

QString debugText(QualityPreset p)
{
    return QStringLiteral("QualityPreset.") + name(p);
}

QualityParams params(QualityPreset p)
{
    switch (p) {
    case QualityPreset::Auto:
        return {30, 70, 1920};
    case QualityPreset::Smooth:
        return {30, 55, 1280};
    case QualityPreset::Balanced:
        return {30, 72, 1920};
    case QualityPreset::Sharp:
        // Fewer frames leave room for higher JPEG quality at the display's own width.
        return {20, 88, 0};
    case QualityPreset::Fluid:
        return {60, 72, 0};
    }
    return {30, 70, 1920};
}

QualityPreset parse(const QString& text)
{
    // The H.264 menu is the full list, so "fluid" is recognised too; "Fluid" matches nothing and
    // gives Auto.
    for (QualityPreset p : menu(true))
        if (name(p) == text)
            return p;
    return QualityPreset::Auto;
}

QList<QualityPreset> menu(bool h264)
{
    QList<QualityPreset> presets(std::begin(all), std::end(all));
    if (h264)
        presets.append(QualityPreset::Fluid);
    return presets;
}

} // namespace tavro::Quality
