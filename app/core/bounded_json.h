#pragma once

// Reading JSON that came from outside: a peer, a datagram, a file a user could edit.
//
// A first pass walks the text without building anything and refuses it past the bounds below, stopping at
// the first excess; only text within them is parsed into a Json. Both passes cost time linear in the size of
// the text, and no value is deep enough to exhaust the stack when it is later copied, compared or written.

#include "core/json.h"

#include <QByteArray>
#include <cstddef>
#include <optional>

namespace tavro::BoundedJson {

// Our messages nest three levels at most; copying or writing a value recurses once per level.
inline constexpr std::size_t maxDepth = 32;
// No message of ours has more than a few dozen keys; an ordered object costs the square of its key count.
inline constexpr std::size_t maxKeysPerObject = 64;

// The value of `text`, or none when it is not JSON or goes past a bound. Never throws.
std::optional<Json> parse(const char* begin, const char* end);
std::optional<Json> parse(const QByteArray& text);

// True when `text` is JSON within the bounds; builds nothing.
bool withinBounds(const char* begin, const char* end);

} // namespace tavro::BoundedJson
