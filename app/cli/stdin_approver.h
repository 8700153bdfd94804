#pragma once

#include "host/access_approver.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QTextStream>
#include <memory>

namespace tavro {

// The headless host's approver: each request is printed as one line on standard output and answered by one
// line read from standard input: "once", "always" or "no". Requests are answered oldest first. At the end of
// input every waiting and later request is denied, so a host with no one at it admits only paired devices.
// Main thread only.
class StdinApprover : public QObject, public AccessApprover {
    Q_OBJECT
public:
    // A line longer than this is no answer of ours.
    static constexpr int maxLineBytes = 256;

    explicit StdinApprover(int inputFd = 0, QObject* parent = nullptr);
    ~StdinApprover() override;

    void ask(const AccessRequest& request, Answer answer) override;
    void withdraw(quint64 requestId) override;

private:
    struct Pending {
        quint64 id;
        Answer answer;
    };
    void onReadable();
    void onLine(const QByteArray& line);
    void onEndOfInput();

    int m_fd;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_buffer;
    QList<Pending> m_pending; // oldest first
    bool m_ended = false;
    QTextStream m_out;
};

} // namespace tavro
