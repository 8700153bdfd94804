#pragma once

// The host's side of one viewer connection.
//
// run() greets the viewer with "hello" (carrying a fresh nonce) and waits for "auth"; a connection that sends
// no "auth" within the server's auth limit gets "bye" "auth timeout" and the close. The AccessGate then
// decides: a refused viewer gets "denied" and "bye" "not allowed" and never becomes `authed`. An admitted
// viewer gets "welcome" and, by its mode, may control the screen, exchange files only, or watch the camera.
// Afterwards every text message is offered to the transfer engine first, then dispatched by mode; pictures
// flow paced by the viewer's acknowledgements (at most `maxInFlight` unacknowledged).
//
// A message that cannot be handled is dropped and the session goes on. Teardown runs exactly once: when the
// connection ends or fails, or from close(); it fails this link's transfers, stops the tick and tells the
// server (which stops the capture or camera this session used). Nothing is sent after it. The session
// deletes itself once its connection has closed.
//
// Main thread only. Handlers of one session may overlap while they wait for the native layer; each issues
// its native call before its first wait, so native calls keep the order of the messages.

#include "channel/native_host.h"
#include "core/clipboard_content.h"
#include "core/json.h"
#include "core/video_codec.h"
#include "host/access_approver.h"
#include "host/link_rate.h"
#include "host/one_shot.h"
#include "host/periodic_tick.h"
#include "transfer/file_link.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <map>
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
    // Pictures sent but not yet acknowledged; more would only queue up between host and viewer.
    static constexpr int maxInFlight = 2;
    // An unacknowledged picture older than this no longer counts as in flight.
    static constexpr std::chrono::microseconds inFlightExpiry{3'000'000};
    // The file grab waits for the copy to reach the clipboard this many times, this long each.
    static constexpr int grabPolls = 14;
    static constexpr std::chrono::milliseconds grabPollInterval{150};
    // At most this many files are sent for one grab.
    static constexpr int maxGrabFiles = 500;
    // How long a viewer has to close by itself after "bye" before the host closes the connection.
    static constexpr std::chrono::milliseconds byeGrace{1000};
    // Keyframes cost a burst of CPU and bytes: a viewer asking again and again gets at most one this often.
    static constexpr std::chrono::milliseconds keyframeInterval{300};
    // A viewer's name is shown in prompts and menus and stored with trusted devices: longer names are cut.
    static constexpr int maxPeerNameLength = 128;
    // Device ids are UUIDs; a longer id is not one, and is treated as no id (it can be allowed once, never
    // trusted).
    static constexpr int maxDeviceIdLength = 128;

    // Takes ownership of `socket`; `address` is the viewer's IPv4 address as text, or "?".
    Session(HostServer& server, QWebSocket* socket, QString address, QObject* parent = nullptr);
    ~Session() override;

    // The connection runs over `transport` (TLS, the WebSocket's own socket) and the viewer presented the
    // certificate with `viewerFingerprint` (empty: none). Called before run(); a session never told is plain.
    void setEncrypted(QSslSocket* transport, QString viewerFingerprint);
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
    QString viewerId() const { return m_viewerId; }
    QString nonce() const { return m_nonce; }
    bool authed() const { return m_authed; }
    bool closed() const { return m_closed; }
    SessionMode mode() const { return m_mode; }
    bool encrypted() const { return m_encrypted; }
    QString viewerFingerprint() const { return m_viewerFingerprint; }

    // Streaming state, for views and tests.
    int fps() const { return m_fps; }
    int quality() const { return m_quality; }
    int maxWidth() const { return m_maxWidth; }
    bool autoQuality() const { return m_auto; }
    // Clipboard sharing was agreed with this viewer.
    bool clipboardShared() const { return m_clipboard; }
    // Content crosses now: agreed, and switched on both by the viewer and by this host's user.
    bool clipboardFlowing() const;
    // The monitor shown to a viewer that may choose (none: all of them; empty: the viewer cannot choose).
    std::optional<QString> monitorShown() const { return m_shown; }
    // The codec chosen in "welcome": H.264 when the viewer offered it and the native layer encodes it.
    VideoCodec codec() const { return m_codec; }
    // The H.264 rate limit now in force, kilobits a second; 0: none.
    int maxKbps() const { return m_linkRate.limitKbps(); }
    double smoothedRttMs() const { return m_smoothedRttMs; }
    int framesInFlight() const { return int(m_inFlight.size()); }
    // The period of the streaming tick; zero when it is not running.
    std::chrono::microseconds tickPeriod() const { return m_tick.period(); }
    // Bytes queued for the viewer and not yet handed to the network.
    qint64 queuedBytes() const;

private:
    using Clock = std::chrono::steady_clock;

    void onText(const QString& text);
    void onBinary(const QByteArray& bytes);
    // Charges a received frame to a connection not yet admitted; cuts it off past its allowance.
    void chargeUnauthenticated(qint64 bytes);
    void cutOff();
    // Sends a reply unless the viewer is not reading what it was already sent.
    void reply(const Json& message);
    void onDisconnected();
    void teardown();

    QCoro::Task<> onMessage(Json message);
    QCoro::Task<> onAuth(Json message);
    QCoro::Task<> onControlMessage(const std::string& t, Json message);
    QCoro::Task<> onCameraMessage(const std::string& t, Json message);
    QCoro::Task<> grabSelection();
    QCoro::Task<> selectMonitor(std::optional<QString> name);
    // While streaming, sends each change of the host's clipboard; ends with the session.
    QCoro::Task<> watchClipboard();
    void onClipboard(const QByteArray& message);
    void onClipShare(const Json& message);
    void onClipboardAllowed(bool allowed);
    // The monitor shown went away; the native layer shows the primary one.
    QCoro::Task<> onMonitorLost();

    QCoro::Task<> startStreaming();
    void startTick();
    QCoro::Task<> tick();
    void acknowledge(const Json& message);
    void adapt();
    void onKeyframeRequest();
    NativeHost::Encoding encoding() const;

    HostServer& m_server;
    QWebSocket* m_socket;
    const QString m_address;
    std::optional<QString> m_name;
    QString m_viewerId;
    // The admitted viewer's device id when it asked to resume transfers; empty otherwise.
    QString m_resumePeer;
    SessionMode m_mode = SessionMode::Control;
    bool m_authStarted = false; // an "auth" was taken; the approval may still be pending
    bool m_authed = false;
    bool m_closed = false;
    bool m_detached = false;
    QString m_nonce;
    bool m_encrypted = false;
    QString m_viewerFingerprint;
    // What TLS has encrypted but the network not yet taken counts as queued too.
    QPointer<QSslSocket> m_transport;
    QTimer m_authTimer;
    OneShot m_disconnected;
    Clock::time_point m_connectedAt;
    qint64 m_unauthenticatedBytes = 0; // received before admission, frames charged as `frameCharge` more

    PeriodicTick m_tick;
    bool m_busy = false;
    qint64 m_lastSeq = 0;
    struct InFlight {
        Clock::time_point sentAt;
        qint64 bytes = 0;
    };
    std::map<quint32, InFlight> m_inFlight; // by sequence number
    int m_fps = 30;
    int m_quality = 70;
    int m_maxWidth = 1920;
    int m_maxQuality = 70;
    bool m_auto = true;
    double m_smoothedRttMs = 0;
    Clock::time_point m_lastAdapt;
    bool m_grabbing = false;
    bool m_grabReasons = false; // the viewer reads why a grab found nothing
    VideoCodec m_codec = VideoCodec::Jpeg;
    LinkRate m_linkRate;
    Clock::time_point m_lastKeyframe{};
    bool m_keyframeOwed = false; // asked for within `keyframeInterval` of the last one
    // Monitor choice, for a control viewer that offered it in "auth".
    bool m_monitorChoice = false;
    QList<MonitorInfo> m_monitors;  // as last listed to the viewer
    std::optional<QString> m_shown; // the monitor shown; none: all of them
    bool m_monitorLostTold = false; // the viewer heard of the loss; later pictures may still say so
    // Clipboard sharing, agreed in "welcome".
    bool m_clipboard = false;
    bool m_clipboardWatched = false;
    bool m_clipboardViewerOn = true; // the viewer's own switch, told with "clipshare"
    // The content last sent or applied: the clipboard changing to it is the echo of our own write, or no
    // change at all, and is not sent.
    std::optional<ClipboardContent> m_lastClipboard;
    bool m_clipboardTooLargeTold = false;
};

} // namespace tavro
