#include "core/msg.h"

#include "core/bounded_json.h"

namespace tavro::Msg {

std::optional<Json> decode(const QByteArray& utf8)
{
    std::optional<Json> value = BoundedJson::parse(utf8);
    if (!value || !value->is_object())
        return std::nullopt;
    auto t = value->find("t");
    if (t == value->end() || !t->is_string())
        return std::nullopt;
    return value;
}

std::optional<Json> decode(const QString& text)
{
    return decode(text.toUtf8());
}

std::string name(const Json& message)
{
    auto t = message.find("t");
    return t != message.end() && t->is_string() ? t->get<std::string>() : std::string();
}

QString encode(const Json& message)
{
    // Replace invalid UTF-8 instead of throwing: a name read from a file or a peer must not crash a send.
    return QString::fromStdString(message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace tavro::Msg
