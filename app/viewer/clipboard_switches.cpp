/*
 * Gates clipboard content by three switches and remembers the last content that crossed. Turning
 * either user's switch on forgets that content, so the same copy can cross again.
 */
#include "viewer/clipboard_switches.h"

#include <utility>

namespace tavro {

void ClipboardSwitches::agree(bool agreed)
{
    m_agreed = agreed;
    m_hostOn = true;
}

bool ClipboardSwitches::setOn(bool on)
{
    if (on == m_on)
        return false;
    m_on = on;
    if (on)
        m_last.reset();
    return true;
}

ClipboardSwitches::HostSwitch ClipboardSwitches::hostSwitched(bool on)
{
    if (!m_agreed || on == m_hostOn)
        return {};
    m_hostOn = on;
    if (on)
        m_last.reset();
    return {true, std::exchange(m_hostTold, on) != on};
}

bool ClipboardSwitches::send(const ClipboardContent& content)
{
    // Refused content is not recorded: an oversized copy leaves m_last as it was, still blocking a
    // repeat of the earlier one.
    if (!shared() || content.bytes.size() > ClipboardContent::maxBytes || content == m_last)
        return false;
    m_last = content;
    return true;
}

bool ClipboardSwitches::receive(const ClipboardContent& content)
{
    if (!shared() || content == m_last)
        return false;
    m_last = content;
    return true;
}

} // namespace tavro
