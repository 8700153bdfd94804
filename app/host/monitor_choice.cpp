#include "host/monitor_choice.h"

#include "channel/native_host.h"
#include "core/log_categories.h"
#include "core/messages.h"
#include "core/outside_text.h"
#include "host/host_server.h"
#include "host/session.h"

#include <QPointer>
#include <algorithm>

namespace tavro {

namespace {
// The name of the primary monitor; empty when there is none.
QString primaryName(const QList<MonitorInfo>& monitors)
{
    for (const MonitorInfo& m : monitors)
        if (m.primary)
            return m.name;
    return {};
}

bool listed(const QList<MonitorInfo>& monitors, const QString& name)
{
    return std::any_of(monitors.begin(), monitors.end(),
                       [&](const MonitorInfo& m) { return m.name == name; });
}
} // namespace

MonitorChoice::MonitorChoice(HostServer& server, Session& session) : m_server(server), m_session(session)
{
    m_pollTimer.setInterval(pollInterval);
    QObject::connect(&m_pollTimer, &QTimer::timeout, &m_session, [this] { poll(); });
}

QCoro::Task<> MonitorChoice::offer()
{
    QPointer<Session> self(&m_session);
    const auto monitors = co_await m_server.native().outputs();
    if (!self || m_session.closed())
        co_return;
    m_offered = true;
    m_monitors = monitors ? monitors.value() : QList<MonitorInfo>();
    m_shown = primaryName(m_monitors);
    m_pollTimer.start();
}

QCoro::Task<> MonitorChoice::poll()
{
    if (m_session.closed()) {
        m_pollTimer.stop();
        co_return;
    }
    if (m_polling)
        co_return;
    m_polling = true;
    QPointer<Session> self(&m_session);
    const auto monitors = co_await m_server.native().outputs();
    if (!self)
        co_return;
    m_polling = false;
    if (m_session.closed() || !monitors || monitors.value() == m_monitors)
        co_return;
    m_monitors = monitors.value();
    qCInfo(Log::host, "The monitors changed: %lld now; %s is told", qlonglong(m_monitors.size()),
           qUtf8Printable(OutsideText::escaped(m_session.peerName())));
    if (m_shown && !m_shown->isEmpty() && !listed(m_monitors, *m_shown)) {
        // The monitor shown went: the picture will say so too, and the viewer hears it once.
        co_await onLost();
        co_return;
    }
    m_session.sendJson(Messages::monitorShown(m_shown, m_monitors));
}

QCoro::Task<> MonitorChoice::select(std::optional<QString> name)
{
    QPointer<Session> self(&m_session);
    NativeHost& native = m_server.native();
    if (name && !listed(m_monitors, *name)) {
        // Plugged in since the list was made, perhaps.
        const auto monitors = co_await native.outputs();
        if (!self || m_session.closed())
            co_return;
        if (monitors)
            m_monitors = monitors.value();
    }
    if (!name || listed(m_monitors, *name)) {
        m_lostTold = false;
        m_shown = name;
        const auto selected = co_await native.selectOutput(name);
        if (!self || m_session.closed())
            co_return;
        if (!selected)
            m_shown = primaryName(m_monitors);
    }
}

QCoro::Task<> MonitorChoice::onLost()
{
    if (!m_offered || m_lostTold || !m_shown)
        co_return;
    m_lostTold = true;
    const QString lost = *m_shown;
    qCInfo(Log::host, "The monitor %s shown to %s went away", qUtf8Printable(OutsideText::escaped(lost)),
           qUtf8Printable(OutsideText::escaped(m_session.peerName())));
    QPointer<Session> self(&m_session);
    NativeHost& native = m_server.native();
    native.selectOutput(QString());
    const auto monitors = co_await native.outputs();
    if (!self || m_session.closed())
        co_return;
    if (monitors)
        m_monitors = monitors.value();
    m_shown = primaryName(m_monitors);
    m_session.sendJson(Messages::monitorShown(m_shown, m_monitors, lost));
}

} // namespace tavro
