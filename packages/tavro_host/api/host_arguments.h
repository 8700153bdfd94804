#pragma once

// Typed reading of one host channel call's argument. The argument is taken as a string-keyed map; any other
// value counts as an empty map. A key that is missing, or holds a value of another type, gives the fallback:
// an integer accepts any finite number (its integer part), a number accepts any finite number, a boolean must
// be a bool and a text must be a string.

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace tavro {

class HostArguments {
public:
    explicit HostArguments(const QVariant& argument);

    qint64 integer(const QString& key, qint64 fallback) const;
    double number(const QString& key, double fallback) const;
    bool boolean(const QString& key, bool fallback) const;
    QString text(const QString& key, const QString& fallback = {}) const;

private:
    // The value under `key` as a finite double, when it is a number.
    bool finiteNumber(const QString& key, double& out) const;

    QVariantMap m_map;
};

} // namespace tavro
