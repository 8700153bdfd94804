#pragma once

// The clipboard of a Wayland desktop as its X display (the compositor's Xwayland) has it: the CLIPBOARD
// selection, to which mutter and wlroots-based compositors bridge the Wayland clipboard both ways. A Wayland
// client sees the clipboard only while one of its own surfaces has the keyboard focus, which this program's
// never has while a file grab presses the copy shortcut in another program; an X client may read and own the
// selection at any time.
//
// `files` converts the selection to "text/uri-list", else "x-special/gnome-copied-files", and keeps the local
// files named there by the rules of `ClipboardFiles::fromMimeData`. `keepAndClear` copies what the selection
// offers (the formats `KeptClipboard` keeps, within its bounds) and then owns the selection with nothing on
// offer: while this program owns it, `files` finds none, so a grab never sends what was copied before it; the
// next copy in any program takes the selection over. `restore` owns the selection with the kept copy (an
// empty copy empties the clipboard) and serves it to every program that asks (and to `files`) until another
// program takes the selection; nothing when no copy is kept.
//
// The selection's owner is another program: each call waits at most `replyTimeout` for it (`keepAndClear`
// `keepTimeout`), a file list is read up to `maxFileListBytes` (its complete lines count, the rest is left
// out), and an incremental (INCR) transfer is read within the same bounds.
//
// Threads: called on one thread (the main thread), which never waits for the X server: the calls are carried
// out in call order on the clipboard's own thread and X connection, where requests for the selection are
// served too, and `done` is called on `receiver`'s thread, which must outlive this object. All the X state is
// used on the clipboard's thread only: nothing is shared but the queue of posted work (Qt's).

#include "x11/x_connection.h"

#include <QByteArray>
#include <QStringList>
#include <QThread>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class QSocketNotifier;
union _XEvent; // XEvent, as Xlib declares it; Xlib's macros stay out of headers that Qt code includes

namespace tavro {

class XSelectionClipboard {
public:
    static constexpr std::chrono::milliseconds replyTimeout{1000};
    // Reading the user's clipboard delays the grab's key presses: the whole copy gets this long.
    static constexpr std::chrono::milliseconds keepTimeout{2000};
    // Formats the selection's owner may name for the copy: each name is a round trip to the X server.
    static constexpr int maxTargets = 256;
    // Room for ClipboardFiles::maxPaths URLs of some 10 KiB each: long paths, percent-encoded.
    static constexpr qint64 maxFileListBytes = 2 * 1024 * 1024;

    // A clipboard on `displayName` ($DISPLAY when empty); null when that display cannot be opened.
    static std::unique_ptr<XSelectionClipboard> open(const QByteArray& displayName);
    ~XSelectionClipboard();
    XSelectionClipboard(const XSelectionClipboard&) = delete;
    XSelectionClipboard& operator=(const XSelectionClipboard&) = delete;

    // The absolute paths of the local files on the clipboard, at most ClipboardFiles::maxPaths; none after
    // `keepAndClear` until another program copies, when nothing owns the selection, or when the owner does
    // not answer in time.
    void files(QObject* receiver, std::function<void(QStringList)> done);
    // `done(false)` when the selection could not be taken: then the clipboard still holds what it held.
    void keepAndClear(QObject* receiver, std::function<void(bool)> done);
    void restore(QObject* receiver, std::function<void()> done);

private:
    using Clock = std::chrono::steady_clock;
    // One format of a selection's content: its target, the type and the bytes (format 8) its owner gave.
    struct Format {
        unsigned long target;
        unsigned long type;
        QByteArray bytes;
    };
    struct Transfer {
        unsigned long type = 0;
        int format = 0;
        QByteArray bytes; // format 32 items as Xlib hands them: one long each
        bool truncated = false;
    };

    explicit XSelectionClipboard(std::unique_ptr<XConnection> connection);
    void post(std::function<void()> work);

    // On the clipboard's thread:
    void readEvents();
    void handle(const ::_XEvent& event);
    void serve(const ::_XEvent& request);
    // Handles events as they come until one satisfies `match` (then in `found`), or until `deadline`.
    bool waitFor(const std::function<bool(const ::_XEvent&)>& match, ::_XEvent& found,
                 Clock::time_point deadline);
    std::optional<Transfer> convert(unsigned long target, qint64 maxBytes, Clock::time_point deadline);
    std::optional<Transfer> readProperty(qint64 maxBytes, bool deleteIt);
    unsigned long serverTime(Clock::time_point deadline);
    bool own(std::vector<Format> offer, Clock::time_point deadline);
    bool owning();
    // The X connection broke (or was closed): nothing is asked of it any more.
    bool lost() const { return !m_connection || m_connection->broken(); }
    QStringList readFiles();
    std::vector<Format> readKept(Clock::time_point deadline);
    unsigned long atom(const char* name);

    QThread m_thread;
    QObject* m_context; // lives on m_thread; work is posted to it

    // Used only on the clipboard's thread:
    std::unique_ptr<XConnection> m_connection;
    QSocketNotifier* m_notifier = nullptr;
    unsigned long m_window = 0;    // requests conversions and owns the selection
    unsigned long m_ownedAt = 0;   // the server time of taking the selection
    std::vector<Format> m_offered; // served while this program owns the selection
    std::optional<std::vector<Format>> m_kept;
    qint64 m_maxServedBytes = 0; // one format larger than one request can carry is not kept
};

} // namespace tavro
