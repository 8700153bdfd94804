#pragma once

#include <QtGlobal>

// The numbers two copies of the program must agree on. Each one is fixed by the wire format: changing one
// breaks every peer already installed.
namespace tavro::Wire {

// TCP: the host's WebSocket sessions (and the 404 for anything else).
inline constexpr quint16 sessionPort = 47800;
// UDP: discovery beacons, probes and their answers.
inline constexpr quint16 discoveryPort = 47801;
// TCP: the browser viewer over HTTPS (the page, and the sessions' protocol over WebSocket at "/tavro").
inline constexpr quint16 webPort = 47802;
// TCP on 127.0.0.1: the local motion-JPEG re-serving of a watched camera.
inline constexpr quint16 cameraFeedPort = 47810;

// The first byte of a binary session message.
inline constexpr quint8 videoFrameKind = 1;
inline constexpr quint8 fileChunkKind = 2;
// An H.264 access unit; only to a viewer that chose H.264 in "welcome".
inline constexpr quint8 h264FrameKind = 3;
// Clipboard content (ClipboardContent); only between peers that agreed on clipboard sharing in "welcome".
inline constexpr quint8 clipboardKind = 4;
// The exact pixels of a resting region, or the damage of the H.264 picture that follows (TileRefinement);
// only between peers that agreed on exact tiles in "welcome".
inline constexpr quint8 tileRefinementKind = 5;
// One Opus packet of sound (SoundPacket), either way; only between peers that agreed on sound in "welcome".
inline constexpr quint8 soundKind = 6;

} // namespace tavro::Wire
