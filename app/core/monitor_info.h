#pragma once

#include "core/json.h"

#include <QList>
#include <QRect>
#include <QString>
#include <optional>

namespace tavro {

// One monitor of a host's screen, as listed in "welcome" and "monitor".
struct MonitorInfo {
    // A name longer than this is no monitor name; a host lists a handful of monitors, more are not read.
    static constexpr int maxNameLength = 64;
    static constexpr int maxCount = 16;

    QString name;
    QRect rect; // pixels of the host's screen
    bool primary = false;

    Json toJson() const;
    // None when "name" is not a text of 1 to `maxNameLength` units or a size is not a positive number.
    static std::optional<MonitorInfo> fromJson(const Json& map);
    // The first `maxCount` entries of `list` that read as monitors; none when `list` is not an array.
    static std::optional<QList<MonitorInfo>> listFromJson(const Json& list);
    static Json listToJson(const QList<MonitorInfo>& monitors);

    bool operator==(const MonitorInfo&) const = default;
};

} // namespace tavro
