/*
 * Reads typed values out of a loosely typed variant map, giving the caller's fallback when a key
 * is missing or holds another type. Numbers convert among themselves, but strings and booleans are
 * never turned into numbers.
 */
#include "host_arguments.h"

#include <algorithm>
#include <cmath>

namespace tavro {

namespace {
bool isNumber(const QVariant& v)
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
} // namespace

HostArguments::HostArguments(const QVariant& argument)
{
    // Any other argument leaves the map empty, so every lookup then yields its fallback.
    if (argument.typeId() == QMetaType::QVariantMap)
        m_map = argument.toMap();
}

bool HostArguments::finiteNumber(const QString& key, double& out) const
{
    const QVariant v = m_map.value(key);
    if (!isNumber(v))
        return false;
    // Written even for NaN or infinity, so callers must go by the return value.
    out = v.toDouble();
    return std::isfinite(out);
}

qint64 HostArguments::integer(const QString& key, qint64 fallback) const
{
    const QVariant v = m_map.value(key);
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toLongLong(); // exact, even beyond what a double holds
    double d = 0;
    if (!finiteNumber(key, d))
        return fallback;
    // Out-of-range numbers saturate instead of overflowing the conversion.
    constexpr double limit = 9.2e18;
    // The limit lies just below 2^63 (about 9.223e18). 2.9 becomes 2, -2.9 becomes -2 and 1e300
    // becomes 9.2e18; NaN was already turned away by `finiteNumber`.
    return qint64(std::trunc(std::clamp(d, -limit, limit)));
}

double HostArguments::number(const QString& key, double fallback) const
{
    double d = 0;
    return finiteNumber(key, d) ? d : fallback;
}

bool HostArguments::boolean(const QString& key, bool fallback) const
{
    const QVariant v = m_map.value(key);
    return v.typeId() == QMetaType::Bool ? v.toBool() : fallback;
}

QString HostArguments::text(const QString& key, const QString& fallback) const
{
    const QVariant v = m_map.value(key);
    return v.typeId() == QMetaType::QString ? v.toString() : fallback;
}

} // namespace tavro
