/*
 * Finds the class of the window the user is working in, in two attempts: from the X input focus,
 * then, when that leads to no class, from the _NET_ACTIVE_WINDOW property on the root window. Both
 * candidates climb towards the root through classAround, because the focus may sit on a child
 * window without a class of its own. The steps are blocking round trips on the caller's
 * connection, and nothing is kept between calls.
 */
#include "api/focused_window.h"

// X headers last: their macros break Qt headers included after them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tavro {

namespace {

QString cut(const char* name)
{
    return name ? QString::fromLocal8Bit(name).left(FocusedWindow::maxNameLength) : QString();
}

std::optional<FocusedWindow> classOf(Display* display, Window window)
{
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return std::nullopt;
    // The names are copied into QStrings here, before Xlib's strings are freed below.
    FocusedWindow found{cut(hint.res_name), cut(hint.res_class)};
    XFree(hint.res_name);
    XFree(hint.res_class);
    return found;
}

// The window itself or the nearest ancestor below the root that has a class.
std::optional<FocusedWindow> classAround(Display* display, Window window)
{
    const Window root = DefaultRootWindow(display);
    // Each level costs two round trips, so maxDepth bounds the wait on deeply nested windows.
    for (int depth = 0; depth < FocusedWindow::maxDepth && window != None && window != root; ++depth) {
        if (auto found = classOf(display, window))
            return found;
        Window rootReturn = None, parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &rootReturn, &parent, &children, &count))
            return std::nullopt;
        if (children)
            XFree(children);
        window = parent;
    }
    return std::nullopt;
}

Window activeWindow(Display* display)
{
    const Atom property = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window active = None;
    // On a type mismatch Xlib still returns Success, but with no items, hence the further checks.
    // Format 32 data comes as an array of unsigned long, even where that has 64 bits.
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        active = Window(reinterpret_cast<unsigned long*>(data)[0]);
    if (data)
        XFree(data);
    return active;
}

} // namespace

std::optional<FocusedWindow> FocusedWindow::of(Display* display)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // PointerRoot is a special focus value, not a window that could be queried.
    if (focus != None && focus != PointerRoot)
        if (auto found = classAround(display, focus))
            return found;
    const Window active = activeWindow(display);
    return active != None ? classAround(display, active) : std::nullopt;
}

} // namespace tavro
