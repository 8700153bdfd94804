#pragma once

#include "core/clipboard_content.h"

#include <optional>

namespace tavro {

// Whether a RemoteSession shares clipboards with its host at the moment, and what crossed last. Sharing
// needs the host's agreement in "welcome", the user's switch and the host user's switch all on; content
// that crossed last, in either direction, is not sent again.
//
// A plain value, used on the session's thread. The user's switch and what the user was last told about
// the host's switch hold for the session's reconnects; the rest starts again with every "welcome".
class ClipboardSwitches {
public:
    // `on`: where the user's switch starts.
    explicit ClipboardSwitches(bool on) : m_on(on) {}

    // The host's answer in this link's "welcome"; a host that has sharing off says so right after it.
    void agree(bool agreed);
    bool agreed() const { return m_agreed; }
    bool on() const { return m_on; }
    bool shared() const { return m_agreed && m_on && m_hostOn; }

    // The user's switch; false when it was already there. Content from before a pause goes out again.
    bool setOn(bool on);

    struct HostSwitch {
        bool changed = false; // the host's switch moved (never before the host agreed)
        bool tell = false;    // the user has not heard of it yet: a reconnect repeats what they were told
    };
    // The host said its user's switch is `on`.
    HostSwitch hostSwitched(bool on);

    // Whether `content` goes out (shared, within ClipboardContent::maxBytes, not what crossed last); it is
    // what crossed last when it does.
    bool send(const ClipboardContent& content);
    // Whether `content` from the host is taken (shared, not what crossed last); as `send`.
    bool receive(const ClipboardContent& content);

private:
    bool m_agreed = false;
    bool m_on = true;
    bool m_hostOn = true;   // the host's user lets this link share (told with "clipshare")
    bool m_hostTold = true; // what the user was last told of the host's switch, across reconnects
    std::optional<ClipboardContent> m_last; // last sent or received
};

} // namespace tavro
