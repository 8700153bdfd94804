#include "host/clipboard_share.h"

#include "channel/native_host.h"
#include "core/log_categories.h"
#include "core/message_readers.h"
#include "core/messages.h"
#include "core/outside_text.h"
#include "host/host_server.h"
#include "host/session.h"

#include <QPointer>

namespace tavro {

ClipboardShare::ClipboardShare(HostServer& server, Session& session) : m_server(server), m_session(session) {}

bool ClipboardShare::flowing() const
{
    return m_agreed && m_viewerOn && m_server.clipboardAllowed();
}

void ClipboardShare::startWatching()
{
    if (m_agreed && !m_watched)
        watch();
}

QCoro::Task<> ClipboardShare::watch()
{
    m_watched = true;
    QPointer<Session> self(&m_session);
    NativeHost& native = m_server.native();
    // What the clipboard held before streaming began is not sent: only what is copied from now on.
    auto changed = co_await native.clipboardWatch(-1);
    while (self && !m_session.closed() && changed && changed.value()) {
        const qint64 serial = *changed.value();
        changed = co_await native.clipboardWatch(serial);
        if (!self || m_session.closed() || !changed || !changed.value())
            co_return;
        if (!flowing())
            continue; // what is copied while sharing is off stays here
        const auto read = co_await native.clipboardRead();
        if (!self || m_session.closed() || !read)
            co_return;
        if (!flowing())
            continue;
        if (read.value().tooLarge > 0) {
            // A reply like any other: not queued behind pictures the viewer does not read.
            if (!m_tooLargeTold && m_session.queuedBytes() <= Session::maxQueuedBytes)
                m_session.sendJson(Messages::clipboardTooLarge(read.value().tooLarge));
            m_tooLargeTold = true;
        } else if (read.value().content && read.value().content != m_last) {
            m_last = read.value().content;
            qCDebug(Log::host, "The host's clipboard goes to %s",
                    qUtf8Printable(OutsideText::escaped(m_session.peerName())));
            m_session.sendBinary(m_last->encode());
        }
    }
}

void ClipboardShare::onViewerSwitch(const Json& message)
{
    const auto on = Readers::clipShareOn(message);
    if (!m_agreed || !on || *on == m_viewerOn)
        return;
    m_viewerOn = *on;
    // Content from before the pause may be copied again and must then go out.
    if (*on)
        m_last.reset();
}

void ClipboardShare::onHostSwitch(bool allowed)
{
    if (m_session.closed())
        return;
    if (allowed)
        m_last.reset();
    m_session.sendJson(Messages::clipShare(allowed));
}

void ClipboardShare::onContent(const QByteArray& message)
{
    // Only while streaming: before "stream" and after the tick stopped nothing is applied.
    if (!flowing() || m_session.mode() != SessionMode::Control || m_session.tickPeriod().count() == 0)
        return;
    auto content = ClipboardContent::decode(message);
    if (!content || content == m_last)
        return;
    m_last = content;
    qCDebug(Log::host, "The clipboard of %s comes to the host",
            qUtf8Printable(OutsideText::escaped(m_session.peerName())));
    m_server.native().clipboardWrite(*content);
}

} // namespace tavro
