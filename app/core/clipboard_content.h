#pragma once

// One clipboard content as it crosses a link between our own peers: UTF-8 text or a PNG picture, in one
// binary message [clipboardKind][format][bytes]. Only peers that agreed on clipboard sharing send it.

#include <QByteArray>
#include <optional>

namespace tavro {

struct ClipboardContent {
    enum class Format : quint8 { Text = 1, Png = 2 };
    // Larger content is not shared: a clipboard holds what one user copied, and a link must not carry a
    // screen's worth of pictures for it.
    static constexpr qsizetype maxBytes = 8 * 1024 * 1024;
    // The largest message that carries clipboard content.
    static constexpr qsizetype maxMessageBytes = maxBytes + 2;

    Format format = Format::Text;
    QByteArray bytes; // UTF-8 text, or one PNG file

    QByteArray encode() const;
    // None unless `message` is a clipboard message within `maxMessageBytes` (checked before anything else
    // is looked at) whose text is valid UTF-8 or whose picture starts as a PNG file does.
    static std::optional<ClipboardContent> decode(const QByteArray& message);

    bool operator==(const ClipboardContent&) const = default;
};

} // namespace tavro
