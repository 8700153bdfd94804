/*
 * Turns the Avahi daemon's browse and resolve callbacks into Qt signals. A started client feeds
 * browse events to `onBrowse`; a new service gets an `Item` holding its own open resolver, and
 * `onResolve` fills that item and emits it. A removal frees the resolver and emits the loss only
 * if the service had resolved. The static callbacks reach their objects through the `userdata`
 * pointer, and `m_items` ties a removal to the item made for the same find. Client and browser
 * failures both end in `fail`.
 */
#include "discovery/mdns_browser.h"

#include <avahi-common/error.h>

namespace tavro {

// One followed browse result. Its address is the resolver's `userdata`, so it lives on the heap
// behind a `unique_ptr` and stays put while the map changes or the pointer moves.
struct MdnsBrowser::Item {
    MdnsBrowser* owner = nullptr;
    MdnsService service;
    AvahiServiceResolver* resolver = nullptr;
    bool resolved = false;
};

namespace {
// Builds the identity that `found` and `removed` must compute alike. The same name seen on
// interfaces 2 and 3 gives two keys, hence two items. NUL is the separator because a C string
// cannot contain it, so neighbouring fields never run together.
QString itemKey(AvahiIfIndex interface, AvahiProtocol protocol, const char* name, const char* type,
                const char* domain)
{
    return QStringList{QString::number(interface), QString::number(protocol), QString::fromUtf8(name),
                       QString::fromUtf8(type), QString::fromUtf8(domain)}
        .join(QChar(0));
}
} // namespace

QList<std::pair<QString, QString>> MdnsBrowser::readAttributes(AvahiStringList* txt)
{
    QList<std::pair<QString, QString>> out;
    for (AvahiStringList* s = txt; s; s = avahi_string_list_get_next(s)) {
        const QByteArray entry(reinterpret_cast<const char*>(avahi_string_list_get_text(s)),
                               qsizetype(avahi_string_list_get_size(s)));
        // Splits at the first "=" only: "a=b=c" gives key "a" and value "b=c", while "=x" is
        // skipped. A null list yields no attributes.
        const qsizetype eq = entry.indexOf('=');
        if (eq == 0)
            continue; // no key
        if (eq < 0)
            out.append({QString::fromUtf8(entry), QString()});
        else
            out.append({QString::fromUtf8(entry.left(eq)), QString::fromUtf8(entry.mid(eq + 1))});
    }
    return out;
}

MdnsBrowser::MdnsBrowser(QObject* parent) : QObject(parent) {}

MdnsBrowser::~MdnsBrowser()
{
    // Freeing the client frees its browser and resolvers too.
    m_items.clear();
    if (m_client)
        avahi_client_free(m_client);
}

Result<> MdnsBrowser::start(const QString& type)
{
    int error = 0;
    m_client = avahi_client_new(m_poll.poll(), AvahiClientFlags(0), &MdnsBrowser::onClient, this, &error);
    if (!m_client)
        return Error(QString::fromUtf8(avahi_strerror(error)));
    m_browser =
        avahi_service_browser_new(m_client, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, type.toUtf8().constData(),
                                  nullptr, AvahiLookupFlags(0), &MdnsBrowser::onBrowse, this);
    // On this failure the client stays open and the destructor frees it.
    if (!m_browser)
        return Error(QString::fromUtf8(avahi_strerror(avahi_client_errno(m_client))));
    return {};
}

void MdnsBrowser::onClient(AvahiClient* client, AvahiClientState state, void* userdata)
{
    auto* self = static_cast<MdnsBrowser*>(userdata);
    if (state == AVAHI_CLIENT_FAILURE)
        self->fail(QString::fromUtf8(avahi_strerror(avahi_client_errno(client))));
}

void MdnsBrowser::onBrowse(AvahiServiceBrowser* browser, AvahiIfIndex interface, AvahiProtocol protocol,
                           AvahiBrowserEvent event, const char* name, const char* type, const char* domain,
                           AvahiLookupResultFlags, void* userdata)
{
    auto* self = static_cast<MdnsBrowser*>(userdata);
    switch (event) {
    case AVAHI_BROWSER_NEW:
        self->found(interface, protocol, name, type, domain);
        break;
    case AVAHI_BROWSER_REMOVE:
        self->removed(interface, protocol, name, type, domain);
        break;
    case AVAHI_BROWSER_FAILURE:
        self->fail(
            QString::fromUtf8(avahi_strerror(avahi_client_errno(avahi_service_browser_get_client(browser)))));
        break;
    case AVAHI_BROWSER_CACHE_EXHAUSTED:
    case AVAHI_BROWSER_ALL_FOR_NOW:
        break;
    }
}

void MdnsBrowser::found(AvahiIfIndex interface, AvahiProtocol protocol, const char* name, const char* type,
                        const char* domain)
{
    const QString key = itemKey(interface, protocol, name, type, domain);
    // A repeated find must not replace an item whose resolver still points at it. At the cap the
    // service is ignored, and its later removal finds no entry.
    if (m_items.count(key) || m_items.size() >= std::size_t(maxServices))
        return;
    auto item = std::make_unique<Item>();
    item->owner = this;
    item->service.key = key;
    item->service.name = QString::fromUtf8(name);
    item->service.type = QString::fromUtf8(type);
    item->service.domain = QString::fromUtf8(domain);
    // Only IPv4 addresses are of use, so ask for the A record; a host without one never resolves.
    item->resolver =
        avahi_service_resolver_new(m_client, interface, protocol, name, type, domain, AVAHI_PROTO_INET,
                                   AvahiLookupFlags(0), &MdnsBrowser::onResolve, item.get());
    // The item is not in the map yet, so returning destroys it and leaves no trace of the service.
    if (!item->resolver)
        return;
    m_items.emplace(key, std::move(item));
}

void MdnsBrowser::removed(AvahiIfIndex interface, AvahiProtocol protocol, const char* name, const char* type,
                          const char* domain)
{
    auto it = m_items.find(itemKey(interface, protocol, name, type, domain));
    if (it == m_items.end())
        return;
    // Taken out of the map before the signal, so slots see the service already gone, yet kept
    // alive here because the signal passes a reference into it.
    const std::unique_ptr<Item> item = std::move(it->second);
    m_items.erase(it);
    // Freed while the item still exists, as the resolver holds a raw pointer to it.
    avahi_service_resolver_free(item->resolver);
    if (item->resolved)
        Q_EMIT serviceLost(item->service);
}

void MdnsBrowser::onResolve(AvahiServiceResolver*, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                            const char*, const char*, const char*, const char*, const AvahiAddress* address,
                            uint16_t port, AvahiStringList* txt, AvahiLookupResultFlags, void* userdata)
{
    auto* item = static_cast<Item*>(userdata);
    // A resolver that failed (no answer in time) stays open and reports the service if it shows up later.
    if (event != AVAHI_RESOLVER_FOUND)
        return;
    item->service.port = port;
    // The same item is reused when the data changes; without clearing, old addresses would pile up
    // beside the new one.
    item->service.addresses.clear();
    if (address) {
        char text[AVAHI_ADDRESS_STR_MAX] = {};
        avahi_address_snprint(text, sizeof text, address);
        item->service.addresses.append(QString::fromLatin1(text));
    }
    item->service.attributes = readAttributes(txt);
    item->resolved = true;
    Q_EMIT item->owner->serviceResolved(item->service);
}

void MdnsBrowser::fail(const QString& error)
{
    // Client and browser can both report one outage; listeners get only the first error.
    if (m_failed)
        return;
    m_failed = true;
    Q_EMIT failed(error);
}

} // namespace tavro
