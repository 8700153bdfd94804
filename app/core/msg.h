#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tavro::Msg {

// The JSON object of one received text message, or none when it is not JSON, goes past the bounds of
// BoundedJson, is not an object, or has no text "t". Never throws; costs time linear in its size.
std::optional<Json> decode(const QString& text);
std::optional<Json> decode(const QByteArray& utf8);

// The message name ("t") of a decoded message.
std::string name(const Json& message);

// Serialises an outgoing message as compact UTF-8 JSON text.
QString encode(const Json& message);

} // namespace tavro::Msg
