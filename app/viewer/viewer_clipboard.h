#pragma once

// Shares this device's clipboard with a RemoteSession's host: each change of the clipboard (text, or a
// picture as PNG) goes to the session, which sends it while streaming with the clipboard shared; what the
// host sends is put on the clipboard as it came. Putting it there changes the clipboard, and that change is
// the one content not sent back: no echo. Content larger than ClipboardContent::maxBytes is not sent, and
// `tooLarge` says so once per session. Nothing is written to disk.
//
// Main thread only; `session` and `clipboard` must outlive it.

#include "core/clipboard_content.h"

#include <QObject>
#include <optional>

class QClipboard;

namespace tavro {

class RemoteSession;

class ViewerClipboard : public QObject {
    Q_OBJECT
public:
    ViewerClipboard(RemoteSession& session, QClipboard& clipboard, QObject* parent = nullptr);

    // What this device's clipboard holds, as content to share: none when it holds no text or picture; a
    // content larger than ClipboardContent::maxBytes is returned as it is, for the caller to refuse.
    static std::optional<ClipboardContent> read(const QClipboard& clipboard);

Q_SIGNALS:
    // This device's clipboard held more than can be shared; emitted once per session.
    void tooLarge(qint64 bytes);

private:
    void onLocalChange();
    void onRemote(const ClipboardContent& content);

    RemoteSession& m_session;
    QClipboard& m_clipboard;
    std::optional<ClipboardContent> m_applied; // the last content put on the clipboard for the host
    bool m_toldTooLarge = false;
};

} // namespace tavro
