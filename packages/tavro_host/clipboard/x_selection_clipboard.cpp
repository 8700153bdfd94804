#include "clipboard/x_selection_clipboard.h"

#include "api/native_log.h"
#include "clipboard/clipboard_files.h"
#include "clipboard/kept_clipboard.h"

#include <QMimeData>
#include <QObject>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <poll.h>

// X headers last: their macros break Qt headers included after them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tavro {

namespace {
// X text targets that Qt and GTK programs read besides the MIME types: kept with them.
bool isXText(const QByteArray& name)
{
    return name == "UTF8_STRING" || name == "STRING";
}
} // namespace

std::unique_ptr<XSelectionClipboard> XSelectionClipboard::open(const QByteArray& displayName)
{
    auto connection = XConnection::open(displayName);
    if (!connection) {
        qCInfo(Log::nativeClipboard, "the X selection clipboard has no display");
        return nullptr;
    }
    return std::unique_ptr<XSelectionClipboard>(new XSelectionClipboard(std::move(connection)));
}

XSelectionClipboard::XSelectionClipboard(std::unique_ptr<XConnection> connection)
    : m_context(new QObject), m_connection(std::move(connection))
{
    Display* display = m_connection->display();
    // Xwayland may end before this program (the compositor restarts it, the session ends): the connection is
    // then broken for good (XConnection) and the clipboard finds none.
    // Never mapped: it only requests conversions, receives their properties and owns the selection.
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    m_window = XCreateWindow(display, m_connection->root(), -1, -1, 1, 1, 0, CopyFromParent, InputOnly,
                             CopyFromParent, CWEventMask, &attributes);
    const long maxRequest =
        XExtendedMaxRequestSize(display) ? XExtendedMaxRequestSize(display) : XMaxRequestSize(display);
    // Room for the request's own fields.
    m_maxServedBytes = std::max<qint64>(0, qint64(maxRequest) * 4 - 1024);
    XFlush(display);

    m_thread.setObjectName(QStringLiteral("tavro-xclipboard"));
    m_context->moveToThread(&m_thread);
    m_thread.start();
    post([this] {
        m_notifier =
            new QSocketNotifier(ConnectionNumber(m_connection->display()), QSocketNotifier::Read, m_context);
        QObject::connect(m_notifier, &QSocketNotifier::activated, m_context, [this] { readEvents(); });
    });
}

XSelectionClipboard::~XSelectionClipboard()
{
    // Work already posted is done first; the X side is taken down on the thread that used it. What this
    // program owned goes with its window: the clipboard is then empty, as when any owner quits.
    post([this] {
        delete m_notifier;
        m_notifier = nullptr;
        if (!lost())
            XDestroyWindow(m_connection->display(), m_window);
        m_connection.reset();
        QThread::currentThread()->quit();
    });
    m_thread.wait();
    delete m_context;
}

void XSelectionClipboard::files(QObject* receiver, std::function<void(QStringList)> done)
{
    post([this, receiver, done = std::move(done)] {
        QStringList paths = lost() ? QStringList() : readFiles();
        QMetaObject::invokeMethod(
            receiver, [done, paths = std::move(paths)] { done(paths); }, Qt::QueuedConnection);
    });
}

void XSelectionClipboard::keepAndClear(QObject* receiver, std::function<void(bool)> done)
{
    post([this, receiver, done = std::move(done)] {
        const Clock::time_point deadline = Clock::now() + keepTimeout;
        bool cleared = false;
        if (!lost()) {
            // Ourselves the owner (what a grab's `restore` put back, or a grab not restored): what we offer
            // is the user's copy.
            if (!owning())
                m_kept = readKept(deadline);
            else if (!m_kept)
                m_kept = m_offered;
            cleared = own({}, Clock::now() + replyTimeout);
        }
        QMetaObject::invokeMethod(
            receiver, [done, cleared] { done(cleared); }, Qt::QueuedConnection);
    });
}

void XSelectionClipboard::restore(QObject* receiver, std::function<void()> done)
{
    post([this, receiver, done = std::move(done)] {
        if (m_kept && !lost()) {
            // When the selection cannot be taken in time, the files the grab copied stay on the clipboard and
            // the user's copy is lost: nothing else could put it back.
            own(std::move(*m_kept), Clock::now() + replyTimeout);
            m_kept.reset();
        }
        QMetaObject::invokeMethod(receiver, done, Qt::QueuedConnection);
    });
}

void XSelectionClipboard::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(
        m_context,
        [this, work = std::move(work)] {
            work();
            // Round trips may have read events that the socket notifier will never report.
            if (m_connection)
                readEvents();
            if (lost() && m_notifier)
                m_notifier->setEnabled(false);
        },
        Qt::QueuedConnection);
}

void XSelectionClipboard::readEvents()
{
    Display* display = m_connection->display();
    while (!lost() && XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        handle(event);
    }
    // A broken connection stays ready to be read for ever.
    if (lost() && m_notifier)
        m_notifier->setEnabled(false);
}

void XSelectionClipboard::handle(const XEvent& event)
{
    if (event.type == SelectionRequest)
        serve(event);
    else if (event.type == SelectionClear && event.xselectionclear.window == m_window)
        m_offered.clear(); // another program copied: ours is no longer asked for
}

void XSelectionClipboard::serve(const XEvent& event)
{
    const XSelectionRequestEvent& request = event.xselectionrequest;
    Display* display = m_connection->display();
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    // Clients older than ICCCM 2 name no property: the target is the property then.
    const Atom property = request.property == None ? request.target : request.property;
    const bool ours = request.owner == m_window && request.selection == atom("CLIPBOARD") &&
                      (request.time == CurrentTime || request.time >= m_ownedAt);
    if (ours && request.target == atom("TARGETS")) {
        std::vector<long> targets{long(atom("TARGETS")), long(atom("TIMESTAMP"))};
        for (const Format& f : m_offered)
            targets.push_back(long(f.target));
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets.data()), int(targets.size()));
        reply.property = property;
    } else if (ours && request.target == atom("TIMESTAMP")) {
        const long time = long(m_ownedAt);
        XChangeProperty(display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&time), 1);
        reply.property = property;
    } else if (ours) {
        // MULTIPLE and anything not on offer are refused.
        const auto found = std::find_if(m_offered.begin(), m_offered.end(),
                                        [&](const Format& f) { return f.target == request.target; });
        if (found != m_offered.end()) {
            XChangeProperty(display, request.requestor, property, found->type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(found->bytes.constData()),
                            int(found->bytes.size()));
            reply.property = property;
        }
    }
    // A requestor that is gone makes X errors, which the connection counts and otherwise ignores.
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
}

bool XSelectionClipboard::waitFor(const std::function<bool(const XEvent&)>& match, XEvent& found,
                                  Clock::time_point deadline)
{
    Display* display = m_connection->display();
    for (;;) {
        // Another X client may send events without pause: the deadline holds all the same.
        while (XPending(display)) {
            XNextEvent(display, &found);
            if (match(found))
                return true;
            handle(found);
            if (Clock::now() >= deadline)
                return false;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || lost())
            return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, int(left)) < 0 && errno != EINTR)
            return false;
    }
}

std::optional<XSelectionClipboard::Transfer> XSelectionClipboard::readProperty(qint64 maxBytes, bool deleteIt)
{
    Display* display = m_connection->display();
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // Lengths are counted in 32-bit units.
    if (XGetWindowProperty(display, m_window, atom("TAVRO_SELECTION"), 0, long((maxBytes + 3) / 4), False,
                           AnyPropertyType, &type, &format, &items, &after, &data) != Success)
        return std::nullopt;
    Transfer t;
    t.type = type;
    t.format = format;
    t.truncated = after > 0;
    if (data) {
        // Xlib hands items of format 32 as longs.
        const qsizetype itemSize = format == 32 ? qsizetype(sizeof(long)) : format / 8;
        t.bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(items) * itemSize);
        XFree(data);
    }
    if (format == 8 && t.bytes.size() > maxBytes) {
        t.bytes.truncate(maxBytes);
        t.truncated = true;
    }
    if (deleteIt)
        XDeleteProperty(display, m_window, atom("TAVRO_SELECTION"));
    return t;
}

std::optional<XSelectionClipboard::Transfer>
XSelectionClipboard::convert(unsigned long target, qint64 maxBytes, Clock::time_point deadline)
{
    Display* display = m_connection->display();
    const Atom clipboard = atom("CLIPBOARD"), property = atom("TAVRO_SELECTION");
    XDeleteProperty(display, m_window, property);
    XConvertSelection(display, clipboard, target, property, m_window, CurrentTime);
    XEvent event;
    const bool answered = waitFor(
        [&](const XEvent& e) {
            return e.type == SelectionNotify && e.xselection.requestor == m_window &&
                   e.xselection.selection == clipboard && e.xselection.target == target;
        },
        event, deadline);
    if (!answered || event.xselection.property == None)
        return std::nullopt;
    std::optional<Transfer> transfer = readProperty(maxBytes, true);
    if (!transfer || transfer->type != atom("INCR"))
        return transfer;

    // An incremental transfer: the owner writes each piece once the last one is deleted, and ends with an
    // empty one. One that goes past the bound is cut there: the owner's wait for the next deletion times out.
    Transfer whole;
    for (;;) {
        const bool newPiece = waitFor(
            [&](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.window == m_window &&
                       e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
            },
            event, deadline);
        if (!newPiece)
            return std::nullopt;
        const std::optional<Transfer> piece = readProperty(maxBytes - whole.bytes.size(), true);
        if (!piece)
            return std::nullopt;
        if (piece->bytes.isEmpty() && !piece->truncated)
            return whole;
        whole.type = piece->type;
        whole.format = piece->format;
        whole.bytes += piece->bytes;
        if (piece->truncated || whole.bytes.size() >= maxBytes) {
            whole.truncated = true;
            return whole;
        }
    }
}

unsigned long XSelectionClipboard::serverTime(Clock::time_point deadline)
{
    // A property change is the one event that carries the server's time without anyone's input.
    Display* display = m_connection->display();
    const Atom property = atom("TAVRO_TIME");
    XChangeProperty(display, m_window, property, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    const bool changed = waitFor(
        [&](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.window == m_window && e.xproperty.atom == property;
        },
        event, deadline);
    return changed ? event.xproperty.time : CurrentTime;
}

bool XSelectionClipboard::own(std::vector<Format> offer, Clock::time_point deadline)
{
    Display* display = m_connection->display();
    const unsigned long time = serverTime(deadline);
    m_offered = std::move(offer);
    m_ownedAt = time;
    XSetSelectionOwner(display, atom("CLIPBOARD"), m_window, time);
    return owning();
}

bool XSelectionClipboard::owning()
{
    return XGetSelectionOwner(m_connection->display(), atom("CLIPBOARD")) == m_window;
}

QStringList XSelectionClipboard::readFiles()
{
    const Window owner = XGetSelectionOwner(m_connection->display(), atom("CLIPBOARD"));
    if (owner == None)
        return {};
    const Clock::time_point deadline = Clock::now() + replyTimeout;
    for (const char* format : {"text/uri-list", "x-special/gnome-copied-files"}) {
        std::optional<Transfer> list;
        if (owner != m_window) {
            list = convert(atom(format), maxFileListBytes, deadline);
        } else {
            // What we offer ourselves: nothing after `keepAndClear`, the user's copy after `restore`.
            for (const Format& f : m_offered)
                if (f.target == atom(format))
                    list = Transfer{f.type, 8, f.bytes.left(maxFileListBytes),
                                    f.bytes.size() > maxFileListBytes};
        }
        if (!list || list->format != 8 || list->bytes.isEmpty())
            continue;
        // A list cut at the bound keeps its complete lines: the files it names first.
        if (list->truncated)
            list->bytes.truncate(list->bytes.lastIndexOf('\n') + 1);
        QMimeData data;
        data.setData(QString::fromLatin1(format), list->bytes);
        return ClipboardFiles::fromMimeData(data);
    }
    return {};
}

std::vector<XSelectionClipboard::Format> XSelectionClipboard::readKept(Clock::time_point deadline)
{
    Display* display = m_connection->display();
    if (XGetSelectionOwner(display, atom("CLIPBOARD")) == None)
        return {};
    // Atoms are 4 bytes on the wire, where the bound counts.
    const std::optional<Transfer> list = convert(atom("TARGETS"), maxTargets * 4, deadline);
    if (!list || list->format != 32)
        return {};
    std::vector<std::pair<Atom, QByteArray>> targets;
    const auto* atoms = reinterpret_cast<const unsigned long*>(list->bytes.constData());
    for (qsizetype i = 0; i < list->bytes.size() / qsizetype(sizeof(long)); ++i) {
        char* name = XGetAtomName(display, atoms[i]);
        if (!name)
            continue;
        targets.emplace_back(atoms[i], QByteArray(name));
        XFree(name);
    }
    std::stable_partition(targets.begin(), targets.end(),
                          [](const auto& t) { return t.second == "image/png"; });

    std::vector<Format> kept;
    qint64 bytes = 0;
    bool havePicture = false;
    for (const auto& [target, name] : targets) {
        if (int(kept.size()) >= KeptClipboard::maxFormats || Clock::now() >= deadline)
            break;
        if (!KeptClipboard::keeps(QString::fromUtf8(name), havePicture) && !isXText(name))
            continue;
        const qint64 room = std::min(KeptClipboard::maxBytes - bytes, m_maxServedBytes);
        if (room <= 0)
            break;
        const std::optional<Transfer> content = convert(target, room, deadline);
        // A format cut at the bound is left out, as one that would go past it.
        if (!content || content->format != 8 || content->truncated)
            continue;
        bytes += content->bytes.size();
        havePicture = havePicture || name.startsWith("image/");
        kept.push_back({target, content->type, content->bytes});
    }
    return kept;
}

unsigned long XSelectionClipboard::atom(const char* name)
{
    return XInternAtom(m_connection->display(), name, False);
}

} // namespace tavro
