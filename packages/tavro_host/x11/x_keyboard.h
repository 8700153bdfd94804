#pragma once

// Keycodes for keysyms on one X connection, for XTest key events.
//
// A keysym on the first level of some key is typed with that key. Any other keysym (a capital letter, "é",
// an emoji) is put on a spare keycode, one that the keyboard map leaves empty, and typed there. Spare
// keycodes are reused least recently used first; one that was typed moments ago is not given another
// keysym before `remapSettle` has passed, because clients look a key event's keysym up only when they read
// the event. The spare keycodes are emptied again when the keyboard is destroyed.
//
// Used only by the thread that owns the connection; `keycodeFor` may sleep up to `remapSettle`.

#include "x11/x_connection.h"

#include <chrono>
#include <vector>

// X headers last: their macros break Qt headers included after them.
#include <X11/Xlib.h>

namespace tavro {

class XKeyboard {
public:
    // How long a client may take to read a key event before its keycode may type another keysym.
    static constexpr std::chrono::milliseconds remapSettle{100};

    explicit XKeyboard(XConnection& connection);
    ~XKeyboard();
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    // The keycode that types `keysym` with no modifier held; 0 when there is none (no spare keycode left).
    KeyCode keycodeFor(KeySym keysym);

    // Keeps Xlib's copy of the keyboard map current; call with every MappingNotify event.
    void mappingChanged(XMappingEvent& event);

private:
    using Clock = std::chrono::steady_clock;
    struct Spare {
        KeyCode code = 0;
        KeySym keysym = NoSymbol;
        Clock::time_point lastUse{};
    };
    bool isSpare(KeyCode code) const;

    XConnection& m_connection;
    std::vector<Spare> m_spares;
};

} // namespace tavro
