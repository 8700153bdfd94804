#pragma once

#include "host/access_approver.h"

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>

namespace tavro {

// The program's AccessApprover: the view-model of the approval prompt. Requests queue oldest first; the
// prompt shows the oldest one with the viewer's name and address, what it asks for and the seconds left
// before it counts as "Deny". "Always allow" pairs the device for good, so for a request with a verification
// code it first asks the user to confirm that the viewer shows the same code (`confirming`): "Same code"
// answers Always allow, "Different code" Deny (someone may be in between). The answers go back to the host; a
// request the host withdraws leaves the queue unanswered. When the shown request's time is up it is answered
// Deny, and the next one shows. Main thread only; made by the program entry before the host server starts,
// and outlives it.
class ApprovalPromptModel : public QObject, public AccessApprover {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the program entry")
    Q_PROPERTY(bool active READ active NOTIFY shownChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY shownChanged)
    Q_PROPERTY(bool warning READ warning NOTIFY shownChanged)
    Q_PROPERTY(QString address READ address NOTIFY shownChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY shownChanged)
    Q_PROPERTY(bool encrypted READ encrypted NOTIFY shownChanged)
    Q_PROPERTY(QString security READ security NOTIFY shownChanged)
    Q_PROPERTY(QString modeIcon READ modeIcon NOTIFY shownChanged)
    Q_PROPERTY(int waiting READ waiting NOTIFY shownChanged)
    Q_PROPERTY(QString waitingText READ waitingText NOTIFY shownChanged)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY ticked)
    Q_PROPERTY(double remainingFraction READ remainingFraction NOTIFY ticked)
    Q_PROPERTY(QString denyLabel READ denyLabel CONSTANT)
    Q_PROPERTY(QString allowOnceLabel READ allowOnceLabel CONSTANT)
    Q_PROPERTY(QString alwaysAllowLabel READ alwaysAllowLabel CONSTANT)
    Q_PROPERTY(bool confirming READ confirming NOTIFY shownChanged)
    Q_PROPERTY(QString code READ code NOTIFY shownChanged)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY shownChanged)
    Q_PROPERTY(QString sameCodeLabel READ sameCodeLabel CONSTANT)
    Q_PROPERTY(QString differentCodeLabel READ differentCodeLabel CONSTANT)
    Q_PROPERTY(bool canPair READ canPair NOTIFY shownChanged)
    Q_PROPERTY(QString pairingNote READ pairingNote NOTIFY shownChanged)
public:
    // The host's own limit: a prompt never shows longer than the host waits for it.
    static constexpr std::chrono::milliseconds defaultLimit{30000};
    // How often the countdown is refreshed; finer than a second so the shown number never lags by one.
    static constexpr std::chrono::milliseconds tickInterval{200};

    explicit ApprovalPromptModel(std::chrono::milliseconds limit = defaultLimit, QObject* parent = nullptr);
    ~ApprovalPromptModel() override;

    void ask(const AccessRequest& request, Answer answer) override;
    void withdraw(quint64 requestId) override;

    bool active() const { return !m_queue.isEmpty(); }
    // The shown request's id; 0 when none.
    quint64 shownId() const { return active() ? m_queue.first().request.id : 0; }
    // "{name} wants to control this device" and its camera / files forms; "{name} claims to be a device you
    // trusted before, but could not prove it" when the viewer claims a trusted id unproven.
    QString headline() const;
    // The headline is that warning.
    bool warning() const { return active() && m_queue.first().request.claimsTrusted; }
    QString viewerName() const;
    QString address() const;
    // "{address} · device id {id}", or the address alone when the viewer gave no id.
    QString detail() const;
    // The shown request came over TLS.
    bool encrypted() const { return active() && m_queue.first().request.encrypted; }
    // "Encrypted · verification code 123 456" (the code the viewer shows too), "Encrypted · no verification
    // code (older version)" when a viewer with a certificate did not take part in the code's exchange,
    // "Encrypted" when the viewer presented no certificate, "Not encrypted" for a plain connection; empty
    // when nothing is shown.
    QString security() const;
    // The icon of what is asked: "screen_share", "videocam" or "upload".
    QString modeIcon() const;
    // Requests waiting behind the shown one.
    int waiting() const { return active() ? int(m_queue.size()) - 1 : 0; }
    // "" when none waits, else "1 more request waiting" / "{n} more requests waiting".
    QString waitingText() const;
    // Whole seconds left for the shown request, rounded up: 30 right after it arrives, 0 when none.
    int secondsLeft() const;
    // "Denied automatically in {n} s" (or "1 s").
    QString countdownText() const;
    // Time left over the whole limit, 1 down to 0, for the countdown bar.
    double remainingFraction() const;

    QString denyLabel() const { return accessDecisionLabel(AccessDecision::Deny); }
    QString allowOnceLabel() const { return accessDecisionLabel(AccessDecision::AllowOnce); }
    QString alwaysAllowLabel() const { return accessDecisionLabel(AccessDecision::AlwaysAllow); }

    // "Always allow" was pressed for the shown request, which has a code: the user is asked whether the
    // viewer shows the same one. Ends with any answer, or when another request is shown.
    bool confirming() const { return m_confirming; }
    // The shown request's code as "123 456"; empty without one.
    QString code() const;
    // "Does {name} show 123 456?" while confirming; empty otherwise.
    QString confirmText() const;
    QString sameCodeLabel() const { return tr("Same code"); }
    QString differentCodeLabel() const { return tr("Different code"); }
    // Whether "Always allow" is offered for the shown request (AccessRequest::mayPair); when it is not, the
    // prompt says why (`pairingNote`: "{name} shows no verification code, so it can only be allowed once").
    bool canPair() const { return active() && m_queue.first().request.mayPair(); }
    QString pairingNote() const { return active() ? m_queue.first().request.pairingRefusal() : QString(); }

    // Answers the shown request (nothing when none is shown), then shows the next.
    void answer(AccessDecision decision);
    Q_INVOKABLE void deny() { answer(AccessDecision::Deny); }
    Q_INVOKABLE void allowOnce() { answer(AccessDecision::AllowOnce); }
    // Answers Always allow, or begins `confirming` when the shown request has a code.
    Q_INVOKABLE void alwaysAllow();
    // While confirming: the viewer shows the same code (Always allow), or another one (Deny).
    Q_INVOKABLE void sameCode();
    Q_INVOKABLE void differentCode();

Q_SIGNALS:
    // Another request is shown, or none any more.
    void shownChanged();
    // The countdown moved.
    void ticked();

private:
    struct Entry {
        AccessRequest request;
        Answer answer;
        QDeadlineTimer deadline;
    };
    void onTick();
    void afterQueueChange(quint64 shownBefore);

    const std::chrono::milliseconds m_limit;
    QList<Entry> m_queue; // oldest first; the first is shown
    bool m_confirming = false;
    QTimer m_tick;
};

} // namespace tavro
