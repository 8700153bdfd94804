#pragma once

#include "core/device_os.h"

#include <QString>
#include <optional>

namespace tavro {

// Turns a key pressed on this device's keyboard into the key name a "key" message carries, and adapts the
// shortcut modifier to the remote system. Printable characters typed without Control, Meta or Alt do not come
// here: the viewer sends them as text.
namespace KeyMap {

// The name of a Qt key code: "Enter", "ArrowUp", "Shift", "F1", … from the fixed table (both Enter keys give
// "Enter", left and right modifiers give one name, Tab with Shift held is still "Tab"); otherwise, for a key
// whose code is a character (Qt::Key_A is 'A', Qt::Key_Minus is '-'), that character in lower case; none for
// every other key (media keys, F13 and beyond, dead keys, AltGr).
std::optional<QString> nameOf(int qtKey);

// The name to send to a remote running `remote`, from a viewer running `local`: "Meta" and "Control" trade
// places when exactly one of the two is an Apple system (whose shortcuts use Command where others use
// Control); every other name, and every name between two Apple or two non-Apple systems, is unchanged.
QString translate(const QString& name, DeviceOs remote, DeviceOs local = Os::current());

// Entries of the fixed table (for tests and documentation).
int namedCount();

} // namespace KeyMap

} // namespace tavro
