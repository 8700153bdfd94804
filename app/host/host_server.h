#pragma once

// The listening side of hosting.
//
// While listening it accepts TCP connections (by default on 0.0.0.0:47800). A request whose path is exactly
// "/tavro" and that asks for a WebSocket upgrade becomes a Session; every other request gets 404 with the
// plain body "KELVANE TAVRO". At most one viewer controls the screen (`controller`) and at most one watches
// the camera (`cameraSession`); a newcomer takes over and the previous viewer is sent away. When the viewer
// using the screen capture or the camera leaves, the server stops it. Files-only sessions are not recorded.
//
// A connection whose first byte opens a TLS handshake (0x16) is served with TLS 1.3 on the same port with
// this device's identity, asking for the viewer's certificate (any is accepted here; the AccessGate decides
// what it is worth), and then split as above; anything else is served plain. The handshake counts against the
// same limits as a request head.
//
// Who gets in is decided by the AccessGate (trusted devices with a valid proof, else the AccessApprover).
// Connections that have not authenticated are limited to `maxUnauthenticated` in all and to
// `maxUnauthenticatedPerAddress` from one address. Beyond those, `maxReserved` connections (one per address)
// are kept for paired viewers: such a connection must open a TLS handshake and present the certificate of a
// device trusted (or allowed once) over TLS, else it is closed. When every reserved place is taken, the one
// held longest is given to a newcomer once held for `reservedGrace`; else the newcomer is closed at once. The
// TLS handshake and the request head must arrive within `Timings::headLimit`.
//
// An address whose connection was cut off before "auth" for sending too much, or whose connections ended
// `maxUnfinishedPerAddress` times within `Timings::abuseCoolDown` before their viewer sent "auth", is closed
// at accept for `Timings::abuseCoolDown`: a flood that reconnects at once then costs an accept, not a
// handshake, a request head, an upgrade and a greeting each time.
//
// The browser viewer's port (Wire::webPort) is listened on while hosting and either the settings'
// `webViewing` is on or forceWebViewing() was called (the command line's `host --web`), and only while this
// device has an identity to serve TLS with. A connection there must open a TLS handshake (anything else is
// closed); a request for the WebSocket at "/tavro" from this host's own page (WebContent::sameOrigin) becomes
// a Session exactly as on the session port, and every other request is answered by WebContent and closed.
// Both ports share every limit above. Switching the port off ends the sessions that came through it.
//
// Main thread only. `changed` fires whenever `listening`, `lastError`, `controller` or `cameraSession`
// changes. Sessions are children of the server; they end on their own when their viewer leaves.

#include "core/rate_limiter.h"
#include "core/wire_constants.h"
#include "host/access_gate.h"
#include "host/tls_capable_listener.h"
#include "host/web_port.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWebSocketServer>
#include <chrono>

class QTcpSocket;

namespace tavro {

class AppSettings;
class DeviceIdentity;
class NativeHost;
class NativeSound;
class Session;
class TransferManager;
struct HttpRequestHead;

class HostServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 defaultPort = Wire::sessionPort;
    // Sessions still greeting or waiting for approval, plus requests not yet upgraded: enough for a household
    // of devices reconnecting at once, few enough that a flood cannot exhaust memory or prompts.
    static constexpr int maxUnauthenticated = 32;
    // Of those, one address may hold this many, so that one device cannot take every slot from the others.
    static constexpr int maxUnauthenticatedPerAddress = 8;
    // Kept beyond those for devices that present a pinned certificate, so that strangers filling every other
    // place cannot keep a paired viewer out; one per address, so that a few addresses cannot take them all.
    static constexpr int maxReserved = 16;
    // Connections from one address that end before "auth" within `abuseCoolDown`: a device that means to get
    // in sends "auth"; one that keeps opening handshakes and dropping them is holding places.
    static constexpr int maxUnfinishedPerAddress = 20;
    // A paired viewer on the same network finishes its handshake well within this; a connection holding a
    // reserved place longer may lose it to a newcomer.
    static constexpr std::chrono::milliseconds reservedGrace{500};
    // A viewer that does not finish its close handshake is cut off after this.
    static constexpr std::chrono::milliseconds closeGrace{3000};

    // Production values are the defaults; tests shorten them.
    struct Timings {
        std::chrono::milliseconds authLimit{6000}; // "hello" to "auth"
        // Accept to the end of the request head, the TLS handshake included; never beyond authLimit. A viewer
        // on the same network sends both in well under a second.
        std::chrono::milliseconds headLimit{2000};
        std::chrono::milliseconds approvalLimit{30000}; // a prompt unanswered this long is Deny
        std::chrono::milliseconds failureWindow{
            60000}; // failed proofs counted, and refusal lasting, this long
        std::chrono::milliseconds promptWindow{
            60000}; // prompts per address counted, and refusal lasting, this long
        std::chrono::milliseconds adaptInterval{1000}; // at most one quality step per this
        std::chrono::milliseconds abuseCoolDown{
            10000}; // connections from an abusing address refused this long
    };

    // `native`, `transfers` and `settings` must outlive the server. The device id is read from `settings`
    // once, here; the device name and the camera switch are read on every use.
    HostServer(NativeHost& native, TransferManager& transfers, AppSettings& settings,
               QObject* parent = nullptr);
    ~HostServer() override;

    // Where to listen; takes effect at the next start(). Tests use 127.0.0.1 and port 0 (any free port).
    void setListenAddress(const QHostAddress& address, quint16 port);
    // The browser viewer's port; takes effect when it next starts listening. Tests use port 0.
    void setWebPort(quint16 port) { m_web.setPort(port); }
    // Serves the browser viewer whatever the settings say (the command line's `host --web`).
    void forceWebViewing();
    void setTimings(const Timings& timings);
    const Timings& timings() const { return m_timings; }
    // The hardware addresses a paired viewer that asks for them gets in "welcome", to wake this device later;
    // none (the default) sends none.
    void setWakeAddresses(QStringList macs) { m_wakeAddresses = std::move(macs); }
    QStringList wakeAddresses() const { return m_wakeAddresses; }
    // Not owned; null (the default) refuses every viewer that is not trusted.
    void setApprover(AccessApprover* approver) { m_gate.setApprover(approver); }

    // Starts listening unless already listening (then nothing happens and nobody is notified). On failure
    // `lastError` is "Could not listen on :{port} ({error})" and the server stays stopped.
    void start();
    // Stops listening, closes requests not yet upgraded, ends every session that has not authenticated yet
    // with "host stopped", then ends the controlling session with "host stopped" and completes once it has
    // closed (at most closeGrace). A start() meanwhile listens again. Camera and files-only sessions go on.
    QCoro::Task<> stop();
    // Ends the camera session, if any, with "camera sharing stopped by host".
    QCoro::Task<> stopCameraSharing();
    // The host's user ends the control session, if any, with "disconnected by host"; an "Allow once" of
    // that viewer no longer admits it, so that it is asked about again when it comes back.
    QCoro::Task<> disconnectController();

    bool listening() const { return m_listener.isListening(); }
    // The port listened on (the real one when port 0 was asked for); the configured port while stopped.
    quint16 port() const;
    QString lastError() const { return m_lastError; }
    bool webListening() const { return m_web.listening(); }
    // The browser viewer's port listened on (the real one when port 0 was asked for), else the configured.
    quint16 webPort() const { return m_web.port(); }
    // "Could not listen on :{port} ({error})" when the browser viewer's port could not be opened; else empty.
    QString webError() const { return m_web.error(); }
    Session* controller() const;
    Session* cameraSession() const;
    // The peer names of the controller and the camera viewer; empty when there is none.
    QString controllerName() const;
    QString cameraViewerName() const;
    // Connections not yet authenticated, the reserved ones included; with an address, those from that
    // address.
    int unauthenticatedCount() const;
    int unauthenticatedCount(const QHostAddress& address) const;
    // A connection from `address` broke the limits of one not yet admitted: refuse that address for a while.
    void coolDown(const QString& address);
    bool coolingDown(const QString& address) const;
    // A viewer was refused by a limit of the gate, without a prompt (`who` names it for people, `why` says
    // which limit): logged, and told through `viewerTurnedAway`.
    void turnedAway(const QString& who, const char* why);

    // Where sessions capture the sound they share; not owned, null (the default): NativeSound::shared().
    void setSound(NativeSound* sound) { m_sound = sound; }

    // For sessions.
    NativeHost& native() const { return m_native; }
    NativeSound& sound() const;
    TransferManager& transfers() const { return m_transfers; }
    AccessGate& gate() { return m_gate; }
    QString deviceId() const { return m_deviceId; }
    const DeviceIdentity& identity() const;
    QString deviceName() const;
    bool cameraAllowed() const;
    // The host's user lets viewers share clipboards (Settings).
    bool clipboardAllowed() const;
    // The host's user shares this computer's sound with viewers (Settings "Share sound").
    bool soundAllowed() const;
    // A viewer the user just let in with "Always allow": kept on the home page (unless it already is), so
    // that this device can reach it too.
    void rememberPairedViewer(const QString& id, const QString& name, const QString& os,
                              const QString& address);
    // Makes `session` the controller and ends the previous one with "another viewer connected"; while not
    // listening, ends `session` with "host stopped" instead.
    QCoro::Task<> activate(Session* session);
    // Makes `session` the camera session and ends the previous one with "another viewer opened the camera".
    QCoro::Task<> activateCamera(Session* session);
    // Called exactly once by every session at teardown: forgets it and stops what it used.
    void ended(Session* session);

Q_SIGNALS:
    void changed();
    // The host's user switched clipboard sharing in Settings; running sessions follow at once.
    void clipboardAllowedChanged(bool allowed);
    // The host's user switched "Share sound"; running sessions follow at once.
    void soundAllowedChanged(bool allowed);
    // A viewer was refused by a limit on its address, without asking the host's user (see turnedAway).
    void viewerTurnedAway(const QString& who);

private:
    void onNewTcpConnection(TlsCapableListener& listener);
    // Listens on the browser viewer's port, or stops, as hosting and the settings say.
    void updateWebPort();
    void answerWeb(QTcpSocket* socket, const HttpRequestHead& head);
    // Writes `response`, closes, and counts the connection against its address unless `served`.
    void answerAndClose(QTcpSocket* socket, const QByteArray& response, bool served);
    void onRequestData(QTcpSocket* socket);
    void startTls(QTcpSocket* socket);
    // A connection still reading its head ends: it is forgotten, closed, and counted against its address.
    void dropHead(QTcpSocket* socket);
    // A connection from `address` ended before its viewer sent "auth".
    void noteUnfinished(const QString& address);
    // `address` holds a reserved place.
    bool holdsReserved(const QString& address) const;
    // Every reserved place is taken: drops the connection that has held one longest, when that is longer
    // than `reservedGrace`. True when a place was freed.
    bool evictStaleReserved();
    // `why` is logged.
    void answerNotFound(QTcpSocket* socket, const char* why);
    void onUpgraded();

    NativeHost& m_native;
    TransferManager& m_transfers;
    AppSettings& m_settings;
    bool m_clipboardAllowed = true; // as last seen in the settings
    bool m_soundAllowed = true;     // as last seen in the settings
    NativeSound* m_sound = nullptr;
    QStringList m_wakeAddresses;
    const QString m_deviceId;
    AccessGate m_gate;
    Timings m_timings;
    QHostAddress m_address{QHostAddress::AnyIPv4};
    quint16 m_port = defaultPort;
    TlsCapableListener m_listener;
    WebPort m_web;
    QWebSocketServer m_upgrader;
    QString m_lastError;
    QPointer<Session> m_controller;
    QPointer<Session> m_cameraSession;
    QSet<Session*> m_sessions;       // every live session
    QSet<QTcpSocket*> m_readingHead; // connections whose request head is still arriving
    QSet<QTcpSocket*> m_upgrading;   // handed to the upgrader, no session yet
    // Of m_readingHead, taken beyond the limits until a pinned certificate; since when.
    QHash<QTcpSocket*, QElapsedTimer> m_reserved;
    RateLimiter m_unfinished; // connections ended before "auth", by address
    // Addresses refused at accept, until when. Forgotten once past; at most `maxCoolingDown` of them.
    QHash<QString, QDeadlineTimer> m_coolingDown;
    static constexpr int maxCoolingDown = 4096;
};

} // namespace tavro
