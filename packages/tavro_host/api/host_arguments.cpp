#include "api/host_arguments.h"

#include "channel/host_number.h"

#include <cmath>

namespace tavro {

HostArguments::HostArguments(const QVariant& argument)
{
    if (argument.typeId() == QMetaType::QVariantMap)
        m_map = argument.toMap();
}

bool HostArguments::finiteNumber(const QString& key, double& out) const
{
    const QVariant v = m_map.value(key);
    if (!isHostNumber(v))
        return false;
    out = v.toDouble();
    return std::isfinite(out);
}

qint64 HostArguments::integer(const QString& key, qint64 fallback) const
{
    double d = 0;
    return finiteNumber(key, d) ? truncatedHostNumber(m_map.value(key)) : fallback;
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
