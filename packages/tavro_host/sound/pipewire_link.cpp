/*
 * Connects to a PipeWire daemon and owns the loop, context and core behind that connection. Each
 * failing step in `open` returns early, and the destructor then undoes just the parts already
 * made. Streams are made between `open` and `start`; `lock` and `unlock` do nothing until `start`
 * has succeeded, as no loop thread runs before.
 */
#include "sound/pipewire_link.h"

#include <cerrno>
#include <cstring>
#include <pipewire/pipewire.h>

namespace tavro {

std::unique_ptr<PipeWireLink> PipeWireLink::open(const QString& threadName, const QString& remote,
                                                 QString* why)
{
    pw_init(nullptr, nullptr);
    std::unique_ptr<PipeWireLink> link(new PipeWireLink);
    link->m_loop = pw_thread_loop_new(threadName.toUtf8().constData(), nullptr);
    if (!link->m_loop) {
        *why = QStringLiteral("no PipeWire loop");
        return nullptr;
    }
    link->m_context = pw_context_new(pw_thread_loop_get_loop(link->m_loop), nullptr, 0);
    if (!link->m_context) {
        *why = QStringLiteral("no PipeWire context");
        return nullptr;
    }
    pw_properties* props = nullptr;
    if (!remote.isEmpty())
        props = pw_properties_new(PW_KEY_REMOTE_NAME, remote.toUtf8().constData(), nullptr);
    // The context takes over `props`, so they are not freed here, whether or not the connection
    // succeeds.
    link->m_core = pw_context_connect(link->m_context, props, 0);
    if (!link->m_core) {
        *why =
            QStringLiteral("PipeWire is not running (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    return link;
}

PipeWireLink::~PipeWireLink()
{
    // The thread stops first, since it still uses the core and context; the loop they run on goes
    // last.
    if (m_started)
        pw_thread_loop_stop(m_loop);
    if (m_core)
        pw_core_disconnect(m_core);
    if (m_context)
        pw_context_destroy(m_context);
    if (m_loop)
        pw_thread_loop_destroy(m_loop);
}

void PipeWireLink::lock()
{
    if (m_started)
        pw_thread_loop_lock(m_loop);
}

void PipeWireLink::unlock()
{
    if (m_started)
        pw_thread_loop_unlock(m_loop);
}

bool PipeWireLink::start()
{
    m_started = pw_thread_loop_start(m_loop) == 0;
    return m_started;
}

} // namespace tavro
