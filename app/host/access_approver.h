#pragma once

// Asking this device's user whether an unknown viewer may in. The user interface (a prompt shown even when
// the window is hidden) and the headless host implement AccessApprover; the host server asks it through
// AccessGate, which also enforces the time limit and how many prompts may wait.

#include <QString>
#include <chrono>
#include <functional>

namespace tavro {

// What a viewer asked for in "auth".
enum class SessionMode { Control, Files, Camera };

enum class AccessDecision { Deny, AllowOnce, AlwaysAllow };

// The labels of the three answers, in the order a prompt shows them: "Deny", "Allow once", "Always allow".
QString accessDecisionLabel(AccessDecision d);

struct AccessRequest {
    quint64 id = 0;     // unique for the life of the program
    QString viewerName; // the name from "auth", else the viewer's address
    QString viewerId;   // the device id the viewer claims: a label, not a credential
    QString address;    // the viewer's IPv4 address as text, or "?"
    SessionMode mode = SessionMode::Control;
    // The id is that of a trusted device, but the viewer did not prove it holds that device's key: it may be
    // the device that lost its key, or someone else using its id. "Always allow" replaces the stored key.
    bool claimsTrusted = false;
    // The connection is TLS; `viewerFingerprint` is the certificate the viewer presented (empty: none).
    bool encrypted = false;
    QString viewerFingerprint;
    // Six digits the viewer shows too, from the exchange that a relay cannot steer (CodeCommitment); empty
    // on a plain connection and for a viewer that did not offer the exchange. "Always allow" for a request
    // with a code means that the user saw the same code on the viewer: an approver asks for that.
    QString verificationCode;
    // The viewer is the page the web port serves, in a web browser.
    bool browser = false;

    // Whether "Always allow" may pair this viewer. Over TLS only with a verification code: without one, a
    // relay that removed the viewer's offer of the exchange would be paired in its place and learn the key.
    // The plain protocol has no certificates to bind a code to and stays as it was ("Not encrypted").
    // Otherwise "Always allow" admits the viewer as "Allow once"; an approver offers only that then.
    bool mayPair() const;
    // Why "Always allow" is not offered: "{name} shows no verification code, so it can only be allowed once";
    // empty when it may pair.
    QString pairingRefusal() const;

    // "{name} wants to control this device", "… watch this device's camera", "… send files to this device",
    // each ending "from a web browser" for a browser;
    // when the viewer claims a trusted id, "{name} claims to be a device you trusted before, but could not
    // prove it". An approver shows this text with every request.
    QString prompt() const;
};

class AccessApprover {
public:
    virtual ~AccessApprover() = default;
    using Answer = std::function<void(AccessDecision)>;

    // Main thread. Show the prompt and call `answer` at most once, on the main thread, before returning or
    // later. Not answering is fine: the server counts no answer within its limit as Deny.
    virtual void ask(const AccessRequest& request, Answer answer) = 0;

    // Main thread. The server no longer waits for this request (its time ran out, the viewer left, hosting
    // stopped): remove the prompt. An answer given afterwards is ignored.
    virtual void withdraw(quint64 requestId) = 0;
    // Main thread. As withdraw, when the reason is that no one answered within `limit`; an approver that
    // tells its user why overrides it.
    virtual void timedOut(quint64 requestId, std::chrono::milliseconds limit)
    {
        Q_UNUSED(limit);
        withdraw(requestId);
    }
};

} // namespace tavro
