#pragma once

#include "core/json.h"
#include "transfer/file_link.h"
#include "transfer/outgoing_transfer.h"
#include "transfer/resume_book.h"
#include "transfer/transfer_records.h"

#include <QFileInfo>
#include <QObject>
#include <map>
#include <memory>
#include <vector>

namespace tavro {

// The sending side of TransferManager: the files under way, by link, and those paused; the receiver's
// answers about them; the sender's half of resuming. The manager routes to it the messages about transfers
// this device sends; SendLoop streams the files. Main thread only.
//
// Methods that end with a status change announce it through TransferRecords::notify(true) as their last
// step, unless they say otherwise: a listener may then call back into the manager.
class FileSender {
public:
    // `context`: where the sending coroutines are resumed (see OutgoingTransfer).
    FileSender(QObject& context, TransferRecords& records, ResumeBook& book);
    FileSender(const FileSender&) = delete;
    FileSender& operator=(const FileSender&) = delete;

    // A new transfer of the file at `path` (described by `info`) over `link`, under an id free on `link` and
    // among the paused transfers, with its record listed (status Waiting). Notifies.
    std::shared_ptr<OutgoingTransfer> add(FileLink* link, const QString& path, const QFileInfo& info,
                                          bool toDesktop);
    // Ends `out` from this side with `reason`: the receiver is told to drop what it has. Nothing happens
    // when it has ended already.
    void fail(const std::shared_ptr<OutgoingTransfer>& out, const QString& reason);
    // `out`'s sending has ended: it leaves the tables. Notifies.
    void remove(const std::shared_ptr<OutgoingTransfer>& out);
    // Resumes every waiting sending coroutine now, inside this call (the manager ends).
    void resumeAll();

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
    // `link` closed: its files pause (when it agreed to resume) or fail. Does not notify.
    void linkClosed(FileLink* link);
    // `link` to a device that agreed to resume is ready: what it cancelled while away is cancelled on it,
    // its paused files are offered again ("fresume") or, changed, sent again from the start. Does not notify.
    void linkReady(FileLink* link);
    // The paused files of `link` fail now. Does not notify.
    void giveUp(FileLink* link);

private:
    using Key = std::pair<FileLink*, quint32>;

    std::shared_ptr<OutgoingTransfer> find(FileLink* link, quint32 id) const;
    void pause(const std::shared_ptr<OutgoingTransfer>& out);
    quint32 newId(FileLink* link) const;

    QObject& m_context;
    TransferRecords& m_records;
    ResumeBook& m_book;
    std::map<Key, std::shared_ptr<OutgoingTransfer>> m_outgoing;
    // Paused transfers, waiting for their device; bound to no link.
    std::vector<std::shared_ptr<OutgoingTransfer>> m_paused;
};

} // namespace tavro
