/*
 * Words the question shown when a viewer asks for access, labels the possible answers and decides
 * whether pairing may be offered. mayPair() holds that rule and pairingRefusal() explains it,
 * returning an empty text exactly when pairing is allowed. The request's texts are computed from
 * its own fields.
 */
#include "host/access_approver.h"

#include "core/code_commitment.h"

#include <QCoreApplication>

namespace tavro {

namespace {
// The translation context of these texts.
struct Text {
    // Gives free functions and plain structs a tr() without deriving from QObject.
    Q_DECLARE_TR_FUNCTIONS(AccessApprover)
};
} // namespace

QString accessDecisionLabel(AccessDecision d)
{
    switch (d) {
    case AccessDecision::Deny:
        return Text::tr("Deny");
    case AccessDecision::AllowOnce:
        return Text::tr("Allow once");
    case AccessDecision::AlwaysAllow:
        return Text::tr("Always allow");
    }
    return {};
}

QString AccessRequest::prompt() const
{
    // Comes before the mode, so a failed claim of trust replaces the usual question.
    if (claimsTrusted)
        return Text::tr("%1 claims to be a device you trusted before, but could not prove it")
            .arg(viewerName);
    switch (mode) {
    case SessionMode::Control:
        return browser ? Text::tr("%1 wants to control this device from a web browser").arg(viewerName)
                       : Text::tr("%1 wants to control this device").arg(viewerName);
    case SessionMode::Camera:
        return browser ? Text::tr("%1 wants to watch this device's camera from a web browser").arg(viewerName)
                       : Text::tr("%1 wants to watch this device's camera").arg(viewerName);
    case SessionMode::Files:
        return browser ? Text::tr("%1 wants to send files to this device from a web browser").arg(viewerName)
                       : Text::tr("%1 wants to send files to this device").arg(viewerName);
    }
    return {};
}

bool AccessRequest::mayPair() const
{
    // An encrypted request needs a code of exactly codeDigits characters; an empty or partial one
    // rules pairing out. An unencrypted request passes whatever its code.
    return !encrypted || verificationCode.size() == CodeCommitment::codeDigits;
}

QString AccessRequest::pairingRefusal() const
{
    if (mayPair())
        return {};
    // Looked up under its own context, "AccessRequest", unlike the texts that go through Text.
    return QCoreApplication::translate("AccessRequest",
                                       "%1 shows no verification code, so it can only be allowed once")
        .arg(viewerName);
}

} // namespace tavro
