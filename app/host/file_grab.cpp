#include "host/file_grab.h"

#include "channel/native_host.h"
#include "core/device_os.h"
#include "core/log_categories.h"
#include "core/messages.h"
#include "core/outside_text.h"
#include "host/host_server.h"
#include "host/selected_files.h"
#include "host/session.h"
#include "host/terminal_window.h"
#include "transfer/transfer_manager.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTimer>

namespace tavro {

namespace {

// A coarse timer may fire up to 5 % early; the grab's polls are a promise to the viewer.
QCoro::Task<> sleepPrecisely(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}

// Puts the host user's clipboard back, once: when told to, else when the grab ends in any other way. Nothing
// once the server (and with it the native layer's user) is gone.
class ClipboardGiveBack {
public:
    ClipboardGiveBack(NativeHost& native, HostServer* server) : m_native(native), m_server(server) {}
    ~ClipboardGiveBack() { now(); }
    ClipboardGiveBack(const ClipboardGiveBack&) = delete;
    ClipboardGiveBack& operator=(const ClipboardGiveBack&) = delete;

    void now()
    {
        if (m_done || !m_server)
            return;
        m_done = true;
        m_native.restoreClipboard(); // issued at once; the answer is not needed
    }

private:
    NativeHost& m_native;
    QPointer<HostServer> m_server;
    bool m_done = false;
};

} // namespace

FileGrab::FileGrab(HostServer& server, Session& session) : m_server(server), m_session(session) {}

QCoro::Task<> FileGrab::grab()
{
    if (m_grabbing)
        co_return;
    m_grabbing = true;
    QPointer<Session> self(&m_session);
    NativeHost& native = m_server.native();
    // Any failing step ends the grab; the next "fgrab" may try again.
    auto fail = [&] {
        if (self)
            m_grabbing = false;
    };

    // In a terminal the copy shortcut interrupts the running program: nothing is pressed there. A focus that
    // cannot be told is taken for an ordinary window.
    const auto focused = co_await native.focusedWindow();
    if (!self || m_session.closed()) {
        fail();
        co_return;
    }
    if (focused && focused.value() &&
        isTerminalWindow(focused.value()->instance, focused.value()->className)) {
        qCInfo(Log::host, "A file grab for %s found a terminal window focused: nothing pressed",
               qUtf8Printable(OutsideText::escaped(m_session.peerName())));
        const QString why = m_reasons ? QString::fromLatin1(Messages::grabReasonTerminal) : QString();
        m_session.sendJson(Messages::fgrabres(0, why));
        m_grabbing = false;
        co_return;
    }

    const auto cleared = co_await native.clipboardFiles(true);
    if (!cleared || !self) {
        fail();
        co_return;
    }
    // The host user's clipboard comes back however the grab ends, once the selection has been read.
    ClipboardGiveBack giveBack(native, &m_server);
    // The host's own copy shortcut: Meta+c on Apple systems, Control+c elsewhere.
    const QString modifier = Os::isApple(Os::current()) ? QStringLiteral("Meta") : QStringLiteral("Control");
    const std::pair<QString, bool> presses[] = {
        {modifier, true}, {QStringLiteral("c"), true}, {QStringLiteral("c"), false}, {modifier, false}};
    for (const auto& [name, down] : presses) {
        const auto pressed = co_await native.key(name, down);
        if (!pressed || !self) {
            fail();
            co_return;
        }
    }
    QStringList paths;
    for (int i = 0; i < polls; ++i) {
        if (!paths.isEmpty() || m_session.closed())
            break;
        co_await sleepPrecisely(pollInterval);
        if (!self)
            co_return;
        const auto found = co_await native.clipboardFiles();
        if (!found || !self) {
            fail();
            co_return;
        }
        paths = found.value();
    }
    giveBack.now();
    const QStringList files = collectSelectedFiles(paths, maxFiles);
    qCInfo(Log::host, "A file grab for %s found %lld files",
           qUtf8Printable(OutsideText::escaped(m_session.peerName())), qlonglong(files.size()));
    m_session.sendJson(Messages::fgrabres(files.size()));
    if (!files.isEmpty() && !m_session.closed()) {
        co_await m_server.transfers().sendFiles(&m_session, files, true);
        if (!self)
            co_return;
    }
    m_grabbing = false;
}

} // namespace tavro
