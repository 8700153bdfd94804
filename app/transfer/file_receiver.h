#pragma once

#include "core/json.h"
#include "transfer/file_link.h"
#include "transfer/incoming_transfer.h"
#include "transfer/resume_book.h"
#include "transfer/transfer_records.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace tavro {

// The receiving side of TransferManager: the files arriving over each link, written to their ".part" files,
// checked and renamed when "fend" comes; and the receiver's half of resuming (kept files in ResumeBook).
// The manager routes to it the messages and chunks about transfers it receives. Main thread only.
//
// Methods that end with a status change announce it through TransferRecords::notify(true) as their last
// step, unless they say otherwise: a listener may then call back into the manager.
class FileReceiver {
public:
    FileReceiver(TransferRecords& records, ResumeBook& book);
    FileReceiver(const FileReceiver&) = delete;
    FileReceiver& operator=(const FileReceiver&) = delete;

    // "fstart": a new file from `link`. True when it is now being received; refused ones are answered with
    // "ferr".
    bool onStart(FileLink* link, quint32 id, const Json& message);
    // "fresume": the sender asks to go on with a paused file; answered with "fhave", "fcancel" or "fdone".
    void onResume(FileLink* link, quint32 id, const Json& message);
    // "fend": the file from `link` is complete on the sender's side; it is checked, saved and confirmed, or
    // refused with "ferr". Nothing happens for a transfer this device is not receiving from `link`.
    void onEnd(FileLink* link, quint32 id, const Json& message);
    // One chunk of data for the transfer `id` from `link`; ignored for a transfer not received from `link`.
    void onChunk(FileLink* link, quint32 id, const char* data, qint64 length);
    // "fcancel" from `link`: the sender gave the file up, also while it was paused. Does not notify.
    void onCancel(FileLink* link, quint32 id);

    // The user cancelled `transfer`: the sender is told, its ".part" file goes. Does not notify.
    void cancel(const std::shared_ptr<Transfer>& transfer);
    // The user cancelled `transfer` while it was paused: its device is told when it is back. Does not notify.
    void cancelKept(const std::shared_ptr<Transfer>& transfer);
    // `link` closed: its files pause (when it agreed to resume) or fail. Does not notify.
    void linkClosed(FileLink* link);
    // See TransferManager::expectDesktopSave.
    void expectDesktopSave(std::chrono::milliseconds window);
    // Deletes the ".part" files of every file being received (the manager ends).
    void discardAll();

private:
    using Key = std::pair<FileLink*, quint32>;

    // An entry kept on the desktop is dropped and its file starts again: it goes to the desktop again.
    void grantDesktopRestart(const IncomingTransfer& entry);
    // Moves a file from `id` that arrived over an older link of the same device to the kept files.
    void takeOver(FileLink* link, quint32 id);
    void finish(const Key& key, const QString& digest);
    void fail(const Key& key, const QString& reason);

    TransferRecords& m_records;
    ResumeBook& m_book;
    std::map<Key, std::unique_ptr<IncomingTransfer>> m_incoming;
    std::optional<std::chrono::steady_clock::time_point> m_desktopSaveUntil;
};

} // namespace tavro
