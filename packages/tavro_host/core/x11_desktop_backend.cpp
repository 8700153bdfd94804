/*
 * Opens one X connection for input and makes a trial grabber to learn, once, whether capture
 * works; the opener later makes a new grabber from the stored display name, so it shares nothing
 * with the input connection.
 */
#include "core/x11_desktop_backend.h"

// X headers last: their macros break Qt headers included after them.
#include "x11/input_injector.h"
#include "x11/x_screen_grabber.h"

namespace tavro {

std::unique_ptr<X11DesktopBackend> X11DesktopBackend::open(const QByteArray& displayName)
{
    auto connection = XConnection::open(displayName);
    if (!connection)
        return nullptr;
    // Read before the move below, which leaves `connection` empty.
    const QByteArray name = connection->name();
    const bool canCapture = XScreenGrabber::open(name) != nullptr;
    return std::unique_ptr<X11DesktopBackend>(
        new X11DesktopBackend(name, std::make_unique<InputInjector>(std::move(connection)), canCapture));
}

X11DesktopBackend::X11DesktopBackend(QByteArray name, std::unique_ptr<InputSink> input, bool canCapture)
    : m_name(std::move(name)), m_input(std::move(input)), m_canCapture(canCapture)
{
}

ScreenCapturer::Opener X11DesktopBackend::screenOpener()
{
    // Copies the name, so the opener doesn't depend on this object's lifetime.
    return [name = m_name]() -> std::unique_ptr<ScreenSource> { return XScreenGrabber::open(name); };
}

QString X11DesktopBackend::captureReason() const
{
    return m_canCapture ? QString() : ScreenCapturer::noDisplay;
}

} // namespace tavro
