#pragma once

// Which of the host's monitors a control viewer sees, for a viewer that offered to choose in "auth".
//
// The monitors are listed in "welcome" with the primary one shown. A "monitor" request shows the monitor
// named (none: all of them), listing the monitors again when the name is not known yet (it may have been
// plugged in since); the answer says what is shown then. When the monitor shown goes away the native layer
// shows the primary one and the viewer is told, once. While the viewer may choose, the monitors are listed
// again every `pollInterval`: a change (one plugged in, unplugged, moved or made primary) is sent to the
// viewer as a "monitor" message with what is shown, so that its menu follows without a reconnect.
//
// A member of its Session, which outlives it; main thread only. Nothing is sent once the session is closed.

#include "core/monitor_info.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QTimer>
#include <chrono>
#include <optional>

namespace tavro {

class HostServer;
class Session;

class MonitorChoice {
public:
    // How often the monitors are listed again while the viewer may choose: a monitor plugged in shows in
    // the viewer's menu within this, at the cost of one cheap query of the native layer.
    static constexpr std::chrono::milliseconds pollInterval{2000};

    MonitorChoice(HostServer& server, Session& session);

    // Lists the monitors for "welcome"; from then on the viewer may choose. Nothing changes when the session
    // closed meanwhile.
    QCoro::Task<> offer();
    bool offered() const { return m_offered; }
    // As last listed to the viewer.
    const QList<MonitorInfo>& monitors() const { return m_monitors; }
    // None: all of them.
    const std::optional<QString>& shown() const { return m_shown; }

    // "monitor": shows `name` if it exists. The caller answers with what is shown once this completes (when
    // the session is still open).
    QCoro::Task<> select(std::optional<QString> name);
    // A picture said the monitor shown went away.
    QCoro::Task<> onLost();

private:
    QCoro::Task<> poll();

    HostServer& m_server;
    Session& m_session;
    bool m_offered = false;
    QList<MonitorInfo> m_monitors;
    std::optional<QString> m_shown;
    bool m_lostTold = false; // the viewer heard of the loss; later pictures may still say so
    bool m_polling = false;  // a poll waits for the native layer
    QTimer m_pollTimer;
};

} // namespace tavro
