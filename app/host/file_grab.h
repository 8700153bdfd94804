#pragma once

// The file grab of one control viewer ("fgrab"): the host's own copy shortcut is pressed, the files it puts
// on the clipboard are sent to the viewer (at most `maxFiles`) and the host user's clipboard is put back.
// "fgrabres" tells how many files follow; a viewer that offered "grabReasons" also hears why a grab found
// nothing. Nothing is pressed in a terminal window, where the shortcut would interrupt the running program.
//
// One grab at a time: an "fgrab" during a grab does nothing, and any failing step ends the grab so that the
// next one may try again. A member of its Session, which outlives it; main thread only.

#include <QCoroTask>
#include <chrono>

namespace tavro {

class HostServer;
class Session;

class FileGrab {
public:
    // The grab waits for the copy to reach the clipboard this many times, this long each.
    static constexpr int polls = 14;
    static constexpr std::chrono::milliseconds pollInterval{150};
    // At most this many files are sent for one grab.
    static constexpr int maxFiles = 500;

    FileGrab(HostServer& server, Session& session);

    // Agreed in "welcome": the viewer reads why a grab found nothing.
    void tellReasons() { m_reasons = true; }
    // "fgrab". Completes when the files have been sent, or at once while another grab runs.
    QCoro::Task<> grab();

private:
    HostServer& m_server;
    Session& m_session;
    bool m_grabbing = false;
    bool m_reasons = false;
};

} // namespace tavro
