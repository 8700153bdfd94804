/*
 * Queues access requests and shows the first; an answer from the user or from the deadline takes
 * it off and brings up the next. The getters read the front entry afresh, so a view reads them
 * again on shownChanged and ticked. Methods that change the queue note the shown id first and hand
 * it to afterQueueChange, which finds out whether another request came up. m_confirming belongs to
 * the shown request alone and must not outlive it.
 */
#include "ui/approval/approval_prompt_model.h"

#include <algorithm>

namespace tavro {

ApprovalPromptModel::ApprovalPromptModel(std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent), m_limit(limit)
{
    m_tick.setInterval(tickInterval);
    connect(&m_tick, &QTimer::timeout, this, &ApprovalPromptModel::onTick);
}

ApprovalPromptModel::~ApprovalPromptModel() = default;

void ApprovalPromptModel::ask(const AccessRequest& request, Answer answer)
{
    // The deadline also runs while a request waits behind others: with a limit of 30 s, one that
    // reaches the front after 20 s has 10 s left.
    const quint64 before = shownId();
    // The host starts its own clock when it asks; ours starts with it, so the two run out together.
    m_queue.append(Entry{request, std::move(answer), QDeadlineTimer(m_limit)});
    afterQueueChange(before);
}

void ApprovalPromptModel::withdraw(quint64 requestId)
{
    const quint64 before = shownId();
    // Drops the entry without calling its answer. An id not in the queue removes nothing.
    m_queue.removeIf([requestId](const Entry& e) { return e.request.id == requestId; });
    afterQueueChange(before);
}

void ApprovalPromptModel::answer(AccessDecision decision)
{
    if (m_queue.isEmpty())
        return;
    const quint64 before = shownId();
    // Out of the queue before the host hears the answer: the host may withdraw or ask again meanwhile.
    m_confirming = false;
    Entry shown = m_queue.takeFirst();
    // `shown` is held here, so the callback and its request stay alive even when the callback
    // changes the queue.
    if (shown.answer)
        shown.answer(decision);
    afterQueueChange(before);
}

void ApprovalPromptModel::alwaysAllow()
{
    if (!active())
        return;
    // With a code to compare, the first press only brings up the question and a second one grants
    // access. Without a code there is nothing to ask, so the first press grants it.
    if (code().isEmpty() || m_confirming) {
        answer(AccessDecision::AlwaysAllow);
        return;
    }
    m_confirming = true;
    Q_EMIT shownChanged();
}

void ApprovalPromptModel::sameCode()
{
    // Counts only while the question is up, so a click that arrives after the request was replaced
    // grants nothing.
    if (m_confirming)
        answer(AccessDecision::AlwaysAllow);
}

void ApprovalPromptModel::differentCode()
{
    // Denies the request outright instead of going back to the first step.
    if (m_confirming)
        answer(AccessDecision::Deny);
}

QString ApprovalPromptModel::code() const
{
    if (!active())
        return {};
    const QString& c = m_queue.first().request.verificationCode;
    // "123456" becomes "123 456". Another length gives an empty text, which alwaysAllow takes as
    // no code to compare.
    return c.size() == 6 ? QStringLiteral("%1 %2").arg(c.left(3), c.mid(3)) : QString();
}

QString ApprovalPromptModel::confirmText() const
{
    //: %1 is the viewer's name, %2 the six-digit code
    return m_confirming ? tr("Does %1 show %2?").arg(viewerName(), code()) : QString();
}

void ApprovalPromptModel::afterQueueChange(quint64 shownBefore)
{
    // Cleared before the signals: otherwise the next request would come up with the question
    // already open, and sameCode would grant it access.
    if (shownId() != shownBefore)
        m_confirming = false;
    if (m_queue.isEmpty())
        m_tick.stop();
    else if (!m_tick.isActive())
        m_tick.start();
    // Sent even when the same request stays in front, since the number waiting behind it may have
    // changed.
    Q_EMIT shownChanged();
    // A new request has its own time left; without this the countdown would show the old one until
    // the next tick.
    if (shownId() != shownBefore)
        Q_EMIT ticked();
}

void ApprovalPromptModel::onTick()
{
    if (m_queue.isEmpty())
        return;
    // Looking at the front is enough: all entries get the same limit in order of arrival, so none
    // behind it runs out sooner. When several have run out, each tick denies one.
    if (m_queue.first().deadline.hasExpired()) {
        answer(AccessDecision::Deny);
        return;
    }
    Q_EMIT ticked();
}

QString ApprovalPromptModel::headline() const
{
    return active() ? m_queue.first().request.prompt() : QString();
}

QString ApprovalPromptModel::viewerName() const
{
    return active() ? m_queue.first().request.viewerName : QString();
}

QString ApprovalPromptModel::address() const
{
    return active() ? m_queue.first().request.address : QString();
}

QString ApprovalPromptModel::security() const
{
    if (!active())
        return {};
    const AccessRequest& r = m_queue.first().request;
    // Decided before the code is looked at, so an unencrypted request never shows one.
    if (!r.encrypted)
        return tr("Not encrypted");
    // A viewer with a certificate of its own that took no part in the code's exchange runs an older version:
    // no code can show that nobody sits in between.
    if (r.verificationCode.size() != 6)
        return r.viewerFingerprint.isEmpty() ? tr("Encrypted")
                                             : tr("Encrypted · no verification code (older version)");
    //: %1 and %2 are the two halves of the six-digit code
    return tr("Encrypted · verification code %1 %2")
        .arg(r.verificationCode.left(3), r.verificationCode.mid(3));
}

QString ApprovalPromptModel::detail() const
{
    if (!active())
        return {};
    const AccessRequest& r = m_queue.first().request;
    if (r.viewerId.isEmpty())
        return r.address;
    //: %1 is the viewer's network address, %2 its device id
    return tr("%1 · device id %2").arg(r.address, r.viewerId);
}

QString ApprovalPromptModel::modeIcon() const
{
    if (!active())
        return {};
    switch (m_queue.first().request.mode) {
    case SessionMode::Control:
        return QStringLiteral("screen_share");
    case SessionMode::Camera:
        return QStringLiteral("videocam");
    case SessionMode::Files:
        return QStringLiteral("upload");
    }
    return {};
}

QString ApprovalPromptModel::waitingText() const
{
    const int n = waiting();
    if (n <= 0)
        return {};
    // Kept apart because %n without a loaded translation only fills in the number, which would
    // read "1 more requests waiting".
    if (n == 1)
        return tr("1 more request waiting");
    return tr("%n more requests waiting", nullptr, n);
}

int ApprovalPromptModel::secondsLeft() const
{
    if (!active())
        return 0;
    const qint64 ms = m_queue.first().deadline.remainingTime();
    // Rounded up, so 0 appears only once the time is over: 1 to 1000 ms show 1, 1001 ms show 2.
    return ms <= 0 ? 0 : int((ms + 999) / 1000);
}

QString ApprovalPromptModel::countdownText() const
{
    if (!active())
        return {};
    return tr("Denied automatically in %1 s").arg(secondsLeft());
}

double ApprovalPromptModel::remainingFraction() const
{
    // A limit of zero or less would make the division below meaningless. With 15,000 of 60,000 ms
    // left the result is 0.25.
    if (!active() || m_limit.count() <= 0)
        return 0;
    const qint64 ms = m_queue.first().deadline.remainingTime();
    return std::clamp(double(ms) / double(m_limit.count()), 0.0, 1.0);
}

} // namespace tavro
