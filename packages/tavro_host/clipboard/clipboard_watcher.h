#pragma once

// The display's clipboard as content to share with a viewer: text or a PNG picture, read and written through
// Qt's clipboard of the program's GUI application (whose X11 backend follows the CLIPBOARD selection's owner
// through XFixes selection events), and a count of its changes that callers can wait on.
//
// Without a QGuiApplication there is no clipboard: `available` is false and nothing here does anything.
//
// Threads: main thread only (Qt's clipboard lives there).

#include "channel/native_host.h"

#include <QObject>
#include <functional>
#include <vector>

namespace tavro {

class ClipboardWatcher : public QObject {
    Q_OBJECT
public:
    static bool available();

    explicit ClipboardWatcher(QObject* parent = nullptr);
    // Waiting callers are answered with the count as it is.
    ~ClipboardWatcher() override;

    // Changes of the clipboard's content since this watcher was made.
    qint64 serial() const { return m_serial; }
    // Calls `done` with the count once it is greater than `after`: at once when it already is.
    void watch(qint64 after, std::function<void(qint64)> done);

    // The text or the picture (preferred when both are offered); `tooLarge` the size when the content is
    // longer than `maxBytes`; neither when the clipboard holds neither.
    static NativeHost::ClipboardRead read(qint64 maxBytes);
    // Takes the clipboard with `content`; false without a clipboard.
    static bool write(const ClipboardContent& content);

private:
    void changed();

    qint64 m_serial = 0;
    std::vector<std::pair<qint64, std::function<void(qint64)>>> m_waiting;
};

} // namespace tavro
