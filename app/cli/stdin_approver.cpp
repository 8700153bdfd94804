/*
 * Prints access requests to a text stream and matches typed lines to the ones still waiting. ask()
 * prints a request and queues its callback in m_pending; the notifier wakes onReadable(), which
 * cuts the input into lines, and onLine() parses a line, takes the matching entry out and calls
 * its callback. withdraw() and timedOut() remove an entry through drop(), which leaves the
 * callback uncalled. At end of input onEndOfInput() denies what still waits and sets m_ended,
 * which makes ask() deny at once from then on.
 */
#include "cli/stdin_approver.h"

#include "core/outside_text.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tavro {

namespace {
QString modeText(SessionMode mode)
{
    switch (mode) {
    case SessionMode::Control:
        return QStringLiteral("control");
    case SessionMode::Camera:
        return QStringLiteral("camera");
    case SessionMode::Files:
        return QStringLiteral("files");
    }
    return {};
}
} // namespace

StdinApprover::StdinApprover(int inputFd, FILE* output, QObject* parent)
    : QObject(parent), m_fd(inputFd), m_out(output)
{
    // Never let a read wait: the event loop says when there is something to read.
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &StdinApprover::onReadable);
}

StdinApprover::~StdinApprover() = default;

void StdinApprover::ask(const AccessRequest& request, Answer answer)
{
    const QString n = QString::number(request.id);
    // The tests in the bracket run in order: an unencrypted request is marked so whatever its code
    // holds, and only an encrypted one with a code shows it, as in "code 123456".
    m_out << "request " << n << ": " << OutsideText::escaped(request.prompt()) << " ("
          << modeText(request.mode) << ", address " << OutsideText::escaped(request.address) << ", id "
          << OutsideText::escaped(request.viewerId)
          << (!request.encrypted                   ? QStringLiteral(", not encrypted")
              : request.verificationCode.isEmpty() ? QStringLiteral(", encrypted")
                                                   : QStringLiteral(", code ") + request.verificationCode)
          << ")";
    if (request.mayPair())
        m_out << " - answer \"" << n << " once\", \"" << n << " always\" or \"" << n << " no\"";
    else
        m_out << " - answer \"" << n << " once\" or \"" << n << " no\" ("
              << OutsideText::escaped(request.pairingRefusal()) << ")";
    if (!request.verificationCode.isEmpty())
        m_out << "; \"" << n << " always\" confirms that the viewer shows " << request.verificationCode
              << " (\"" << n << " always " << request.verificationCode << "\" checks it)";
    // Qt::endl also flushes; without that the question could sit in the stream's buffer while its
    // answer is awaited.
    m_out << Qt::endl;
    if (m_ended) {
        m_out << "request " << request.id << ": denied (no input)" << Qt::endl;
        answer(AccessDecision::Deny);
        return;
    }
    m_pending.append({request.id, std::move(answer), request.verificationCode, request.mayPair()});
}

void StdinApprover::withdraw(quint64 requestId)
{
    drop(requestId, QStringLiteral("withdrawn"));
}

void StdinApprover::timedOut(quint64 requestId, std::chrono::milliseconds limit)
{
    // duration_cast cuts off the fraction, so half a second is added first to round: 1500 ms
    // becomes 2000 and prints 2, 1499 ms becomes 1999 and prints 1.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(limit + std::chrono::milliseconds(500));
    drop(requestId, QStringLiteral("timed out: no one answered within %1 s").arg(seconds.count()));
}

void StdinApprover::drop(quint64 requestId, const QString& outcome)
{
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        if (m_pending[i].id == requestId) {
            m_pending.removeAt(i);
            m_out << "request " << requestId << ": " << outcome << Qt::endl;
            return;
        }
    }
}

void StdinApprover::onReadable()
{
    char chunk[512];
    for (;;) {
        const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
        if (n > 0) {
            m_buffer.append(chunk, n);
            qsizetype nl;
            while ((nl = m_buffer.indexOf('\n')) >= 0) {
                const QByteArray line = m_buffer.left(nl);
                m_buffer.remove(0, nl + 1);
                onLine(line);
            }
            if (m_buffer.size() > maxLineBytes)
                m_buffer.clear();
            continue;
        }
        // Zero means end of input. A last line without a newline still counts as an answer, so it
        // goes to onLine() before the rest is denied.
        if (n == 0) {
            if (!m_buffer.isEmpty())
                onLine(std::exchange(m_buffer, {}));
            onEndOfInput();
        }
        return; // EAGAIN: wait for the next wake-up; other errors end nothing
    }
}

void StdinApprover::onLine(const QByteArray& line)
{
    // simplified() strips outer whitespace, a carriage return too, and joins inner runs, so "  7
    // ALWAYS" becomes "7 always". A blank line gives one empty word.
    const QList<QByteArray> words = line.simplified().toLower().split(' ');
    if (words.constFirst().isEmpty())
        return;
    // "N answer" names its request; a bare answer is for the oldest. "always" may carry the code to check.
    const auto decisionOf = [](const QByteArray& word) -> std::optional<AccessDecision> {
        if (word == "once")
            return AccessDecision::AllowOnce;
        if (word == "always")
            return AccessDecision::AlwaysAllow;
        if (word == "no")
            return AccessDecision::Deny;
        return std::nullopt;
    };
    // at0 is the index of the decision word: 0 for "always 123456", 1 for "7 always 123456". A
    // first word that is no decision must be a number; a failed conversion sets numbered to false,
    // which the check below rejects.
    const qsizetype at0 = decisionOf(words[0]) ? 0 : 1;
    bool numbered = at0 == 1;
    quint64 number = 0;
    if (numbered)
        number = words[0].toULongLong(&numbered);
    const std::optional<AccessDecision> decision =
        at0 < words.size() ? decisionOf(words[at0]) : std::optional<AccessDecision>();
    const bool withCode = words.size() == at0 + 2;
    const QString typedCode = withCode ? QString::fromLatin1(words.constLast()) : QString();
    const bool codeForm = typedCode.size() == 6 && std::all_of(typedCode.begin(), typedCode.end(),
                                                               [](QChar c) { return c.isDigit(); });
    if (!decision || (at0 == 1 && !numbered) || words.size() > at0 + 2 ||
        (withCode && (*decision != AccessDecision::AlwaysAllow || !codeForm))) {
        m_out << "answer \"N once\", \"N always\" or \"N no\" with the number of the request" << Qt::endl;
        return;
    }
    // Entries are appended as they come, so index 0 is the oldest and serves a bare answer.
    qsizetype at = 0;
    if (numbered) {
        at = -1;
        for (qsizetype i = 0; i < m_pending.size() && at < 0; ++i)
            if (m_pending[i].id == number)
                at = i;
        if (at < 0) {
            m_out << "request " << number << ": not waiting for an answer" << Qt::endl;
            return;
        }
    }
    if (at >= m_pending.size())
        return; // an answer with no question waiting is dropped
    // Checked before the entry is taken out, so the request goes on waiting for an answer that
    // fits.
    if (*decision == AccessDecision::AlwaysAllow && !m_pending[at].mayPair) {
        m_out << "request " << m_pending[at].id << ": cannot be paired without a verification code; answer \""
              << m_pending[at].id << " once\" or \"" << m_pending[at].id << " no\"" << Qt::endl;
        return;
    }
    // Taken out before its callback runs, so a callback that calls back into this object finds a
    // list without this entry.
    Pending p = m_pending.takeAt(at);
    if (withCode && typedCode != p.code) {
        m_out << "request " << p.id << ": " << accessDecisionLabel(AccessDecision::Deny)
              << " (the viewer's code is not this request's: another device may be in between)" << Qt::endl;
        p.answer(AccessDecision::Deny);
        return;
    }
    m_out << "request " << p.id << ": " << accessDecisionLabel(*decision) << Qt::endl;
    p.answer(*decision);
}

void StdinApprover::onEndOfInput()
{
    m_ended = true;
    // A descriptor at end of input stays readable, so an enabled notifier would fire again and
    // again.
    m_notifier->setEnabled(false);
    // The list is emptied before the callbacks run, so one that calls withdraw() cannot change the
    // list being walked.
    const QList<Pending> pending = std::exchange(m_pending, {});
    for (const Pending& p : pending) {
        m_out << "request " << p.id << ": denied (no input)" << Qt::endl;
        p.answer(AccessDecision::Deny);
    }
}

} // namespace tavro
