#pragma once

// The X keysyms (0 for none) of the key names that "key" calls carry and of the characters that "text" calls
// type.

#include <QString>

namespace tavro {

class KeyNames {
public:
    // The keysym of a key name: a named key ("Enter", "Tab", "Space", "Backspace", "Escape", "Delete",
    // "Insert", "Home", "End", "PageUp", "PageDown", the four "Arrow…" keys, "CapsLock", "PrintScreen",
    // "F1"…"F12", and the modifiers "Shift", "Control", "Alt" and "Meta") or one character. The name is
    // looked up as given, then in lower case, so "A" is the A key and "ENTER" is nothing. 0 for anything
    // else.
    static unsigned long keysym(const QString& name);

    // The keysym that types the Unicode character `codePoint`: a line break is Return, a tab Tab and a
    // backspace BackSpace; other control characters have none (0).
    static unsigned long forCodePoint(char32_t codePoint);

    // Whether `keysym` is one of the four modifiers that key names can hold down.
    static bool isModifier(unsigned long keysym);
};

} // namespace tavro
