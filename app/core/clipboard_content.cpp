/*
 * Turns clipboard content into one binary message and back: a kind byte, a format byte, then the
 * payload unchanged. Decoding tests the size and the kind first and then the payload by its
 * format.
 */
#include "core/clipboard_content.h"

#include "core/wire_constants.h"

#include <QString>

namespace tavro {

namespace {
const QByteArray pngSignature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");

// Invalid sequences, truncated ones included, come back as U+FFFD and so differ from the bytes they replaced.
bool validUtf8(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}
} // namespace

// Checks neither size nor content: more than maxBytes still encodes, but decode() refuses the
// result.
QByteArray ClipboardContent::encode() const
{
    QByteArray message;
    message.reserve(bytes.size() + 2);
    message.append(char(Wire::clipboardKind));
    message.append(char(format));
    message.append(bytes);
    return message;
}

std::optional<ClipboardContent> ClipboardContent::decode(const QByteArray& message)
{
    // The size test comes first because the two header bytes are read by index. A two-byte text
    // message decodes to empty text, while an empty picture fails the signature test.
    if (message.size() < 2 || message.size() > maxMessageBytes || quint8(message[0]) != Wire::clipboardKind)
        return std::nullopt;
    ClipboardContent c;
    c.bytes = message.mid(2);
    switch (quint8(message[1])) {
    case quint8(Format::Text):
        c.format = Format::Text;
        if (!validUtf8(c.bytes))
            return std::nullopt;
        return c;
    case quint8(Format::Png):
        c.format = Format::Png;
        if (!c.bytes.startsWith(pngSignature))
            return std::nullopt;
        return c;
    }
    return std::nullopt;
}

} // namespace tavro
