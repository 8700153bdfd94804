/*
 * Turns remote pointer, scroll, key and text events into calls on the portal session. An event is
 * dropped unless pointer and keyboard were both granted; one with a position places the pointer
 * before its button or axis is sent. Held buttons and modifiers are kept in two sets, so that
 * typing can lift the modifiers for a moment and `reset` can release what is still down.
 */
#include "wayland/portal_input.h"

#include "api/key_names.h"
#include "wayland/portal_session.h"

#include <algorithm>
#include <linux/input-event-codes.h>

namespace tavro {

PortalInput::PortalInput(PortalSession& session) : m_session(session) {}

bool PortalInput::available() const
{
    return m_session.isOpen() && m_session.grant().pointer && m_session.grant().keyboard;
}

QString PortalInput::unavailableReason() const
{
    if (available())
        return {};
    if (m_session.isOpen() && !m_session.hasRemoteInput())
        return QStringLiteral("This desktop's portal offers no remote input (no RemoteDesktop portal)");
    if (m_session.isOpen())
        return QStringLiteral("Remote input was not allowed in the screen sharing dialog");
    // One dialog answers for the screen and input: its refusal is input's too.
    if (!m_session.lastFailure().isEmpty())
        return QStringLiteral("Remote input comes with screen sharing: %1").arg(m_session.lastFailure());
    return QStringLiteral("Screen sharing has not been allowed yet");
}

QSize PortalInput::outputSize() const
{
    return m_session.isOpen() ? m_session.grant().size : QSize();
}

void PortalInput::moveTo(double x, double y)
{
    const QSize size = outputSize();
    // The stream's last pixel is the furthest a pointer can go.
    const double px = std::clamp(x, 0.0, 1.0) * std::max(size.width() - 1, 0);
    // Fractions become pixels: with a height of 1080, 0.5 gives 539.5 and 1 gives 1079. Without a
    // size the height is -1, and the result is 0.
    const double py = std::clamp(y, 0.0, 1.0) * std::max(size.height() - 1, 0);
    m_session.pointerMotion(px, py);
}

void PortalInput::pointer(const QString& kind, qint64 button, double x, double y,
                          QRect /*area: the stream is one picture*/)
{
    if (!available())
        return;
    moveTo(x, y);
    // Any number but 1 and 2 is the left button. A kind other than down or up only moves the
    // pointer.
    const int code = button == 1 ? BTN_RIGHT : button == 2 ? BTN_MIDDLE : BTN_LEFT;
    if (kind == QLatin1String("down")) {
        m_heldButtons.insert(code);
        m_session.pointerButton(code, true);
    } else if (kind == QLatin1String("up")) {
        m_heldButtons.erase(code);
        m_session.pointerButton(code, false);
    }
}

void PortalInput::scroll(double x, double y, double dx, double dy, QRect /*area*/)
{
    if (!available())
        return;
    moveTo(x, y);
    m_session.pointerAxis(std::clamp(dx, -maxScrollPixels, maxScrollPixels),
                          std::clamp(dy, -maxScrollPixels, maxScrollPixels));
}

void PortalInput::key(const QString& name, bool down)
{
    if (!available())
        return;
    const int keysym = int(KeyNames::keysym(name));
    if (keysym == 0)
        return;
    trackModifier(m_heldModifiers, keysym, down);
    m_session.keysym(keysym, down);
}

void PortalInput::text(const QString& text)
{
    if (!available() || text.isEmpty())
        return;
    // Held modifiers would turn typed characters into shortcuts.
    setModifiersDown(false);
    // As UCS-4, a character beyond 16 bits is one code point instead of two surrogates, so it is
    // typed as one keysym. Characters without a keysym are skipped.
    for (const char32_t c : typeable(text, maxTextUnits).toUcs4()) {
        const int keysym = int(KeyNames::forCodePoint(c));
        if (keysym == 0)
            continue;
        m_session.keysym(keysym, true);
        m_session.keysym(keysym, false);
    }
    setModifiersDown(true);
}

void PortalInput::setModifiersDown(bool down)
{
    for (const int keysym : m_heldModifiers)
        m_session.keysym(keysym, down);
}

void PortalInput::reset()
{
    // Needs no `available` check: the session drops input it may not send, and the sets must be
    // emptied either way.
    setModifiersDown(false);
    m_heldModifiers.clear();
    for (const int code : m_heldButtons)
        m_session.pointerButton(code, false);
    m_heldButtons.clear();
}

} // namespace tavro
