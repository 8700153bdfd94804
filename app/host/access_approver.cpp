#include "host/access_approver.h"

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
    const QString where = browser ? QStringLiteral(" from a web browser") : QString();
    switch (mode) {
    case SessionMode::Control:
        return QStringLiteral("%1 wants to control this device%2").arg(viewerName, where);
    case SessionMode::Camera:
        return QStringLiteral("%1 wants to watch this device's camera%2").arg(viewerName, where);
    case SessionMode::Files:
        return QStringLiteral("%1 wants to send files to this device%2").arg(viewerName, where);
    }
    return {};
}

} // namespace tavro
