#pragma once

// One Xlib connection to an X display, owned by one thread at a time.
//
// X errors on a connection opened here never end the process: they are counted on the connection, so that
// code that must know whether a request failed can call XSync and compare `errors()` before and after.
// Errors on Xlib displays opened elsewhere in the process still go to the handler that was installed before.
// A connection that breaks (the X server ended) never ends the process: Xlib's default would call exit()
// on whichever thread noticed, while the main thread may be ending the process too. The connection is then
// `broken()` for good: its owner reads no more events from it (its socket stays readable for ever) and
// expects every later request to fail.

#include <QByteArray>
#include <atomic>
#include <memory>

typedef struct _XDisplay
    Display; // as Xlib declares it; Xlib's macros stay out of headers that Qt code includes

namespace tavro {

class XConnection {
public:
    // Opens `displayName`, or $DISPLAY when it is empty. Null when the display cannot be opened.
    static std::unique_ptr<XConnection> open(const QByteArray& displayName);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    Display* display() const { return m_display; }
    // The root window of the default screen.
    unsigned long root() const;
    // The name that reaches the same display from another connection.
    QByteArray name() const;
    // X errors received on this connection so far. Errors of asynchronous requests arrive late: XSync first.
    int errors() const { return m_errors.load(); }
    // True once the connection broke; read on any thread.
    bool broken() const { return m_broken.load(); }

private:
    friend struct XErrorCounter;
    explicit XConnection(Display* display);

    Display* m_display;
    std::atomic<int> m_errors{0};
    std::atomic<bool> m_broken{false};
};

} // namespace tavro
