// A stand-in for a file manager on the test display: one focused window that, when it sees the copy
// shortcut (Control+c), takes the clipboard and offers the files named on its command line as a
// "text/uri-list". Prints "ready" once its window has the focus and "copied" after each shortcut; runs until
// it is terminated. With --class its window carries that WM_CLASS (a terminal's, say) instead of its own.
//
//   copy_shortcut_client [--class INSTANCE CLASS] FILE...      (display from $DISPLAY)

#include <QByteArray>
#include <QUrl>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>

int main(int argc, char** argv)
{
    int first = 1;
    QByteArray instance = "copy_shortcut_client", className = "CopyShortcutClient";
    if (argc >= 4 && QByteArray(argv[1]) == "--class") {
        instance = argv[2];
        className = argv[3];
        first = 4;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: copy_shortcut_client [--class INSTANCE CLASS] FILE...\n");
        return 2;
    }
    QByteArray uriList;
    for (int i = first; i < argc; ++i)
        uriList += QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i])).toEncoded() + "\r\n";

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "copy_shortcut_client: cannot open the display\n");
        return 1;
    }
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom uriListType = XInternAtom(display, "text/uri-list", False);

    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 700, 500, 200, 150, 0, 0,
                                              WhitePixel(display, screen));
    XClassHint hint{instance.data(), className.data()};
    XSetClassHint(display, window, &hint);
    XSelectInput(display, window, KeyPressMask | StructureNotifyMask);
    XMapRaised(display, window);

    for (;;) {
        XEvent e;
        XNextEvent(display, &e);
        switch (e.type) {
        case MapNotify:
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            XSync(display, False);
            std::printf("ready\n");
            std::fflush(stdout);
            break;
        case KeyPress: {
            const KeySym sym = XLookupKeysym(&e.xkey, 0);
            if (sym == XK_c && (e.xkey.state & ControlMask)) {
                XSetSelectionOwner(display, clipboard, window, e.xkey.time);
                XSync(display, False);
                std::printf(XGetSelectionOwner(display, clipboard) == window ? "copied\n" : "not copied\n");
                std::fflush(stdout);
            }
            break;
        }
        case SelectionRequest: {
            const XSelectionRequestEvent& request = e.xselectionrequest;
            XSelectionEvent answer{};
            answer.type = SelectionNotify;
            answer.requestor = request.requestor;
            answer.selection = request.selection;
            answer.target = request.target;
            answer.time = request.time;
            // Obsolete requestors name no property: the target is the property then.
            answer.property = request.property != None ? request.property : request.target;
            if (request.target == targets) {
                const Atom offered[] = {targets, uriListType};
                XChangeProperty(display, request.requestor, answer.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(offered), 2);
            } else if (request.target == uriListType) {
                XChangeProperty(display, request.requestor, answer.property, uriListType, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(uriList.constData()),
                                int(uriList.size()));
            } else {
                answer.property = None;
            }
            XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&answer));
            XFlush(display);
            break;
        }
        default:
            break;
        }
    }
}
