#pragma once

#include "core/result.h"
#include "discovery/avahi_qt_poll.h"
#include "discovery/mdns_service.h"

#include <QObject>
#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <map>
#include <memory>

namespace tavro {

// Browses one multicast DNS service type through the local avahi-daemon, on IPv4, for as long as it lives,
// and keeps every found service resolved: each service is reported when it resolves and again whenever its
// data changes, and reported lost when it goes away. Lives on the thread that created it; signals are
// emitted from its event loop.
class MdnsBrowser : public QObject {
    Q_OBJECT
public:
    // Services resolved at the same time; a flood of forged services beyond this is not followed, so that
    // neither this process nor the daemon's per-client objects can be exhausted.
    static constexpr int maxServices = 256;

    explicit MdnsBrowser(QObject* parent = nullptr);
    ~MdnsBrowser() override;

    // Connects to the daemon and starts browsing `type` (e.g. "_x._tcp") in the default domain. Fails with
    // the daemon's error text ("Daemon not running"). Call once.
    Result<> start(const QString& type);

    // The text attributes of a resolved service, in order: "key=value", or a key alone with an empty value;
    // an entry without a key is skipped. Bytes that are not UTF-8 become replacement characters.
    static QList<std::pair<QString, QString>> readAttributes(AvahiStringList* txt);

Q_SIGNALS:
    // A service resolved for the first time or with changed data; `addresses` holds its IPv4 address.
    void serviceResolved(const tavro::MdnsService& service);
    // A service that had resolved went away; carries the data of its last resolution.
    void serviceLost(const tavro::MdnsService& service);
    // Browsing stopped for good (the daemon went away); the error text.
    void failed(const QString& error);

private:
    struct Item;
    static void onClient(AvahiClient* client, AvahiClientState state, void* userdata);
    static void onBrowse(AvahiServiceBrowser* browser, AvahiIfIndex interface, AvahiProtocol protocol,
                         AvahiBrowserEvent event, const char* name, const char* type, const char* domain,
                         AvahiLookupResultFlags flags, void* userdata);
    static void onResolve(AvahiServiceResolver* resolver, AvahiIfIndex interface, AvahiProtocol protocol,
                          AvahiResolverEvent event, const char* name, const char* type, const char* domain,
                          const char* hostName, const AvahiAddress* address, uint16_t port,
                          AvahiStringList* txt, AvahiLookupResultFlags flags, void* userdata);
    void found(AvahiIfIndex interface, AvahiProtocol protocol, const char* name, const char* type,
               const char* domain);
    void removed(AvahiIfIndex interface, AvahiProtocol protocol, const char* name, const char* type,
                 const char* domain);
    void fail(const QString& error);

    AvahiQtPoll m_poll; // first member: outlives the client
    AvahiClient* m_client = nullptr;
    AvahiServiceBrowser* m_browser = nullptr;
    bool m_failed = false;
    std::map<QString, std::unique_ptr<Item>> m_items; // by MdnsService::key
};

} // namespace tavro
