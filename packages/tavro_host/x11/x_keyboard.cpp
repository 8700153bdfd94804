/*
 * Turns keysyms into keycodes, borrowing empty keycodes for keysyms that no key types unmodified.
 * The constructor scans the keyboard map once for empty keycodes. A lookup then tries a spare that
 * already carries the keysym, next the keyboard's own keys, and last remaps the spare unused for
 * longest. The list of spares is the record of what was remapped, and the destructor works from
 * it.
 */
#include "x11/x_keyboard.h"

#include <X11/XKBlib.h>
#include <algorithm>
#include <thread>

namespace tavro {

XKeyboard::XKeyboard(XConnection& connection) : m_connection(connection)
{
    Display* display = connection.display();
    int minCode = 0, maxCode = 0, perCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    KeySym* map = XGetKeyboardMapping(display, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    if (!map)
        return;
    for (int code = minCode; code <= maxCode; ++code) {
        // The map is one flat table with perCode entries for each keycode: with minCode 8 and
        // perCode 7, keycode 10 starts at entry 14.
        const KeySym* syms = map + size_t(code - minCode) * size_t(perCode);
        if (std::all_of(syms, syms + perCode, [](KeySym s) { return s == NoSymbol; }))
            m_spares.push_back({KeyCode(code)});
    }
    XFree(map);
}

XKeyboard::~XKeyboard()
{
    KeySym none = NoSymbol;
    for (const Spare& spare : m_spares) {
        if (spare.keysym != NoSymbol)
            XChangeKeyboardMapping(m_connection.display(), spare.code, 1, &none, 1);
    }
    XFlush(m_connection.display());
}

bool XKeyboard::isSpare(KeyCode code) const
{
    return std::any_of(m_spares.begin(), m_spares.end(), [code](const Spare& s) { return s.code == code; });
}

KeyCode XKeyboard::keycodeFor(KeySym keysym)
{
    if (keysym == NoSymbol)
        return 0;
    const auto now = Clock::now();
    auto spare = std::find_if(m_spares.begin(), m_spares.end(),
                              [keysym](const Spare& s) { return s.keysym == keysym; });
    if (spare != m_spares.end()) {
        spare->lastUse = now;
        return spare->code;
    }
    Display* display = m_connection.display();
    // Xlib's copy of the map may lag behind our own changes to spare keycodes, so those are not trusted here.
    const KeyCode own = XKeysymToKeycode(display, keysym);
    // XKeysymToKeycode also finds keysyms on shifted levels. For "A" it can give the key whose
    // first level is "a"; the comparison then fails and "A" goes to a spare.
    if (own != 0 && !isSpare(own) && XkbKeycodeToKeysym(display, own, 0, 0) == keysym)
        return own;
    if (m_spares.empty())
        return 0;
    // Spares not used yet hold the clock's zero time, so they are taken before one in use is
    // remapped.
    spare = std::min_element(m_spares.begin(), m_spares.end(),
                             [](const Spare& a, const Spare& b) { return a.lastUse < b.lastUse; });
    // A spare last used 30 ms ago waits another 70 ms here.
    if (spare->keysym != NoSymbol && now - spare->lastUse < remapSettle)
        std::this_thread::sleep_for(remapSettle - (now - spare->lastUse));
    // The same keysym on both levels, so that a held Shift or Caps Lock does not change what is typed.
    KeySym both[2] = {keysym, keysym};
    XChangeKeyboardMapping(display, spare->code, 2, both, 1);
    spare->keysym = keysym;
    // The clock is read again because the sleep may have left `now` out of date.
    spare->lastUse = Clock::now();
    return spare->code;
}

void XKeyboard::mappingChanged(XMappingEvent& event)
{
    XRefreshKeyboardMapping(&event);
}

} // namespace tavro
