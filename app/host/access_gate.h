#pragma once

// Decides whether a viewer that sent "auth" is admitted.
//
// A viewer whose device id is trusted (AppSettings) or was allowed once while hosting runs, and whose proof
// checks out against that key, is admitted without a prompt. Every other viewer waits while the approver
// asks the user; no answer within `approvalLimit` is Deny. At most `maxWaitingPrompts` prompts wait at
// once; beyond that, and with no approver, the viewer is refused at once. An address that sent
// `maxFailedProofs` failed proofs within `failureWindow` is refused without a prompt until `failureWindow`
// has passed since its last failure. An address whose prompts went `maxPromptsPerAddress` times within
// `promptWindow` unanswered or denied is refused without a prompt for `promptWindow`; prompts the user
// allowed do not count. A refusal by one of these two limits says so (Verdict::limited): the user was not
// asked.
//
// A device trusted (or allowed once) over TLS is bound to the certificate it presented then: its proof counts
// only on a TLS connection presenting that same certificate. Devices trusted over a plain connection have no
// certificate on record and prove themselves with the key alone.
//
// A viewer that claims the id of a trusted device without proving it is asked with the warning prompt
// (AccessRequest::claimsTrusted). "Always allow" replaces a trusted device's key only when the prompt
// answered was that warning; otherwise it admits the viewer as "Allow once", as it does for a viewer that may
// not be paired for want of a verification code (AccessRequest::mayPair).
//
// Main thread only.

#include "core/rate_limiter.h"
#include "host/access_approver.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <deque>

namespace tavro {

class AppSettings;
class PendingApproval;

class AccessGate : public QObject {
    Q_OBJECT
public:
    // More would let a burst of unknown viewers bury the user in prompts.
    static constexpr int maxWaitingPrompts = 4;
    // Guessing a 256-bit key is hopeless, but a device that keeps failing is misbehaving: stop asking.
    static constexpr int maxFailedProofs = 6;
    // Failure records kept; the oldest address is forgotten beyond this so memory stays bounded.
    static constexpr int maxTrackedAddresses = 256;
    // Unanswered or denied prompts per address within `promptWindow`: a device that keeps asking after no is
    // pestering, not pairing.
    static constexpr int maxPromptsPerAddress = 3;

    struct Timings {
        std::chrono::milliseconds approvalLimit{30000};
        std::chrono::milliseconds failureWindow{60000};
        std::chrono::milliseconds promptWindow{60000};
    };

    struct Verdict {
        enum class Kind { Refused, Trusted, AllowedOnce, Paired };
        Kind kind = Kind::Refused;
        QString onceKey;          // AllowedOnce: the key for this viewer's reconnects, sent once in "welcome"
        QString pairKey;          // Paired: the stored key, sent once in "welcome"
        const char* refusal = ""; // Refused: why, in words for the host's log
        bool limited = false;     // Refused by a limit on the viewer's address, without asking the user
        // The key this viewer proved or was just given (empty when it has none): what tells its sessions
        // apart from those of another device that claims the same id.
        QString provenKey;
        bool admitted() const { return kind != Kind::Refused; }
    };

    // `hostId` is this device's id, part of every proof. `settings` must outlive the gate.
    AccessGate(AppSettings& settings, QString hostId, QObject* parent = nullptr);
    ~AccessGate() override;

    // Not owned; null means nobody can be asked, so unknown viewers are refused.
    void setApprover(AccessApprover* approver) { m_approver = approver; }
    // Production values are the defaults; tests shorten them.
    void setTimings(Timings t);

    // The decision for one "auth". `request.id` is assigned here. `requester` identifies the asking session
    // for withdraw(). Completes on the main thread; a withdrawn request completes Refused.
    QCoro::Task<Verdict> decide(AccessRequest request, QString nonceHex, QString proofHex,
                                const QObject* requester);

    // The requester went away: its prompt, if any, is withdrawn and its decide() completes Refused.
    void withdraw(const QObject* requester);
    // Every waiting prompt is withdrawn.
    void withdrawAll();
    // Hosting stopped: keys handed out by "Allow once" stop working.
    void forgetOnceKeys() { m_onceKeys.clear(); }
    // The host's user sent this viewer away: its "Allow once" no longer lets it back in unasked.
    void forgetOnceKey(const QString& viewerId) { m_onceKeys.remove(viewerId); }

    int waitingPrompts() const;
    // Whether `fingerprint` is the certificate of a device trusted, or allowed once, over TLS: one that will
    // likely prove itself. Says nothing about its proof.
    bool knowsCertificate(const QString& fingerprint) const;

private:
    using Clock = std::chrono::steady_clock;
    bool blocked(const QString& address, Clock::time_point now);
    void recordFailure(const QString& address, Clock::time_point now);
    // The stored or "Allow once" key that `proofHex` proves; empty when it proves none.
    QString provedKey(const AccessRequest& request, const QString& nonceHex, const QString& proofHex) const;

    struct Failures {
        std::deque<Clock::time_point> times; // within the window, oldest first
        Clock::time_point blockedUntil{};
    };

    AppSettings& m_settings;
    const QString m_hostId;
    AccessApprover* m_approver = nullptr;
    Timings m_timings;
    quint64 m_nextRequestId = 1;
    struct OnceGrant {
        QString key;         // hex
        QString fingerprint; // the certificate it was granted to; empty over plain
    };
    // Grants kept per viewer id: a second device let in once under an id it only claims must not revoke
    // the first one's grant (and with it the first one's paused transfers). The oldest go beyond this.
    static constexpr qsizetype maxOnceGrantsPerId = 4;
    QHash<QString, QList<OnceGrant>> m_onceKeys; // viewer id -> its "Allow once" grants, oldest first
    QHash<QString, Failures> m_failures;         // address -> recent failed proofs
    RateLimiter m_prompts;                       // prompts by address
    QList<QPointer<PendingApproval>> m_pending;
};

} // namespace tavro
