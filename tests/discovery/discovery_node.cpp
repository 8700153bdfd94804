// A simulated device for the discovery tests, run inside one host of the test LAN: one DiscoveryService,
// driven over stdin and reporting over stdout.
//
//   discovery_node --id ID --name NAME [--host] [--block-udp]
//
// --block-udp holds the discovery port with an exclusive socket first, so that the service's own bind fails
// exactly as when another program holds the port, and it discovers through multicast DNS alone.
//
// Commands, one per line: "host 0|1", "rename NAME", "refresh", "send ADDRESS PORT HEX" (one raw datagram
// from a socket of its own), "quit". End of input also quits.
// Output, one JSON object per line: {"ev":"state", ...} with the whole state after every change
// notification ("ack": "") and after every command ("ack": the command's name; "start" once started).

#include "core/json.h"
#include "discovery/discovery_service.h"
#include "lan_guard.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QUdpSocket>
#include <cstdio>
#include <unistd.h>

using namespace tavro;

namespace {

class Node : public QObject {
public:
    Node(const QString& id, const QString& name, bool hosting)
        : m_name(name), m_hosting(hosting), m_service(
                                                id, [this] { return m_name; }, [this] { return m_hosting; }),
          m_stdin(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&m_service, &DiscoveryService::changed, this, [this] { report(""); });
        connect(&m_stdin, &QSocketNotifier::activated, this, &Node::readInput);
    }

    QCoro::Task<> start()
    {
        co_await m_service.start();
        report("start");
    }

private:
    void readInput()
    {
        char buf[4096];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            QCoreApplication::exit(0);
            return;
        }
        m_input.append(buf, n);
        qsizetype eol;
        while ((eol = m_input.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_input.left(eol)).trimmed();
            m_input.remove(0, eol + 1);
            command(line);
        }
    }

    void command(const QString& line)
    {
        const QString verb = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("host")) {
            m_hosting = rest == QLatin1String("1");
            sync("host");
        } else if (verb == QLatin1String("rename")) {
            m_name = rest;
            sync("rename");
        } else if (verb == QLatin1String("refresh")) {
            m_service.refresh();
            report("refresh");
        } else if (verb == QLatin1String("send")) {
            const QStringList parts = rest.split(QLatin1Char(' '));
            if (parts.size() == 3)
                m_raw.writeDatagram(QByteArray::fromHex(parts[2].toLatin1()), QHostAddress(parts[0]),
                                    quint16(parts[1].toUInt()));
            report("send");
        } else if (verb == QLatin1String("quit")) {
            QCoreApplication::exit(0);
        }
    }

    QCoro::Task<> sync(const char* ack)
    {
        co_await m_service.syncAdvertising();
        report(ack);
    }

    void report(const char* ack)
    {
        Json peers = Json::array();
        for (const Peer& p : m_service.peers()) {
            Json j = Json::object();
            j["id"] = toStd(p.id);
            j["name"] = toStd(p.name);
            j["os"] = toStd(Os::name(p.os));
            j["address"] = toStd(p.address);
            j["port"] = p.port;
            j["latencyMs"] = p.latencyMs ? Json(*p.latencyMs) : Json(nullptr);
            j["lastSeen"] = p.lastSeen.toMSecsSinceEpoch();
            j["viaMdns"] = p.viaMdns;
            j["viaUdp"] = p.viaUdp;
            peers.push_back(std::move(j));
        }
        Json state = Json::object();
        state["ev"] = "state";
        state["ack"] = ack;
        state["t"] = QDateTime::currentMSecsSinceEpoch();
        state["advertising"] = m_service.advertising();
        state["browseOk"] = m_service.browseOk();
        state["udpOk"] = m_service.udpOk();
        state["lastError"] = toStd(m_service.lastError());
        state["published"] = toStd(m_service.publishedServiceName());
        Json ips = Json::array();
        for (const QString& ip : m_service.localIps())
            ips.push_back(toStd(ip));
        state["localIps"] = std::move(ips);
        state["peers"] = std::move(peers);
        const std::string line = state.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }

    QString m_name;
    bool m_hosting;
    DiscoveryService m_service;
    QSocketNotifier m_stdin;
    QUdpSocket m_raw;
    QByteArray m_input;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    test::requireTestLan();

    QCommandLineParser parser;
    const QCommandLineOption id(QStringLiteral("id"), QStringLiteral("device id"), QStringLiteral("id"));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("device name"),
                                  QStringLiteral("name"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("hosting switch on"));
    const QCommandLineOption blockUdp(QStringLiteral("block-udp"),
                                      QStringLiteral("hold the discovery port first"));
    parser.addOptions({id, name, host, blockUdp});
    parser.process(app);

    QUdpSocket blocker;
    if (parser.isSet(blockUdp) &&
        !blocker.bind(QHostAddress::AnyIPv4, DiscoveryService::udpPort, QUdpSocket::DontShareAddress)) {
        std::fprintf(stderr, "discovery_node: cannot hold UDP %d: %s\n", DiscoveryService::udpPort,
                     qPrintable(blocker.errorString()));
        return 1;
    }

    Node node(parser.value(id), parser.value(name), parser.isSet(host));
    node.start();
    return app.exec();
}
