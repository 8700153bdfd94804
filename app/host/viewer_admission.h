#pragma once

// Who the viewer of one session is, and whether it gets in.
//
// greeting() makes the "hello" that opens the session, with a fresh nonce for the viewer's proof. admit()
// takes the viewer's "auth": a camera viewer while this host's user has the camera off is denied at once;
// any other viewer is named (its name cut to `maxPeerNameLength`, an id longer than `maxDeviceIdLength`
// taken for none). A viewer on TLS that sent "codeCommit" (with its certificate, or a browser on the web port
// with its "clientKey" in the certificate's place) then runs the verification code's exchange
// (CodeCommitment): it gets "codenonce" and has the server's auth limit to answer "codereveal"; a reveal
// that does not match its commitment, or none in time, refuses it ("denied" `codeCheckFailedText`). The
// AccessGate then decides, its prompt showing the code; any other viewer is asked about without a code. A
// refused viewer gets "denied", then "bye" and the close; one refused by a limit of the gate, unasked, is
// told "{host} is not taking requests from this device for a minute" instead of "{host} did not allow this
// device", and the server reports it (HostServer::turnedAway). Every admission and refusal is logged with
// its reason.
//
// A member of its Session, which outlives it; main thread only.

#include "core/json.h"
#include "core/message_readers.h"
#include "host/access_approver.h"
#include "host/access_gate.h"
#include "host/one_shot.h"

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
    ~ViewerAdmission();
    ViewerAdmission(const ViewerAdmission&) = delete;
    ViewerAdmission& operator=(const ViewerAdmission&) = delete;

    // What a viewer whose reveal does not match its commitment is told: a relay may sit in between.
    static QString codeCheckFailedText(const QString& hostName);

    // The "hello" to send first; makes the nonce.
    Json greeting();
    // The verdict on `auth` when the viewer is admitted; none when it was refused (and has been sent away:
    // the session is closed then, and may be gone) or when the session closed meanwhile.
    QCoro::Task<std::optional<AccessGate::Verdict>> admit(Readers::AuthRequest auth);

    // The viewer's "codereveal", taken while admit() waits for it; ignored at any other time.
    void onCodeReveal(const Json& message);
    // The session ended: a wait for the reveal ends too (admit() then finds the session closed).
    void sessionEnded() { m_revealed.fire(); }

    QString nonce() const { return m_nonce; }
    // The six digits of this session's exchange; empty without one (plain link, a viewer that did not offer).
    QString verificationCode() const { return m_code; }
    // The name given in "auth" (cut), else the viewer's address; none before admit() named the viewer.
    const std::optional<QString>& name() const { return m_name; }
    // The device id given in "auth"; empty before, or when it was no usable id.
    QString viewerId() const { return m_viewerId; }
    // What the viewer asked for in "auth"; Control before.
    SessionMode mode() const { return m_mode; }

    // The viewer as the host's log names it: its name (escaped) once it gave one, and its address.
    QString who() const;

private:
    QCoro::Task<> refuse(QString deniedText, const char* byeReason, const char* why);
    // Runs the exchange for `commitment` bound to `viewerFingerprint`; true with m_code set when the reveal
    // matched.
    QCoro::Task<bool> exchangeCode(QString commitment, QString viewerFingerprint);

    HostServer& m_server;
    Session& m_session;
    QString m_nonce;
    std::optional<QString> m_name;
    QString m_viewerId;
    SessionMode m_mode = SessionMode::Control;
    QString m_code;
    bool m_awaitingReveal = false;
    std::optional<QString> m_reveal; // the viewer's random value, once revealed
    OneShot m_revealed;              // the reveal came, its time ran out, or the session ended
};

} // namespace tavro
