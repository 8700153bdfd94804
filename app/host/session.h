#pragma once

// The host's side of one viewer connection.
//
// run() greets the viewer with "hello" (carrying a fresh nonce) and waits for "auth"; a connection that sends
// no "auth" within the server's auth limit gets "bye" "auth timeout" and the close. A TLS viewer that offered
// it then runs the verification code's exchange ("codenonce", "codereveal": ViewerAdmission). The AccessGate
// then decides: a refused viewer gets "denied" and "bye" "not allowed" and never becomes `authed`. An
// admitted viewer gets "welcome" and, by its mode, may control the screen, exchange files only, or watch the
// camera. Afterwards every text message is offered to the transfer engine first, then dispatched by mode;
// pictures flow paced by the viewer's acknowledgements (at most `maxInFlight` unacknowledged).
//
// A message that cannot be handled is dropped and the session goes on. Teardown runs exactly once: when the
// connection ends or fails, or from close(); it fails this link's transfers, stops the tick and tells the
// server (which stops the capture or camera this session used). Nothing is sent after it. The session
// deletes itself once its connection has closed.
//
// The session greets, dispatches and tears down; each capability is a part of its own, a member that lives
// exactly as long as the session: ViewerAdmission (who the viewer is, whether it gets in), PicturePacer (the
// pictures), MonitorChoice, ClipboardShare, FileGrab and SoundShare. A new capability gets a part of its own
// too.
//
// What happened is logged on Log::host: the admission or refusal and why, the pictures agreed, and the end
// with its reason ("bye", the viewer's close, a cut-off).
//
// Main thread only. Handlers of one session may overlap while they wait for the native layer; each issues
// its native call before its first wait, so native calls keep the order of the messages.

#include "core/json.h"
#include "core/message_readers.h"
#include "core/video_codec.h"
#include "host/access_approver.h"
#include "host/access_gate.h"
#include "host/clipboard_share.h"
#include "host/file_grab.h"
#include "host/monitor_choice.h"
#include "host/one_shot.h"
#include "host/picture_pacer.h"
#include "host/sound_share.h"
#include "host/viewer_admission.h"
#include "transfer/file_link.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <optional>

class QSslSocket;
class QWebSocket;

namespace tavro {

class HostServer;

class Session : public QObject, public FileLink {
    Q_OBJECT
public:
    // A viewer may send at most this much in one message; file chunks are 64 KiB, everything else is small.
    static constexpr quint64 maxIncomingMessageBytes = 1024 * 1024;
    // Before it is admitted a viewer sends one "auth" of a few hundred bytes; a stranger gets no more.
    static constexpr quint64 maxUnauthenticatedMessageBytes = 4 * 1024;
    // What a connection may send in all before it is admitted, and per second on average: a few messages'
    // worth, so that strangers cannot take the host's time from the viewer it streams to.
    static constexpr qint64 maxUnauthenticatedBytes = 64 * 1024;
    static constexpr qint64 maxUnauthenticatedBytesPerSecond = 16 * 1024;
    // Each received frame is charged this much on top of its payload, so that empty messages cost too.
    static constexpr qint64 frameCharge = 64;
    // Bytes waiting to be written to the viewer above which no new picture or reply is queued: a viewer that
    // does not read would otherwise make the host's memory grow without end.
    static constexpr qint64 maxQueuedBytes = 4 * 1024 * 1024;
    // A queue this long means the viewer stopped reading while something else (a transfer) kept sending:
    // the connection is dropped.
    static constexpr qint64 maxQueuedBytesHard = 32 * 1024 * 1024;
    // Bytes waiting above which a sound packet is dropped instead of queued: at 10 Mbit/s, 0.2 s of waiting.
    static constexpr qint64 maxQueuedSoundBytes = 256 * 1024;
    // How long a viewer has to close by itself after "bye" before the host closes the connection.
    static constexpr std::chrono::milliseconds byeGrace{1000};
    // The limits of the session's parts, each explained where it is enforced.
    static constexpr int maxInFlight = PicturePacer::maxInFlight;
    static constexpr std::chrono::microseconds inFlightExpiry = PicturePacer::inFlightExpiry;
    static constexpr int grabPolls = FileGrab::polls;
    static constexpr std::chrono::milliseconds grabPollInterval = FileGrab::pollInterval;
    static constexpr int maxGrabFiles = FileGrab::maxFiles;
    static constexpr std::chrono::milliseconds keyframeInterval = PicturePacer::keyframeInterval;
    static constexpr int maxPeerNameLength = ViewerAdmission::maxPeerNameLength;
    static constexpr int maxDeviceIdLength = ViewerAdmission::maxDeviceIdLength;

    // Takes ownership of `socket`; `address` is the viewer's IPv4 address as text, or "?".
    Session(HostServer& server, QWebSocket* socket, QString address, QObject* parent = nullptr);
    ~Session() override;

    // The connection runs over `transport` (TLS, the WebSocket's own socket) and the viewer presented the
    // certificate with `viewerFingerprint` (empty: none). Called before run(); a session never told is plain.
    void setEncrypted(QSslSocket* transport, QString viewerFingerprint);
    // The connection came through the browser viewer's port (HostServer). Called before run().
    void setViaWebPort() { m_viaWebPort = true; }
    bool viaWebPort() const { return m_viaWebPort; }
    // Sends "hello" and starts listening and the auth limit.
    void run();
    // Sends "bye" with `reason`, tears down and closes the connection with code 1000 and `reason`; completes
    // when the connection has closed (or was cut off after the server's close grace). Nothing when closed.
    QCoro::Task<> close(QString reason);
    // The server is going away: tear down without calling it back and drop the connection.
    void detach();

    // FileLink. Both sends do nothing once the session is closed.
    void sendJson(const Json& message) override;
    void sendBinary(const QByteArray& bytes) override;
    // The name given in "auth", else the viewer's address.
    QString peerName() const override;
    QString resumePeer() const override { return m_resumePeer; }

    QString address() const { return m_address; }
    // The device id the viewer gave in "auth" (empty before, or when it was no usable id).
    QString viewerId() const { return m_admission.viewerId(); }
    QString nonce() const { return m_admission.nonce(); }
    bool authed() const { return m_authed; }
    // An "auth" was taken (the viewer may still wait for approval).
    bool authStarted() const { return m_authStarted; }
    bool closed() const { return m_closed; }
    SessionMode mode() const { return m_admission.mode(); }
    bool encrypted() const { return m_encrypted; }
    QString viewerFingerprint() const { return m_viewerFingerprint; }

    // Streaming state, for views and tests.
    int fps() const { return m_pictures.fps(); }
    int quality() const { return m_pictures.quality(); }
    int maxWidth() const { return m_pictures.maxWidth(); }
    bool autoQuality() const { return m_pictures.autoQuality(); }
    // Clipboard sharing was agreed with this viewer.
    bool clipboardShared() const { return m_clipboard.agreed(); }
    // Content crosses now: agreed, and switched on both by the viewer and by this host's user.
    bool clipboardFlowing() const { return m_clipboard.flowing(); }
    // This computer's sound was agreed with this viewer, and flows now (capturing and sending).
    bool soundShared() const { return m_sound.agreed(); }
    bool soundFlowing() const { return m_sound.flowing(); }
    qint64 soundPacketsSent() const { return m_sound.sent(); }
    // The monitor shown to a viewer that may choose (none: all of them; empty: the viewer cannot choose).
    std::optional<QString> monitorShown() const { return m_monitors.shown(); }
    // The codec chosen in "welcome": H.264 when the viewer offered it and the native layer encodes it.
    VideoCodec codec() const { return m_pictures.codec(); }
    // The H.264 rate limit now in force, kilobits a second; 0: none.
    int maxKbps() const { return m_pictures.maxKbps(); }
    double smoothedRttMs() const { return m_pictures.smoothedRttMs(); }
    int framesInFlight() const { return m_pictures.framesInFlight(); }
    // The period of the streaming tick; zero when it is not running.
    std::chrono::microseconds tickPeriod() const { return m_pictures.tickPeriod(); }
    // Bytes queued for the viewer and not yet handed to the network.
    qint64 queuedBytes() const;

private:
    using Clock = std::chrono::steady_clock;

    void onText(const QString& text);
    void onBinary(const QByteArray& bytes);
    // Charges a received frame to a connection not yet admitted; cuts it off past its allowance.
    void chargeUnauthenticated(qint64 bytes);
    void cutOff(const char* why);
    // Sends a reply unless the viewer is not reading what it was already sent.
    void reply(const Json& message);
    void onDisconnected();
    // `why` is logged as the end of the session.
    void teardown(const QString& why);

    QCoro::Task<> onMessage(Json message);
    QCoro::Task<> onAuth(Json message);
    // The capabilities agreed in "welcome" take effect and the viewer is welcomed.
    QCoro::Task<> welcomeViewer(Readers::AuthRequest auth, AccessGate::Verdict verdict);
    QCoro::Task<> onControlMessage(const std::string& t, Json message);
    QCoro::Task<> onCameraMessage(const std::string& t, Json message);
    QCoro::Task<> startStreaming(Readers::StreamRequest request);
    QCoro::Task<> selectMonitor(std::optional<QString> name);

    HostServer& m_server;
    QWebSocket* m_socket;
    const QString m_address;
    // The admitted viewer's device id when it asked to resume transfers; empty otherwise.
    QString m_resumePeer;
    bool m_authStarted = false; // an "auth" was taken; the approval may still be pending
    bool m_authed = false;
    bool m_captureErrors = false; // the viewer agreed to hear why the screen capture did not start
    bool m_closed = false;
    bool m_detached = false;
    bool m_encrypted = false;
    bool m_viaWebPort = false;
    QString m_viewerFingerprint;
    // What TLS has encrypted but the network not yet taken counts as queued too.
    QPointer<QSslSocket> m_transport;
    QTimer m_authTimer;
    OneShot m_disconnected;
    Clock::time_point m_connectedAt;
    qint64 m_unauthenticatedBytes = 0; // received before admission, frames charged as `frameCharge` more
    QString m_endReason;               // the "bye" reason given by close(); empty: the connection ended

    ViewerAdmission m_admission;
    PicturePacer m_pictures;
    MonitorChoice m_monitors;
    ClipboardShare m_clipboard;
    FileGrab m_grab;
    SoundShare m_sound;
};

} // namespace tavro
