#pragma once

#include <QString>

namespace tavro {

// Whether a window of this class (X's WM_CLASS: instance and class names) is a terminal emulator, where the
// copy shortcut Control+c interrupts the running program instead of copying. Matches the names of the
// common terminals, ignoring case; a terminal not listed is taken for an ordinary window.
bool isTerminalWindow(const QString& instance, const QString& className);

} // namespace tavro
