#include "host/pending_approval.h"

namespace tavro {

PendingApproval::PendingApproval(quint64 id, const QObject* req, std::chrono::milliseconds limit,
                                 QObject* parent)
    : QObject(parent), requestId(id), requester(req)
{
    m_limit.setSingleShot(true);
    m_limit.setTimerType(Qt::PreciseTimer);
    connect(&m_limit, &QTimer::timeout, this, [this] {
        timedOut = true;
        finish(AccessDecision::Deny, false);
    });
    m_limit.start(limit);
}

void PendingApproval::finish(AccessDecision d, bool byUser)
{
    if (done)
        return;
    done = true;
    decision = d;
    answeredByUser = byUser;
    m_limit.stop();
    // Fired last because waiters resume inside this call, so the fields must already be final.
    finished.fire();
}

} // namespace tavro
