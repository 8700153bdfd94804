#pragma once

// The names two copies of the program must agree on: every message type ("t"), discovery datagram kind and
// "bye" reason, each written once. Changing a value breaks every peer already installed. Names are `const
// char*` so that they compare with the std::string of a decoded message and build outgoing JSON alike.

namespace tavro::WireName {

// Message types of a session, either direction.
inline constexpr const char* hello = "hello";
inline constexpr const char* welcome = "welcome";
inline constexpr const char* auth = "auth";
inline constexpr const char* denied = "denied";
inline constexpr const char* bye = "bye";
inline constexpr const char* ping = "ping";
inline constexpr const char* pong = "pong";
inline constexpr const char* stream = "stream";
inline constexpr const char* cam = "cam";
inline constexpr const char* camerr = "camerr";
inline constexpr const char* caperr = "caperr";
inline constexpr const char* ack = "ack";
inline constexpr const char* keyframe = "keyframe";
// With exact tiles agreed: how many lossless tiles the viewer has taken in all.
inline constexpr const char* tileack = "tileack";
inline constexpr const char* ptr = "ptr";
inline constexpr const char* scroll = "scroll";
inline constexpr const char* key = "key";
inline constexpr const char* text = "text";
inline constexpr const char* monitor = "monitor";
inline constexpr const char* clipshare = "clipshare";
inline constexpr const char* sound = "sound";
inline constexpr const char* clipbig = "clipbig";
inline constexpr const char* fgrab = "fgrab";
inline constexpr const char* fgrabres = "fgrabres";
// The verification code's exchange (CodeCommitment): the host's random value, then the viewer's.
inline constexpr const char* codenonce = "codenonce";
inline constexpr const char* codereveal = "codereveal";
// File transfer, either direction.
inline constexpr const char* fstart = "fstart";
inline constexpr const char* fack = "fack";
inline constexpr const char* fend = "fend";
inline constexpr const char* fdone = "fdone";
inline constexpr const char* ferr = "ferr";
inline constexpr const char* fcancel = "fcancel";
inline constexpr const char* fresume = "fresume";
inline constexpr const char* fhave = "fhave";

// Discovery datagram kinds (their "t"); a datagram's ping and pong take the session's names above.
inline constexpr const char* beacon = "beacon";
inline constexpr const char* probe = "probe";

// What a viewer asks for in "auth" ("mode"); anything else asks for control.
inline constexpr const char* modeControl = "control";
inline constexpr const char* modeFiles = "files";
inline constexpr const char* modeCamera = "camera";

} // namespace tavro::WireName

// The reasons a host gives in "bye"; a viewer tells its user why the session ended by them.
namespace tavro::ByeReason {
inline constexpr const char* authTimeout = "auth timeout";
inline constexpr const char* notAllowed = "not allowed";
inline constexpr const char* cameraDisabled = "camera disabled";
inline constexpr const char* hostStopped = "host stopped";
inline constexpr const char* disconnectedByHost = "disconnected by host";
inline constexpr const char* anotherViewer = "another viewer connected";
inline constexpr const char* anotherCameraViewer = "another viewer opened the camera";
inline constexpr const char* cameraStopped = "camera sharing stopped by host";
} // namespace tavro::ByeReason
