#pragma once

#include "transfer/file_link.h"
#include "transfer/transfer.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>

namespace tavro {

// The sending side of one transfer, shared by TransferManager's outgoing table and the coroutine that sends
// the file. Main thread only.
//
// The coroutine suspends on wake(); signal() and finish() (from the manager's message handlers) and the time
// limit resume it. Resumption always goes through the event loop with the manager as context, so it never
// runs inside the caller of signal() and never after the manager is gone.
class OutgoingTransfer : public std::enable_shared_from_this<OutgoingTransfer> {
public:
    OutgoingTransfer(std::shared_ptr<Transfer> transfer, FileLink* link, QObject* context);
    OutgoingTransfer(const OutgoingTransfer&) = delete;
    OutgoingTransfer& operator=(const OutgoingTransfer&) = delete;

    struct Wake {
        OutgoingTransfer& outgoing;
        std::chrono::milliseconds limit;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle);
        // True when woken by signal()/finish(), false when the limit passed.
        bool await_resume() const noexcept { return !outgoing.m_timedOut; }
    };
    // Suspends the sending coroutine until the next signal() or finish(), or until `limit` has passed.
    // A wake-up may be spurious: the caller looks at the state again after every resumption.
    Wake wake(std::chrono::milliseconds limit) { return Wake{*this, limit}; }

    // Something changed (an acknowledgement arrived, or the transfer ended): wakes a waiting coroutine.
    void signal();
    // The transfer has ended (done, failed or cancelled): the loop stops sending and removes the entry.
    void finish();
    // Resumes a waiting coroutine at once, inside this call. Only for the manager's destructor.
    void resumeNow();

    const std::shared_ptr<Transfer> transfer;
    // The link it travels on. While paused: the link it was interrupted on, for identification only (it may
    // be gone); a resume moves the transfer to the new link.
    FileLink* link;
    bool linkOpen = true; // false once the link closed: nothing more may be sent on `link`
    bool completed = false;
    qint64 sent = 0;  // data bytes sent so far
    qint64 acked = 0; // data bytes the receiver acknowledged

    // Resuming. `peer` is the receiver's device id when the link agreed to resume; empty: never paused.
    QString peer;
    bool toDesktop = false; // the receiver asked for it on its desktop (a file grab)
    QString path;           // the source, and what it looked like when it was opened
    qint64 sourceSize = 0;
    QDateTime sourceModified;
    std::chrono::steady_clock::time_point keptUntil{}; // while paused: when it is given up
    bool offered = false;                              // "fresume" went out on `link` and no answer came yet
    bool announce = false;          // the source changed: send it again from the start under a new "fstart"
    std::optional<qint64> goOnFrom; // a resume was agreed: the sending loop continues from this offset
    const qint64 startedMs = QDateTime::currentMSecsSinceEpoch();

private:
    void schedule(bool timedOut);
    void resume(quint64 wait, bool timedOut);

    QPointer<QObject> m_context;
    std::coroutine_handle<> m_waiter;
    quint64 m_wait = 0; // counts waits, so that a wake-up meant for an earlier wait cannot end a later one
    bool m_timedOut = false;
    QTimer m_limit;
};

} // namespace tavro
