#pragma once

#include "host/access_approver.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace tavro {

// The headless host's approver: each request is printed as one numbered line on standard output and answered
// by one line read from standard input: "N once", "N always" or "N no" answer request N, and only while it
// waits, so that an answer arriving late cannot admit another request; a bare "once", "always" or "no"
// answers the oldest waiting request. A request with a verification code prints it; answering "always" to it
// states that the viewer shows that code, and "N always CODE" (or a bare "always CODE") has it checked: a
// code other than the request's denies the request, as the viewer is then not the device at the other end.
// Names and ids come from the network: they are printed escaped (OutsideText), so that a request is always
// one line and cannot pass for another. At the end of input every waiting and later request is denied, so a
// host with no one at it admits only paired devices. Main thread only.
class StdinApprover : public QObject, public AccessApprover {
    Q_OBJECT
public:
    // A line longer than this is no answer of ours.
    static constexpr int maxLineBytes = 256;

    // Reads `inputFd`, writes to `output`.
    explicit StdinApprover(int inputFd = 0, FILE* output = stdout, QObject* parent = nullptr);
    ~StdinApprover() override;

    void ask(const AccessRequest& request, Answer answer) override;
    void withdraw(quint64 requestId) override;
    void timedOut(quint64 requestId, std::chrono::milliseconds limit) override;

private:
    struct Pending {
        quint64 id;
        Answer answer;
        QString code;        // the request's verification code; empty: none
        bool mayPair = true; // "always" is an answer (AccessRequest::mayPair)
    };
    void onReadable();
    void onLine(const QByteArray& line);
    void onEndOfInput();
    // Forgets the waiting request `requestId` and prints "request N: {outcome}"; nothing when none waits.
    void drop(quint64 requestId, const QString& outcome);

    int m_fd;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_buffer;
    QList<Pending> m_pending; // oldest first
    bool m_ended = false;
    QTextStream m_out;
};

} // namespace tavro
