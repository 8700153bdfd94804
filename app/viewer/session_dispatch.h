#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <string>

namespace tavro {

// Routes what arrives on a RemoteSession's link to the part of the session that handles it, so that each
// part (the greeting, the clipboard, the pictures, the file transfers...) registers for its own messages.
// A text message is first offered to the claim, if one is set (the transfer engine takes its own messages
// there); if not taken, it goes to the handler registered for its name ("t"). A binary message goes to the
// handler of its kind (its first byte), else to the handler of the other binary messages (the video frames).
//
// Registration happens once, before the first message. Called on the session's thread; handlers run inside
// `text` and `binary`. What has no handler is dropped, and so is a text message that is too long or not
// JSON, or whose claim or handler throws: the link goes on.
class SessionDispatch {
public:
    using TextHandler = std::function<void(const Json&)>;
    using BinaryHandler = std::function<void(const QByteArray&)>;
    // True: the message was taken, and no handler of its name sees it.
    using Claim = std::function<bool(const Json&)>;

    // A text message longer than `maxTextUnits` UTF-16 units is dropped unread.
    explicit SessionDispatch(qsizetype maxTextUnits) : m_maxTextUnits(maxTextUnits) {}

    void on(const char* name, TextHandler handler);
    void onKind(quint8 kind, BinaryHandler handler);
    void onOtherBinary(BinaryHandler handler);
    void setClaim(Claim claim);

    void text(const QString& text) const;
    void binary(const QByteArray& bytes) const;

private:
    const qsizetype m_maxTextUnits;
    std::map<std::string, TextHandler, std::less<>> m_text;
    std::map<quint8, BinaryHandler> m_kinds;
    BinaryHandler m_otherBinary;
    Claim m_claim;
};

} // namespace tavro
