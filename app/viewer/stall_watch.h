#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

namespace tavro {

// Whether a stream that should be flowing has gone quiet: nothing at all heard from the host for `limit`
// while watching. A RemoteSession watches while streaming, calls `heard` for everything that arrives and
// shows the picture as stalled (frozen) while `stalled` holds; the keep-alive decides when the link is gone.
// Main thread only.
class StallWatch : public QObject {
    Q_OBJECT
public:
    // `where` names the host in the log.
    StallWatch(std::chrono::milliseconds limit, QString where, QObject* parent = nullptr);

    // Starts (again) from now; not stalled.
    void start();
    // Stops watching; not stalled. Emits nothing.
    void stop();
    // Something arrived: the limit starts again, and a stall is over.
    void heard();
    bool stalled() const { return m_stalled; }

Q_SIGNALS:
    // `stalled` changed while watching.
    void stallChanged();

private:
    const QString m_where;
    QTimer m_timer;
    bool m_stalled = false;
};

} // namespace tavro
