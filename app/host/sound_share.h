#pragma once

// This computer's sound for one control viewer, when both agreed on it in "welcome".
//
// It flows while the session runs, the host's user shares sound (Settings "Share sound") and the viewer's
// switch ("sound") is on: then a capture of what the computer plays runs and each packet goes to the viewer
// as one binary message (kind 6). Either switch turning off closes the capture, so nothing is captured or
// sent; the viewer hears the host's switch as a "sound" message. When the capture cannot start (no PipeWire
// here), the viewer hears that once, with its reason. A packet is dropped rather than queued when the link
// is backed up: sound late is worse than sound missing.
//
// A member of its Session, which outlives it; main thread only. Nothing is sent once the session is closed.

#include "core/json.h"

#include <memory>

namespace tavro {

class HostServer;
class Session;
class SoundCapture;
struct SoundPacket;

class SoundShare {
public:
    SoundShare(HostServer& server, Session& session);
    ~SoundShare();

    // Agreed in "welcome".
    void agree() { m_agreed = true; }
    bool agreed() const { return m_agreed; }
    // A capture runs and its packets go to the viewer.
    bool flowing() const { return bool(m_capture); }
    // Packets sent so far.
    qint64 sent() const { return m_sent; }

    // The viewer was welcomed: sound starts when the switches let it, and the viewer hears the host's
    // switch when it is off.
    void start();
    // "sound" from the viewer.
    void onViewerSwitch(const Json& message);
    // The host's user switched "Share sound".
    void onHostSwitch(bool allowed);
    // The session ends: the capture closes.
    void stop();

private:
    void update();
    void send(const SoundPacket& packet);

    HostServer& m_server;
    Session& m_session;
    bool m_agreed = false;
    bool m_running = false; // between start and stop
    bool m_viewerOn = true; // the viewer's own switch, told with "sound"
    bool m_failed = false;  // the capture could not start: not tried again in this session
    std::unique_ptr<SoundCapture> m_capture;
    qint64 m_sent = 0;
};

} // namespace tavro
