/*
 * Decides whether clipboard content crosses between this device and the host. Both directions
 * record into m_last, so content just received is not sent straight back.
 */
#include "viewer/clipboard_share.h"

#include <utility>

namespace tavro {

void ClipboardShare::agree(bool agreed)
{
    m_agreed = agreed;
    m_hostOn = true;
}

bool ClipboardShare::setOn(bool on)
{
    if (on == m_on)
        return false;
    m_on = on;
    if (on)
        m_last.reset();
    return true;
}

ClipboardShare::HostSwitch ClipboardShare::hostSwitched(bool on)
{
    if (!m_agreed || on == m_hostOn)
        return {};
    m_hostOn = on;
    if (on)
        m_last.reset();
    // The exchange stores the new position and yields the old: true from told on to off, false
    // when off is repeated after a new agree.
    return {true, std::exchange(m_hostTold, on) != on};
}

bool ClipboardShare::send(const ClipboardContent& content)
{
    if (!shared() || content.bytes.size() > ClipboardContent::maxBytes || content == m_last)
        return false;
    m_last = content;
    return true;
}

bool ClipboardShare::receive(const ClipboardContent& content)
{
    if (!shared() || content == m_last)
        return false;
    m_last = content;
    return true;
}

} // namespace tavro
