/*
 * Turns one "auth" into a verdict by passing it through a chain of checks: the address's failed
 * proofs, the proof itself, the limits on prompts, and last the user's answer. decide() is a
 * coroutine that waits on a PendingApproval while the prompt is open; an answer, the time limit or
 * a withdrawal finishes that object, and decide() resumes to clean up and build the verdict. Two
 * records by address, m_failures and m_prompts, feed into later decisions. Keys handed out here go
 * to m_onceKeys or the settings, where provedKey() looks them up on the next connection.
 */
#include "host/access_gate.h"

#include "core/app_settings.h"
#include "core/pairing.h"
#include "host/pending_approval.h"

#include <algorithm>

namespace tavro {

AccessGate::AccessGate(AppSettings& settings, QString hostId, QObject* parent)
    : QObject(parent), m_settings(settings), m_hostId(std::move(hostId)),
      m_prompts(maxPromptsPerAddress, m_timings.promptWindow, m_timings.promptWindow, maxTrackedAddresses)
{
}

void AccessGate::setTimings(Timings t)
{
    m_timings = t;
    m_prompts = RateLimiter(maxPromptsPerAddress, t.promptWindow, t.promptWindow, maxTrackedAddresses);
}

AccessGate::~AccessGate()
{
    // Waiting sessions must resume (refused) rather than hang on a prompt that no longer exists.
    withdrawAll();
}

int AccessGate::waitingPrompts() const
{
    // A finished request stays in m_pending until its decide() resumes and removes it, so it is
    // skipped here and frees its place at once.
    int n = 0;
    for (const auto& p : m_pending)
        if (p && !p->done)
            ++n;
    return n;
}

bool AccessGate::knowsCertificate(const QString& fingerprint) const
{
    // Devices let in over a plain connection are stored with an empty fingerprint; without this
    // check a viewer that presented no certificate would match them.
    if (fingerprint.isEmpty())
        return false;
    for (const auto& grants : m_onceKeys)
        for (const OnceGrant& grant : grants)
            if (grant.fingerprint == fingerprint)
                return true;
    const auto trusted = m_settings.trustedDevices();
    return std::any_of(trusted.cbegin(), trusted.cend(),
                       [&](const TrustedDevice& d) { return d.fingerprint == fingerprint; });
}

void AccessGate::withdraw(const QObject* requester)
{
    // Iterates over a copy: finishing a request can resume its decide(), which removes the entry
    // from m_pending.
    const auto pending = m_pending;
    for (const auto& p : pending)
        if (p && p->requester == requester)
            p->finish(AccessDecision::Deny, false);
}

void AccessGate::withdrawAll()
{
    const auto pending = m_pending;
    for (const auto& p : pending)
        if (p)
            p->finish(AccessDecision::Deny, false);
}

bool AccessGate::blocked(const QString& address, Clock::time_point now)
{
    auto it = m_failures.find(address);
    if (it == m_failures.end())
        return false;
    // Failures age out singly, but a block lasts until its own end. Six failures at seconds 0 to 5
    // with a 60-second window block until second 65, although the first of them has left the deque
    // at 60.
    auto& times = it->times;
    while (!times.empty() && now - times.front() >= m_timings.failureWindow)
        times.pop_front();
    if (it->blockedUntil > now)
        return true;
    if (times.empty())
        m_failures.erase(it);
    return false;
}

void AccessGate::recordFailure(const QString& address, Clock::time_point now)
{
    if (!m_failures.contains(address) && m_failures.size() >= maxTrackedAddresses) {
        // Forget the address whose last failure is the oldest.
        auto oldest = m_failures.begin();
        for (auto it = m_failures.begin(); it != m_failures.end(); ++it) {
            // A record whose failures have all aged out gets the earliest time, so it is the first
            // to go.
            const auto last = it->times.empty() ? Clock::time_point{} : it->times.back();
            const auto oldestLast = oldest->times.empty() ? Clock::time_point{} : oldest->times.back();
            if (last < oldestLast)
                oldest = it;
        }
        m_failures.erase(oldest);
    }
    Failures& f = m_failures[address];
    // decide() calls blocked() first, which drops the failures outside the window, so the size
    // compared below counts recent ones only.
    f.times.push_back(now);
    if (int(f.times.size()) >= maxFailedProofs)
        f.blockedUntil = now + m_timings.failureWindow;
}

namespace {
// A grant bound to a certificate holds only for a TLS connection that presented the same one.
bool certificateFits(const QString& boundTo, const AccessRequest& request)
{
    return boundTo.isEmpty() || (request.encrypted && request.viewerFingerprint == boundTo);
}
} // namespace

QString AccessGate::provedKey(const AccessRequest& request, const QString& nonceHex,
                              const QString& proofHex) const
{
    const QString& viewerId = request.viewerId;
    // The trusted key is tried first, then each grant under the same id, since several devices may
    // have been let in once under one id; the key that fits tells which of them this is.
    if (const auto trusted = m_settings.trustedDevice(viewerId))
        if (certificateFits(trusted->fingerprint, request) &&
            Pairing::proofMatches(proofHex, trusted->key, nonceHex, viewerId, m_hostId))
            return trusted->key;
    for (const OnceGrant& once : m_onceKeys.value(viewerId))
        if (certificateFits(once.fingerprint, request) &&
            Pairing::proofMatches(proofHex, once.key, nonceHex, viewerId, m_hostId))
            return once.key;
    return {};
}

QCoro::Task<AccessGate::Verdict> AccessGate::decide(AccessRequest request, QString nonceHex, QString proofHex,
                                                    const QObject* requester)
{
    const auto now = Clock::now();
    Verdict refused;
    if (blocked(request.address, now)) {
        refused.refusal = "too many failed proofs from this address lately";
        refused.limited = true;
        co_return refused;
    }
    // A missing proof is no failure. A wrong one is counted and, below the limit, still leads to a
    // prompt, while the sixth within the window is refused right here.
    if (!proofHex.isEmpty()) {
        if (QString key = provedKey(request, nonceHex, proofHex); !key.isEmpty())
            co_return Verdict{Verdict::Kind::Trusted, {}, {}, "", false, key};
        recordFailure(request.address, now);
        if (blocked(request.address, now)) {
            refused.refusal = "its proof failed, one time too many from this address";
            refused.limited = true;
            co_return refused;
        }
    }
    if (!m_approver) {
        refused.refusal = "it is not trusted and nobody can be asked";
        co_return refused;
    }
    if (waitingPrompts() >= maxWaitingPrompts) {
        refused.refusal = "too many prompts are waiting";
        co_return refused;
    }
    if (!m_prompts.check(request.address, now)) {
        refused.refusal = "prompts for this address went unanswered or denied too often lately";
        refused.limited = true;
        co_return refused;
    }

    request.id = m_nextRequestId++;
    request.claimsTrusted = !request.viewerId.isEmpty() && m_settings.trustedDevice(request.viewerId);
    // Listed before the approver is asked, so that withdraw() and waitingPrompts() see it. The
    // callback holds a QPointer because an answer may arrive after the request was finished and
    // deleted.
    auto* pending = new PendingApproval(request.id, requester, m_timings.approvalLimit, this);
    m_pending.append(pending);
    QPointer<PendingApproval> answerTo(pending);
    m_approver->ask(request, [answerTo](AccessDecision d) {
        if (answerTo)
            answerTo->finish(d, true);
    });
    co_await pending->finished;

    const AccessDecision decision = pending->decision;
    const bool byUser = pending->answeredByUser;
    const bool timedOut = pending->timedOut;
    m_pending.removeAll(pending);
    pending->deleteLater();
    // After a user's answer the approver needs no word; in the other cases it is told to remove
    // the prompt. m_approver is checked again because it may have been changed during the wait.
    if (!byUser && m_approver) {
        if (timedOut)
            m_approver->timedOut(request.id, m_timings.approvalLimit);
        else
            m_approver->withdraw(request.id);
    }
    // Only a prompt the user did not allow counts against the address: allowing is no pestering.
    if (decision == AccessDecision::Deny)
        m_prompts.record(request.address, Clock::now());

    switch (decision) {
    case AccessDecision::Deny:
        refused.refusal = byUser     ? "the user denied it"
                          : timedOut ? "the prompt was not answered in time"
                                     : "the prompt was withdrawn";
        co_return refused;
    case AccessDecision::AlwaysAllow:
        // A device without an id cannot be recognised again; it is admitted as if allowed once. Nor may the
        // key of a device trusted meanwhile be replaced by an answer to a prompt that did not warn of it.
        // Nor is a viewer paired that showed no verification code where it could have
        // (AccessRequest::mayPair).
        if (!request.viewerId.isEmpty() && request.mayPair() &&
            (request.claimsTrusted || !m_settings.trustedDevice(request.viewerId))) {
            // An empty key or a failed store does not turn the user's yes into a refusal: the case
            // falls through and admits the viewer once.
            const QString key = Pairing::randomHex(Pairing::keyBytes);
            if (!key.isEmpty() && m_settings.addTrustedDevice(
                                      {request.viewerId, request.viewerName, key, request.viewerFingerprint}))
                co_return Verdict{Verdict::Kind::Paired, {}, key, "", false, key};
        }
        [[fallthrough]];
    case AccessDecision::AllowOnce:
        break;
    }
    QString key;
    // A fifth grant under one id pushes out the first. Without an id, or when no key could be
    // made, the viewer is admitted with empty keys and has nothing to prove itself with on a
    // reconnect.
    if (!request.viewerId.isEmpty()) {
        key = Pairing::randomHex(Pairing::keyBytes);
        if (!key.isEmpty()) {
            QList<OnceGrant>& grants = m_onceKeys[request.viewerId];
            grants.append({key, request.viewerFingerprint});
            if (grants.size() > maxOnceGrantsPerId)
                grants.removeFirst();
        }
    }
    co_return Verdict{Verdict::Kind::AllowedOnce, key, {}, "", false, key};
}

} // namespace tavro
