#pragma once

#include "core/result.h"
#include "transfer/file_link.h"
#include "transfer/file_sender.h"
#include "transfer/resume_book.h"
#include "transfer/transfer_records.h"

#include <QList>
#include <QStringList>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

namespace tavro {

class TransferManager;

// The coroutines that send files: one per sendFiles call, going through its files one after another, and
// one per file, streaming it within the acknowledgement window (TransferManager::windowBytes, in chunks of
// TransferManager::pieceBytes), waiting while it is paused and going on from where a resume was agreed.
// The transfers themselves are in FileSender. Main thread only.
//
// The coroutines may outlive the loop; after shutDown() they end at their next step without touching it.
class SendLoop {
public:
    // `manager` wakes a batch waiting between two files (its `changed` signal).
    SendLoop(TransferManager& manager, FileSender& sender, TransferRecords& records, ResumeBook& book);
    SendLoop(const SendLoop&) = delete;
    SendLoop& operator=(const SendLoop&) = delete;

    // See TransferManager::sendFiles.
    QCoro::Task<Result<>> sendFiles(FileLink* link, QStringList paths, bool toDesktop);
    // No further file of a batch starts on `link`.
    void linkClosed(FileLink* link);
    // Batches of the device behind `link` (agreed to resume) go on over it.
    void linkReady(FileLink* link);
    // Batches waiting on `link`, closed, stop waiting for the device.
    void giveUp(FileLink* link);
    // See TransferManager::setTimeLimits.
    void setTimeLimits(std::chrono::milliseconds ack, std::chrono::milliseconds confirm);
    // The manager ends: every waiting sending coroutine is resumed now and ends.
    void shutDown();

private:
    struct Batch;

    QCoro::Task<Result<>> sendOne(FileLink* link, QString path, bool toDesktop);

    TransferManager& m_manager;
    FileSender& m_sender;
    TransferRecords& m_records;
    ResumeBook& m_book;
    QList<std::shared_ptr<Batch>> m_batches;
    // Shared with the coroutines: false once the manager is being destroyed.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::chrono::milliseconds m_ackLimit{30000};
    std::chrono::milliseconds m_confirmLimit{60000};
};

} // namespace tavro
