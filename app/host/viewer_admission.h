#pragma once

// Who the viewer of one session is, and whether it gets in.
//
// greeting() makes the "hello" that opens the session, with a fresh nonce for the viewer's proof. admit()
// takes the viewer's "auth": a camera viewer while this host's user has the camera off is denied at once;
// any other viewer is named (its name cut to `maxPeerNameLength`, an id longer than `maxDeviceIdLength`
// taken for none) and the AccessGate decides. A refused viewer gets "denied", then "bye" and the close; one
// refused by a limit of the gate, unasked, is told "{host} is not taking requests from this device for a
// minute" instead of "{host} did not allow this device", and the server reports it (HostServer::turnedAway).
// Every admission and refusal is logged with its reason.
//
// A member of its Session, which outlives it; main thread only.

#include "core/json.h"
#include "core/message_readers.h"
#include "host/access_approver.h"
#include "host/access_gate.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace tavro {

class HostServer;
class Session;

class ViewerAdmission {
public:
    // A viewer's name is shown in prompts and menus and stored with trusted devices: longer names are cut.
    static constexpr int maxPeerNameLength = 128;
    // Device ids are UUIDs; a longer id is not one, and is treated as no id (it can be allowed once, never
    // trusted).
    static constexpr int maxDeviceIdLength = 128;

    ViewerAdmission(HostServer& server, Session& session);

    // The "hello" to send first; makes the nonce.
    Json greeting();
    // The verdict on `auth` when the viewer is admitted; none when it was refused (and has been sent away:
    // the session is closed then, and may be gone) or when the session closed meanwhile.
    QCoro::Task<std::optional<AccessGate::Verdict>> admit(Readers::AuthRequest auth);

    QString nonce() const { return m_nonce; }
    // The name given in "auth" (cut), else the viewer's address; none before admit() named the viewer.
    const std::optional<QString>& name() const { return m_name; }
    // The device id given in "auth"; empty before, or when it was no usable id.
    QString viewerId() const { return m_viewerId; }
    // What the viewer asked for in "auth"; Control before.
    SessionMode mode() const { return m_mode; }

private:
    // The viewer as the host's log names it: its name (escaped) once it gave one, and its address.
    QString who() const;
    QCoro::Task<> refuse(QString deniedText, const char* byeReason, const char* why);

    HostServer& m_server;
    Session& m_session;
    QString m_nonce;
    std::optional<QString> m_name;
    QString m_viewerId;
    SessionMode m_mode = SessionMode::Control;
};

} // namespace tavro
