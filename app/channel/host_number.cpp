/*
 * Tells by type whether a variant is numeric, and reduces numeric ones to an integer: the 64-bit
 * step cuts the fraction and clamps, and the int form narrows that result.
 */
#include "channel/host_number.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavro {

bool isHostNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

qint64 truncatedHostNumber(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        // Just inside the 64-bit range, so that the conversion of a clamped double cannot overflow.
        constexpr double limit = 9.2e18;
        // Truncation goes toward zero, so -2.7 gives -2; infinity survives it and is then clamped
        // to the limit.
        const double d = std::trunc(v.toDouble());
        return std::isnan(d) ? 0 : qint64(std::clamp(d, -limit, limit));
    }
    // Unsigned values above the signed maximum are capped, not wrapped: 18446744073709551615 gives
    // 9223372036854775807 instead of -1.
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong)
        return qint64(std::min<qulonglong>(v.toULongLong(), qulonglong(std::numeric_limits<qint64>::max())));
    return v.toLongLong();
}

int truncatedHostInt(const QVariant& v)
{
    return int(std::clamp<qint64>(truncatedHostNumber(v), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

} // namespace tavro
