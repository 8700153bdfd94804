#pragma once

#include "core/json.h"
#include "core/result.h"
#include "transfer/file_link.h"
#include "transfer/transfer.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace tavro {

class FileReceiver;
class FileSender;
class ResumeBook;
class SendLoop;
class TransferRecords;

// Sends and receives whole files over any open session connection (FileLink). One manager serves the
// program. Each file is announced with "fstart", streamed as binary chunks (kind 2, 32-bit id, at most 64 KiB
// of data) that the receiver acknowledges with "fack", closed with "fend" carrying its SHA-256 and confirmed
// with "fdone" or refused with "ferr"; either side may abort with "fcancel". A received file is written to
// "{path}.part" and renamed only after its size and digest check out.
//
// On a link whose two sides agreed to resume (FileLink::resumePeer), a drop pauses the link's unfinished
// transfers instead of failing them: the receiver keeps its ".part" file and the count it holds, the sender
// the source's path, size and modification time, for resumeLimit. When a link to the same device is ready
// again, the sender checks that the source is unchanged and asks with "fresume"; the receiver answers with
// "fhave" and the count it holds (0: it starts the file again), and the file goes on from there. A changed
// source is sent again from the start. The receiver hashes its kept bytes again, so the digest check at the
// end covers the whole file.
//
// The manager routes each message to the side it concerns (FileSender, FileReceiver), SendLoop streams the
// files and TransferRecords keeps the list of records; what a paused transfer leaves behind is kept in
// ResumeBook, names and folders come from FileNames.
//
// Everything runs on the thread that owns the manager (the main thread). Links are kept by pointer only and
// compared by identity; a transfer belongs to the link its "fstart" travelled on, and messages about it are
// honoured only from that link. A link must call linkClosed(itself) before it is destroyed.
class TransferManager : public QObject {
    Q_OBJECT
public:
    // The sender keeps at most this much unacknowledged (plus one piece).
    static constexpr qint64 windowBytes = 8 * 1024 * 1024;
    // Data bytes per chunk: the receiver writes and hashes one chunk per event-loop step.
    static constexpr qint64 pieceBytes = 65536;

    explicit TransferManager(QObject* parent = nullptr);
    ~TransferManager() override;

    // A JSON message from `link`. Returns true when "t" is one of the eight file-transfer kinds (the message
    // is then handled or, when invalid or about an unknown transfer, dropped); false leaves it to the caller.
    bool handleJson(FileLink* link, const Json& message);
    // A binary message from `link` whose first byte is 2 (a file chunk). Shorter than 5 bytes, or for a
    // transfer this device is not receiving from `link`: ignored.
    void handleBinary(FileLink* link, const QByteArray& bytes);
    // `link` closed: nothing more is sent on it, and after this returns the manager never touches `link`
    // again. Its unfinished transfers pause when `link` agreed to resume; otherwise they fail with
    // "Connection closed" and their ".part" files are deleted.
    void linkClosed(FileLink* link);
    // `link` is open and admitted (after "welcome"). When it agreed to resume, transfers paused with the same
    // device go on over it.
    void linkReady(FileLink* link);
    // Paused transfers this device was sending when `link` closed fail with "Connection closed" now instead
    // of waiting for the device, and so does a batch waiting to start its next file: for a program that ends
    // with its one connection.
    void giveUp(FileLink* link);

    // Sends the files one after another; completes when the last has finished in whatever way. Fails with
    // why it stopped (e.g. a file whose size cannot be read); each file's own outcome is in its record. On a
    // link that agreed to resume, a file due while the link is down waits for the device (at most the resume
    // limit) and then goes over its new link.
    QCoro::Task<Result<>> sendFiles(FileLink* link, QStringList paths, bool toDesktop = false);
    // `paths` wait until `peerName` lets this device in: one record of status Waiting with
    // `awaitingAcceptance`, named after the first file (or the count), shown until endAwaiting takes it away
    // (the files' own records follow once they go).
    std::shared_ptr<Transfer> awaitAcceptance(const QString& peerName, const QStringList& paths);
    void endAwaiting(const std::shared_ptr<Transfer>& record);
    // Cancels an unfinished transfer on both sides; finished ones are left as they are.
    void cancel(const std::shared_ptr<Transfer>& transfer);
    // Removes a finished transfer from the list; unfinished ones stay.
    void dismiss(const std::shared_ptr<Transfer>& transfer);
    // This device has just asked the peer for files: for `window`, files announced with "dest": "desktop"
    // are saved on the desktop (when there is one). A later call moves the deadline. One of them that starts
    // again from zero after a drop goes to the desktop too, however long the drop lasted.
    void expectDesktopSave(std::chrono::milliseconds window = std::chrono::minutes(3));

    // All transfer records, newest first. A record stays until dismissed, except that beyond 500 records the
    // oldest finished ones are dropped.
    const QList<std::shared_ptr<Transfer>>& transfers() const;

    // The sender's limits: no acknowledgement for `ack` while the window is full, or no "fdone" for `confirm`
    // after "fend", fails the transfer with "Receiver did not confirm". Defaults 30 s and 60 s.
    void setTimeLimits(std::chrono::milliseconds ack, std::chrono::milliseconds confirm);
    // How long a paused transfer is kept on each side; after that it fails and its ".part" is deleted.
    // Default 10 minutes.
    void setResumeLimit(std::chrono::milliseconds keep);
    // How long an Active transfer's bytes may stand still before its record is marked stalled
    // (TransferRecords::stallAfter); tests shorten it.
    void setStallLimit(std::chrono::milliseconds after);

    // Deletes the files in `dir` (not in its subfolders) ending in exactly ".part": this program's unfinished
    // files, left behind by an earlier run that ended before them (no received file is named so). Kept
    // transfers live only in memory, so none of them can go on. Call at start, before anything is received.
    // Returns how many were deleted.
    static int removeStaleParts(const QString& dir);
    // The folder for received files: "KELVANE TAVRO" in the user's downloads folder (documents folder when
    // there is none), created with its parents when missing.
    static QString defaultSaveDir();
    // "{HOME}/Desktop" when HOME is set and that folder exists; none otherwise.
    static std::optional<QString> desktopDirectory();
    // A safe file name: no folders, no reserved or control characters, no leading dots, not a reserved device
    // name, at most 180 UTF-16 units and short enough in UTF-8 for any Linux file system. Never ends in
    // ".part" (that dot becomes "_").
    static QString sanitizeName(const QString& name);
    // "{directory}/{name}", or "{base} ({n}){extension}" for the first n >= 1 such that neither the candidate
    // nor "{candidate}.part" exists.
    static QString uniquePath(const QString& directory, const QString& name);

Q_SIGNALS:
    // The list or a record changed. Status changes are announced at once, progress at most every 100 ms.
    void changed();

private:
    // Declared in the order they depend on each other: each is destroyed before what it uses.
    std::unique_ptr<TransferRecords> m_records;
    std::unique_ptr<ResumeBook> m_book;
    std::unique_ptr<FileReceiver> m_receiver;
    std::unique_ptr<FileSender> m_sender;
    std::unique_ptr<SendLoop> m_loop;
};

} // namespace tavro
