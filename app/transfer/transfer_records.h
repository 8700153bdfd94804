#pragma once

#include "transfer/file_link.h"
#include "transfer/transfer.h"

#include <QHash>
#include <QList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

namespace tavro {

// The transfer records TransferManager lists, newest first, and the announcement of their changes. While a
// transfer is Active with bytes to go it is watched: when its bytes have not moved for `stallAfter` it is
// marked Transfer::stalled (announced), and unmarked once they move again or it is no longer Active. A link
// that went silent says nothing for a while; the row must not show a transfer under way meanwhile. Main
// thread only.
class TransferRecords {
public:
    // Longer than the gaps of a slow but working link between two acknowledged pieces.
    static constexpr std::chrono::milliseconds stallAfter{2000};

    // `announce` emits TransferManager::changed; listeners may call back into the manager from it.
    explicit TransferRecords(std::function<void()> announce);

    // A new record of status Waiting, started now, with `link`'s peer name.
    static std::shared_ptr<Transfer> make(quint32 id, const QString& name, qint64 size,
                                          TransferDirection direction, FileLink* link);
    // Sets the rate from `transfer.bytes`. `startedMs`: the record's start in milliseconds since the epoch,
    // kept apart from the local `started`, whose conversion would consult the time zone on every chunk.
    static void updateRate(Transfer& transfer, qint64 startedMs);

    const QList<std::shared_ptr<Transfer>>& list() const { return m_list; }
    // Puts `transfer` first; beyond 500 records the oldest finished ones are dropped.
    void add(const std::shared_ptr<Transfer>& transfer);
    // Takes `transfer` out of the list; false when it was not in it.
    bool remove(const std::shared_ptr<Transfer>& transfer);

    // Something changed. `now`: announced within this call (status changes); otherwise at most one
    // announcement per 100 ms (progress).
    void notify(bool now);
    // Tests shorten `stallAfter`.
    void setStallAfter(std::chrono::milliseconds after);

private:
    void watchStalls();

    struct Progress {
        qint64 bytes = 0;
        std::chrono::steady_clock::time_point since; // when `bytes` was first seen
    };
    std::function<void()> m_announce;
    QList<std::shared_ptr<Transfer>> m_list;
    QTimer m_timer;
    std::chrono::milliseconds m_stallAfter = stallAfter;
    QTimer m_stallWatch;                         // runs while a transfer is Active
    QHash<const Transfer*, Progress> m_progress; // the Active transfers at the last look
};

} // namespace tavro
