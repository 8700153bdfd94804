// Datagrams on the discovery port as the discovery service takes them, one after another from a few senders:
// beacons fill and evict from the peer table, pongs measure round trips, anything else is dropped. The input
// holds the datagrams separated by 0xFF bytes, which UTF-8 text never contains. The service is not started:
// it binds no socket and sends nothing.

#include "discovery/discovery_service.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <cstdint>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_discovery_datagram";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const QHostAddress senders[] = {QHostAddress(QStringLiteral("192.168.77.2")),
                                           QHostAddress(QStringLiteral("192.168.77.3"))};

    DiscoveryService service(
        QStringLiteral("0f6c2c1e-8d3a-4a5e-9a77-3c2b1d0e9f10"), [] { return QStringLiteral("This device"); },
        [] { return false; });
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    int n = 0;
    for (const QByteArray& datagram : input.split('\xff')) {
        // What is longer never reaches the parser: the socket reader drops it unread.
        if (datagram.size() > DiscoveryService::maxDatagramBytes)
            continue;
        service.onDatagram(datagram, senders[n % 2], quint16(DiscoveryService::udpPort + n % 2));
        ++n;
    }
    for (const Peer& peer : service.peers())
        (void)peer.name.toLower();
    return 0;
}
