/*
 * Turns pointer actions, session states and transfer statuses into fixed lower-case words, and
 * reads a pointer action back from its word. The two pointer functions must keep the same three
 * spellings, or a name written by one would be rejected by the other.
 */
#include "core/shared_enums.h"

namespace tavro {

QString pointerKindName(PointerKind k)
{
    switch (k) {
    case PointerKind::Move:
        return QStringLiteral("move");
    case PointerKind::Down:
        return QStringLiteral("down");
    case PointerKind::Up:
        return QStringLiteral("up");
    }
    // Reached only by a value outside the enumerators, such as a bad cast; the result is then a
    // null string, which `parsePointerKind` would not accept.
    return {};
}

std::optional<PointerKind> parsePointerKind(const std::string& name)
{
    if (name == "move")
        return PointerKind::Move;
    if (name == "down")
        return PointerKind::Down;
    if (name == "up")
        return PointerKind::Up;
    // The match is exact and case-sensitive: "Move" or an empty name gives none.
    return std::nullopt;
}

QString sessionStateName(SessionState s)
{
    switch (s) {
    case SessionState::Connecting:
        return QStringLiteral("connecting");
    case SessionState::Streaming:
        return QStringLiteral("streaming");
    case SessionState::Reconnecting:
        return QStringLiteral("reconnecting");
    case SessionState::Failed:
        return QStringLiteral("failed");
    case SessionState::Closed:
        return QStringLiteral("closed");
    }
    return {};
}

QString transferStatusName(TransferStatus s)
{
    switch (s) {
    case TransferStatus::Waiting:
        return QStringLiteral("waiting");
    case TransferStatus::Active:
        return QStringLiteral("active");
    case TransferStatus::Paused:
        return QStringLiteral("paused");
    case TransferStatus::Done:
        return QStringLiteral("done");
    case TransferStatus::Failed:
        return QStringLiteral("failed");
    case TransferStatus::Cancelled:
        return QStringLiteral("cancelled");
    }
    return {};
}

} // namespace tavro
