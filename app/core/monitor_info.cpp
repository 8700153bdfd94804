/*
 * Converts monitors to and from JSON. One entry is read strictly and a list leniently: fromJson
 * gives none if a field fails its check, and listFromJson skips such entries and keeps the rest.
 */
#include "core/monitor_info.h"

#include "core/message_readers.h"

namespace tavro {

Json MonitorInfo::toJson() const
{
    Json j = Json::object();
    j["name"] = toStd(name);
    j["x"] = rect.x();
    j["y"] = rect.y();
    j["w"] = rect.width();
    j["h"] = rect.height();
    j["primary"] = primary;
    return j;
}

std::optional<MonitorInfo> MonitorInfo::fromJson(const Json& map)
{
    if (!map.is_object())
        return std::nullopt;
    const auto name = Field::text(map, "name");
    if (!name.present || name.typeError || name.value.isEmpty() || name.value.size() > maxNameLength)
        return std::nullopt;
    // Screens are at most 32767 pixels a side in X, and less elsewhere.
    constexpr qint64 limit = 32767;
    int values[4] = {};
    const char* keys[4] = {"x", "y", "w", "h"};
    for (int i = 0; i < 4; ++i) {
        const auto v = Field::integer(map, keys[i]);
        // Checked before the cast to int, so no oversized value is cut down to a plausible one.
        // Negative values pass here, since a monitor may lie left of or above the origin.
        if (v.typeError || v.value < -limit || v.value > limit)
            return std::nullopt;
        values[i] = int(v.value);
    }
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return MonitorInfo{name.value, QRect(values[0], values[1], values[2], values[3]),
                       Field::isTrue(map, "primary")};
}

std::optional<QList<MonitorInfo>> MonitorInfo::listFromJson(const Json& list)
{
    if (!list.is_array())
        return std::nullopt;
    QList<MonitorInfo> out;
    for (const Json& entry : list) {
        // Counts accepted entries, not those looked at: of 20 entries whose first 5 are malformed,
        // the other 15 are all kept.
        if (out.size() >= maxCount)
            break;
        if (auto m = fromJson(entry))
            out.append(*m);
    }
    return out;
}

Json MonitorInfo::listToJson(const QList<MonitorInfo>& monitors)
{
    Json list = Json::array();
    for (const MonitorInfo& m : monitors)
        list.push_back(m.toJson());
    return list;
}

} // namespace tavro
