#pragma once

#include "core/json.h"

#include <QString>

namespace tavro {

// One camera of a host.
struct CameraInfo {
    QString id;
    QString name;
    QString facing; // "front", "back" or "external"
    int rotation = 0;

    // Lenient: absent keys take their defaults ("null", "Camera", "external", 0). A "rotation" that is
    // present but not a number throws Json::type_error, which the caller handles.
    static CameraInfo fromJson(const Json& map);
    Json toJson() const;

    bool operator==(const CameraInfo&) const = default;
};

} // namespace tavro
