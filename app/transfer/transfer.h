#pragma once

#include "core/shared_enums.h"

#include <QDateTime>
#include <QString>

namespace tavro {

// One file transfer in either direction. Owned by TransferManager's list and shown by reference; only the
// manager changes it, on the main thread, and announces every change with TransferManager::changed.
struct Transfer {
    // Transfer ids are 32-bit; the top value is kept out of use.
    static constexpr qint64 maxId = 4294967294LL;

    quint32 id = 0;  // chosen by the sender, 0 to maxId
    QString name;    // as sent; on the receiving side after TransferManager::sanitizeName
    qint64 size = 0; // announced size in bytes
    TransferDirection direction = TransferDirection::Outgoing;
    QString remoteName; // the link's peer name when the record was made
    qint64 bytes = 0;   // receiving: bytes received; sending: bytes the receiver acknowledged
    TransferStatus status = TransferStatus::Waiting;
    QString savedPath; // receiving side, once done: the final path; empty = none
    QString reason;    // why it failed; empty = none
    QDateTime started; // local time when the record was made
    double rate = 0;   // bytes per second since `started`
    // It went on after a pause from what the receiver had kept.
    bool resumed = false;
    // Not a file yet: files waiting for the receiver to let this device in (see
    // TransferManager::awaitAcceptance).
    bool awaitingAcceptance = false;
    // Active, but its bytes have not moved for TransferRecords::stallAfter: the link may be down, and the
    // row says it waits for the other device rather than showing a transfer under way.
    bool stalled = false;

    // Done, failed or cancelled: every later event leaves the record unchanged.
    bool finished() const { return isFinal(status); }
};

} // namespace tavro
