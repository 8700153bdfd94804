#pragma once

// Numbers as they cross the host channel, read the same way on both sides: a number is any integer or
// floating-point QVariant (the native layer and the application may each build either), and an integer is
// its integer part.

#include <QVariant>

namespace tavro {

// True for any integer or floating-point type; false for everything else, text that looks like a number too.
bool isHostNumber(const QVariant& v);

// The integer part of a number, clamped to the 64-bit range (a not-a-number gives 0). Integers are exact,
// even beyond what a double holds. Only for values that `isHostNumber` accepts.
qint64 truncatedHostNumber(const QVariant& v);

// The same, clamped to the range of int.
int truncatedHostInt(const QVariant& v);

} // namespace tavro
