#pragma once

#include "core/json.h"

#include <QObject>
#include <QProcess>
#include <QStringList>
#include <optional>

namespace tavro::test {

// One discovery_node running in another host of the test LAN ("lan exec N"), with every state line it
// printed. Lives on the test's thread; lines are read from its event loop, so wait with QTRY_* or
// QSignalSpy.
class NodeProcess : public QObject {
    Q_OBJECT
public:
    NodeProcess(int host, const QString& id, const QString& name, bool hosting,
                const QStringList& extraArgs = {}, QObject* parent = nullptr);
    // Asks the node to quit and waits briefly; kills it otherwise.
    ~NodeProcess() override;

    const QString& id() const { return m_id; }
    int host() const { return m_host; }
    QString address() const { return QStringLiteral("192.168.77.%1").arg(m_host); }

    void command(const QString& line);
    // Every state line so far, oldest first; `state()` is the newest (an empty object before the first).
    const QList<Json>& history() const { return m_history; }
    Json state() const { return m_history.isEmpty() ? Json::object() : m_history.last(); }
    // How many lines acknowledged command `verb` ("start", "host", ...).
    int acks(const QString& verb) const;
    bool started() const { return acks(QStringLiteral("start")) > 0; }
    // The peer with this id in the newest state.
    std::optional<Json> peer(const QString& id) const;
    QString published() const;

Q_SIGNALS:
    void stateReceived();

private:
    void readLines();

    int m_host;
    QString m_id;
    QProcess m_process;
    QByteArray m_buffer;
    QList<Json> m_history;
};

// The peer with this id in a node state line.
std::optional<Json> peerIn(const Json& state, const QString& id);

} // namespace tavro::test
