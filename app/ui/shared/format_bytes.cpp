/*
 * Picks the largest binary unit the amount reaches and formats it as a translatable text; 1536
 * gives "1.5 KB".
 */
#include "ui/shared/format_bytes.h"

#include <QCoreApplication>
#include <cmath>

namespace tavro {

namespace {
// The translation context of these texts.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(FormatBytes)
};
} // namespace

QString formatBytes(double n)
{
    constexpr double kib = 1024;
    constexpr double mib = kib * 1024;
    constexpr double gib = mib * 1024;
    // Has to come first: NaN fails each comparison below and would end up in the GB text.
    if (!std::isfinite(n) || n < 0)
        n = 0;
    if (n < kib)
        return Text::tr("%1 B").arg(qint64(n));
    if (n < mib)
        return Text::tr("%1 KB").arg(n / kib, 0, 'f', 1);
    if (n < gib)
        return Text::tr("%1 MB").arg(n / mib, 0, 'f', 1);
    return Text::tr("%1 GB").arg(n / gib, 0, 'f', 2);
}

} // namespace tavro
