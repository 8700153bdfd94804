#pragma once

// The class (WM_CLASS) of the window that has the keyboard focus on an X display: the window the next key
// press goes to, or the client window around it. Under a window manager that sets the focus on a frame or
// on the root, the window manager's active window (_NET_ACTIVE_WINDOW) is taken instead.
//
// Makes round trips to the server on `display`; use it only on the thread that owns it. A window that goes
// away meanwhile only costs an X error, which the caller's connection counts.

#include <QString>
#include <optional>

typedef struct _XDisplay
    Display; // as Xlib declares it; Xlib's macros stay out of headers that Qt code includes

namespace tavro {

struct FocusedWindow {
    // Names longer than this are cut: they come from another program.
    static constexpr int maxNameLength = 256;
    // Parents looked at above the focus before giving up.
    static constexpr int maxDepth = 32;

    QString instance;
    QString className;

    // None when no window has the focus or none of the windows looked at has a class.
    static std::optional<FocusedWindow> of(Display* display);
};

} // namespace tavro
