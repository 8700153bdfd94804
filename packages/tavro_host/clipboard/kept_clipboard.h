#pragma once

// The host user's clipboard, kept aside while a file grab uses it: `keepAndClear` copies what the clipboard
// holds (its text forms, HTML, URLs and one picture, as the bytes the owner gave) and empties it, and
// `restore` makes this program the owner of that copy, so that the user pastes what they copied before the
// grab. What cannot be read back through Qt's clipboard (other programs' private formats) is not kept.
//
// Without a QGuiApplication there is no clipboard and nothing here does anything.
//
// Threads: main thread only (Qt's clipboard lives there).

#include <QtGlobal>
#include <memory>

class QMimeData;

namespace tavro {

class KeptClipboard {
public:
    // The owner is another program that may offer anything: at most this many formats, and this many bytes
    // in all, are kept; a format that would go past the bytes is left out.
    static constexpr int maxFormats = 16;
    static constexpr qint64 maxBytes = 32 * 1024 * 1024;

    KeptClipboard();
    ~KeptClipboard();

    // Copies the clipboard's content, replacing any copy kept before, and empties the clipboard.
    void keepAndClear();
    // Puts the kept copy on the clipboard (an empty copy empties it) and forgets it; nothing when no copy is
    // kept.
    void restore();
    bool holding() const { return m_kept != nullptr; }

    // The formats of `data` that are kept, with their bytes, within the bounds above; never null.
    static std::unique_ptr<QMimeData> copyOf(const QMimeData& data);
    // Whether a format (a MIME type) is kept: text, GNOME's copied files, and a picture while none is kept
    // yet (`havePicture`). PNG is the picture to keep first: every program reads it.
    static bool keeps(const QString& format, bool havePicture);

private:
    std::unique_ptr<QMimeData> m_kept;
};

} // namespace tavro
