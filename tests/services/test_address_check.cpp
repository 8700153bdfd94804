/*
 * Typed addresses are parsed and then checked against sockets the tests open on loopback. The
 * parsing tests compare host, port and display text row by row and open no connection. The check
 * tests go through runCheck, which parses the text, runs the check coroutine to its end on the
 * event loop and returns either the device found or an error. The UDP probe and the session port
 * are set separately, so a test can let one answer while the other stays silent, and the error
 * texts are compared word for word.
 */
#include "beacon_answerer.h"
#include "core/device_address.h"
#include "core/messages.h"
#include "result_printing.h"
#include "services/address_check.h"
#include "test_host.h"

#include <QCoroTask>
#include <QTcpServer>
#include <QTest>
#include <QUdpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

using namespace tavro;
using namespace std::chrono_literals;

namespace {
AddressCheck::Options quick(quint16 probePort)
{
    AddressCheck::Options o;
    o.selfId = QStringLiteral("checking-viewer");
    o.selfName = QStringLiteral("Checker");
    o.probeTries = 2;
    o.probeInterval = 150ms;
    o.greetLimit = 1500ms;
    o.probePort = probePort;
    return o;
}

// Text that does not parse comes back as the parser's own error, in the same result type as a
// failed check, and nothing is sent.
Result<CheckedDevice> runCheck(const QString& typed, const AddressCheck::Options& options)
{
    const Result<DeviceAddress> address = DeviceAddress::parse(typed);
    if (!address)
        return address.error();
    // Empty until the coroutine assigns it. waitFor returns only after the coroutine has finished,
    // so there is a value to dereference below.
    std::optional<Result<CheckedDevice>> out;
    const DeviceAddress parsed = address.value();
    // The captures live in the lambda object, not in the coroutine's frame. That object is a
    // temporary which lasts until the end of this full expression, so the coroutine has to be
    // waited for in the same statement. Keeping the task and waiting for it later would leave its
    // references dangling.
    QCoro::waitFor([&]() -> QCoro::Task<> { out = co_await AddressCheck::check(parsed, options); }());
    return *out;
}

// A UDP port on loopback that nobody answers on: bound here and never read.
struct SilentUdp {
    // Port 0 lets the system pick a free port. The socket has to stay bound: a datagram to a
    // closed port can be answered with an ICMP error, which is not the same as silence.
    SilentUdp() { socket.bind(QHostAddress::LocalHost, 0); }
    QUdpSocket socket;
};
} // namespace

class AddressCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // When no port is typed, 47800 is expected. The display form carries a port in every accepted
    // row and puts an IPv6 host in brackets.
    void parse_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("host"); // empty: refused
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("display");
        QTest::newRow("ipv4") << "10.0.5.7"
                              << "10.0.5.7" << 47800 << "10.0.5.7:47800";
        // Blanks around the address are dropped, while a blank inside it is refused further down.
        QTest::newRow("ipv4 port") << " 10.0.5.7:5000 "
                                   << "10.0.5.7" << 5000 << "10.0.5.7:5000";
        QTest::newRow("name") << "Studio.local"
                              << "studio.local" << 47800 << "studio.local:47800";
        QTest::newRow("name port") << "desk-2:47900"
                                   << "desk-2" << 47900 << "desk-2:47900";
        QTest::newRow("single label") << "localhost"
                                      << "localhost" << 47800 << "localhost:47800";
        // Without brackets the last group belongs to the address: this is host fe80::1 with the
        // default port, not host "fe80:" with port 1.
        QTest::newRow("ipv6") << "fe80::1"
                              << "fe80::1" << 47800 << "[fe80::1]:47800";
        QTest::newRow("ipv6 bracket") << "[2001:db8::7]"
                                      << "2001:db8::7" << 47800 << "[2001:db8::7]:47800";
        QTest::newRow("ipv6 bracket port") << "[::1]:47801"
                                           << "::1" << 47801 << "[::1]:47801";
        QTest::newRow("empty") << "  "
                               << "" << 0 << "";
        QTest::newRow("port zero") << "10.0.5.7:0"
                                   << "" << 0 << "";
        // One more than 65535, the largest port 16 bits can hold. A parser that merely narrowed
        // the number would turn it into 0.
        QTest::newRow("port too big") << "10.0.5.7:65536"
                                      << "" << 0 << "";
        // Many number parsers accept a leading plus, so digits have to be required explicitly.
        QTest::newRow("port sign") << "10.0.5.7:+80"
                                   << "" << 0 << "";
        QTest::newRow("port text") << "host:http"
                                   << "" << 0 << "";
        QTest::newRow("empty port") << "host:"
                                    << "" << 0 << "";
        // Each part would pass as a host name label, so an address made of numbers must be judged
        // as IPv4 and not fall back to being a name.
        QTest::newRow("short ipv4") << "10.0.5"
                                    << "" << 0 << "";
        QTest::newRow("ipv4 octet") << "10.0.5.300"
                                    << "" << 0 << "";
        QTest::newRow("space inside") << "my host"
                                      << "" << 0 << "";
        QTest::newRow("scheme") << "ws://10.0.5.7"
                                << "" << 0 << "";
        QTest::newRow("unclosed bracket") << "[::1"
                                          << "" << 0 << "";
        QTest::newRow("bracket ipv4") << "[10.0.5.7]:1"
                                      << "" << 0 << "";
        QTest::newRow("junk after bracket") << "[::1]x"
                                            << "" << 0 << "";
        QTest::newRow("bad ipv6") << "fe80::1::2"
                                  << "" << 0 << "";
        QTest::newRow("label dash") << "-host.local"
                                    << "" << 0 << "";
        QTest::newRow("empty label") << "a..local"
                                     << "" << 0 << "";
        // A DNS label may have 63 characters, and this one has 64.
        QTest::newRow("long label") << QString(64, u'a') + ".local"
                                    << "" << 0 << "";
        QTest::newRow("too long") << QString(DeviceAddress::maxTextLength + 1, u'a') << "" << 0 << "";
        QTest::newRow("non ascii") << "bürо.local"
                                   << "" << 0 << "";
    }

    void parse()
    {
        QFETCH(QString, typed);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, display);
        const Result<DeviceAddress> parsed = DeviceAddress::parse(typed);
        if (host.isEmpty()) {
            QVERIFY(!parsed);
            QVERIFY(!parsed.error().text().isEmpty());
            // The message may quote what was typed but has to stay bounded, even for the row that
            // is one character over the limit.
            QVERIFY(parsed.error().text().size() < DeviceAddress::maxTextLength + 40);
            return;
        }
        // The message argument may be evaluated even when the check passes, so error() is asked
        // for only on a failed result.
        QVERIFY2(parsed, qPrintable(parsed ? QString() : parsed.error().text()));
        QCOMPARE(parsed.value().host, host);
        QCOMPARE(int(parsed.value().port), port);
        QCOMPARE(parsed.value().display(), display);
    }

    void hostAnsweringBothWaysIsNamed()
    {
        TestHost host;
        BeaconAnswerer beacons;
        const auto checked = runCheck(QStringLiteral("127.0.0.1:%1").arg(host.port()), quick(beacons.port()));
        QVERIFY2(checked, qPrintable(checked ? QString() : checked.error().text()));
        QCOMPARE(checked.value().id, host.settings->deviceId());
        QCOMPARE(checked.value().name, QStringLiteral("Test Host"));
        QCOMPARE(checked.value().os, Os::current());
        QCOMPARE(checked.value().ip, QStringLiteral("127.0.0.1"));
        // The session port is reported, not the UDP port on which the beacon answered.
        QCOMPARE(checked.value().address.port, host.port());
        QVERIFY(checked.value().probeAnswered);
        // The probe names the checking device, so a host never takes it for itself.
        QCOMPARE(beacons.probes.size(), 1);
        const Json raw = Json::parse(beacons.probes.first().toStdString());
        QCOMPARE(raw.value("t", ""), std::string("probe"));
        QCOMPARE(raw.value("id", ""), std::string("checking-viewer"));
    }

    // A lost probe does not fail the check: the greeting on the session port is enough to name the
    // device, and probeAnswered tells the two cases apart. The host is kept as typed, "localhost",
    // not as the IP it resolves to.
    void probeFilteredButSessionPortOpen()
    {
        TestHost host;
        SilentUdp silent;
        const auto checked =
            runCheck(QStringLiteral("localhost:%1").arg(host.port()), quick(silent.socket.localPort()));
        QVERIFY2(checked, qPrintable(checked ? QString() : checked.error().text()));
        QCOMPARE(checked.value().name, QStringLiteral("Test Host"));
        QCOMPARE(checked.value().address.host, QStringLiteral("localhost"));
        QVERIFY(!checked.value().probeAnswered);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("expected"); // %1: the address as shown
        QTest::newRow("refused") << "closed"
                                 << "%1 refused the connection — is hosting on there?";
        QTest::newRow("silent") << "silent"
                                << "No answer from %1 — is hosting on there?";
        QTest::newRow("something else") << "other"
                                        << "%1 answered, but not as a device that hosts";
    }

    // UDP stays silent in every row, so the error text depends only on what the TCP side does.
    void failures()
    {
        QFETCH(QString, situation);
        QFETCH(QString, expected);
        SilentUdp silent;
        QTcpServer tcp; // accepts connections and says nothing
        QWebSocketServer other(QStringLiteral("other"), QWebSocketServer::NonSecureMode);
        QList<QWebSocket*> others;
        connect(&other, &QWebSocketServer::newConnection, &other, [&] {
            QWebSocket* s = other.nextPendingConnection();
            // The server does not own the sockets it hands out, so they are collected here and
            // deleted at the end of the test.
            others.append(s);
            s->sendTextMessage(QStringLiteral(R"({"t":"greetings","v":1})"));
        });
        quint16 port = 0;
        if (situation == QLatin1String("closed")) {
            // This server only finds a free port. It closes at the end of the block, so a
            // connection to that port is then refused.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
        } else if (situation == QLatin1String("silent")) {
            QVERIFY(tcp.listen(QHostAddress::LocalHost, 0));
            port = tcp.serverPort();
        } else {
            QVERIFY(other.listen(QHostAddress::LocalHost, 0));
            port = other.serverPort();
        }
        AddressCheck::Options options = quick(silent.socket.localPort());
        // Shorter than in quick(), because the silent row can end only when this limit runs out.
        options.greetLimit = 600ms;
        const QString typed = QStringLiteral("127.0.0.1:%1").arg(port);
        const auto checked = runCheck(typed, options);
        QVERIFY(!checked);
        // The typed text already has a port, so it equals the display form and can be put in for
        // %1.
        QCOMPARE(checked.error().text(), expected.arg(typed));
        qDeleteAll(others);
    }

    void nameNotFound()
    {
        // ".invalid" never resolves; the test's own network namespace has no resolver to ask anyway.
        const auto checked = runCheck(QStringLiteral("no-such-device.invalid"), quick(1));
        // The lookup fails before any port matters, so the 1 given to quick() is arbitrary. The
        // message names the host alone, without the default port.
        QVERIFY(!checked);
        QCOMPARE(checked.error().text(),
                 QStringLiteral("no-such-device.invalid was not found on the network"));
    }
};

QTEST_GUILESS_MAIN(AddressCheckTest)
#include "test_address_check.moc"
