#pragma once

#include "transfer/file_link.h"
#include "transfer/transfer.h"

#include <QList>
#include <QTimer>
#include <functional>
#include <memory>

namespace tavro {

// The transfer records TransferManager lists, newest first, and the announcement of their changes. Main
// thread only.
class TransferRecords {
public:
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

private:
    std::function<void()> m_announce;
    QList<std::shared_ptr<Transfer>> m_list;
    QTimer m_timer;
};

} // namespace tavro
