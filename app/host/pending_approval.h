#pragma once

#include "host/access_approver.h"
#include "host/one_shot.h"

#include <QObject>
#include <QTimer>

namespace tavro {

// One prompt the access gate waits for. It finishes exactly once (and fires `finished`): with the user's
// answer, with Deny when its time runs out, or with Deny when it is withdrawn. Main thread only.
class PendingApproval : public QObject {
    Q_OBJECT
public:
    PendingApproval(quint64 requestId, const QObject* requester, std::chrono::milliseconds limit,
                    QObject* parent);

    const quint64 requestId;
    const QObject* const requester; // compared only, never dereferenced
    bool done = false;
    AccessDecision decision = AccessDecision::Deny;
    bool answeredByUser = false;
    bool timedOut = false; // finished by its limit rather than by the user or a withdrawal

    // Fires once the decision is final.
    OneShot finished;

    void finish(AccessDecision d, bool byUser);

private:
    QTimer m_limit;
};

} // namespace tavro
