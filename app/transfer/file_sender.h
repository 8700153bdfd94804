#pragma once

#include "core/json.h"
#include "core/result.h"
#include "transfer/file_link.h"
#include "transfer/outgoing_transfer.h"
#include "transfer/resume_book.h"
#include "transfer/transfer_records.h"

#include <QList>
#include <QStringList>
#include <chrono>
#include <map>
#include <memory>
#include <qcoro/qcorotask.h>
#include <vector>

namespace tavro {

class TransferManager;

// The sending side of TransferManager: the loop that streams each file within the acknowledgement window
// (TransferManager::windowBytes, in chunks of TransferManager::pieceBytes),
// the files under way and paused, and the sender's half of resuming. The manager routes to it the messages
// about transfers this device sends. Main thread only.
//
// Sending coroutines may outlive the sender; after shutDown() they end at their next step without touching
// it. Methods that end with a status change announce it through TransferRecords::notify(true) as their last
// step, unless they say otherwise: a listener may then call back into the manager.
class FileSender {
public:
    // `manager` wakes the sending coroutines (its event loop and its `changed` signal).
    FileSender(TransferManager& manager, TransferRecords& records, ResumeBook& book);
    FileSender(const FileSender&) = delete;
    FileSender& operator=(const FileSender&) = delete;

    // See TransferManager::sendFiles.
    QCoro::Task<Result<>> sendFiles(FileLink* link, QStringList paths, bool toDesktop);

    // The receiver's answers about the transfer `id` sent over `link`; each is dropped when no such transfer
    // goes over `link`.
    void onAck(FileLink* link, quint32 id, const Json& message);
    void onDone(FileLink* link, quint32 id);
    void onError(FileLink* link, quint32 id, const Json& message);
    void onHave(FileLink* link, quint32 id, const Json& message);
    // "fcancel": the receiver gave the file up. Does not notify.
    void onCancel(FileLink* link, quint32 id);

    // The user cancelled `transfer` (already marked Cancelled): the receiver is told. Does not notify.
    void cancel(const std::shared_ptr<Transfer>& transfer);
    // The same for a paused `transfer`: its device is told when it is back. Does not notify.
    void cancelPaused(const std::shared_ptr<Transfer>& transfer);
    // `link` closed: its files pause (when it agreed to resume) or fail, and no further file of a batch
    // starts on it. Does not notify.
    void linkClosed(FileLink* link);
    // See TransferManager::linkReady and giveUp. Do not notify.
    void linkReady(FileLink* link);
    void giveUp(FileLink* link);
    // See TransferManager::setTimeLimits.
    void setTimeLimits(std::chrono::milliseconds ack, std::chrono::milliseconds confirm);
    // The manager ends: every waiting sending coroutine is resumed now and ends.
    void shutDown();

private:
    using Key = std::pair<FileLink*, quint32>;
    struct Batch;

    QCoro::Task<Result<>> sendOne(FileLink* link, QString path, bool toDesktop);
    std::shared_ptr<OutgoingTransfer> find(FileLink* link, quint32 id) const;
    void pause(const std::shared_ptr<OutgoingTransfer>& out);
    quint32 newId(FileLink* link) const;

    TransferManager& m_manager;
    TransferRecords& m_records;
    ResumeBook& m_book;
    std::map<Key, std::shared_ptr<OutgoingTransfer>> m_outgoing;
    // Paused transfers, waiting for their device; bound to no link.
    std::vector<std::shared_ptr<OutgoingTransfer>> m_paused;
    QList<std::shared_ptr<Batch>> m_batches;
    // Shared with the sending coroutines: false once the manager is being destroyed.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::chrono::milliseconds m_ackLimit{30000};
    std::chrono::milliseconds m_confirmLimit{60000};
};

} // namespace tavro
