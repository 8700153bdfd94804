#pragma once

#include "core/device_address.h"
#include "core/device_os.h"
#include "core/result.h"
#include "core/wire_constants.h"

#include <QCoroTask>
#include <QObject>
#include <chrono>

namespace tavro {

// A device that answered at an address the user typed.
struct CheckedDevice {
    QString id;
    QString name;
    DeviceOs os = DeviceOs::Unknown;
    QString ip;                 // the address it answered at (a name resolved)
    DeviceAddress address;      // what the user typed, parsed
    bool probeAnswered = false; // its discovery port answered too (not only the session port)
};

// Checks that a device hosts at an address before it is added: resolves a name through the system (mDNS
// ".local" names included), sends a unicast discovery probe to its UDP port, then opens a WebSocket on the
// session port and reads the host's greeting ("hello"), closing before anything else is sent. The greeting
// decides: a probe can be filtered where the session port is open.
//
// Failures are the texts the user sees: "No answer from {host:port} — is hosting on there?", "{name} was
// not found on the network", "{host:port} refused the connection — is hosting on there?", "{host:port}
// answered, but not as a device that hosts".
//
// Main thread only; each check uses sockets of its own, so several may run at once.
class AddressCheck : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString selfId; // this device's id, so that a host never lists the probe as a peer
        QString selfName;
        // The probe is sent this many times, this far apart, and answers are taken until the last interval
        // ends: one lost datagram does not fail a check.
        int probeTries = 3;
        std::chrono::milliseconds probeInterval{500};
        // The WebSocket greeting: connect and "hello" within this.
        std::chrono::milliseconds greetLimit{4000};
        quint16 probePort = Wire::discoveryPort;
    };

    static QCoro::Task<Result<CheckedDevice>> check(DeviceAddress address, Options options);
    // The sender's id, name and system from a discovery beacon (the answer to a probe); none for anything
    // else.
    static std::optional<CheckedDevice> readBeacon(const QByteArray& datagram);

Q_SIGNALS:
    void settled();

private:
    AddressCheck() = default;
};

} // namespace tavro
