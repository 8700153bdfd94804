#pragma once

#include "core/camera_info.h"
#include "core/clipboard_content.h"
#include "core/json.h"
#include "core/monitor_info.h"
#include "core/quality_preset.h"
#include "core/result.h"
#include "core/shared_enums.h"
#include "core/video_codec.h"
#include "core/video_frame.h"
#include "core/wire_constants.h"
#include "transfer/file_link.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QWebSocket;

namespace tavro {

class AppSettings;
class JpegDecoder;
class TransferManager;

// How long a RemoteSession waits for things. The defaults are the product's; tests may shorten them.
struct RemoteSessionTiming {
    std::chrono::milliseconds connectLimit{4000};
    // A WebSocket ping this often; a whole interval after a ping in which nothing at all arrived from the
    // host (no pong, frame or message) drops the link.
    std::chrono::milliseconds keepAlive{3000};
    // A host that has not let this viewer in ("welcome") this long after the WebSocket opened is given up on:
    // its user's approval prompt lasts at most 30 s.
    std::chrono::milliseconds welcomeLimit{45000};
    std::chrono::milliseconds ping{1000};  // protocol "ping" while streaming
    std::chrono::milliseconds stats{1000}; // statistics window
    std::chrono::milliseconds move{16};    // pointer-move coalescing
    std::chrono::milliseconds cameraRetry{3000};
    // A host that admits this viewer answers "auth" within a round trip; one that has not answered after
    // this long is asking its user.
    std::chrono::milliseconds approvalHint{600};
    // Bound on how long `close` waits for the socket to finish closing.
    std::chrono::milliseconds closeWait{2000};
    // Reconnect delays are RemoteSession::reconnectDelayMs(n) × this; 1 in the product.
    double reconnectScale = 1.0;
};

struct RemoteSessionOptions {
    bool cameraMode = false;
    bool filesOnly = false;
    QualityPreset preset = QualityPreset::Auto;
    // The video codecs a screen session offers besides JPEG, best first. Empty: the plain protocol, JPEG
    // only. Camera and files-only sessions never offer any.
    QList<VideoCodec> codecs{VideoCodec::H264};
    // A screen session offers to let its user choose among the host's monitors; false: the plain protocol.
    bool monitors = true;
    // A screen session offers to share clipboards with the host; false: the plain protocol.
    bool clipboard = true;
    // Where the user's clipboard switch starts (setClipboardOn): off still offers, so that it can be turned
    // on.
    bool clipboardOn = true;
    TransferManager* transfers = nullptr; // none: file traffic is dropped
    AppSettings* settings = nullptr;      // where pairing keys live; none: no pairing proof
    // The device id discovery reported for the host; empty when unknown. Its pinned certificate is required
    // too, whatever id the answering host claims.
    QString expectedHostId;
    // False: plain WebSocket only, as a peer of the plain protocol connects (measurements compare the two).
    // A host this device pinned then fails the session, as any plain link to it does.
    bool tls = true;
    // Offers to resume transfers that a drop interrupted (not in camera sessions, nor without `transfers`).
    // False: the plain protocol.
    bool resumeTransfers = true;
    // Asks a host for its hardware addresses in "auth" (only a paired host answers), to wake it later.
    bool askWake = true;
    // A screen session offers to hear why a file grab found nothing; false: the plain protocol.
    bool grabReasons = true;
    RemoteSessionTiming timing;
};

// The viewer's side of one connection to one host, in one of three modes fixed at construction: control
// (screen stream and input), camera (a camera stream) or files only (the link carries file transfers).
//
// It opens the WebSocket "wss://{host}:{port}/tavro" (4 s limit) presenting this device's certificate. A
// host that accepts the TCP connection but does not speak TLS (it closes it, answers something else, or
// leaves half the connect limit without a TLS answer) is tried again at once over "ws://", within the same
// limit; the session then shows as not encrypted and stays plain for its reconnects. When this device pinned
// a certificate for the host's id (paired over TLS), a link that does not present exactly that certificate (a
// different one, or none because it is plain) fails the session with the identity text, before any proof
// is sent, and is not retried. It answers "hello" with "auth" (with a pairing
// proof when it holds a key for the host), fails when no "welcome" came 45 s after the WebSocket opened, asks
// for pictures after "welcome", keeps the link while anything at all arrives from the host, decodes every
// video frame on the JpegDecoder's worker thread in arrival order and acknowledges each after its decode
// finished or failed, measures fps, throughput and round trip, coalesces pointer moves to one per 16 ms, and
// reconnects by itself after a drop (300, 600, 1200, 2400, 4800, 5000, 5000, 5000 ms; the ninth drop without
// a "welcome" in between fails the session). File-transfer traffic goes to the TransferManager, for which the
// session is a FileLink.
//
// Everything is called and runs on the thread that owns the object (the main thread). The session notifies
// every change of what the getters return with `changed`; pages rebuild from the getters. It never blocks
// the event loop. Destroying the session disposes it.
class RemoteSession : public QObject, public FileLink {
    Q_OBJECT
public:
    static constexpr quint16 defaultPort = Wire::sessionPort;
    // A picture is one message of at most a few MiB; anything bigger is refused before it is buffered, and
    // the link is closed (the session then reconnects).
    static constexpr qint64 maxIncomingMessageBytes = 64 * 1024 * 1024;
    // A host's text messages are small; a longer one is dropped unread.
    static constexpr qsizetype maxIncomingTextUnits = 1024 * 1024;
    // Reconnect attempts after drops without a "welcome" in between; the next drop fails the session.
    static constexpr int maxReconnects = 8;

    // The delay before reconnect attempt `attempt` (1-based): 300 × 2^(attempt − 1) ms, at most 5000.
    static int reconnectDelayMs(int attempt);

    using Timing = RemoteSessionTiming;
    using Options = RemoteSessionOptions;

    // `host` is the peer's IPv4 address, `peerName` its display name, `deviceId`/`deviceName` this device's
    // stored identity (empty when none). `transfers` and `settings` must outlive the session. Starts in
    // `connecting` without connecting; call connectToHost.
    RemoteSession(QString host, QString peerName, QString deviceId, QString deviceName,
                  quint16 port = defaultPort, Options options = {}, QObject* parent = nullptr);
    ~RemoteSession() override;

    SessionState state() const { return m_state; }
    // The text shown for a failure or a camera error; empty: none.
    QString reason() const { return m_reason; }
    // After the session failed because the host did not present the certificate pinned for it: the device
    // id of that pin (forgetting it lets the user pair again); otherwise empty.
    QString mismatchedHostId() const { return m_mismatchedHostId; }
    // The host is asking its user whether to admit this viewer: "auth" went out and no answer came yet.
    bool waitingForApproval() const { return m_waitingForApproval; }
    bool canCapture() const { return m_canCapture; }
    bool canCamera() const { return m_canCamera; }
    QList<CameraInfo> cameras() const { return m_cameras; }
    std::optional<CameraInfo> camera() const { return m_camera; }
    // The latest decoded picture (Format_RGB32); null before the first.
    QImage image() const { return m_image; }
    // The bytes of the latest received frame, before decoding (a JPEG file, or an H.264 access unit); valid
    // until the next frame arrives.
    QByteArrayView lastEncoded() const { return m_lastFrame.data; }
    double fps() const { return m_fps; }   // frames received in the last one-second window
    double kbps() const { return m_kbps; } // kilobits received in the last one-second window
    int rttMs() const { return m_rttMs; }  // last protocol round trip; 0 until the first "pong"
    qint64 framesTotal() const { return m_framesTotal; }
    qint64 bytesTotal() const { return m_bytesTotal; } // the video frame messages' bytes
    QualityPreset preset() const { return m_preset; }
    // The host's monitors, when it lets this viewer choose (empty otherwise), and the one shown (none: all of
    // them as one picture).
    QList<MonitorInfo> monitors() const { return m_monitors; }
    std::optional<QString> monitorShown() const { return m_monitorShown; }
    // The codec of this link's screen pictures, as the host chose in "welcome"; JPEG before that.
    VideoCodec codec() const { return m_codec; }
    // The mean time the decoder thread took per picture since the session was made, in milliseconds.
    double decodeMs() const;
    bool cameraMode() const { return m_options.cameraMode; }
    bool filesOnly() const { return m_options.filesOnly; }
    QString host() const { return m_host; }
    quint16 port() const { return m_port; }
    // The current (else the last) link is TLS.
    bool encrypted() const { return m_linkEncrypted; }
    // On a TLS link: the six digits the host's approval prompt shows too; empty otherwise.
    QString verificationCode() const;
    // "{name} presented a different identity. If it was reinstalled, forget it and pair again."
    static QString identityMismatchText(const QString& peerName);

    // Clears the closed flag, starts the statistics window and makes a connection attempt (`connecting`, or
    // `reconnecting` after drops). Also the pages' Retry after `failed` (they clear the reason first).
    void connectToHost();
    // Succeeds once `state` is `streaming`; fails with the reason (else "Not connected") as soon as it is
    // `failed` or `closed`, or the session is disposed or destroyed.
    QCoro::Task<Result<>> ready();
    // Stops the timers, closes the socket and waits (at most Timing::closeWait) until it is closed, then sets
    // `closed`. No reconnect runs afterwards. If the session is destroyed meanwhile the task still completes.
    QCoro::Task<> close();
    // Ends everything at once without waiting: no more signals of any kind, the socket is dropped, the
    // transfer engine is told the link closed, the picture is released. The destructor calls it.
    void dispose();

    // Input (control mode). Moves are coalesced; everything else first sends the pending move.
    void pointer(PointerKind kind, double x, double y, RemoteButton button = RemoteButton::Left);
    void click(double x, double y, RemoteButton button = RemoteButton::Left);
    void scroll(double x, double y, double dx, double dy);
    void key(const QString& name, bool down);
    void tapKey(const QString& name);
    void text(const QString& s); // an empty text sends nothing

    void setPreset(QualityPreset preset);
    void selectCamera(const CameraInfo& camera);
    // Shows the host's monitor `name`, or all of them (none); kept for the reconnects of this session.
    // Nothing when the host does not let this viewer choose.
    void selectMonitor(const std::optional<QString>& name);
    // The host agreed to share clipboards with this session, and neither the user nor the host's user has
    // switched it off.
    bool clipboardShared() const { return m_clipboardAgreed && m_clipboardOn && m_hostClipboardOn; }
    bool clipboardAgreed() const { return m_clipboardAgreed; }
    // The control bar's switch, for this session and its reconnects; the host is told, and stops sending too.
    void setClipboardOn(bool on);
    bool clipboardOn() const { return m_clipboardOn; }
    // Sends this device's clipboard content to the host while streaming with the clipboard shared; nothing
    // otherwise, nor when it is the content last sent or received.
    void sendClipboard(const ClipboardContent& content);
    void clearReason();
    // Asks the host for the files selected on it; they are saved on this device's desktop.
    void grabSelection();

    // FileLink. Messages are dropped while no link is open; nothing is queued.
    void sendJson(const Json& message) override;
    void sendBinary(const QByteArray& bytes) override;
    QString peerName() const override { return m_peerName; }
    QString resumePeer() const override { return m_resumePeer; }

Q_SIGNALS:
    void changed();
    // One per "fgrabres": the number of files the host is about to send and, when it sends none, why, if
    // the host said (Messages::grabReasonTerminal; empty otherwise).
    void grabResult(int count, const QString& reason);
    // The JPEG bytes of every received JPEG frame; only built while something is connected.
    void jpegFrame(const QByteArray& jpeg);
    // The host's clipboard changed to `content` (only while streaming with the clipboard shared).
    void clipboardReceived(const tavro::ClipboardContent& content);
    // The host's clipboard held `bytes`, too much to be shared, so it was not sent.
    void hostClipboardTooLarge(qint64 bytes);
    // The host's user turned clipboard sharing on or off during this session.
    void hostClipboardSwitched(bool on);
    // The monitor shown went away on the host, which shows `shown` (its primary monitor) instead.
    void monitorLost(const QString& lost, const QString& shown);
    // A reconnect was scheduled: the attempt number (1-based) and its nominal delay in milliseconds.
    void reconnectScheduled(int attempt, int delayMs);

private:
    void open();
    void watchTransport();
    void onConnected();
    void onAttemptFailed();
    void onDrop();
    void endLink(bool graceful);
    void fail(const QString& reason);
    void onText(const QString& text);
    void onBinary(const QByteArray& bytes);
    void handle(const Json& message);
    void onHello(const Json& message);
    void onWelcome(const Json& message);
    void onMonitorShown(const Json& message);
    void onClipShare(const Json& message);
    void rememberHost(const QStringList& macs, bool paired);
    void onFrame(VideoFrame frame, qsizetype messageLength);
    void onDecoded(quint32 seq, const QImage& picture);
    void requestKeyframe();
    void onKeepAlive();
    void onHeard();
    void rollStats();
    void requestPictures();
    bool offersResume() const;
    void flushMove();
    void setWaitingForApproval(bool waiting);
    void notify();

    const QString m_host;
    const QString m_peerName;
    const QString m_deviceId;
    const QString m_deviceName;
    const quint16 m_port;
    const Options m_options;

    SessionState m_state = SessionState::Connecting;
    QString m_reason;
    QString m_mismatchedHostId;
    bool m_waitingForApproval = false;
    bool m_canCapture = false;
    bool m_canCamera = false;
    QList<CameraInfo> m_cameras;
    std::optional<CameraInfo> m_camera;
    QImage m_image;
    VideoFrame m_lastFrame;
    double m_fps = 0;
    double m_kbps = 0;
    int m_rttMs = 0;
    qint64 m_framesTotal = 0;
    qint64 m_bytesTotal = 0;
    QualityPreset m_preset;
    VideoCodec m_codec = VideoCodec::Jpeg;
    QList<MonitorInfo> m_monitors;
    std::optional<QString> m_monitorShown;
    std::optional<std::optional<QString>> m_monitorChosen; // the user's choice, asked for again on reconnects
    bool m_clipboardAgreed = false;
    bool m_grabReasonsAgreed = false; // "fgrabres" may say why it found nothing
    bool m_clipboardOn = true;
    bool m_hostClipboardOn = true;   // the host's user lets this link share (told with "clipshare")
    bool m_hostClipboardTold = true; // what hostClipboardSwitched last said, across reconnects
    std::optional<ClipboardContent> m_lastClipboard; // last sent or received: not sent again
    std::chrono::steady_clock::time_point m_lastKeyframeRequest{};

    QWebSocket* m_socket = nullptr; // the open link or the attempt under way; none while disconnected
    bool m_connected = false;       // m_socket finished its handshake
    bool m_pingSent = false;        // a keep-alive ping went out at the last tick
    bool m_heard = false;           // something arrived from the host since that ping
    quint64 m_generation = 0; // counts links; an acknowledgement goes only on the link its frame came on
    bool m_closed = false;
    bool m_disposed = false;
    int m_attempts = 0;

    bool m_linkTls = false;         // the link under way was opened with TLS
    bool m_tcpReached = false;      // its TCP connection was accepted
    bool m_linkEncrypted = false;   // its TLS handshake finished
    QString m_hostFingerprint;      // the certificate the host presented on it
    bool m_fallbackToPlain = false; // the next attempt goes without TLS: the host answered, but not with TLS
    bool m_plainHost = false;       // a plain link to this host was admitted to "hello" without a pin

    QString m_hostId;   // from this link's "hello"
    QString m_hostName; // from this link's "hello"
    QString m_hostOs;   // from this link's "hello"
    QString m_onceKey;  // "Allow once" key for m_onceKeyHost; in memory only, for reconnects of this session
    QString m_onceKeyHost; // the host id m_onceKey belongs to

    // m_hostId once this link's "welcome" accepted the resume offer; empty otherwise.
    QString m_resumePeer;

    int m_windowFrames = 0;
    qint64 m_windowBytes = 0;
    std::optional<Json> m_pendingMove;

    QTimer m_connectTimer;   // the 4-second limit of an attempt, the try without TLS included
    QTimer m_tlsTimer;       // how long a host that took the connection may take to start TLS
    QTimer m_keepAliveTimer; // WebSocket pings
    QTimer m_welcomeTimer;   // the bound on waiting for "welcome"
    QTimer m_pingTimer;      // protocol "ping"
    QTimer m_statsTimer;
    QTimer m_moveTimer;
    QTimer m_cameraRetryTimer;
    QTimer m_reconnectTimer;
    QTimer m_approvalTimer;

    std::unique_ptr<JpegDecoder> m_decoder;
    // The link generation and codec of each frame in the decoder, oldest first.
    struct Decoding {
        quint64 generation = 0;
        bool h264 = false;
    };
    std::deque<Decoding> m_decoding;
};

} // namespace tavro
