#pragma once

#include "transfer/incoming_transfer.h"
#include "transfer/transfer_records.h"

#include <QString>
#include <QTimer>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace tavro {

// What this device remembers about transfers with devices that agreed to resume, for the resume limit: the
// files it was receiving when their link dropped (their ".part" files stay on disk), and marks by device id
// and transfer id that decide how a returning device is answered. Bound to no link. Main thread only.
//
// Kept files and marks expire after the limit; an expired kept file fails with "Connection closed; not
// resumed in time" and its ".part" file is deleted.
class ResumeBook {
public:
    enum class Mark {
        CancelledOut, // sending side, cancelled while paused: "fcancel" goes out when the device is back
        CancelledIn,  // receiving side, cancelled while paused: a "fresume" for it is answered with "fcancel"
        SavedIn,      // received and saved, the "fdone" maybe lost: a "fresume" is answered with "fdone"
        DesktopRestart, // kept on the desktop and started again from zero: saved on the desktop again
    };

    explicit ResumeBook(TransferRecords& records);
    ResumeBook(const ResumeBook&) = delete;
    ResumeBook& operator=(const ResumeBook&) = delete;

    // How long a paused transfer is kept on each side. Default 10 minutes.
    void setLimit(std::chrono::milliseconds keep) { m_limit = keep; }
    // When something paused now is given up.
    std::chrono::steady_clock::time_point deadline() const
    {
        return std::chrono::steady_clock::now() + m_limit;
    }

    // Keeps a file whose link dropped: its ".part" file is closed, its record Paused. Beyond 64 kept files
    // the oldest fails with "Connection closed".
    void keep(std::unique_ptr<IncomingTransfer> entry);
    // Takes out the kept file from device `peer` with transfer id `id`, or the one of `transfer`; none when
    // there is no such file.
    std::unique_ptr<IncomingTransfer> takeKept(const QString& peer, quint32 id);
    std::unique_ptr<IncomingTransfer> takeKept(const std::shared_ptr<Transfer>& transfer);
    // Deletes every kept ".part" file (the manager ends), leaving the records as they are.
    void discardKept();

    // Marks (`peer`, `id`) until deadline(). Beyond 64 marks of one kind the oldest is forgotten.
    void mark(Mark kind, const QString& peer, quint32 id);
    bool marked(Mark kind, const QString& peer, quint32 id) const;
    // Removes the mark; false when there was none.
    bool unmark(Mark kind, const QString& peer, quint32 id);
    // Removes and returns the ids of `peer`'s unexpired marks of `kind`, oldest first.
    std::vector<quint32> takeMarks(Mark kind, const QString& peer);

    // Sets the timer for the kept file that expires first; call after the kept files changed.
    void armExpiry();

private:
    struct Entry {
        QString peer;
        quint32 id = 0;
        std::chrono::steady_clock::time_point until;
    };
    std::vector<Entry>& marks(Mark kind) { return m_marks[std::size_t(kind)]; }
    const std::vector<Entry>& marks(Mark kind) const { return m_marks[std::size_t(kind)]; }
    void trim(Mark kind);
    void expire();

    TransferRecords& m_records;
    std::vector<std::unique_ptr<IncomingTransfer>> m_kept;
    std::array<std::vector<Entry>, 4> m_marks;
    QTimer m_expiryTimer;
    std::chrono::milliseconds m_limit{std::chrono::minutes(10)};
};

} // namespace tavro
