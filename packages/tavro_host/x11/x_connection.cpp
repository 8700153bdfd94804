#include "x11/x_connection.h"

#include "api/native_log.h"
#include "core/outside_text.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

// X headers last: their macros (None, Bool, Status, ...) break Qt headers included after them.
#include <X11/Xlib.h>

namespace tavro {

// Xlib has one error handler per process; it counts the errors of the connections registered here.
struct XErrorCounter {
    static inline std::mutex mutex; // guards `connections` and `previous`
    static inline std::vector<XConnection*> connections;
    static inline XErrorHandler previous = nullptr;

    // Called when a connection breaks, before the connection's exit handler (`onBrokenExit` for ours).
    static int onConnectionBroken(Display* display)
    {
        std::fprintf(stderr, "kelvane-tavro: the connection to X display %s broke\n", DisplayString(display));
        return 0;
    }

    // Returning lets the thread that noticed go on; Xlib fails every later request on the display.
    static void onBrokenExit(Display*, void* connection)
    {
        static_cast<XConnection*>(connection)->m_broken = true;
    }

    static int onError(Display* display, XErrorEvent* event)
    {
        XErrorHandler forward = nullptr;
        {
            std::lock_guard lock(mutex);
            auto it = std::find_if(connections.begin(), connections.end(),
                                   [display](XConnection* c) { return c->m_display == display; });
            if (it != connections.end()) {
                ++(*it)->m_errors;
                return 0;
            }
            forward = previous;
        }
        return forward ? forward(display, event) : 0;
    }
};

std::unique_ptr<XConnection> XConnection::open(const QByteArray& displayName)
{
    Display* display = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display) {
        const QByteArray name = displayName.isEmpty() ? qgetenv("DISPLAY") : displayName;
        qCDebug(Log::nativeX11, "X display %s could not be opened",
                name.isEmpty() ? "(none: DISPLAY is not set)"
                               : qPrintable(OutsideText::escaped(QString::fromLocal8Bit(name))));
        return nullptr;
    }
    qCDebug(Log::nativeX11, "X display %s opened",
            qPrintable(OutsideText::escaped(QString::fromLocal8Bit(DisplayString(display)))));
    return std::unique_ptr<XConnection>(new XConnection(display));
}

XConnection::XConnection(Display* display) : m_display(display)
{
    XSetIOErrorExitHandler(display, &XErrorCounter::onBrokenExit, this);
    std::lock_guard lock(XErrorCounter::mutex);
    if (XErrorCounter::connections.empty()) {
        // Without this, Xlib's default handler ends the process on the first failed request.
        XErrorHandler before = XSetErrorHandler(&XErrorCounter::onError);
        if (before != &XErrorCounter::onError)
            XErrorCounter::previous = before;
        XSetIOErrorHandler(&XErrorCounter::onConnectionBroken);
    }
    XErrorCounter::connections.push_back(this);
}

XConnection::~XConnection()
{
    {
        std::lock_guard lock(XErrorCounter::mutex);
        auto& all = XErrorCounter::connections;
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }
    XCloseDisplay(m_display);
}

unsigned long XConnection::root() const
{
    return DefaultRootWindow(m_display);
}

QByteArray XConnection::name() const
{
    return DisplayString(m_display);
}

} // namespace tavro
