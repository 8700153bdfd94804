#pragma once

#include <QString>

// The reasons a transfer record shows when it ends here rather than by the peer's word; the sender, the
// receiver and the resume bookkeeping give the same words for the same cause.
namespace tavro::TransferReason {

inline QString connectionClosed()
{
    return QStringLiteral("Connection closed");
}

inline QString notResumed()
{
    return QStringLiteral("Connection closed; not resumed in time");
}

inline QString didNotConfirm()
{
    return QStringLiteral("Receiver did not confirm");
}

inline QString badState(const QString& message)
{
    return QStringLiteral("Bad state: ") + message;
}

} // namespace tavro::TransferReason
