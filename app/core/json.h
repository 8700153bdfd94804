#pragma once

// The JSON value used on the wire. `ordered_json` keeps keys in the order the sender writes them and keeps
// integers exact.
#include <QString>
#include <nlohmann/json.hpp>

namespace tavro {

using Json = nlohmann::ordered_json;

inline QString toQString(const std::string& s)
{
    return QString::fromStdString(s);
}

inline std::string toStd(const QString& s)
{
    return s.toStdString();
}

} // namespace tavro
