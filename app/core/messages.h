#pragma once

// Every outgoing protocol message is built here, with its keys in the order the wire format fixes.

#include "core/camera_info.h"
#include "core/device_os.h"
#include "core/json.h"
#include "core/monitor_info.h"
#include "core/quality_preset.h"
#include "core/shared_enums.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace tavro::Messages {

inline constexpr int protocolVersion = 2;

// Host to viewer.
Json hello(const QString& hostId, const QString& hostName, DeviceOs os, const QString& nonceHex);

struct Welcome {
    int screenW = 0;
    int screenH = 0;
    bool canCapture = false;
    bool canInput = false;
    bool canCamera = false;
    std::optional<QList<CameraInfo>> cameras; // only in a camera session
    QString pairKey;                          // hex; only after "Always allow"
    QString onceKey;                          // hex; only after "Allow once"
    QString codec; // the video codec chosen from the viewer's offer; empty: JPEG, and no "codec" key
    // Only to a control viewer that offered to choose.
    std::optional<QList<MonitorInfo>> monitors = std::nullopt;
    bool clipboard = false; // clipboard sharing agreed: only with a control viewer that offered it
    // Interrupted transfers resume with this viewer; false: no "resume" key.
    bool resume = false;
    QStringList macs{}; // hardware addresses for Wake-on-LAN, to a paired viewer that asked; empty: no key
    // "fgrabres" says why a grab found nothing, to a control viewer that offered to read it; false: no key.
    bool grabReasons = false;
    // "caperr" says why the screen capture did not start, to a control viewer that offered to read it.
    bool captureErrors = false;
    // Pictures in flight sized by what the link holds, to a control viewer that offered it; false: no key,
    // and the plain rule of two pictures.
    bool linkWindow = false;
    // Resting regions are made exact with lossless tiles and each H.264 picture's damage goes before it, to
    // a control viewer with H.264 that offered it; false: no key, and no message of that kind.
    bool exactTiles = false;
    // The host's sound is sent (kind 6) to a control viewer that offered to play it; false: no key.
    bool sound = false;
};
Json welcome(const Welcome& w);
// The host's random value of the verification code, only to a viewer that sent "codeCommit".
Json codeNonce(const QString& nonceHex);
Json denied(const QString& reason);
Json bye(const QString& reason);
Json pong(const Json& ts);
Json camerr(const QString& reason);
// Why the screen capture did not start (the native layer's reason), for a viewer that agreed to hear it.
Json caperr(const QString& reason);
// Why a file grab sent nothing, for a viewer that agreed to hear it: the focused window on the host is a
// terminal, where the copy shortcut would interrupt the running program, so it was not pressed.
inline constexpr const char* grabReasonTerminal = "terminal";
// `reason` empty: no "reason" key.
Json fgrabres(qint64 n, const QString& reason = {});
// The host's clipboard holds more than can be shared (`bytes`), so it was not sent.
Json clipboardTooLarge(qint64 bytes);
// Either way, only on a session that agreed to share clipboards: this side shares its clipboard from now on
// (`on`) or stops. Content crosses only while both sides have it on.
Json clipShare(bool on);
// The monitor shown now (`name` none: all of them as one picture) and the monitors there are; `lost`, when
// not empty, names the monitor that went away, which is why the primary one is shown.
Json monitorShown(const std::optional<QString>& name, const QList<MonitorInfo>& monitors,
                  const QString& lost = {});

// Only on a session that agreed on sound, either way: the sender's side sends sound from now on (`on`) or
// stops. `reason` (only with `on` false; empty: no key) says why the host cannot: soundReasonNoPipeWire.
inline constexpr const char* soundReasonNoPipeWire = "nopipewire";
Json soundSwitch(bool on, const QString& reason = {});

// Viewer to host.
// What a viewer offers beyond the fixed protocol; an empty offer adds no key to "auth".
struct AuthOffer {
    QStringList codecs;     // video codecs it decodes besides JPEG, best first
    bool monitors = false;  // it lets its user choose among the host's monitors
    bool clipboard = false; // it shares its clipboard with the host's
    // It keeps interrupted transfers and resumes them; false: no "resume" key.
    bool resume = false;
    bool wake = false;        // asks for the host's hardware addresses, to wake it later
    bool grabReasons = false; // reads why a file grab found nothing ("reason" of "fgrabres")
    // The commitment that opens the verification code's exchange (CodeCommitment); empty: no key.
    QString codeCommit{};
    bool captureErrors = false; // reads why the screen capture did not start ("caperr")
    bool linkWindow = false;    // lets the host keep as many pictures in flight as the link holds
    bool exactTiles = false;    // draws lossless tiles of resting regions over its H.264 pictures
    bool sound = false;         // plays the host's sound (kind 6 packets)
};
Json auth(const QString& id, const QString& name, DeviceOs os, const QString& mode, const QString& proofHex,
          const AuthOffer& offer = {});
// The viewer's random value of the verification code, once the host's "codenonce" came.
Json codeReveal(const QString& nonceHex);
Json stream(QualityPreset preset);
Json cam(const std::optional<QString>& cameraId, QualityPreset preset);
Json ack(quint32 seq);
// With exact tiles agreed: the viewer has taken `count` lossless tiles in all on this link.
Json tileAck(qint64 count);
// Asks for a keyframe of a negotiated video codec (a decode failed or a frame was lost).
Json keyframe();
Json ptr(PointerKind kind, RemoteButton button, double x, double y);
Json scroll(double x, double y, double dx, double dy);
Json key(const QString& name, bool down);
Json text(const QString& s);
Json fgrab();
// Shows the monitor named `name`, or all monitors as one picture (none).
Json monitor(const std::optional<QString>& name);
Json ping(qint64 tsMicros);

// File transfer, either direction.
Json fstart(quint32 id, const QString& name, qint64 size, bool toDesktop);
Json fack(quint32 id, qint64 bytes);
Json fend(quint32 id, const QString& sha256Hex);
Json fdone(quint32 id);
Json ferr(quint32 id, const QString& reason);
Json fcancel(quint32 id);
// Only on links where both sides agreed to resume: the sender asks to go on with a transfer that an earlier
// link between the same two devices interrupted, and the receiver answers with the bytes it holds (0: it
// starts the file again).
// A file the receiver asked for to be saved on its desktop says so again ("dest"), as its "fstart" did.
Json fresume(quint32 id, const QString& name, qint64 size, bool toDesktop = false);
Json fhave(quint32 id, qint64 bytes);

// Discovery datagrams (UDP): the sender's self information first, then "t" and the kind's own fields.
inline constexpr const char* discoveryMagic = "tavro";
struct DiscoverySelf {
    QString id;
    QString name;
    DeviceOs os = DeviceOs::Unknown;
    int port = 0; // the session port
};
Json discoveryBeacon(const DiscoverySelf& self);
Json discoveryProbe(const DiscoverySelf& self);
Json discoveryPing(const DiscoverySelf& self, qint64 tsMicros);
// `ts`: the ping's value, unchanged (null when it had none).
Json discoveryPong(const DiscoverySelf& self, const Json& ts);

} // namespace tavro::Messages
