#pragma once

#include <QString>
#include <optional>

namespace tavro::ByeText {

// What the user is told when the host ends the session with "bye" and `reason` (raw, from the peer), the
// host being called `peerName`; none for a reason that leaves the session to reconnect (the host closes the
// socket next, and the link's drop handling takes over).
std::optional<QString> failure(const QString& reason, const QString& peerName);

} // namespace tavro::ByeText
