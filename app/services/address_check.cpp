/*
 * Finds out whether a device that hosts answers at an address the user gave. check() resolves the
 * name if needed, sends UDP probes, then opens a WebSocket and waits for the "hello". The greeting
 * alone decides between a device and an error; the probe's outcome is only passed along in
 * probeAnswered. It is one coroutine whose sockets and results live in its frame, with a local
 * AddressCheck whose settled() signal joins the ways in which the greeting can end.
 */
#include "services/address_check.h"

#include "core/bounded_json.h"
#include "core/message_readers.h"
#include "core/messages.h"
#include "core/msg.h"
#include "core/wire_names.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QPointer>
#include <QUdpSocket>
#include <QWebSocket>
#include <QtConcurrent>

namespace tavro {

namespace {
// The translation context of these texts.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(AddressCheck)
};
} // namespace

namespace {
// A beacon is a few hundred bytes; anything longer is not read.
constexpr int maxAnswerBytes = 4096;

// Filled by the socket's handlers and read once the wait is over. If nothing happens within the
// limit, the defaults remain and lead to the "No answer" text.
struct Greeting {
    std::optional<CheckedDevice> device;
    QAbstractSocket::SocketError error = QAbstractSocket::UnknownSocketError;
    bool connected = false;
};

QString noAnswer(const DeviceAddress& address)
{
    return Text::tr("No answer from %1 — is hosting on there?").arg(address.display());
}

} // namespace

std::optional<CheckedDevice> AddressCheck::readBeacon(const QByteArray& bytes)
{
    const std::optional<Json> msg = BoundedJson::parse(bytes);
    if (!msg || !msg->is_object())
        return std::nullopt;
    const auto magic = Field::text(*msg, "x");
    const auto kind = Field::text(*msg, "t");
    const auto id = Field::text(*msg, "id");
    const auto name = Field::text(*msg, "name");
    const auto os = Field::text(*msg, "os");
    // An empty id rejects the beacon, since nothing would identify the device; name and os reject
    // it only when they have the wrong type.
    if (magic.value != QLatin1String(Messages::discoveryMagic) ||
        kind.value != QLatin1String(WireName::beacon) || id.value.isEmpty() || name.typeError || os.typeError)
        return std::nullopt;
    CheckedDevice d;
    d.id = id.value;
    d.name = name.value;
    d.os = Os::parse(os.value);
    return d;
}

QCoro::Task<Result<CheckedDevice>> AddressCheck::check(DeviceAddress address, Options options)
{
    QHostAddress ip(address.host);
    // Null means that the text is no literal IP address, so it is looked up as a name.
    if (ip.isNull()) {
        const QString name = address.host;
        // Named before it is awaited: GCC 12 destroys temporaries of a co_await expression twice.
        QFuture<QHostInfo> lookup = QtConcurrent::run([name] { return QHostInfo::fromName(name); });
        const QHostInfo info = co_await lookup;
        const QList<QHostAddress> found = info.addresses();
        // The first IPv4 address is preferred; without one, the first address of the list is
        // taken.
        const auto v4 = std::find_if(found.cbegin(), found.cend(), [](const QHostAddress& a) {
            return a.protocol() == QAbstractSocket::IPv4Protocol;
        });
        if (found.isEmpty())
            co_return Error(Text::tr("%1 was not found on the network").arg(name));
        ip = v4 != found.cend() ? *v4 : found.first();
    }

    // The probe: answered with a beacon by a device that hosts, straight to this socket.
    std::optional<CheckedDevice> probed;
    {
        QUdpSocket udp;
        // The socket's family has to match the target's, and port 0 lets the system choose a free
        // port. If binding fails, the loop below sends nothing and the check goes on to the
        // greeting.
        const bool bound = udp.bind(ip.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress::AnyIPv6
                                                                                   : QHostAddress::AnyIPv4,
                                    0);
        const Json probe = Messages::discoveryProbe({options.selfId, options.selfName, Os::current(), 0});
        const QByteArray bytes = QByteArray::fromStdString(probe.dump());
        // Each try sends one datagram and listens for a whole interval: with 3 tries of 300 ms, a
        // silent device costs about 900 ms. The first valid beacon ends all the loops.
        for (int n = 0; bound && n < options.probeTries && !probed; ++n) {
            udp.writeDatagram(bytes, ip, options.probePort);
            const QDeadlineTimer interval(options.probeInterval);
            while (!probed && !interval.hasExpired()) {
                // Datagrams already waiting are read before any wait, because readyRead is not
                // emitted again for them.
                if (!udp.hasPendingDatagrams()) {
                    // The interval can run out between the loop's test and this line; the wait is
                    // then 1 ms, not 0.
                    const auto wait =
                        std::chrono::milliseconds(std::max<qint64>(interval.remainingTime(), 1));
                    // No datagram within the interval: leave this loop and send the next probe.
                    if (!co_await qCoro(&udp, &QUdpSocket::readyRead, wait))
                        break;
                }
                while (udp.hasPendingDatagrams() && !probed) {
                    const QNetworkDatagram answer = udp.receiveDatagram(maxAnswerBytes);
                    // Datagrams from other senders are ignored. The conversion lets an IPv4 sender
                    // reported in IPv6-mapped form still equal the plain address.
                    if (answer.senderAddress().isEqual(ip, QHostAddress::ConvertV4MappedToIPv4))
                        probed = readBeacon(answer.data());
                }
            }
        }
    }

    // The greeting on the session port.
    AddressCheck waiter;
    Greeting greeting;
    // Declared after waiter and greeting, so it is destroyed before them: its handlers refer to
    // both.
    QWebSocket socket;
    // Connecting does not end the wait, as the "hello" is still to come; it only tells a silent
    // server from an unreachable one afterwards.
    connect(&socket, &QWebSocket::connected, &waiter, [&] { greeting.connected = true; });
    connect(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &waiter,
            [&](QAbstractSocket::SocketError e) {
                greeting.error = e;
                Q_EMIT waiter.settled();
            });
    // A server that hangs up without a "hello" ends the wait early instead of using up the limit.
    connect(&socket, &QWebSocket::disconnected, &waiter, &AddressCheck::settled);
    connect(&socket, &QWebSocket::textMessageReceived, &waiter, [&](const QString& text) {
        const std::optional<Json> msg = Msg::decode(text);
        if (msg && Msg::name(*msg) == WireName::hello) {
            const auto id = Field::text(*msg, "id");
            const auto name = Field::text(*msg, "name");
            const auto os = Field::text(*msg, "os");
            if (!id.value.isEmpty() && !name.typeError && !os.typeError) {
                CheckedDevice d;
                d.id = id.value;
                d.name = name.value;
                d.os = Os::parse(os.value);
                greeting.device = d;
            }
        }
        // Any text message ends the wait, even one that is no usable "hello"; device then stays
        // empty and the result is "answered, but not as a device that hosts".
        Q_EMIT waiter.settled();
    });
    socket.setMaxAllowedIncomingMessageSize(64 * 1024);
    // Built from parts so that QUrl adds the brackets an IPv6 host needs.
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(ip.toString());
    url.setPort(address.port);
    url.setPath(QStringLiteral("/tavro"));
    socket.open(url);
    // One limit covers both connecting and the greeting. Its outcome is not looked at, since
    // greeting holds all that the answers below need.
    co_await qCoro(&waiter, &AddressCheck::settled, options.greetLimit);
    socket.abort();

    // A greeting wins over any socket error that was recorded as well.
    if (greeting.device) {
        CheckedDevice d = *greeting.device;
        // ip is the address actually reached, while address stays as it was asked for, possibly a
        // name.
        d.ip = ip.toString();
        d.address = address;
        d.probeAnswered = probed.has_value();
        co_return d;
    }
    // From the most specific finding to the least: refused, connected without a usable greeting,
    // then nothing at all.
    if (greeting.error == QAbstractSocket::ConnectionRefusedError)
        co_return Error(Text::tr("%1 refused the connection — is hosting on there?").arg(address.display()));
    if (greeting.connected)
        co_return Error(Text::tr("%1 answered, but not as a device that hosts").arg(address.display()));
    co_return Error(noAnswer(address));
}

} // namespace tavro
