/*
 * Drives one X window over its own display connection and turns the input that reaches it into a
 * list a test can inspect. Requests end in an XSync, so their effect is in place on the server
 * before the caller goes on. Input travels the other way: `events` drains the connection's queue
 * into `m_events`, and the filtering, clearing and text methods all go through it. Everything but
 * the destructor needs an open display, so check `ok` first.
 */
#include "test_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace tavro::test {

TestWindow::TestWindow(const QByteArray& display, QRect rect, unsigned long rgb)
    : m_display(XOpenDisplay(display.constData()))
{
    if (!m_display)
        return;
    const Window root = DefaultRootWindow(m_display);
    m_window = XCreateSimpleWindow(m_display, root, rect.x(), rect.y(), unsigned(rect.width()),
                                   unsigned(rect.height()), 0, 0, rgb);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True; // no window manager to place it
    // Must come before the map request, since the server looks at override_redirect when the
    // window is mapped.
    XChangeWindowAttributes(m_display, m_window, CWOverrideRedirect, &attributes);
    XSelectInput(m_display, m_window,
                 ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask | KeyReleaseMask);
    XMapRaised(m_display, m_window);
    m_gc = XCreateGC(m_display, m_window, 0, nullptr);
    XSync(m_display, False);
    // X answers BadMatch if the window is not viewable at this point, and Xlib's default error
    // handler then ends the process.
    XSetInputFocus(m_display, m_window, RevertToPointerRoot, CurrentTime);
    XSync(m_display, False);
}

TestWindow::~TestWindow()
{
    if (!m_display)
        return;
    XFreeGC(m_display, GC(m_gc));
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

void TestWindow::fill(QRect rect, unsigned long rgb)
{
    XSetForeground(m_display, GC(m_gc), rgb);
    XFillRectangle(m_display, m_window, GC(m_gc), rect.x(), rect.y(), unsigned(rect.width()),
                   unsigned(rect.height()));
    XSync(m_display, False);
}

void TestWindow::moveTo(QPoint topLeft)
{
    XMoveWindow(m_display, m_window, topLeft.x(), topLeft.y());
    XSync(m_display, False);
}

void TestWindow::raise()
{
    XRaiseWindow(m_display, m_window);
    XSetInputFocus(m_display, m_window, RevertToPointerRoot, CurrentTime);
    XSync(m_display, False);
}

void TestWindow::warpPointer(QPoint at)
{
    // With no source window the move is unconditional, and the root as destination makes `at`
    // absolute.
    XWarpPointer(m_display, None, DefaultRootWindow(m_display), 0, 0, 0, 0, at.x(), at.y());
    XSync(m_display, False);
}

QPoint TestWindow::pointer() const
{
    Window root = None, child = None;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &x, &y, &wx, &wy, &mask);
    return {x, y};
}

const std::vector<TestWindow::Event>& TestWindow::events()
{
    // XPending flushes requests and counts what has arrived without waiting, so XNextEvent never
    // blocks here. Input still on its way appears in a later call, so tests should poll.
    while (XPending(m_display)) {
        XEvent e;
        XNextEvent(m_display, &e);
        switch (e.type) {
        case MappingNotify:
            // Drops Xlib's cached key map, so that keys read after this are looked up in the new
            // one.
            XRefreshKeyboardMapping(&e.xmapping);
            break;
        case ButtonPress:
        case ButtonRelease:
            // The state predates the event: a lone left click gives 0 on press and `button1Mask`
            // on release.
            m_events.push_back({e.type == ButtonPress ? Kind::Press : Kind::Release,
                                e.xbutton.button,
                                {e.xbutton.x_root, e.xbutton.y_root},
                                e.xbutton.state});
            break;
        case MotionNotify:
            m_events.push_back({Kind::Motion, 0, {e.xmotion.x_root, e.xmotion.y_root}, e.xmotion.state});
            break;
        case KeyPress:
        case KeyRelease: {
            char buffer[16];
            KeySym keysym = NoSymbol;
            // Applies the modifiers in the event, so Shift with the A key gives XK_A, not XK_a.
            XLookupString(&e.xkey, buffer, sizeof buffer, &keysym, nullptr);
            m_events.push_back({e.type == KeyPress ? Kind::KeyDown : Kind::KeyUp,
                                e.xkey.keycode,
                                {e.xkey.x_root, e.xkey.y_root},
                                e.xkey.state,
                                keysym});
            break;
        }
        default:
            break;
        }
    }
    return m_events;
}

std::vector<TestWindow::Event> TestWindow::eventsOf(Kind kind)
{
    std::vector<Event> out;
    for (const Event& e : events())
        if (e.kind == kind)
            out.push_back(e);
    return out;
}

void TestWindow::clearEvents()
{
    // Drains first, or input that has already arrived would show up after the clear.
    events();
    m_events.clear();
}

QString TestWindow::typedText()
{
    QString text;
    for (const Event& e : eventsOf(Kind::KeyDown)) {
        // Keysyms in the two Latin-1 ranges equal their code points; ones matching no branch, such
        // as Shift, add no text.
        const unsigned long s = e.keysym;
        if (s == XK_Return)
            text += QLatin1Char('\n');
        else if (s == XK_Tab)
            text += QLatin1Char('\t');
        else if ((s >= 0x20 && s <= 0x7e) || (s >= 0xa0 && s <= 0xff))
            text += QChar(char16_t(s));
        else if (s >= 0x1000100 && s <= 0x110ffff) {
            // Other Unicode keysyms are the code point plus 0x1000000: 0x10020ac gives U+20AC, the
            // euro sign.
            const char32_t codePoint = char32_t(s - 0x1000000);
            text += QString::fromUcs4(&codePoint, 1);
        }
    }
    return text;
}

} // namespace tavro::test
