#include "core/camera_info.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavro {

namespace {

// The text form of a JSON value, as a reader that prints whatever it finds would show it.
QString textOf(const Json& value)
{
    if (value.is_string())
        return toQString(value.get<std::string>());
    return toQString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString textOr(const Json& map, const char* key, const QString& fallback)
{
    if (!map.is_object())
        return fallback;
    auto it = map.find(key);
    return it == map.end() ? fallback : textOf(*it);
}

} // namespace

CameraInfo CameraInfo::fromJson(const Json& map)
{
    CameraInfo c;
    c.id = textOr(map, "id", QStringLiteral("null"));
    c.name = textOr(map, "name", QStringLiteral("Camera"));
    c.facing = textOr(map, "facing", QStringLiteral("external"));
    if (map.is_object()) {
        auto it = map.find("rotation");
        if (it != map.end()) {
            // NaN cannot come in JSON text; should a parser ever let one through, it converts to no integer.
            if (!it->is_number() || (it->is_number_float() && std::isnan(it->get<double>())))
                throw Json::type_error::create(302, "rotation is not a number", &*it);
            // Clamped before the conversion: a peer's 1e300 must not be undefined behaviour.
            constexpr qint64 lim = std::numeric_limits<int>::max();
            c.rotation = it->is_number_float()
                             ? int(std::clamp(std::trunc(it->get<double>()), double(-lim), double(lim)))
                             : int(std::clamp<qint64>(it->get<qint64>(), -lim, lim));
        }
    }
    return c;
}

Json CameraInfo::toJson() const
{
    Json j = Json::object();
    j["id"] = toStd(id);
    j["name"] = toStd(name);
    j["facing"] = toStd(facing);
    j["rotation"] = rotation;
    return j;
}

} // namespace tavro
