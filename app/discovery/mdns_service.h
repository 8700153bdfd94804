#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace tavro {

// One multicast DNS service: what a browser reports and what an advertiser publishes.
struct MdnsService {
    // Identifies one browse result (interface, protocol, name, type, domain); empty for a service to publish.
    QString key;
    QString name;
    QString type;
    QString domain;
    quint16 port = 0;
    // Host addresses as texts; a browser fills at most one, the IPv4 address it resolved.
    QStringList addresses;
    // The text attributes, in order; a key without "=" has an empty value.
    QList<std::pair<QString, QString>> attributes;

    // The value of the first attribute named `wanted`, none when absent.
    std::optional<QString> attribute(const QString& wanted) const
    {
        for (const auto& [k, v] : attributes)
            if (k == wanted)
                return v;
        return std::nullopt;
    }
};

} // namespace tavro
