#include "services/remembered_devices.h"

#include "core/app_settings.h"
#include "core/messages.h"
#include "core/platform_info.h"
#include "discovery/wake_on_lan.h"
#include "services/address_check.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QPointer>
#include <QUdpSocket>

namespace tavro {

namespace {
// The translation context of these texts.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(RememberedDevices)
};
} // namespace

namespace {
// A beacon is a few hundred bytes; anything longer is not read.
constexpr int maxAnswerBytes = 4096;
// Answers read per wake-up, so that a flood cannot hold the event loop.
constexpr int maxAnswersPerWake = 64;
// "Last seen" is written to the settings at most this often per device while it keeps answering.
constexpr qint64 lastSeenWriteMs = 30000;
} // namespace

RememberedDevices::RememberedDevices(AppSettings& settings, Timing timing, QObject* parent)
    : QObject(parent), m_settings(settings), m_timing(timing), m_socket(new QUdpSocket(this))
{
    // Port 0 lets the system pick a free port. Probes leave from this socket, so replies to their
    // source port arrive here too.
    m_socket->bind(QHostAddress::AnyIPv4, 0);
    connect(m_socket, &QUdpSocket::readyRead, this, &RememberedDevices::readAnswers);
    m_probeTimer.setInterval(m_timing.probeInterval);
    m_wakeTimer.setInterval(m_timing.wakeProbeInterval);
    connect(&m_probeTimer, &QTimer::timeout, this, &RememberedDevices::probeNow);
    connect(&m_wakeTimer, &QTimer::timeout, this, &RememberedDevices::wakeRound);
    // Edits to the stored list reach listeners through this forward, so methods that only change
    // the settings need no emit of their own.
    connect(&m_settings, &AppSettings::changed, this, &RememberedDevices::changed);
}

RememberedDevices::~RememberedDevices() = default;

bool RememberedDevices::isOnline(const QString& id) const
{
    // No entry means no answer since this object was created, whatever "last seen" says. With the
    // default window, an answer counts up to and including 10000 ms.
    const auto it = m_answered.constFind(id);
    return it != m_answered.cend() && it->elapsed() <= m_timing.onlineWindow.count();
}

QList<RememberedState> RememberedDevices::states() const
{
    QList<RememberedState> out;
    for (const RememberedDevice& d : m_settings.rememberedDevices()) {
        RememberedState s;
        s.device = d;
        s.online = isOnline(d.id);
        const auto waking = m_waking.constFind(d.id);
        // The deadline is tested here as well because an expired entry stays in the table until
        // the next wake round.
        s.waking = !s.online && waking != m_waking.cend() && !waking->hasExpired();
        out.append(s);
    }
    return out;
}

std::optional<RememberedState> RememberedDevices::state(const QString& id) const
{
    for (const RememberedState& s : states())
        if (s.device.id == id)
            return s;
    return std::nullopt;
}

std::optional<RememberedDevice> RememberedDevices::find(const QString& key) const
{
    const QList<RememberedDevice> devices = m_settings.rememberedDevices();
    // Each rule runs over the whole list before the next, so an id match on the last device beats
    // a name match on the first.
    for (const auto& matches : {std::function([&](const RememberedDevice& d) { return d.id == key; }),
                                std::function([&](const RememberedDevice& d) {
                                    return d.name.compare(key, Qt::CaseInsensitive) == 0;
                                }),
                                std::function([&](const RememberedDevice& d) {
                                    return d.address.compare(key, Qt::CaseInsensitive) == 0;
                                })}) {
        const auto it = std::find_if(devices.cbegin(), devices.cend(), matches);
        if (it != devices.cend())
            return *it;
    }
    return std::nullopt;
}

void RememberedDevices::setActive(bool active)
{
    // A repeated call with the same value neither restarts the interval nor sends an extra round.
    if (active == m_probeTimer.isActive())
        return;
    if (!active) {
        // Only the regular rounds end here; a wake in progress has its own timer and goes on.
        m_probeTimer.stop();
        return;
    }
    m_probeTimer.start();
    probeNow();
}

void RememberedDevices::probeNow()
{
    for (const RememberedDevice& d : m_settings.rememberedDevices())
        probe(d);
    // Devices that stopped answering turn offline with this round.
    Q_EMIT changed();
}

void RememberedDevices::probe(const RememberedDevice& device)
{
    const Json datagram =
        Messages::discoveryProbe({m_settings.deviceId(), m_settings.deviceName(), Os::current(), 0});
    const QByteArray bytes = QByteArray::fromStdString(datagram.dump());
    const QHostAddress literal(device.address);
    if (!literal.isNull()) {
        // The socket is bound to IPv4, so a literal IPv6 address gets no probe.
        if (literal.protocol() == QAbstractSocket::IPv4Protocol)
            m_socket->writeDatagram(bytes, literal, m_timing.probePort);
        return;
    }
    // A name is resolved by the system each round: its address may change (DHCP, mDNS).
    QPointer<QUdpSocket> socket(m_socket);
    const quint16 port = m_timing.probePort;
    // The lookup finishes later, so the bytes and port are captured by value. Only the first IPv4
    // address found is probed.
    QHostInfo::lookupHost(device.address, this, [socket, bytes, port](const QHostInfo& info) {
        for (const QHostAddress& a : info.addresses())
            if (socket && a.protocol() == QAbstractSocket::IPv4Protocol) {
                socket->writeDatagram(bytes, a, port);
                return;
            }
    });
}

void RememberedDevices::readAnswers()
{
    bool flipped = false;
    for (int n = 0; n < maxAnswersPerWake && m_socket->hasPendingDatagrams(); ++n) {
        const QNetworkDatagram answer = m_socket->receiveDatagram(maxAnswerBytes);
        const std::optional<CheckedDevice> beacon = AddressCheck::readBeacon(answer.data());
        if (!beacon)
            continue;
        std::optional<RememberedDevice> known = m_settings.rememberedDevice(beacon->id);
        if (!known)
            continue;
        // Must come before the timer restarts on the next line, after which the device would
        // already count as online and the change would go unnoticed.
        flipped |= !isOnline(beacon->id);
        m_answered[beacon->id].start();
        m_waking.remove(beacon->id);
        const QDateTime now = QDateTime::currentDateTime();
        const QStringList targets = PlatformInfo::broadcastTargetsFor(answer.senderAddress());
        // Answers come every few seconds, so a write needs a reason: no valid time yet, more than
        // 30000 ms since the stored one, or different broadcast targets. An empty target list
        // keeps the stored targets.
        if (!known->lastSeen.isValid() || known->lastSeen.msecsTo(now) > lastSeenWriteMs ||
            (!targets.isEmpty() && targets != known->wakeTargets)) {
            known->lastSeen = now;
            if (!targets.isEmpty())
                known->wakeTargets = targets.mid(0, RememberedDevice::maxWakeTargets);
            m_settings.rememberDevice(*known); // notifies
        }
    }
    if (flipped)
        Q_EMIT changed();
    // The rest waits for the next wake-up.
    if (m_socket->hasPendingDatagrams())
        QTimer::singleShot(0, this, &RememberedDevices::readAnswers);
}

bool RememberedDevices::add(const CheckedDevice& device)
{
    // Starting from the stored record keeps what a check does not supply, such as the hardware
    // addresses needed for waking.
    RememberedDevice d = m_settings.rememberedDevice(device.id).value_or(RememberedDevice{});
    d.id = device.id;
    d.name = device.name.left(RememberedDevice::maxTextLength);
    d.os = Os::name(device.os);
    d.address = device.address.host;
    d.port = device.address.port;
    d.lastSeen = QDateTime::currentDateTime();
    // The subnet comes from the address that answered, while the record keeps the host as typed,
    // so a name is resolved again for later probes.
    const QStringList targets = PlatformInfo::broadcastTargetsFor(QHostAddress(device.ip));
    if (!targets.isEmpty())
        d.wakeTargets = targets.mid(0, RememberedDevice::maxWakeTargets);
    m_answered[d.id].start();
    return m_settings.rememberDevice(d);
}

bool RememberedDevices::forget(const QString& id)
{
    m_answered.remove(id);
    m_waking.remove(id);
    return m_settings.forgetRememberedDevice(id);
}

Result<> RememberedDevices::wake(const QString& id)
{
    const std::optional<RememberedDevice> d = m_settings.rememberedDevice(id);
    if (!d)
        return Error(Text::tr("No remembered device has the id %1").arg(id));
    if (d->macs.isEmpty())
        return Error(Text::tr("%1 has not told this device how to wake it: connect to it once while it "
                              "is awake, with \"Always allow\"")
                         .arg(d->name));
    if (d->wakeTargets.isEmpty())
        return Error(Text::tr("%1 was last seen on a network this device is not on").arg(d->name));
    if (WakeOnLan::send(d->macs, d->wakeTargets) == 0)
        return Error(Text::tr("The wake-up packet for %1 could not be sent").arg(d->name));
    m_waking.insert(id, QDeadlineTimer(m_timing.wakeWindow));
    if (!m_wakeTimer.isActive())
        m_wakeTimer.start();
    probe(*d);
    Q_EMIT changed();
    return {};
}

QCoro::Task<bool> RememberedDevices::woken(QString id)
{
    for (;;) {
        // Read afresh on each pass, so an answer, an expiry or a removal during the sleep is
        // noticed, by default within about 250 ms. This object must outlive the wait.
        const std::optional<RememberedState> s = state(id);
        if (!s || (!s->online && !s->waking))
            co_return false;
        if (s->online)
            co_return true;
        // Looked at again a few times per wake round rather than on `changed`: a wait resumed from inside the
        // signal would end while the signal still runs.
        co_await QCoro::sleepFor(m_timing.wakeProbeInterval / 4);
    }
}

void RememberedDevices::wakeRound()
{
    for (auto it = m_waking.begin(); it != m_waking.end();) {
        if (it->hasExpired()) {
            // Erasing returns the next entry, so the loop advances by hand only when it keeps one.
            it = m_waking.erase(it);
            continue;
        }
        if (const auto d = m_settings.rememberedDevice(it.key()))
            probe(*d);
        ++it;
    }
    // An answer removes its entry but leaves the timer running; the following round stops it here.
    if (m_waking.isEmpty())
        m_wakeTimer.stop();
    // A deadline passes without any event, so each round notifies to let views drop the waking
    // state.
    Q_EMIT changed();
}

} // namespace tavro
