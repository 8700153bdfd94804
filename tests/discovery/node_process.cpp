/*
 * Drives a child process over its standard streams: commands go in as text lines, and the JSON
 * objects it prints are gathered in a history. Reading happens only as the event loop delivers
 * output, so the query methods answer from what has already arrived and never wait for a command
 * to take effect.
 */
#include "node_process.h"

#include <QSignalSpy>

namespace tavro::test {

std::optional<Json> peerIn(const Json& state, const QString& id)
{
    // A const lookup cannot create a missing key, and the state is an empty object before the
    // first line arrives.
    if (!state.contains("peers"))
        return std::nullopt;
    for (const Json& p : state["peers"])
        if (p["id"] == toStd(id))
            return p;
    return std::nullopt;
}

NodeProcess::NodeProcess(int host, const QString& id, const QString& name, bool hosting,
                         const QStringList& extraArgs, QObject* parent)
    : QObject(parent), m_host(host), m_id(id)
{
    QStringList args{QStringLiteral("exec"),   QString::number(host),
                     QStringLiteral("--"),     QStringLiteral(TAVRO_DISCOVERY_NODE),
                     QStringLiteral("--id"),   id,
                     QStringLiteral("--name"), name};
    if (hosting)
        args << QStringLiteral("--host");
    args << extraArgs;
    // Standard error bypasses the pipe, so it cannot mix with the JSON lines.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &NodeProcess::readLines);
    m_process.start(qEnvironmentVariable("TAVRO_LAN_SCRIPT"), args);
}

NodeProcess::~NodeProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    command(QStringLiteral("quit"));
    // This wait runs the event loop, which also sends the buffered quit command.
    QSignalSpy finished(&m_process, &QProcess::finished);
    if (!finished.wait(3000))
        m_process.kill();
}

void NodeProcess::command(const QString& line)
{
    m_process.write((line + QLatin1Char('\n')).toUtf8());
}

int NodeProcess::acks(const QString& verb) const
{
    const std::string v = toStd(verb);
    return int(
        std::count_if(m_history.cbegin(), m_history.cend(), [&](const Json& s) { return s["ack"] == v; }));
}

std::optional<Json> NodeProcess::peer(const QString& id) const
{
    return peerIn(state(), id);
}

QString NodeProcess::published() const
{
    // No state yet and no published name both give an empty string.
    const Json s = state();
    return s.contains("published") ? toQString(s["published"].get<std::string>()) : QString();
}

void NodeProcess::readLines()
{
    m_buffer.append(m_process.readAllStandardOutput());
    qsizetype eol;
    // A read may end mid-line: after {"a":1}\n{"b the first object is stored and {"b stays
    // buffered for the next read.
    while ((eol = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray line = m_buffer.left(eol);
        m_buffer.remove(0, eol + 1);
        // With exceptions off, malformed text gives a discarded value, which the object test
        // drops.
        Json value = Json::parse(line.constData(), line.constData() + line.size(), nullptr, false);
        if (value.is_object())
            m_history.append(std::move(value));
    }
    // Emitted once per read, whether it completed several lines or none.
    Q_EMIT stateReceived();
}

} // namespace tavro::test
