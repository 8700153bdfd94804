/*
 * Saves remembered devices as a JSON list and reads them back, treating the stored text as
 * unreliable. Each record is checked field by field and accepted or refused as a whole. A refused
 * record costs only itself, while a text that is too large or not an array yields no list at all.
 */
#include "core/remembered_device.h"

#include "core/bounded_json.h"

#include <QRegularExpression>
#include <algorithm>

namespace tavro {

namespace {
// A missing optional field gives empty text, but one of the wrong type or too long gives none, as
// a missing or empty required field does. The length is counted in UTF-8 bytes, before conversion.
std::optional<QString> text(const Json& object, const char* key, bool required)
{
    const auto it = object.find(key);
    if (it == object.end())
        return required ? std::nullopt : std::optional<QString>(QString());
    if (!it->is_string() ||
        it->get_ref<const std::string&>().size() > size_t(RememberedDevice::maxTextLength))
        return std::nullopt;
    QString value = toQString(it->get<std::string>());
    if (required && value.isEmpty())
        return std::nullopt;
    return value;
}

// A missing list reads as empty, so records without the key stay valid. One entry of the wrong
// shape refuses the list, and with it the record.
std::optional<QStringList> textList(const Json& object, const char* key, int maxCount,
                                    const QRegularExpression& shape)
{
    const auto it = object.find(key);
    if (it == object.end())
        return QStringList();
    if (!it->is_array() || it->size() > size_t(maxCount))
        return std::nullopt;
    QStringList out;
    for (const Json& entry : *it) {
        if (!entry.is_string() || entry.get_ref<const std::string&>().size() > 64)
            return std::nullopt;
        const QString value = toQString(entry.get<std::string>());
        if (!shape.match(value).hasMatch())
            return std::nullopt;
        out.append(value);
    }
    return out;
}

// Lower case only: "aa:bb:cc:dd:ee:ff" passes, "AA:BB:CC:DD:EE:FF" does not.
const QRegularExpression macShape(QStringLiteral("^[0-9a-f]{2}(:[0-9a-f]{2}){5}$"));
const QRegularExpression ipv4Shape(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$"));
} // namespace

Json RememberedDevice::toJson() const
{
    auto list = [](const QStringList& values) {
        Json out = Json::array();
        for (const QString& v : values)
            out.push_back(toStd(v));
        return out;
    };
    Json r{{"id", toStd(id)},
           {"name", toStd(name)},
           {"os", toStd(os)},
           {"address", toStd(address)},
           {"port", port}};
    // The optional keys are left out when there is nothing to store; fromJson reads their absence
    // as an invalid time or an empty list.
    if (lastSeen.isValid())
        r["lastSeen"] = lastSeen.toMSecsSinceEpoch();
    if (!macs.isEmpty())
        r["macs"] = list(macs);
    if (!wakeTargets.isEmpty())
        r["wake"] = list(wakeTargets);
    return r;
}

std::optional<RememberedDevice> RememberedDevice::fromJson(const Json& record)
{
    if (!record.is_object())
        return std::nullopt;
    RememberedDevice d;
    const auto id = text(record, "id", true);
    const auto address = text(record, "address", true);
    const auto name = text(record, "name", false);
    const auto os = text(record, "os", false);
    const auto port = record.find("port");
    const auto macList = textList(record, "macs", maxMacs, macShape);
    const auto wake = textList(record, "wake", maxWakeTargets, ipv4Shape);
    // The order matters for the port: it must be found before it is dereferenced, and be an
    // integer before its range is compared. Port 0, 65536 and 80.0 are all refused.
    if (!id || !address || !name || !os || !macList || !wake || port == record.end() ||
        !port->is_number_integer() || *port < 1 || *port > 65535)
        return std::nullopt;
    d.id = *id;
    d.address = *address;
    d.name = *name;
    d.os = *os;
    d.port = port->get<int>();
    d.macs = *macList;
    d.wakeTargets = *wake;
    // May be missing, but when present it must be an integer, or the whole record is refused.
    if (const auto seen = record.find("lastSeen"); seen != record.end()) {
        if (!seen->is_number_integer())
            return std::nullopt;
        d.lastSeen = QDateTime::fromMSecsSinceEpoch(seen->get<qint64>());
    }
    return d;
}

std::optional<QList<RememberedDevice>> RememberedDevice::parseList(const QByteArray& text)
{
    // Tested first, so an oversized text is never parsed.
    if (text.size() > maxListBytes)
        return std::nullopt;
    const std::optional<Json> list = BoundedJson::parse(text);
    if (!list || !list->is_array())
        return std::nullopt;
    QList<RememberedDevice> out;
    for (const Json& record : *list) {
        // Counts kept devices, so refused and repeated records use up no places.
        if (out.size() >= maxDevices)
            break;
        const auto d = fromJson(record);
        // The first valid record with an id wins; later ones with the same id are dropped.
        // Comparing with each kept device is affordable because maxDevices bounds the list.
        if (d &&
            std::none_of(out.cbegin(), out.cend(), [&](const RememberedDevice& o) { return o.id == d->id; }))
            out.append(*d);
    }
    return out;
}

QByteArray RememberedDevice::writeList(const QList<RememberedDevice>& devices)
{
    Json list = Json::array();
    // Applies the limit parseList uses when reading. Devices past it are not written, so the order
    // of the list decides which are kept.
    for (const RememberedDevice& d : devices.mid(0, maxDevices))
        list.push_back(d.toJson());
    return QByteArray::fromStdString(list.dump());
}

} // namespace tavro
