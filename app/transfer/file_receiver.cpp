/*
 * Takes in files from other devices: a start message creates an entry with an open part file,
 * chunks are appended to it, and the end message closes, checks and renames it. Entries sit in
 * m_incoming under link and id together, so the same id on two links means two separate files.
 * When a link drops, entries whose device agreed to resume move to the ResumeBook, and a later
 * resume request binds them to the new link. An ending entry leaves the map before listeners are
 * notified, because a listener may call back in here and change the map.
 */
#include "transfer/file_receiver.h"

#include "core/message_readers.h"
#include "core/messages.h"
#include "core/wire_names.h"
#include "transfer/file_names.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_reasons.h"

#include <algorithm>

namespace tavro {

namespace {

// Announced sizes above 1 PiB are refused: no disk we write to holds more, and byte counts stay far from
// overflowing.
constexpr qint64 maxFileSize = qint64(1) << 50;
// Files arriving at once over one link: each holds an open file and a record.
constexpr int maxIncomingPerLink = 16;

} // namespace

FileReceiver::FileReceiver(TransferRecords& records, ResumeBook& book) : m_records(records), m_book(book) {}

// Also serves onResume when no usable bytes were kept. The early refusals create no record,
// whereas a folder or part file that cannot be made still gives a record, marked Failed with the
// reason, so that the user sees it.
bool FileReceiver::onStart(FileLink* link, quint32 id, const Json& message)
{
    const Key key{link, id};
    // A second "fstart" for a transfer in progress would let the sender restart it under our feet.
    if (m_incoming.contains(key)) {
        TransferLog::dropped(link, WireName::fstart, "the transfer is already under way");
        return false;
    }
    // Zero is a valid size: such a file needs no chunk, and finish then compares 0 with 0.
    const auto size = Field::integer(message, "size");
    if (size.typeError || size.value < 0 || size.value > maxFileSize) {
        TransferLog::dropped(link, WireName::fstart, "invalid size");
        link->sendJson(Messages::ferr(id, TransferReason::badState(QStringLiteral("invalid size"))));
        return false;
    }
    // The map mixes the files of different links, so the ones of this link are counted. With 15
    // under way another is accepted, with 16 it is refused.
    const auto fromLink = std::count_if(m_incoming.begin(), m_incoming.end(),
                                        [link](const auto& entry) { return entry.first.first == link; });
    if (fromLink >= maxIncomingPerLink) {
        TransferLog::dropped(link, WireName::fstart, "too many files at once");
        link->sendJson(Messages::ferr(id, QStringLiteral("Too many files at once")));
        return false;
    }
    const auto name = Field::text(message, "name");
    const auto dest = Field::text(message, "dest");

    // A missing or mistyped name does not refuse the file, it is called "file" instead. The name
    // comes from the other device and becomes part of a path, hence sanitize.
    auto transfer = TransferRecords::make(
        id, FileNames::sanitize(name.present && !name.typeError ? name.value : QStringLiteral("file")),
        size.value, TransferDirection::Incoming, link);
    auto entry = std::make_unique<IncomingTransfer>();
    entry->transfer = transfer;
    entry->link = link;
    entry->peer = link->resumePeer();

    // Evaluated before dest is looked at, so the mark is used up even when the message does not
    // ask for the desktop. It replaces the time window, which may have run out by the time a file
    // starts again.
    const bool restartOnDesktop =
        !entry->peer.isEmpty() && m_book.unmark(ResumeBook::Mark::DesktopRestart, entry->peer, id);
    std::optional<QString> dir;
    // The sender's wish is not enough: this side must have granted it, by the mark or by a window
    // from expectDesktopSave that is still running. Otherwise, or without a desktop folder, dir
    // stays empty and the default folder is used. The steady clock keeps the window independent of
    // changes to the system time.
    if (!dest.typeError && dest.value == QLatin1String("desktop") &&
        (restartOnDesktop || (m_desktopSaveUntil && std::chrono::steady_clock::now() < *m_desktopSaveUntil)))
        dir = FileNames::desktopDirectory();
    // Must be read before the fallback fills dir, or files in the default folder would count as
    // desktop files too.
    entry->onDesktop = dir.has_value();
    QString error;
    if (!dir)
        dir = FileNames::ensureFolder(FileNames::defaultSaveDir(), &error);
    // Not reached without a folder, so error then still holds the reason from ensureFolder.
    if (dir && !entry->part.create(*dir, transfer->name))
        error = entry->part.errorString();
    m_records.add(transfer);
    // Kept in a variable because the entry is moved into the map before the return value is
    // needed.
    const bool made = entry->part.made();
    if (made) {
        transfer->status = TransferStatus::Active;
        TransferLog::started(*transfer);
        m_incoming.emplace(key, std::move(entry));
    } else {
        transfer->status = TransferStatus::Failed;
        transfer->reason = QStringLiteral("Cannot save: ") + error;
        TransferLog::ended(*transfer);
        link->sendJson(Messages::ferr(id, QStringLiteral("Receiver cannot save files")));
    }
    // Last: a listener may cancel the transfer or close the link, which ends the entry and the link.
    m_records.notify(true);
    return made;
}

void FileReceiver::takeOver(FileLink* link, quint32 id)
{
    const QString peer = link->resumePeer();
    const auto old = std::find_if(m_incoming.begin(), m_incoming.end(), [&](const auto& entry) {
        return entry.first.first != link && entry.first.second == id && entry.second->peer == peer;
    });
    // Links that did not agree to resume have an empty peer as well, so two of them would compare
    // equal; the check on peer keeps their files apart.
    if (peer.isEmpty() || old == m_incoming.end())
        return;
    // The device is back on a new link while this side has not noticed that the old one is dead: what came
    // over the old one is kept as after a drop.
    auto entry = std::move(old->second);
    m_incoming.erase(old);
    m_book.keep(std::move(entry));
}

// Leaves a mark that onStart takes up when the same device starts the same id again. An entry from
// the default folder gets none, so a restart cannot gain the desktop this way.
void FileReceiver::grantDesktopRestart(const IncomingTransfer& entry)
{
    if (!entry.onDesktop || entry.peer.isEmpty())
        return;
    m_book.mark(ResumeBook::Mark::DesktopRestart, entry.peer, entry.transfer->id);
}

void FileReceiver::onResume(FileLink* link, quint32 id, const Json& message)
{
    const QString peer = link->resumePeer();
    // Only where both sides agreed; a second "fresume" for a transfer under way changes nothing.
    if (peer.isEmpty() || m_incoming.contains({link, id})) {
        TransferLog::dropped(link, WireName::fresume,
                             peer.isEmpty() ? "resuming was not agreed" : "already under way");
        return;
    }
    // Has to come before takeKept: an entry still in the map under the old link would not be found
    // among the kept files.
    takeOver(link, id);
    // Set by cancelKept when the user gave the file up while the device was away.
    if (m_book.marked(ResumeBook::Mark::CancelledIn, peer, id)) {
        link->sendJson(Messages::fcancel(id));
        return;
    }
    // Saved already, and the "fdone" was lost with the old link.
    if (m_book.marked(ResumeBook::Mark::SavedIn, peer, id)) {
        link->sendJson(Messages::fdone(id));
        return;
    }
    const auto size = Field::integer(message, "size");
    if (auto entry = m_book.takeKept(peer, id)) {
        Transfer& t = *entry->transfer;
        // The size must match the first announcement, or the kept bytes belong to other contents.
        // For example, with 1000 of 4000 bytes kept and a request naming 4000, the file is
        // reopened at 1000, and "fhave" tells the sender to go on from there.
        if (!size.typeError && size.value == t.size && entry->part.reopen(t.bytes)) {
            entry->link = link;
            t.status = TransferStatus::Active;
            t.resumed = true;
            const qint64 bytes = t.bytes;
            TransferLog::resumed(t, bytes);
            // In the map before "fhave" goes out, so that the chunks it brings find their entry.
            m_incoming.emplace(Key{link, id}, std::move(entry));
            link->sendJson(Messages::fhave(id, bytes));
            m_records.notify(true);
            return;
        }
        // Another size, or the kept bytes are gone: this record ends, and the file starts again below.
        grantDesktopRestart(*entry);
        // This record ends here and onStart makes a new one for the same id, picking up the
        // desktop mark left just above.
        t.status = TransferStatus::Failed;
        t.reason = QStringLiteral("The partial file was lost; receiving it again from the start");
        TransferLog::ended(t);
        entry->part.discard();
    }
    // A refused start has already been answered with "ferr", so the offset 0 is sent just for a
    // file that is now being received.
    if (onStart(link, id, message))
        link->sendJson(Messages::fhave(id, 0));
    m_book.armExpiry();
}

// The room left is calculated by subtraction, which cannot overflow as adding the length could.
// With 1000 bytes announced and 900 received, a chunk of 100 passes and one of 101 fails the
// transfer.
void FileReceiver::onChunk(FileLink* link, quint32 id, const char* data, qint64 length)
{
    const Key key{link, id};
    const auto found = m_incoming.find(key);
    // Not logged: chunks already on their way when a transfer ends arrive by the hundred.
    if (found == m_incoming.end())
        return;
    IncomingTransfer& in = *found->second;
    Transfer& t = *in.transfer;

    // Checked before writing, so that no byte beyond the announced size reaches the disk.
    if (length > t.size - t.bytes) {
        fail(key, TransferReason::badState(QStringLiteral("more data than announced")));
        return;
    }
    if (!in.part.append(data, length)) {
        fail(key, in.part.errorString());
        return;
    }
    t.bytes += length;
    TransferRecords::updateRate(t, in.startedMs);
    // Carries the total so far, not the length of this chunk, so a later acknowledgement covers
    // the earlier ones.
    link->sendJson(Messages::fack(id, t.bytes));
    m_records.notify(false);
}

void FileReceiver::onEnd(FileLink* link, quint32 id, const Json& message)
{
    const Key key{link, id};
    if (!m_incoming.contains(key)) {
        TransferLog::dropped(link, WireName::fend, "no such transfer from this link");
        return;
    }
    const auto digest = Field::text(message, "sha256");
    finish(key, digest.typeError ? QString() : digest.value);
}

// The key must be in the map, which onEnd checks. The rename comes last, so the file gets its
// final name once size and digest agree. Since fail destroys the entry, the references in and t
// are dead after it and the branches return at once.
void FileReceiver::finish(const Key& key, const QString& digest)
{
    IncomingTransfer& in = *m_incoming.at(key);
    Transfer& t = *in.transfer;
    if (!in.part.close()) {
        fail(key, in.part.errorString());
        return;
    }
    if (t.bytes != t.size) {
        fail(key, TransferReason::badState(QStringLiteral("size mismatch (%1/%2)").arg(t.bytes).arg(t.size)));
        return;
    }
    if (in.part.digestHex() != digest) {
        fail(key, TransferReason::badState(QStringLiteral("checksum mismatch")));
        return;
    }
    if (!in.part.rename()) {
        fail(key, in.part.errorString());
        return;
    }
    // Moving the pointer leaves the object where it is, so t stays valid after the erase.
    const auto entry = std::move(m_incoming.at(key));
    m_incoming.erase(key);
    // Marked before "fdone" is sent: if that answer is lost with the link, onResume finds the mark
    // and repeats it instead of receiving the file again.
    if (!entry->peer.isEmpty())
        m_book.mark(ResumeBook::Mark::SavedIn, entry->peer, t.id);
    t.status = TransferStatus::Done;
    t.savedPath = entry->part.finalPath();
    TransferRecords::updateRate(t, entry->startedMs);
    TransferLog::done(t, entry->startedMs);
    entry->link->sendJson(Messages::fdone(t.id));
    m_records.notify(true);
}

void FileReceiver::fail(const Key& key, const QString& reason)
{
    const auto found = m_incoming.find(key);
    if (found == m_incoming.end())
        return;
    // The local pointer now owns the entry, which is still needed for the answer and for
    // discarding the part file after the map has let go of it.
    const auto entry = std::move(found->second);
    m_incoming.erase(found);
    entry->transfer->status = TransferStatus::Failed;
    entry->transfer->reason = reason;
    TransferLog::ended(*entry->transfer);
    entry->link->sendJson(Messages::ferr(entry->transfer->id, reason));
    entry->part.discard();
    m_records.notify(true);
}

void FileReceiver::onCancel(FileLink* link, quint32 id)
{
    if (const auto in = m_incoming.find({link, id}); in != m_incoming.end()) {
        const auto entry = std::move(in->second);
        m_incoming.erase(in);
        entry->transfer->status = TransferStatus::Cancelled;
        TransferLog::ended(*entry->transfer);
        entry->part.discard();
    } else if (const QString peer = link->resumePeer(); !peer.isEmpty()) {
        // The sender cancelled a paused transfer while the link was down.
        takeOver(link, id);
        // By now a file still bound to an older link has been moved here too, so one lookup covers
        // both cases.
        if (const auto entry = m_book.takeKept(peer, id)) {
            // A changed source is cancelled this way and then sent again from the start.
            grantDesktopRestart(*entry);
            entry->transfer->status = TransferStatus::Cancelled;
            TransferLog::ended(*entry->transfer);
            entry->part.discard();
        }
    }
}

void FileReceiver::cancel(const std::shared_ptr<Transfer>& transfer)
{
    for (auto it = m_incoming.begin(); it != m_incoming.end(); ++it) {
        if (it->second->transfer != transfer)
            continue;
        const auto entry = std::move(it->second);
        // Invalidates the iterator, so the loop has to stop after this match.
        m_incoming.erase(it);
        entry->link->sendJson(Messages::fcancel(transfer->id));
        entry->part.discard();
        break;
    }
}

void FileReceiver::cancelKept(const std::shared_ptr<Transfer>& transfer)
{
    if (const auto entry = m_book.takeKept(transfer)) {
        // There is no link to tell the sender over now; the mark makes onResume answer with
        // "fcancel" when the device asks to go on.
        m_book.mark(ResumeBook::Mark::CancelledIn, entry->peer, transfer->id);
        entry->part.discard();
    }
}

void FileReceiver::linkClosed(FileLink* link)
{
    for (auto it = m_incoming.begin(); it != m_incoming.end();) {
        if (it->first.first != link) {
            ++it;
            continue;
        }
        auto entry = std::move(it->second);
        // Continues with the iterator that erase returns, as the old one is no longer valid.
        it = m_incoming.erase(it);
        if (!entry->peer.isEmpty()) {
            m_book.keep(std::move(entry));
            continue;
        }
        entry->transfer->status = TransferStatus::Failed;
        entry->transfer->reason = TransferReason::connectionClosed();
        TransferLog::ended(*entry->transfer);
        entry->part.discard();
    }
}

// A new call replaces the earlier deadline, even with a shorter window. With 30 seconds, a start
// after 29 may use the desktop, one after exactly 30 may not.
void FileReceiver::expectDesktopSave(std::chrono::milliseconds window)
{
    m_desktopSaveUntil = std::chrono::steady_clock::now() + window;
}

// Leaves entries and statuses as they are and sends nothing.
void FileReceiver::discardAll()
{
    for (auto& [key, in] : m_incoming)
        in->part.discard();
}

} // namespace tavro
