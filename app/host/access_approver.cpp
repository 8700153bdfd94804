#include "host/access_approver.h"

#include "core/code_commitment.h"

#include <QCoreApplication>

namespace tavro {

QString accessDecisionLabel(AccessDecision d)
{
    switch (d) {
    case AccessDecision::Deny:
        return QStringLiteral("Deny");
    case AccessDecision::AllowOnce:
        return QStringLiteral("Allow once");
    case AccessDecision::AlwaysAllow:
        return QStringLiteral("Always allow");
    }
    return {};
}

QString AccessRequest::prompt() const
{
    if (claimsTrusted)
        return QStringLiteral("%1 claims to be a device you trusted before, but could not prove it")
            .arg(viewerName);
    switch (mode) {
    case SessionMode::Control:
        return QStringLiteral("%1 wants to control this device").arg(viewerName);
    case SessionMode::Camera:
        return QStringLiteral("%1 wants to watch this device's camera").arg(viewerName);
    case SessionMode::Files:
        return QStringLiteral("%1 wants to send files to this device").arg(viewerName);
    }
    return {};
}

bool AccessRequest::mayPair() const
{
    return !encrypted || verificationCode.size() == CodeCommitment::codeDigits;
}

QString AccessRequest::pairingRefusal() const
{
    if (mayPair())
        return {};
    return QCoreApplication::translate("AccessRequest",
                                       "%1 shows no verification code, so it can only be allowed once")
        .arg(viewerName);
}

} // namespace tavro
