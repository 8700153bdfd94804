/*
 * Turns typed arguments into the JSON objects of the session and discovery protocols and returns
 * them by value; nothing is sent here and no state is kept, so the functions can be called in any
 * order. Session messages start from `make`, which puts "t" first, while discovery datagrams start
 * from `datagram`, which puts the sender's identity before "t". Keys are then added in statement
 * order, so moving an assignment can change the order on the wire. Optional features are mostly
 * written only when they are on or not empty, and the readers take a missing key as off or empty.
 */
#include "core/messages.h"

#include "core/wire_names.h"

#include <algorithm>

namespace tavro::Messages {

namespace {
// Callers add their own keys to the returned object, so "t" comes before all of them.
Json make(const char* t)
{
    Json j = Json::object();
    j["t"] = t;
    return j;
}
} // namespace

Json hello(const QString& hostId, const QString& hostName, DeviceOs os, const QString& nonceHex)
{
    Json j = make(WireName::hello);
    j["v"] = protocolVersion;
    j["id"] = toStd(hostId);
    j["name"] = toStd(hostName);
    j["os"] = toStd(Os::name(os));
    j["nonce"] = toStd(nonceHex);
    return j;
}

// The size and the three "can" flags are written every time, even when false; each later key
// depends on its own field.
Json welcome(const Welcome& w)
{
    Json j = make(WireName::welcome);
    j["screenW"] = w.screenW;
    j["screenH"] = w.screenH;
    j["canCapture"] = w.canCapture;
    j["canInput"] = w.canInput;
    j["canCamera"] = w.canCamera;
    // The test is whether the optional holds a list, not whether the list has entries: an empty
    // list goes out as [], and only none leaves the key out. "monitors" below follows the same
    // rule.
    if (w.cameras) {
        Json list = Json::array();
        for (const CameraInfo& c : *w.cameras)
            list.push_back(c.toJson());
        j["cameras"] = std::move(list);
    }
    if (!w.pairKey.isEmpty())
        j["pairKey"] = toStd(w.pairKey);
    if (!w.onceKey.isEmpty())
        j["onceKey"] = toStd(w.onceKey);
    if (!w.codec.isEmpty())
        j["codec"] = toStd(w.codec);
    if (w.monitors)
        j["monitors"] = MonitorInfo::listToJson(*w.monitors);
    // False is sent as no key rather than as false; the reader accepts only an exact true, so both
    // would read the same. The other flags below work this way too.
    if (w.clipboard)
        j["clipboard"] = true;
    if (w.resume)
        j["resume"] = true;
    // The list is not cut here, but the viewer reads no more than `Readers::maxMacs` entries.
    if (!w.macs.isEmpty()) {
        Json macs = Json::array();
        for (const QString& m : w.macs)
            macs.push_back(toStd(m));
        j["macs"] = std::move(macs);
    }
    if (w.grabReasons)
        j["grabReasons"] = true;
    if (w.captureErrors)
        j["captureErrors"] = true;
    if (w.linkWindow)
        j["linkWindow"] = true;
    if (w.exactTiles)
        j["exactTiles"] = true;
    if (w.sound)
        j["sound"] = true;
    return j;
}

Json codeNonce(const QString& nonceHex)
{
    Json j = make(WireName::codenonce);
    j["nonce"] = toStd(nonceHex);
    return j;
}

Json denied(const QString& reason)
{
    Json j = make(WireName::denied);
    j["reason"] = toStd(reason);
    return j;
}

Json bye(const QString& reason)
{
    Json j = make(WireName::bye);
    j["reason"] = toStd(reason);
    return j;
}

// `ts` is a Json, not a number, so whatever value the ping carried goes back in its own type; null
// is written as null, not left out.
Json pong(const Json& ts)
{
    Json j = make(WireName::pong);
    j["ts"] = ts;
    return j;
}

Json camerr(const QString& reason)
{
    Json j = make(WireName::camerr);
    j["reason"] = toStd(reason);
    return j;
}

Json caperr(const QString& reason)
{
    Json j = make(WireName::caperr);
    j["reason"] = toStd(reason);
    return j;
}

// `n` is written as given, while the viewer clamps it to an int: 3000000000 is read as 2147483647.
Json fgrabres(qint64 n, const QString& reason)
{
    Json j = make(WireName::fgrabres);
    j["n"] = n;
    if (!reason.isEmpty())
        j["reason"] = toStd(reason);
    return j;
}

Json clipboardTooLarge(qint64 bytes)
{
    Json j = make(WireName::clipbig);
    j["bytes"] = bytes;
    return j;
}

Json soundSwitch(bool on, const QString& reason)
{
    Json j = make(WireName::sound);
    j["on"] = on;
    // A reason passed together with `on` true is dropped, so the peer never gets a reason for
    // sound that is running.
    if (!on && !reason.isEmpty())
        j["reason"] = toStd(reason);
    return j;
}

Json clipShare(bool on)
{
    Json j = make(WireName::clipshare);
    j["on"] = on;
    return j;
}

Json monitorShown(const std::optional<QString>& name, const QList<MonitorInfo>& monitors, const QString& lost)
{
    Json j = make(WireName::monitor);
    j["name"] = name ? Json(toStd(*name)) : Json(nullptr);
    j["monitors"] = MonitorInfo::listToJson(monitors);
    if (!lost.isEmpty())
        j["lost"] = toStd(lost);
    return j;
}

Json auth(const QString& id, const QString& name, DeviceOs os, const QString& mode, const QString& proofHex,
          const AuthOffer& offer)
{
    Json j = make(WireName::auth);
    j["id"] = toStd(id);
    j["name"] = toStd(name);
    j["os"] = toStd(Os::name(os));
    j["mode"] = toStd(mode);
    if (!proofHex.isEmpty())
        j["proof"] = toStd(proofHex);
    // The order of the list is kept, because it states the viewer's preference; the host reads
    // only the first `Readers::maxOfferedCodecs` entries.
    if (!offer.codecs.isEmpty()) {
        Json codecs = Json::array();
        for (const QString& c : offer.codecs)
            codecs.push_back(toStd(c));
        j["codecs"] = std::move(codecs);
    }
    if (offer.monitors)
        j["monitors"] = true;
    if (offer.clipboard)
        j["clipboard"] = true;
    if (offer.resume)
        j["resume"] = true;
    if (offer.wake)
        j["wake"] = true;
    if (offer.grabReasons)
        j["grabReasons"] = true;
    if (offer.captureErrors)
        j["captureErrors"] = true;
    if (!offer.codeCommit.isEmpty())
        j["codeCommit"] = toStd(offer.codeCommit);
    if (offer.linkWindow)
        j["linkWindow"] = true;
    if (offer.exactTiles)
        j["exactTiles"] = true;
    if (offer.sound)
        j["sound"] = true;
    return j;
}

Json codeReveal(const QString& nonceHex)
{
    Json j = make(WireName::codereveal);
    j["nonce"] = toStd(nonceHex);
    return j;
}

// The preset itself is not sent, only its numbers and whether it is Auto. A "maxWidth" of 0 passes
// through and means the display's width to the host.
Json stream(QualityPreset preset)
{
    const QualityParams p = Quality::params(preset);
    Json j = make(WireName::stream);
    j["fps"] = p.fps;
    j["quality"] = p.quality;
    j["maxWidth"] = p.maxWidth;
    j["auto"] = preset == QualityPreset::Auto;
    return j;
}

Json cam(const std::optional<QString>& cameraId, QualityPreset preset)
{
    const QualityParams p = Quality::params(preset);
    Json j = make(WireName::cam);
    // An explicit null stands for no choice, which the host takes as its first camera.
    j["id"] = cameraId ? Json(toStd(*cameraId)) : Json(nullptr);
    j["fps"] = p.fps;
    j["quality"] = p.quality;
    // Unlike in `stream`, 0 is not passed on: it becomes the 1920 limit. So 0 gives 1920, 1280
    // stays 1280 and 2560 gives 1920.
    j["maxWidth"] = p.maxWidth == 0 ? 1920 : std::clamp(p.maxWidth, 0, 1920);
    j["auto"] = preset == QualityPreset::Auto;
    return j;
}

// `count` is a running total, not the number since the last message: after 5 tiles and then 3 more
// it is 8. The host refuses a negative value.
Json tileAck(qint64 count)
{
    Json j = make(WireName::tileack);
    j["n"] = count;
    return j;
}

Json ack(quint32 seq)
{
    Json j = make(WireName::ack);
    j["seq"] = seq;
    return j;
}

// The position is held to 0 to 1 on both axes, so an x of 1.2 is sent as 1.0. The kind travels as
// a name but the button as its enum number, so renumbering `RemoteButton` would change the
// protocol.
Json ptr(PointerKind kind, RemoteButton button, double x, double y)
{
    Json j = make(WireName::ptr);
    j["k"] = toStd(pointerKindName(kind));
    j["b"] = int(button);
    j["x"] = std::clamp(x, 0.0, 1.0);
    j["y"] = std::clamp(y, 0.0, 1.0);
    return j;
}

Json scroll(double x, double y, double dx, double dy)
{
    Json j = make(WireName::scroll);
    j["x"] = x;
    j["y"] = y;
    j["dx"] = dx;
    j["dy"] = dy;
    return j;
}

Json key(const QString& name, bool down)
{
    Json j = make(WireName::key);
    j["k"] = toStd(name);
    j["d"] = down;
    return j;
}

// Long text is not split here; the host drops the message unless the text has 1 to
// `Readers::maxTextLength` UTF-16 units.
Json text(const QString& s)
{
    Json j = make(WireName::text);
    j["s"] = toStd(s);
    return j;
}

Json fgrab()
{
    return make(WireName::fgrab);
}

Json monitor(const std::optional<QString>& name)
{
    Json j = make(WireName::monitor);
    // Null has to be written for all monitors, since the host drops a request that has no "name"
    // key.
    j["name"] = name ? Json(toStd(*name)) : Json(nullptr);
    return j;
}

Json keyframe()
{
    return make(WireName::keyframe);
}

Json ping(qint64 tsMicros)
{
    Json j = make(WireName::ping);
    j["ts"] = tsMicros;
    return j;
}

// The `id` given here is what ties the later messages about this file to it, as they carry no
// name. "dest" is present only for the desktop.
Json fstart(quint32 id, const QString& name, qint64 size, bool toDesktop)
{
    Json j = make(WireName::fstart);
    j["id"] = id;
    j["name"] = toStd(name);
    j["size"] = size;
    if (toDesktop)
        j["dest"] = "desktop";
    return j;
}

Json fack(quint32 id, qint64 bytes)
{
    Json j = make(WireName::fack);
    j["id"] = id;
    j["bytes"] = bytes;
    return j;
}

Json fend(quint32 id, const QString& sha256Hex)
{
    Json j = make(WireName::fend);
    j["id"] = id;
    j["sha256"] = toStd(sha256Hex);
    return j;
}

Json fdone(quint32 id)
{
    Json j = make(WireName::fdone);
    j["id"] = id;
    return j;
}

Json ferr(quint32 id, const QString& reason)
{
    Json j = make(WireName::ferr);
    j["id"] = id;
    j["reason"] = toStd(reason);
    return j;
}

Json fcancel(quint32 id)
{
    Json j = make(WireName::fcancel);
    j["id"] = id;
    return j;
}

// Builds the same keys as `fstart` and differs only in "t", so a receiver can match the file by
// name and size as well as by id.
Json fresume(quint32 id, const QString& name, qint64 size, bool toDesktop)
{
    Json j = make(WireName::fresume);
    j["id"] = id;
    j["name"] = toStd(name);
    j["size"] = size;
    if (toDesktop)
        j["dest"] = "desktop";
    return j;
}

Json fhave(quint32 id, qint64 bytes)
{
    Json j = make(WireName::fhave);
    j["id"] = id;
    j["bytes"] = bytes;
    return j;
}

namespace {
// Does not use `make`, since "t" has to follow the identity fields here; a ping or pong then adds
// its "ts" after it.
Json datagram(const DiscoverySelf& self, const char* t)
{
    Json j = Json::object();
    j["x"] = discoveryMagic;
    j["v"] = protocolVersion;
    j["id"] = toStd(self.id);
    j["name"] = toStd(self.name);
    j["os"] = toStd(Os::name(self.os));
    j["port"] = self.port;
    j["t"] = t;
    return j;
}
} // namespace

Json discoveryBeacon(const DiscoverySelf& self)
{
    return datagram(self, WireName::beacon);
}

Json discoveryProbe(const DiscoverySelf& self)
{
    return datagram(self, WireName::probe);
}

// Shares its "t" value with the session's `ping`, but carries the sender's identity as well.
Json discoveryPing(const DiscoverySelf& self, qint64 tsMicros)
{
    Json j = datagram(self, WireName::ping);
    j["ts"] = tsMicros;
    return j;
}

Json discoveryPong(const DiscoverySelf& self, const Json& ts)
{
    Json j = datagram(self, WireName::pong);
    j["ts"] = ts;
    return j;
}

} // namespace tavro::Messages
