#pragma once

// Where the primary monitor sits on the X screen.

#include <QRect>

// X headers last: their macros break Qt headers included after them.
#include <X11/Xlib.h>

namespace tavro {

class PrimaryOutput {
public:
    // The rectangle of the primary output in root-window pixels: the RandR primary output when it is lit,
    // else the first connected output that is lit, else the whole root window. A round trip to the server.
    static QRect rect(Display* display);

    // Asks for the RandR events that can move or resize the primary output on this connection. Returns the
    // RandR event base, or -1 without RandR (the rectangle then never changes).
    static int watch(Display* display);

    // Whether `event` (received on a connection passed to `watch`) may have changed the rectangle. Keeps
    // Xlib's idea of the screen size current.
    static bool changedBy(XEvent& event, int randrEventBase);
};

} // namespace tavro
