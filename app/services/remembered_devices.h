#pragma once

#include "core/remembered_device.h"
#include "core/result.h"
#include "core/wire_constants.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <chrono>

class QUdpSocket;

namespace tavro {

class AppSettings;
struct CheckedDevice;

// A remembered device as the home page and the command line show it.
struct RememberedState {
    RememberedDevice device;
    bool online = false; // answered a unicast probe within the online window
    bool waking = false; // a magic packet went out and it has not answered yet (for at most the wake window)
    // Its hardware addresses and a subnet to send to are known.
    bool canWake() const { return !device.macs.isEmpty() && !device.wakeTargets.isEmpty(); }
};

// How often RememberedDevices probes and how long answers count. The defaults are the product's; tests
// shorten them.
struct RememberedDevicesTiming {
    std::chrono::milliseconds probeInterval{5000};
    std::chrono::milliseconds onlineWindow{10000};
    std::chrono::milliseconds wakeProbeInterval{1000};
    std::chrono::milliseconds wakeWindow{60000};
    quint16 probePort = Wire::discoveryPort;
};

// Keeps the remembered devices (stored in the settings) and finds out which of them answer, where discovery
// cannot see them: a unicast discovery probe to each device's address, answered with a beacon by a device
// that hosts. Probes go out every 5 s only while someone looks (setActive), and every second for 60 s for a
// device being woken. A device is online when it answered within the last 10 s; each answer also stores
// its "last seen" time.
//
// Main thread only. `changed` follows every change of what states() returns.
class RememberedDevices : public QObject {
    Q_OBJECT
public:
    using Timing = RememberedDevicesTiming;

    // `settings` must outlive this object. Nothing is sent until setActive(true), probeNow() or wake().
    explicit RememberedDevices(AppSettings& settings, Timing timing = {}, QObject* parent = nullptr);
    ~RememberedDevices() override;

    // In stored order.
    QList<RememberedState> states() const;
    std::optional<RememberedState> state(const QString& id) const;
    // The device whose id, name (any case) or address is `key`; ids first, then names, then addresses.
    std::optional<RememberedDevice> find(const QString& key) const;

    // Probing every probeInterval while true (the home page is visible); the first probe goes at once.
    void setActive(bool active);
    bool active() const { return m_probeTimer.isActive(); }
    // Probes every remembered device once.
    void probeNow();

    // Remembers a device the user checked by address (seen now, reachable at the address typed).
    bool add(const CheckedDevice& device);
    bool forget(const QString& id);
    // Sends the magic packet for `id` to the broadcast address of each subnet it was last seen on, then
    // probes it every second for the wake window. Fails with the reason when it cannot be woken.
    Result<> wake(const QString& id);
    // After wake(id): true as soon as the device answers, false once the wake window ended without an answer
    // (or the device was forgotten).
    QCoro::Task<bool> woken(QString id);

Q_SIGNALS:
    void changed();

private:
    void probe(const RememberedDevice& device);
    void readAnswers();
    void wakeRound();
    bool isOnline(const QString& id) const;

    AppSettings& m_settings;
    const Timing m_timing;
    QUdpSocket* m_socket; // child
    QTimer m_probeTimer;
    QTimer m_wakeTimer;
    QHash<QString, QElapsedTimer> m_answered; // by device id: since its last answer
    QHash<QString, QDeadlineTimer> m_waking;  // by device id: until the wake window ends
};

} // namespace tavro
