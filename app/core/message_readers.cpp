/*
 * Turns JSON messages from the other device into typed values, so that the rest of the program
 * never handles a peer's raw fields. The Field functions read one field and report absent, wrong
 * type or value; the Readers functions combine them into one message. A reader returns nullopt
 * when a field it cannot do without is unusable, while optional extras fall back to empty or
 * false. Numbers are mostly clamped into range rather than refused, and the lists read here are
 * cut at a limit.
 */
#include "core/message_readers.h"

#include "core/code_commitment.h"
#include "core/device_os.h"
#include "core/messages.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tavro::Field {

namespace {
// An explicit null counts as absent. The pointer leads into `msg`, so it must not outlive the
// message.
const Json* find(const Json& msg, const char* key)
{
    if (!msg.is_object())
        return nullptr;
    auto it = msg.find(key);
    if (it == msg.end() || it->is_null())
        return nullptr;
    return &*it;
}
} // namespace

Read<qint64> integer(const Json& msg, const char* key)
{
    Read<qint64> r;
    const Json* v = find(msg, key);
    if (!v)
        return r;
    r.present = true;
    if (v->is_number_integer()) {
        if (v->is_number_unsigned()) {
            // An unsigned value above the signed maximum would turn negative in the cast, so it is
            // held at that maximum.
            const auto u = v->get<std::uint64_t>();
            r.value = u > std::uint64_t(std::numeric_limits<qint64>::max())
                          ? std::numeric_limits<qint64>::max()
                          : qint64(u);
        } else {
            r.value = v->get<qint64>();
        }
    } else if (v->is_number_float() && !std::isnan(v->get<double>())) {
        // NaN cannot come in JSON text; should a parser ever let one through, it converts to no integer.
        const double d = std::trunc(v->get<double>());
        // Just below 2^63, about 9.223e18, since converting a larger double to qint64 is
        // undefined. So 1e30 becomes 9.2e18, while 2.9 was already cut to 2.
        constexpr double lim = 9.2e18;
        r.value = qint64(std::clamp(d, -lim, lim));
    } else {
        // Strings, booleans, arrays and objects land here; the text "5" is not taken for a number.
        r.typeError = true;
    }
    return r;
}

Read<double> number(const Json& msg, const char* key)
{
    Read<double> r;
    const Json* v = find(msg, key);
    if (!v)
        return r;
    r.present = true;
    // Integers are accepted as well and converted to double.
    if (v->is_number())
        r.value = v->get<double>();
    else
        r.typeError = true;
    return r;
}

Read<QString> text(const Json& msg, const char* key)
{
    Read<QString> r;
    const Json* v = find(msg, key);
    if (!v)
        return r;
    r.present = true;
    if (v->is_string())
        r.value = toQString(v->get<std::string>());
    else
        r.typeError = true;
    return r;
}

bool isTrue(const Json& msg, const char* key)
{
    // Only a literal true counts: 1, "true", null and a missing key all read as false. A feature
    // flag that a peer does not know is therefore simply off.
    if (!msg.is_object())
        return false;
    auto it = msg.find(key);
    return it != msg.end() && it->is_boolean() && it->get<bool>();
}

} // namespace tavro::Field

namespace tavro::Readers {

namespace {

// Reads an integer field with a default and a range; false on a type error.
bool readInt(const Json& msg, const char* key, int fallback, int lo, int hi, int& out)
{
    const auto r = Field::integer(msg, key);
    if (r.typeError)
        return false;
    // Clamped as a 64-bit value before the cast to int, so a huge number cannot wrap into the
    // range. With fps between 1 and 60 and a default of 30, 500 gives 60, -3 gives 1 and a missing
    // field gives 30.
    out = r.present ? int(std::clamp<qint64>(r.value, lo, hi)) : fallback;
    return true;
}

bool readDouble(const Json& msg, const char* key, double lo, double hi, double& out)
{
    const auto r = Field::number(msg, key);
    if (r.typeError)
        return false;
    // A missing field gives 0 whatever the range is.
    out = r.present ? std::clamp(r.value, lo, hi) : 0.0;
    return true;
}

} // namespace

std::optional<StreamRequest> stream(const Json& msg)
{
    StreamRequest s;
    // One field of the wrong type refuses the whole request; a number out of range does not, so a
    // quality of 10 becomes 20.
    if (!readInt(msg, "fps", 30, 1, 60, s.fps) || !readInt(msg, "quality", 70, 20, 95, s.quality) ||
        !readInt(msg, "maxWidth", 1920, 0, 7680, s.maxWidth))
        return std::nullopt;
    s.autoQuality = Field::isTrue(msg, "auto");
    return s;
}

std::optional<CamRequest> cam(const Json& msg)
{
    CamRequest c;
    if (!readInt(msg, "fps", 30, 1, 60, c.fps) || !readInt(msg, "quality", 70, 20, 95, c.quality) ||
        !readInt(msg, "maxWidth", 1280, 0, 3840, c.maxWidth))
        return std::nullopt;
    const auto id = Field::text(msg, "id");
    if (id.typeError)
        return std::nullopt;
    // Without an id, or with null, the field keeps its default.
    if (id.present)
        c.cameraId = id.value;
    c.autoQuality = Field::isTrue(msg, "auto");
    return c;
}

std::optional<quint32> ack(const Json& msg)
{
    const auto r = Field::integer(msg, "seq");
    // Refused instead of clamped, since a clamped number would acknowledge a different `seq`. A
    // value that Field::integer held at the 64-bit maximum is too large here and is refused as
    // well.
    if (!r.present || r.typeError || r.value < 0 || r.value > qint64(std::numeric_limits<quint32>::max()))
        return std::nullopt;
    return quint32(r.value);
}

std::optional<qint64> tileAck(const Json& msg)
{
    const auto r = Field::integer(msg, "n");
    // Field::integer has already limited the value to 63 bits, so only negative numbers are left
    // to refuse.
    if (!r.present || r.typeError || r.value < 0)
        return std::nullopt;
    return r.value;
}

std::optional<PointerInput> ptr(const Json& msg)
{
    const auto k = Field::text(msg, "k");
    if (!k.present || k.typeError)
        return std::nullopt;
    const auto kind = parsePointerKind(toStd(k.value));
    if (!kind)
        return std::nullopt;
    PointerInput p;
    p.kind = *kind;
    int button = 0;
    // `button` is clamped to 0 to 2 before it is cast to the enum, and the position to 0 to 1, so
    // an x of 1.5 lands on 1.
    if (!readInt(msg, "b", 0, 0, 2, button) || !readDouble(msg, "x", 0, 1, p.x) ||
        !readDouble(msg, "y", 0, 1, p.y))
        return std::nullopt;
    p.button = RemoteButton(button);
    return p;
}

std::optional<ScrollInput> scroll(const Json& msg)
{
    ScrollInput s;
    if (!readDouble(msg, "x", 0, 1, s.x) || !readDouble(msg, "y", 0, 1, s.y) ||
        !readDouble(msg, "dx", -5000, 5000, s.dx) || !readDouble(msg, "dy", -5000, 5000, s.dy))
        return std::nullopt;
    return s;
}

std::optional<KeyInput> key(const Json& msg)
{
    const auto k = Field::text(msg, "k");
    if (!k.present || k.typeError)
        return std::nullopt;
    return KeyInput{k.value, Field::isTrue(msg, "d")};
}

std::optional<QString> text(const Json& msg)
{
    const auto s = Field::text(msg, "s");
    // A missing field needs no check of its own: its value is empty and is refused as such. The
    // length counts UTF-16 units.
    if (s.typeError || s.value.isEmpty() || s.value.size() > maxTextLength)
        return std::nullopt;
    return s.value;
}

Json pingTs(const Json& msg)
{
    // Copies the value out as it stands, whatever its type, so it can go back to its sender
    // unchanged; a missing one becomes null.
    if (msg.is_object()) {
        auto it = msg.find("ts");
        if (it != msg.end())
            return *it;
    }
    return nullptr;
}

std::optional<MonitorRequest> monitorRequest(const Json& msg)
{
    // Field::text reports a missing name and a null one alike, but they differ here: a missing
    // name is no request, null asks for all monitors. Hence the check for the key itself.
    if (!msg.is_object() || !msg.contains("name"))
        return std::nullopt;
    const auto name = Field::text(msg, "name");
    if (name.typeError)
        return std::nullopt;
    if (!name.present)
        return MonitorRequest{}; // null: all monitors
    if (name.value.isEmpty() || name.value.size() > MonitorInfo::maxNameLength)
        return std::nullopt;
    return MonitorRequest{name.value};
}

std::optional<bool> clipShareOn(const Json& msg)
{
    if (!msg.is_object())
        return std::nullopt;
    const auto on = msg.find("on");
    // Field::isTrue would read a missing or malformed "on" as off; here such a message is refused,
    // so that it switches nothing.
    if (on == msg.end() || !on->is_boolean())
        return std::nullopt;
    return on->get<bool>();
}

std::optional<SoundSwitch> soundSwitch(const Json& msg)
{
    const auto on = clipShareOn(msg);
    if (!on)
        return std::nullopt;
    const auto reason = Field::text(msg, "reason");
    const bool known = !reason.typeError && reason.value == QLatin1String(Messages::soundReasonNoPipeWire);
    // The reason is kept only when the sound is off and the text is the one known value; anything
    // else the peer wrote is dropped.
    return SoundSwitch{*on, !*on && known ? reason.value : QString()};
}

std::optional<AuthRequest> auth(const Json& msg)
{
    AuthRequest a;
    const auto name = Field::text(msg, "name");
    const auto mode = Field::text(msg, "mode");
    const auto id = Field::text(msg, "id");
    const auto proof = Field::text(msg, "proof");
    // Only these two fields refuse the message when their type is wrong. A bad mode, id or os
    // becomes empty or unknown, and a bad offer is left out.
    if (name.typeError || proof.typeError)
        return std::nullopt;
    if (name.present)
        a.name = name.value;
    a.mode = mode.typeError ? QString() : mode.value;
    a.id = id.typeError ? QString() : id.value;
    a.proof = proof.value;
    const auto os = Field::text(msg, "os");
    // Goes through the enum and back, so the stored text is one of the names Os::name gives:
    // "Linux" with a capital becomes "unknown".
    a.os = Os::name(Os::parse(os.typeError ? QString() : os.value));
    // An offer that cannot be read is no offer: the viewer still gets the plain protocol.
    auto codecs = msg.is_object() ? msg.find("codecs") : msg.end();
    if (codecs != msg.end() && codecs->is_array()) {
        int seen = 0;
        for (const Json& c : *codecs) {
            // Counts every entry, unusable ones too, so that a long list of junk cannot keep the
            // loop busy.
            if (++seen > maxOfferedCodecs)
                break;
            // The length is measured in bytes on the string in place, before anything is copied.
            if (c.is_string() && c.get_ref<const std::string&>().size() <= size_t(maxCodecNameLength))
                a.codecs.append(toQString(c.get<std::string>()));
        }
    }
    a.monitors = Field::isTrue(msg, "monitors");
    a.clipboard = Field::isTrue(msg, "clipboard");
    a.resume = Field::isTrue(msg, "resume");
    a.wantsMacs = Field::isTrue(msg, "wake");
    a.grabReasons = Field::isTrue(msg, "grabReasons");
    a.captureErrors = Field::isTrue(msg, "captureErrors");
    const auto commit = Field::text(msg, "codeCommit");
    // A malformed commitment is treated as none, which leaves the viewer without the code
    // exchange. Lower case is the form CodeCommitment::commitment produces.
    if (!commit.typeError && CodeCommitment::isCommitment(commit.value))
        a.codeCommit = commit.value.toLower();
    a.linkWindow = Field::isTrue(msg, "linkWindow");
    a.exactTiles = Field::isTrue(msg, "exactTiles");
    const auto client = Field::text(msg, "client");
    a.browser = !client.typeError && client.value == QLatin1String("browser");
    const auto clientKey = Field::text(msg, "clientKey");
    // Lower-cased to the same form as DeviceIdentity::fingerprintOf, so the two can be compared as
    // text.
    if (!clientKey.typeError && CodeCommitment::isFingerprint(clientKey.value))
        a.clientKey = clientKey.value.toLower();
    a.sound = Field::isTrue(msg, "sound");
    return a;
}

std::optional<QString> codeNonce(const Json& msg)
{
    const auto nonce = Field::text(msg, "nonce");
    // A missing nonce reads as empty text, which is not nonceBytes long, so it is refused here
    // too.
    if (nonce.typeError || !CodeCommitment::isNonce(nonce.value))
        return std::nullopt;
    return nonce.value.toLower();
}

HelloInfo hello(const Json& msg)
{
    const auto id = Field::text(msg, "id");
    const auto nonce = Field::text(msg, "nonce");
    const auto name = Field::text(msg, "name");
    const auto os = Field::text(msg, "os");
    // Never fails: a field that is missing or of the wrong type becomes empty. Unlike in auth, the
    // os text is passed on as sent.
    return HelloInfo{id.typeError ? QString() : id.value, nonce.typeError ? QString() : nonce.value,
                     name.typeError ? QString() : name.value, os.typeError ? QString() : os.value};
}

std::optional<WelcomeInfo> welcome(const Json& msg)
{
    WelcomeInfo w;
    w.canCapture = Field::isTrue(msg, "canCapture");
    w.canCamera = Field::isTrue(msg, "canCamera");
    auto it = msg.find("cameras");
    if (it != msg.end() && !it->is_null()) {
        // A missing or null list means no cameras, but another type, or one bad entry before the
        // limit, refuses the welcome.
        if (!it->is_array())
            return std::nullopt;
        for (const Json& entry : *it) {
            if (w.cameras.size() >= maxCameras)
                break;
            if (!entry.is_object())
                return std::nullopt;
            try {
                // fromJson may throw on a bad field; the exception is caught here so that a peer's
                // message cannot send it up to the caller.
                w.cameras.append(CameraInfo::fromJson(entry));
            } catch (const Json::exception&) {
                return std::nullopt;
            }
        }
    }
    const auto pairKey = Field::text(msg, "pairKey");
    const auto onceKey = Field::text(msg, "onceKey");
    w.pairKey = pairKey.typeError ? QString() : pairKey.value;
    w.onceKey = onceKey.typeError ? QString() : onceKey.value;
    const auto codec = Field::text(msg, "codec");
    w.codec = codec.typeError ? QString() : codec.value;
    // No refusal follows when the list cannot be read, unlike for the cameras above and in
    // monitorShown.
    if (auto monitors = msg.find("monitors"); monitors != msg.end())
        w.monitors = MonitorInfo::listFromJson(*monitors);
    w.clipboard = Field::isTrue(msg, "clipboard");
    w.resume = Field::isTrue(msg, "resume");
    w.grabReasons = Field::isTrue(msg, "grabReasons");
    w.captureErrors = Field::isTrue(msg, "captureErrors");
    w.linkWindow = Field::isTrue(msg, "linkWindow");
    w.exactTiles = Field::isTrue(msg, "exactTiles");
    w.sound = Field::isTrue(msg, "sound");
    // Static, so the pattern is compiled once and not for each welcome.
    static const QRegularExpression macShape(QStringLiteral("^[0-9a-fA-F]{2}(:[0-9a-fA-F]{2}){5}$"));
    auto macs = msg.find("macs");
    if (macs != msg.end() && macs->is_array()) {
        int seen = 0;
        for (const Json& m : *macs) {
            if (++seen > maxMacs)
                break;
            // Six pairs and five colons make 17 characters. The exact length also keeps out a
            // trailing line break, which `$` alone would let through.
            if (!m.is_string() || m.get_ref<const std::string&>().size() != 17)
                continue;
            const QString mac = toQString(m.get<std::string>()).toLower();
            // The address is already in lower case, so the same one sent in two spellings is kept
            // once.
            if (macShape.match(mac).hasMatch() && !w.macs.contains(mac))
                w.macs.append(mac);
        }
    }
    return w;
}

std::optional<MonitorShown> monitorShown(const Json& msg)
{
    if (!msg.is_object())
        return std::nullopt;
    MonitorShown m;
    const auto name = Field::text(msg, "name");
    // A name that is too long refuses the message; a missing or null one leaves the field at its
    // default.
    if (name.typeError || (name.present && name.value.size() > MonitorInfo::maxNameLength))
        return std::nullopt;
    if (name.present)
        m.name = name.value;
    auto it = msg.find("monitors");
    auto monitors = it == msg.end() ? std::nullopt : MonitorInfo::listFromJson(*it);
    // The list is required here, so a message without a readable one is refused.
    if (!monitors)
        return std::nullopt;
    m.monitors = std::move(*monitors);
    const auto lost = Field::text(msg, "lost");
    // An unusable "lost" is left out and the rest of the message still counts.
    if (!lost.typeError && lost.value.size() <= MonitorInfo::maxNameLength)
        m.lost = lost.value;
    return m;
}

std::optional<QString> reason(const Json& msg)
{
    if (!msg.is_object())
        return std::nullopt;
    auto it = msg.find("reason");
    if (it == msg.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return toQString(it->get<std::string>());
    // A reason that is not a string is shown as compact JSON, so the number 5 gives "5". The
    // replace handler swaps invalid UTF-8 for a substitute character; by default dump would throw.
    return toQString(it->dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<qint64> pongTs(const Json& msg)
{
    const auto r = Field::integer(msg, "ts");
    // Unlike pingTs, which takes any value, this asks for a number and drops its fraction.
    if (!r.present || r.typeError)
        return std::nullopt;
    return r.value;
}

std::optional<int> fgrabCount(const Json& msg)
{
    const auto r = Field::integer(msg, "n");
    if (r.typeError)
        return std::nullopt;
    // A missing count is 0 and a negative one becomes 0; the upper limit keeps the cast to int
    // from overflowing.
    return r.present ? int(std::clamp<qint64>(r.value, 0, std::numeric_limits<int>::max())) : 0;
}

QString fgrabReason(const Json& msg)
{
    const auto r = Field::text(msg, "reason");
    // Only the one known reason is passed on; any other text, or none, gives an empty string.
    if (r.typeError || r.value != QLatin1String(Messages::grabReasonTerminal))
        return {};
    return r.value;
}

} // namespace tavro::Readers
