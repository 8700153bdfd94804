#pragma once

#include <QString>
#include <optional>

namespace tavro {

// Pointer action in "ptr"; on the wire as its name.
enum class PointerKind { Move, Down, Up };
// Mouse button; on the wire as its position (0 left, 1 right, 2 middle), never by name.
enum class RemoteButton { Left = 0, Right = 1, Middle = 2 };

enum class ConnectMode { Screen, Camera };
enum class SessionState { Connecting, Streaming, Reconnecting, Failed, Closed };
// Why a viewer's link to its host went down, as far as the viewer can tell: the host closed it, or the
// network went silent under it (no answer for a while, or the socket failed).
enum class LinkLoss { Unknown, HostClosed, Silent };
enum class TransferDirection { Outgoing, Incoming };
// Paused: the link dropped and both sides keep what they have until the same two devices meet again.
enum class TransferStatus { Waiting, Active, Paused, Done, Failed, Cancelled };

QString pointerKindName(PointerKind k);
std::optional<PointerKind> parsePointerKind(const std::string& name);

QString sessionStateName(SessionState s);
QString transferStatusName(TransferStatus s);

inline bool isFinal(TransferStatus s)
{
    return s == TransferStatus::Done || s == TransferStatus::Failed || s == TransferStatus::Cancelled;
}

} // namespace tavro
