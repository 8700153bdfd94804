#pragma once

#include "host/access_approver.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

namespace tavro {

// An AccessApprover for tests: answers every request at once with a set decision, or holds it until the test
// answers; records what it was asked and what was withdrawn.
class ScriptedApprover : public QObject, public AccessApprover {
    Q_OBJECT
public:
    // `autoAnswer` none: hold every request.
    explicit ScriptedApprover(std::optional<AccessDecision> autoAnswer = AccessDecision::AllowOnce,
                              QObject* parent = nullptr);

    void setAutoAnswer(std::optional<AccessDecision> a) { m_autoAnswer = a; }
    void ask(const AccessRequest& request, Answer answer) override;
    void withdraw(quint64 requestId) override;

    // Answers a held request; false when it is not held (answered or never asked).
    bool answer(quint64 requestId, AccessDecision decision);
    int heldCount() const { return int(m_held.size()); }

    QList<AccessRequest> asked;
    QList<quint64> withdrawn;

Q_SIGNALS:
    void wasAsked(quint64 requestId);
    void wasWithdrawn(quint64 requestId);

private:
    std::optional<AccessDecision> m_autoAnswer;
    QList<std::pair<quint64, Answer>> m_held;
};

} // namespace tavro
