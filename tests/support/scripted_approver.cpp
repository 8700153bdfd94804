/*
 * Settles each request at once from a preset decision, or parks its callback under the request id
 * until answer() or withdraw() removes it.
 */
#include "scripted_approver.h"

namespace tavro {

ScriptedApprover::ScriptedApprover(std::optional<AccessDecision> autoAnswer, QObject* parent)
    : QObject(parent), m_autoAnswer(autoAnswer)
{
}

void ScriptedApprover::ask(const AccessRequest& request, Answer answer)
{
    asked.append(request);
    // Emitted before m_autoAnswer is read, so a directly connected slot can still change the
    // decision for this request.
    Q_EMIT wasAsked(request.id);
    if (m_autoAnswer)
        answer(*m_autoAnswer);
    else
        m_held.append({request.id, std::move(answer)});
}

void ScriptedApprover::withdraw(quint64 requestId)
{
    withdrawn.append(requestId);
    // The callback is dropped uncalled; a later answer() returns false.
    m_held.removeIf([&](const auto& h) { return h.first == requestId; });
    Q_EMIT wasWithdrawn(requestId);
}

bool ScriptedApprover::answer(quint64 requestId, AccessDecision decision)
{
    for (qsizetype i = 0; i < m_held.size(); ++i) {
        if (m_held[i].first == requestId) {
            Answer a = std::move(m_held[i].second);
            m_held.removeAt(i);
            a(decision);
            return true;
        }
    }
    return false;
}

} // namespace tavro
