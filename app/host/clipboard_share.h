#pragma once

// Clipboard sharing with one control viewer, when both agreed on it in "welcome".
//
// Content crosses while it flows: agreed, switched on by the viewer ("clipshare") and by this host's user
// (Settings), and only while pictures stream. Each change of the host's clipboard goes to the viewer as one
// binary message; content from the viewer is written to the host's clipboard. Content that just crossed is
// not sent back, so that the two clipboards do not echo each other. Never logged: only that it crossed.
//
// A member of its Session, which outlives it; main thread only. Nothing is sent once the session is closed.

#include "core/clipboard_content.h"
#include "core/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <optional>

namespace tavro {

class HostServer;
class Session;

class ClipboardShare {
public:
    ClipboardShare(HostServer& server, Session& session);

    // Agreed in "welcome".
    void agree() { m_agreed = true; }
    bool agreed() const { return m_agreed; }
    // Content crosses now.
    bool flowing() const;

    // Streaming began: from now on each change of the host's clipboard is sent, until the session ends.
    // Once per session; later calls do nothing.
    void startWatching();
    // "clipshare" from the viewer.
    void onViewerSwitch(const Json& message);
    // The host's user switched sharing: the viewer is told.
    void onHostSwitch(bool allowed);
    // A clipboard message from the viewer.
    void onContent(const QByteArray& message);

private:
    QCoro::Task<> watch();

    HostServer& m_server;
    Session& m_session;
    bool m_agreed = false;
    bool m_watched = false;
    bool m_viewerOn = true; // the viewer's own switch, told with "clipshare"
    // The content last sent or applied: the clipboard changing to it is the echo of our own write, or no
    // change at all, and is not sent.
    std::optional<ClipboardContent> m_last;
    bool m_tooLargeTold = false;
};

} // namespace tavro
