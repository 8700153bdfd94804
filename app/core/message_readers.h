#pragma once

// How a receiver reads the fields of a message: defaults for absent fields, clamping, and the type checks
// that make a message be dropped. Every reader returns none when a field it reads has the wrong type; the
// caller drops that message and the connection goes on.

#include "core/camera_info.h"
#include "core/json.h"
#include "core/monitor_info.h"
#include "core/shared_enums.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavro::Field {

// The outcome of reading one field: absent (or null), a value, or a type error.
template <typename T> struct Read {
    bool present = false;
    bool typeError = false;
    T value{};
};

// Any JSON number, truncated toward zero and clamped to the 64-bit range.
Read<qint64> integer(const Json& msg, const char* key);
Read<double> number(const Json& msg, const char* key);
Read<QString> text(const Json& msg, const char* key);
// True only when the value is exactly JSON true; never a type error.
bool isTrue(const Json& msg, const char* key);

} // namespace tavro::Field

namespace tavro::Readers {

struct StreamRequest {
    int fps = 30;
    int quality = 70;
    int maxWidth = 1920; // 0 = display width
    bool autoQuality = false;
};
std::optional<StreamRequest> stream(const Json& msg);

struct CamRequest {
    std::optional<QString> cameraId; // none: the first camera
    int fps = 30;
    int quality = 70;
    int maxWidth = 1280;
    bool autoQuality = false;
};
std::optional<CamRequest> cam(const Json& msg);

std::optional<quint32> ack(const Json& msg);
// "tileack": the count of tiles taken, a whole number >= 0; none otherwise.
std::optional<qint64> tileAck(const Json& msg);

struct PointerInput {
    PointerKind kind = PointerKind::Move;
    RemoteButton button = RemoteButton::Left;
    double x = 0;
    double y = 0;
};
std::optional<PointerInput> ptr(const Json& msg);

struct ScrollInput {
    double x = 0;
    double y = 0;
    double dx = 0;
    double dy = 0;
};
std::optional<ScrollInput> scroll(const Json& msg);

struct KeyInput {
    QString key;
    bool down = false;
};
std::optional<KeyInput> key(const Json& msg);

// The text to type: only a text of 1 to 4096 UTF-16 units; none otherwise.
inline constexpr int maxTextLength = 4096;
std::optional<QString> text(const Json& msg);

// The "ts" to echo in "pong", unchanged; null when absent.
Json pingTs(const Json& msg);

// A viewer offers the few codecs it decodes; entries past this many, and entries that are not short texts,
// are not read.
inline constexpr int maxOfferedCodecs = 8;
inline constexpr int maxCodecNameLength = 16;

struct AuthRequest {
    QString id;
    std::optional<QString> name; // none: use the connection's remote address
    QString mode;                // "control", "files" or "camera"
    QString proof;               // hex, may be empty
    QString os;                  // its system's wire name ("linux"...), "unknown" when absent or unreadable
    QStringList codecs;          // video codecs offered besides JPEG; see `maxOfferedCodecs`
    bool monitors = false;       // offers to choose among the host's monitors: exactly true
    bool clipboard = false;      // offers to share its clipboard: exactly true
    bool resume = false;         // "resume" is exactly true
    bool wantsMacs = false;      // "wake": exactly true
    bool grabReasons = false;    // "grabReasons": exactly true
    bool captureErrors = false;  // "captureErrors": exactly true
    // The viewer's commitment to its share of the verification code: 64 hex digits, else empty (no offer).
    QString codeCommit;
    bool linkWindow = false; // "linkWindow": exactly true
    bool exactTiles = false; // "exactTiles": exactly true
    bool browser = false;    // "client" is exactly "browser": the page the web port serves
    // A browser's own key for the verification code, standing for the certificate it cannot present:
    // "clientKey", 64 hex digits, else empty.
    QString clientKey;
    bool sound = false; // "sound": exactly true
};
std::optional<AuthRequest> auth(const Json& msg);

// "codenonce" (host to viewer) and "codereveal" (viewer to host): the random value in "nonce", when it is
// exactly CodeCommitment::nonceBytes as hex; none otherwise.
std::optional<QString> codeNonce(const Json& msg);

// "monitor" from a viewer: the monitor to show, or none for all of them. None (the message is dropped) when
// "name" is absent, or neither null nor a text of 1 to `MonitorInfo::maxNameLength` units.
struct MonitorRequest {
    std::optional<QString> name;
};
std::optional<MonitorRequest> monitorRequest(const Json& msg);

// "clipshare", either way: whether the peer shares its clipboard now. None unless "on" is a boolean.
std::optional<bool> clipShareOn(const Json& msg);

// "sound", either way: whether the peer sends sound now, and why not (Messages::soundReasonNoPipeWire, or
// empty for any other or no reason). None unless "on" is a boolean.
struct SoundSwitch {
    bool on = false;
    QString reason;
};
std::optional<SoundSwitch> soundSwitch(const Json& msg);

// Viewer side.

// "hello": the host's id and its pairing nonce; a field that is absent or not a text reads as empty.
struct HelloInfo {
    QString hostId;
    QString nonce; // hex
    QString name;
    QString os;
};
HelloInfo hello(const Json& msg);

// A host lists a handful of cameras; entries past this many are not read.
inline constexpr int maxCameras = 64;

// A host has a handful of network cards; entries past this many, and entries that are not hardware addresses,
// are not read.
inline constexpr int maxMacs = 8;

struct WelcomeInfo {
    bool canCapture = false; // exactly true
    bool canCamera = false;  // exactly true
    QList<CameraInfo> cameras;
    QString pairKey; // hex, or empty
    QString onceKey; // hex, or empty
    QString codec;   // the host's choice from this viewer's offer; empty: JPEG
    // When the host lets this viewer choose; see MonitorInfo.
    std::optional<QList<MonitorInfo>> monitors = std::nullopt;
    bool clipboard = false; // the host agreed to share clipboards: exactly true
    // "resume" is exactly true.
    bool resume = false;
    QStringList macs;           // hardware addresses, lower case; see `maxMacs`
    bool grabReasons = false;   // "grabReasons" is exactly true
    bool captureErrors = false; // "captureErrors" is exactly true
    bool linkWindow = false;    // "linkWindow" is exactly true
    bool exactTiles = false;    // "exactTiles" is exactly true
    bool sound = false;         // "sound" is exactly true
};
// None when "cameras" is present but not a list, or one of its first `maxCameras` entries does not read as a
// camera; "pairKey" and "onceKey" read as empty unless they are texts.
std::optional<WelcomeInfo> welcome(const Json& msg);

// "monitor" from a host: what it shows now. None when "name" is neither null nor a text, or "monitors" is
// not a list.
struct MonitorShown {
    std::optional<QString> name; // none: all monitors
    QList<MonitorInfo> monitors;
    QString lost; // the monitor that went away, or empty
};
std::optional<MonitorShown> monitorShown(const Json& msg);

// The text form of "reason" ("denied", "bye", "camerr"): a text as it is, any other value as its JSON text;
// none when absent or null.
std::optional<QString> reason(const Json& msg);

// "pong": "ts" truncated to an integer; none when absent or not a number.
std::optional<qint64> pongTs(const Json& msg);

// "fgrabres": "n" truncated to an integer and clamped to 0…2^31−1, 0 when absent; none when not a number.
std::optional<int> fgrabCount(const Json& msg);
// "fgrabres": "reason" when it is one this side knows (Messages::grabReasonTerminal); else empty.
QString fgrabReason(const Json& msg);

} // namespace tavro::Readers
