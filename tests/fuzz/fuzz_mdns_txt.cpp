// The text attributes of a multicast DNS service as a browse reports them: the TXT record (its bytes as they
// travel, each string after its length byte) read into attributes, then the service added to the peer table
// and withdrawn again. The discovery service is not started: it browses, publishes and sends nothing.

#include "discovery/discovery_service.h"
#include "discovery/mdns_browser.h"
#include "discovery/mdns_service.h"

#include <QCoreApplication>
#include <avahi-common/strlst.h>
#include <cstdint>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_mdns_txt";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    AvahiStringList* txt = nullptr;
    if (avahi_string_list_parse(data, size, &txt) != 0)
        return 0;
    MdnsService service;
    service.key = QStringLiteral("browse-result");
    service.name = QStringLiteral("Device (ab12)");
    service.type = DiscoveryService::serviceType;
    service.domain = QStringLiteral("local");
    service.port = DiscoveryService::defaultSessionPort;
    service.addresses = {QStringLiteral("192.168.77.2")};
    service.attributes = MdnsBrowser::readAttributes(txt);
    avahi_string_list_free(txt);

    DiscoveryService discovery(
        QStringLiteral("0f6c2c1e-8d3a-4a5e-9a77-3c2b1d0e9f10"), [] { return QStringLiteral("This device"); },
        [] { return false; });
    discovery.onMdnsService(service, false);
    for (const Peer& peer : discovery.peers())
        (void)peer.name.toLower();
    discovery.onMdnsService(service, true);
    return 0;
}
