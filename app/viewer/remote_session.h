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
#include "viewer/clipboard_switches.h"
#include "viewer/frame_decoding.h"
#include "viewer/host_greeting.h"
#include "viewer/input_sender.h"
#include "viewer/remote_session_options.h"
#include "viewer/session_dispatch.h"
#include "viewer/session_link.h"
#include "viewer/session_sound.h"
#include "viewer/session_stats.h"
#include "viewer/stall_watch.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

class QWebSocket;

namespace tavro {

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
// proof when it holds a key for the host) and the host's "codenonce" with "codereveal" (HostGreeting), fails
// when no "welcome" came 45 s after the WebSocket opened, asks for pictures after "welcome", keeps the link
// while anything at all arrives from the host, decodes every video frame on the JpegDecoder's worker thread
// in arrival order and acknowledges each after its decode finished or failed, measures fps, throughput and
// round trip, coalesces pointer moves to one per 16 ms, and reconnects by itself after a drop (300, 600,
// 1200, 2400, 4800, 5000, 5000, 5000 ms; the ninth drop without a "welcome" in between fails the session).
// A host whose system refuses the connection before this session ever got a "welcome" is not hosting
// there: the session fails at once. File-transfer traffic goes to the TransferManager, for which the session
// is a FileLink.
//
// Its parts: a SessionLink opens and keeps the WebSocket, a HostGreeting answers "hello" against the pins and
// keeps what "welcome" granted, a SessionDispatch hands each message to its handler, FrameDecoding turns
// frames into pictures, InputSender coalesces pointer moves, ClipboardSwitches holds the clipboard switches
// and SessionStats measures the stream; this class holds the session's state and what the pages read.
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
    // A host's reason why its screen capture did not start is shown in one line: longer is cut.
    static constexpr qsizetype maxCaptureReason = 300;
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
    // While streaming: nothing at all arrived from the host for Timing::stallLimit (the picture is frozen);
    // false again as soon as anything arrives, and in every other state.
    bool stalled() const { return m_stall.stalled(); }
    // What ended the last link, while reconnecting after it (Unknown before any loss).
    LinkLoss lastLoss() const { return m_lastLoss; }
    // The text shown for a failure, a camera error, or why the host's screen capture did not start (when
    // the host said, on a session that agreed to hear it); empty: none.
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
    // The latest decoded picture (Format_RGB32), with the exact tiles drawn over it; null before the first.
    QImage image() const { return m_frames.image(); }
    // The host sends exact tiles of resting regions on this link ("exactTiles" agreed in "welcome").
    bool exactTiles() const { return m_exactTilesAgreed; }
    // Exact tiles drawn on the current link, and the bytes of the exact tiles' messages (damage included)
    // received in all.
    int tilesDrawn() const { return m_frames.tilesDrawn(); }
    qint64 refinementBytes() const { return m_frames.refinementBytes(); }
    // The bytes of the latest received frame, before decoding (a JPEG file, or an H.264 access unit); valid
    // until the next frame arrives.
    QByteArrayView lastEncoded() const { return m_frames.lastFrame(); }
    double fps() const { return m_stats.fps(); }   // frames received in the last one-second window
    double kbps() const { return m_stats.kbps(); } // kilobits received in the last one-second window
    int rttMs() const { return m_stats.rttMs(); }  // last protocol round trip; 0 until the first "pong"
    qint64 framesTotal() const { return m_stats.framesTotal(); }
    qint64 bytesTotal() const { return m_stats.bytesTotal(); } // the video frame messages' bytes
    QualityPreset preset() const { return m_preset; }
    // The host's monitors, when it lets this viewer choose (empty otherwise), and the one shown (none: all of
    // them as one picture).
    QList<MonitorInfo> monitors() const { return m_monitors; }
    std::optional<QString> monitorShown() const { return m_monitorShown; }
    // The codec of this link's screen pictures, as the host chose in "welcome"; JPEG before that.
    VideoCodec codec() const { return m_codec; }
    // The mean time the decoder thread took per picture since the session was made, in milliseconds.
    double decodeMs() const { return m_frames.decodeMs(); }
    bool cameraMode() const { return m_options.cameraMode; }
    bool filesOnly() const { return m_options.filesOnly; }
    QString host() const { return m_host; }
    quint16 port() const { return m_port; }
    // The current (else the last) link is TLS.
    bool encrypted() const { return m_link.encrypted(); }
    // On a TLS link, once the host took part in the verification code's exchange (HostGreeting): the six
    // digits the host's approval prompt shows too; empty otherwise (a plain link, an older host).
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
    void pointer(PointerKind kind, double x, double y, RemoteButton button = RemoteButton::Left)
    {
        m_input.pointer(kind, x, y, button);
    }
    void click(double x, double y, RemoteButton button = RemoteButton::Left) { m_input.click(x, y, button); }
    void scroll(double x, double y, double dx, double dy) { m_input.scroll(x, y, dx, dy); }
    void key(const QString& name, bool down) { m_input.key(name, down); }
    void tapKey(const QString& name) { m_input.tapKey(name); }
    void text(const QString& s) { m_input.text(s); } // an empty text sends nothing

    void setPreset(QualityPreset preset);
    void selectCamera(const CameraInfo& camera);
    // Shows the host's monitor `name`, or all of them (none); kept for the reconnects of this session.
    // Nothing when the host does not let this viewer choose.
    void selectMonitor(const std::optional<QString>& name);
    // The host agreed to share clipboards with this session, and neither the user nor the host's user has
    // switched it off.
    bool clipboardShared() const { return m_clipboard.shared(); }
    bool clipboardAgreed() const { return m_clipboard.agreed(); }
    // The control bar's switch, for this session and its reconnects; the host is told, and stops sending too.
    void setClipboardOn(bool on);
    bool clipboardOn() const { return m_clipboard.on(); }
    // The host's sound on this session: its switches, volume, statistics and recording.
    SessionSound& sound() { return m_sound; }
    const SessionSound& sound() const { return m_sound; }
    // Sends this device's clipboard content to the host while streaming with the clipboard shared; nothing
    // otherwise, nor when it is the content last sent or received.
    void sendClipboard(const ClipboardContent& content);
    void clearReason();
    // Asks the host for the files selected on it; they are saved on this device's desktop.
    void grabSelection();

    // FileLink. Messages are dropped while no link is open; nothing is queued.
    void sendJson(const Json& message) override { m_link.send(message); }
    void sendBinary(const QByteArray& bytes) override { m_link.sendBinary(bytes); }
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
    void onLinkOpening();
    void onUnreachable(bool refused);
    void onDrop();
    QPointer<QWebSocket> endLink(bool graceful);
    void fail(const QString& reason);
    void route();
    void onHello(const Json& message);
    void onWelcome(const Json& message);
    void onDenied(const Json& message);
    void onBye(const Json& message);
    void onCamErr(const Json& message);
    void onCapErr(const Json& message);
    void onClipBig(const Json& message);
    void onClipShare(const Json& message);
    void onClipboardBytes(const QByteArray& bytes);
    void onMonitorShown(const Json& message);
    void onGrabResult(const Json& message);
    void onVideo(const QByteArray& bytes);
    void onFrame(VideoFrame frame, qsizetype messageLength);
    void rollStats();
    void requestPictures();
    void setWaitingForApproval(bool waiting);
    void notify();

    const QString m_host;
    const QString m_peerName;
    const QString m_deviceId;
    const QString m_deviceName;
    const quint16 m_port;
    const Options m_options;
    SessionLink m_link; // a child of the session, as its sockets are then too
    HostGreeting m_greeting;
    SessionDispatch m_dispatch{maxIncomingTextUnits};
    SessionStats m_stats;
    SessionSound m_sound{m_link, m_peerName, m_options.playSound};
    StallWatch m_stall; // watches while streaming
    InputSender m_input{m_link, m_options.timing.move};
    FrameDecoding m_frames{m_link};

    SessionState m_state = SessionState::Connecting;
    QString m_reason;
    QString m_mismatchedHostId;
    bool m_waitingForApproval = false;
    bool m_canCapture = false;
    bool m_canCamera = false;
    QList<CameraInfo> m_cameras;
    std::optional<CameraInfo> m_camera;
    QualityPreset m_preset;
    VideoCodec m_codec = VideoCodec::Jpeg;
    QList<MonitorInfo> m_monitors;
    std::optional<QString> m_monitorShown;
    std::optional<std::optional<QString>> m_monitorChosen; // the user's choice, asked for again on reconnects
    bool m_grabReasonsAgreed = false;                      // "fgrabres" may say why it found nothing
    bool m_captureErrorsAgreed = false;                    // "caperr" may say why no picture comes
    bool m_exactTilesAgreed = false;                       // kind 5 messages refine the H.264 pictures
    ClipboardSwitches m_clipboard{m_options.clipboardOn};

    bool m_closed = false;
    bool m_disposed = false;
    bool m_everWelcomed = false; // some link of this session got a "welcome"
    LinkLoss m_lastLoss = LinkLoss::Unknown;
    int m_attempts = 0;

    // The host's id once this link's "welcome" accepted the resume offer; empty otherwise.
    QString m_resumePeer;

    QTimer m_welcomeTimer; // the bound on waiting for "welcome"
    QTimer m_pingTimer;    // protocol "ping"
    QTimer m_statsTimer;
    QTimer m_cameraRetryTimer;
    QTimer m_reconnectTimer;
    QTimer m_approvalTimer;
};

} // namespace tavro
