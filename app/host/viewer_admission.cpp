/*
 * Takes one viewer from its "auth" to a verdict. admit() is a coroutine that can suspend in
 * exchangeCode() for the viewer's reveal, at the gate for the decision, and in refuse() for the
 * close. The session may close or be destroyed during the first two waits, so a QPointer kept in
 * the coroutine's frame is tested after them, before members are used. greeting() has to run
 * before admit(), because the nonce made there goes to the gate together with the viewer's proof.
 */
#include "host/viewer_admission.h"

#include "core/code_commitment.h"
#include "core/device_identity.h"
#include "core/device_os.h"
#include "core/log_categories.h"
#include "core/messages.h"
#include "core/outside_text.h"
#include "core/pairing.h"
#include "core/wire_names.h"
#include "host/host_server.h"
#include "host/session.h"

#include <QPointer>
#include <QTimer>

namespace tavro {

namespace {
// At most `max` UTF-16 units, never ending in half a surrogate pair.
QString shortened(const QString& s, int max)
{
    if (s.size() <= max)
        return s;
    // With max 128 and a high surrogate at index 127, the cut falls at 127 units, so the whole
    // pair is dropped.
    return s.left(s.at(max - 1).isHighSurrogate() ? max - 1 : max);
}

SessionMode modeOf(const QString& name)
{
    if (name == QLatin1String(WireName::modeFiles))
        return SessionMode::Files;
    if (name == QLatin1String(WireName::modeCamera))
        return SessionMode::Camera;
    // A mode name not known here is handled as Control, not refused.
    return SessionMode::Control;
}

const char* modeName(SessionMode mode)
{
    switch (mode) {
    case SessionMode::Files:
        return WireName::modeFiles;
    case SessionMode::Camera:
        return WireName::modeCamera;
    case SessionMode::Control:
        break;
    }
    return WireName::modeControl;
}

const char* admissionWords(AccessGate::Verdict::Kind kind)
{
    switch (kind) {
    case AccessGate::Verdict::Kind::Trusted:
        return "a trusted device, its proof checked";
    case AccessGate::Verdict::Kind::Paired:
        return "the user answered Always allow";
    case AccessGate::Verdict::Kind::AllowedOnce:
        return "the user answered Allow once";
    case AccessGate::Verdict::Kind::Refused:
        break;
    }
    return "refused";
}
} // namespace

ViewerAdmission::ViewerAdmission(HostServer& server, Session& session) : m_server(server), m_session(session)
{
}

ViewerAdmission::~ViewerAdmission()
{
    m_revealed.fire();
}

QString ViewerAdmission::codeCheckFailedText(const QString& hostName)
{
    return QStringLiteral("%1 could not check this device's verification code: the connection may pass "
                          "through another device")
        .arg(hostName);
}

void ViewerAdmission::onCodeReveal(const Json& message)
{
    // Once m_revealed has fired, through a first reveal or the timer, a later reveal changes
    // nothing: the value to check is settled.
    if (!m_awaitingReveal || m_revealed.fired())
        return;
    // An unreadable reveal is kept as an empty string, not as none, so admit() logs a mismatch
    // instead of a timeout.
    m_reveal = Readers::codeNonce(message).value_or(QString());
    m_revealed.fire();
}

QCoro::Task<bool> ViewerAdmission::exchangeCode(QString commitment, QString viewerFingerprint)
{
    const QString hostFingerprint = m_server.identity().fingerprint();
    const QString hostNonce = Pairing::randomHex(CodeCommitment::nonceBytes);
    if (hostNonce.isEmpty())
        co_return false;
    QPointer<Session> self(&m_session);
    // Set before our nonce goes out, since onCodeReveal() drops whatever comes while this is
    // false.
    m_awaitingReveal = true;
    // The session is the timer's context, so the timer cannot call into this member after the
    // session is gone.
    QTimer::singleShot(m_server.timings().authLimit, &m_session, [this] { m_revealed.fire(); });
    // Only now that the viewer is bound to its value does it learn ours.
    m_session.sendJson(Messages::codeNonce(hostNonce));
    // The reveal, the timer or the session's end finishes this wait. The test below sorts out the
    // last, and self comes first in it because m_session may no longer refer to a live object.
    co_await m_revealed;
    if (!self || m_session.closed())
        co_return false;
    m_awaitingReveal = false;
    const QString viewerNonce = m_reveal.value_or(QString());
    if (!CodeCommitment::matches(commitment, viewerNonce, hostFingerprint, viewerFingerprint))
        co_return false;
    // Both fingerprints go into the digits, so a relay that shows each side a certificate of its
    // own leads the two ends to different codes.
    m_code = CodeCommitment::code(hostFingerprint, viewerFingerprint, viewerNonce, hostNonce);
    co_return !m_code.isEmpty();
}

Json ViewerAdmission::greeting()
{
    // Kept because admit() hands it to the gate with the proof; a second call would replace it and
    // leave a proof made for the first nonce without its counterpart.
    m_nonce = Pairing::randomHex(Pairing::nonceBytes);
    return Messages::hello(m_server.deviceId(), m_server.deviceName(), Os::current(), m_nonce);
}

QCoro::Task<std::optional<AccessGate::Verdict>> ViewerAdmission::admit(Readers::AuthRequest auth)
{
    m_mode = modeOf(auth.mode);
    // Checked before the viewer is named, so who() falls back to the address in this refusal's log
    // line.
    if (m_mode == SessionMode::Camera && !m_server.cameraAllowed()) {
        co_await refuse(QStringLiteral("Camera access is turned off on %1").arg(m_server.deviceName()),
                        ByeReason::cameraDisabled, "camera access is turned off");
        co_return std::nullopt;
    }
    m_name = shortened(auth.name.value_or(m_session.address()), maxPeerNameLength);

    QPointer<Session> self(&m_session);
    AccessRequest request;
    request.viewerName = *m_name;
    // Dropped whole rather than cut: two long ids with the same first 128 characters would
    // otherwise become one id. 128 characters pass, 129 give none.
    request.viewerId = auth.id.size() <= maxDeviceIdLength ? auth.id : QString();
    m_viewerId = request.viewerId;
    request.address = m_session.address();
    request.mode = m_mode;
    request.encrypted = m_session.encrypted();
    request.viewerFingerprint = m_session.viewerFingerprint();
    request.browser = auth.browser;
    // A page cannot present a certificate: the key it made for this connection stands in for one in the
    // code, which then tells the host's user which browser is asking (see the design notes on browsers).
    const QString codeKey = !request.viewerFingerprint.isEmpty()     ? request.viewerFingerprint
                            : m_session.viaWebPort() && auth.browser ? auth.clientKey
                                                                     : QString();
    // A browser's clientKey is just text from its message, hence the check of its form. If any
    // condition fails, the exchange is skipped, m_code stays empty and the gate is asked without a
    // code.
    if (request.encrypted && !auth.codeCommit.isEmpty() && CodeCommitment::isFingerprint(codeKey)) {
        const bool checked = co_await exchangeCode(auth.codeCommit, codeKey);
        // A false from exchangeCode() can also mean that the session ended, so that is ruled out
        // before the viewer is told that the check failed.
        if (!self || m_session.closed())
            co_return std::nullopt;
        if (!checked) {
            co_await refuse(codeCheckFailedText(m_server.deviceName()), ByeReason::notAllowed,
                            m_reveal ? "its verification code's reveal did not match its commitment"
                                     : "it did not reveal its verification code in time");
            co_return std::nullopt;
        }
    }
    request.verificationCode = m_code;
    // The viewer may leave while the gate waits for the user; a verdict that arrives after that is
    // discarded below.
    const auto verdict = co_await m_server.gate().decide(request, m_nonce, auth.proof, &m_session);
    if (!self || m_session.closed())
        co_return std::nullopt;
    if (!verdict.admitted()) {
        // The user was not asked: the viewer must not be told that the user said no.
        const QString text = verdict.limited
                                 ? QStringLiteral("%1 is not taking requests from this device for a minute")
                                 : QStringLiteral("%1 did not allow this device");
        // Reported before refuse(), which closes the session: who() reads m_session, which may not
        // exist afterwards.
        if (verdict.limited)
            m_server.turnedAway(who(), verdict.refusal);
        co_await refuse(text.arg(m_server.deviceName()), ByeReason::notAllowed, verdict.refusal);
        co_return std::nullopt;
    }
    // Name and id are the viewer's own text, so both are escaped before they reach the log.
    qCInfo(Log::host, "Admitted %s (id %s) from %s for %s: %s", qUtf8Printable(OutsideText::escaped(*m_name)),
           qUtf8Printable(OutsideText::escaped(m_viewerId)), qUtf8Printable(m_session.address()),
           modeName(m_mode), admissionWords(verdict.kind));
    co_return verdict;
}

QString ViewerAdmission::who() const
{
    // A camera viewer turned away at once was never named: its address says who it was.
    return m_name ? QStringLiteral("%1 from %2").arg(OutsideText::escaped(*m_name), m_session.address())
                  : m_session.address();
}

// deniedText is taken by value so that the coroutine's frame owns it; byeReason and why are plain
// pointers, read before the close is awaited. "denied" has to go out before the close. Neither
// this method nor admit() touches a member after the await, since the session may be gone by then.
QCoro::Task<> ViewerAdmission::refuse(QString deniedText, const char* byeReason, const char* why)
{
    qCInfo(Log::host, "Refused %s for %s: %s", qUtf8Printable(who()), modeName(m_mode), why);
    m_session.sendJson(Messages::denied(deniedText));
    co_await m_session.close(QString::fromLatin1(byeReason));
}

} // namespace tavro
