#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace tavro {

// Turns SIGINT and SIGTERM into a Qt signal on the main thread (through a self-pipe), so that a command can
// end cleanly. One instance at a time; the previous handlers come back when it is destroyed.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // The first signal that arrived, or 0.
    int first() const { return m_first; }
    // True once SIGINT or SIGTERM arrived while an instance was there, even if the main thread has not seen
    // it yet; read on any thread, also while the process is ending.
    static bool arrived();

Q_SIGNALS:
    void received(int signalNumber);

private:
    void onReadable();
    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_first = 0;
};

} // namespace tavro
