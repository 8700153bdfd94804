/*
 * Passes signal numbers as single bytes from the handler through a socket pair to a notifier on
 * the event loop, where onReadable() emits them. The pair and the saved handlers are globals
 * because a signal handler is given no object, which is why two instances would overwrite each
 * other's state.
 */
#include "cli/termination_signals.h"

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tavro {

namespace {
int g_pipe[2] = {-1, -1};
struct sigaction g_oldInt, g_oldTerm;
volatile std::sig_atomic_t g_arrived = 0;

void onSignal(int number)
{
    g_arrived = 1;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &byte, 1); // async-signal-safe
}
} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &g_oldInt);
    ::sigaction(SIGTERM, &action, &g_oldTerm);
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::onReadable);
}

TerminationSignals::~TerminationSignals()
{
    // Without a notifier the constructor got no socket pair and installed no handlers, so there is
    // nothing to undo.
    if (!m_notifier)
        return;
    ::sigaction(SIGINT, &g_oldInt, nullptr);
    ::sigaction(SIGTERM, &g_oldTerm, nullptr);
    // The old handlers are back by now, so onSignal() no longer writes to the pair; the notifier
    // goes before the descriptor it watches is closed.
    m_notifier.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

bool TerminationSignals::arrived()
{
    return g_arrived != 0;
}

void TerminationSignals::onReadable()
{
    unsigned char byte = 0;
    while (::read(g_pipe[0], &byte, 1) == 1) {
        if (m_first == 0)
            m_first = byte;
        Q_EMIT received(byte);
    }
}

} // namespace tavro
