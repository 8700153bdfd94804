#pragma once

#include "transfer/file_link.h"
#include "transfer/transfer.h"

#include <QObject>
#include <memory>

namespace tavro {

// The sending side of one transfer, shared by TransferManager's outgoing table and the coroutine that sends
// the file. Main thread only.
class OutgoingTransfer : public QObject {
    Q_OBJECT
public:
    OutgoingTransfer(std::shared_ptr<Transfer> transfer, FileLink* link)
        : transfer(std::move(transfer)), link(link)
    {
    }

    // Wakes the sending loop so that it looks at the state again (an acknowledgement arrived, or the
    // transfer ended). The wake-up is delivered through the event loop, never inside the caller.
    void signal() { Q_EMIT woken(); }
    // The transfer has ended (done, failed or cancelled): the loop stops sending and removes the entry.
    void finish()
    {
        completed = true;
        signal();
    }

    const std::shared_ptr<Transfer> transfer;
    FileLink* const link;
    bool linkOpen = true; // false once linkClosed: nothing more may be sent on `link`
    bool completed = false;
    qint64 sent = 0;  // data bytes sent so far
    qint64 acked = 0; // data bytes the receiver acknowledged

Q_SIGNALS:
    void woken();
};

} // namespace tavro
