/*
 * Keeps track of the files being sent and applies the receiver's answers to them. An
 * OutgoingTransfer is shared with its sending loop: the methods here change its fields, then wake
 * it with signal or end it with finish. While its link works a transfer sits in m_outgoing under
 * link and id; when the link drops it moves to m_paused if the device agreed to resume, and
 * linkReady moves it back under the new link. A paused transfer keeps its old link pointer for
 * comparison, with linkOpen false, so linkOpen has to be checked before sending. Ended transfers
 * stay in m_outgoing until remove is called.
 */
#include "transfer/file_sender.h"

#include "core/message_readers.h"
#include "core/messages.h"
#include "core/wire_names.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_reasons.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <openssl/rand.h>

namespace tavro {

namespace {

// A peer's "ferr" reason is shown to the user: longer texts are cut.
constexpr int maxPeerReasonLength = 300;

} // namespace

FileSender::FileSender(QObject& context, TransferRecords& records, ResumeBook& book)
    : m_context(context), m_records(records), m_book(book)
{
}

std::shared_ptr<OutgoingTransfer> FileSender::add(FileLink* link, const QString& path, const QFileInfo& info,
                                                  bool toDesktop)
{
    const quint32 id = newId(link);
    const auto transfer =
        TransferRecords::make(id, info.fileName(), info.size(), TransferDirection::Outgoing, link);
    const auto out = std::make_shared<OutgoingTransfer>(transfer, link, &m_context);
    out->peer = link->resumePeer();
    out->path = path;
    out->toDesktop = toDesktop;
    // Size and modification time as they are now; linkReady compares them later to decide whether
    // the bytes already sent still belong to the same contents.
    out->sourceSize = info.size();
    out->sourceModified = info.lastModified();
    m_outgoing.emplace(Key{link, id}, out);
    m_records.add(transfer);
    m_records.notify(true);
    return out;
}

void FileSender::fail(const std::shared_ptr<OutgoingTransfer>& out, const QString& reason)
{
    // The first ending counts: a local error that comes later must not overwrite Done or
    // Cancelled.
    if (out->transfer->finished())
        return;
    out->transfer->status = TransferStatus::Failed;
    out->transfer->reason = reason;
    TransferLog::ended(*out->transfer);
    if (out->linkOpen)
        out->link->sendJson(Messages::fcancel(out->transfer->id));
    out->finish();
    m_records.notify(true);
}

// Searches by object and in both tables, because the transfer may have moved to another link or
// been paused since it was added.
void FileSender::remove(const std::shared_ptr<OutgoingTransfer>& out)
{
    std::erase_if(m_outgoing, [&out](const auto& entry) { return entry.second == out; });
    std::erase(m_paused, out);
    m_records.notify(true);
}

void FileSender::resumeAll()
{
    // A resumed coroutine may run to its end inside resumeNow and have its transfer removed, which
    // would invalidate an iterator over the tables. The copies avoid this and keep the objects
    // alive during the loop.
    std::vector<std::shared_ptr<OutgoingTransfer>> waiting;
    for (const auto& [key, out] : m_outgoing)
        waiting.push_back(out);
    waiting.insert(waiting.end(), m_paused.begin(), m_paused.end());
    for (const auto& out : waiting)
        out->resumeNow();
}

// Looking up link and id together keeps an answer on one link from touching a transfer with the
// same id on another.
std::shared_ptr<OutgoingTransfer> FileSender::find(FileLink* link, quint32 id) const
{
    const auto out = m_outgoing.find({link, id});
    return out == m_outgoing.end() ? nullptr : out->second;
}

void FileSender::onAck(FileLink* link, quint32 id, const Json& message)
{
    // Not logged when unknown: acknowledgements already on their way when a transfer ends arrive by the
    // hundred.
    const auto out = find(link, id);
    if (!out)
        return;
    OutgoingTransfer& o = *out;
    const auto bytes = Field::integer(message, "bytes");
    // A count the receiver cannot have reached is a broken message, not progress.
    if (bytes.typeError || (bytes.present && (bytes.value < 0 || bytes.value > o.sent))) {
        TransferLog::dropped(link, WireName::fack, "invalid byte count");
        return;
    }
    // The larger value stays, so progress does not go back: after 3000, an acknowledgement of 2000
    // changes nothing. One without a count is accepted as well and still wakes the loop below.
    if (bytes.present)
        o.acked = std::max(o.acked, bytes.value);
    if (!o.transfer->finished()) {
        o.transfer->bytes = o.acked;
        TransferRecords::updateRate(*o.transfer, o.startedMs);
    }
    o.signal();
    m_records.notify(false);
}

void FileSender::onDone(FileLink* link, quint32 id)
{
    const auto out = find(link, id);
    if (!out) {
        TransferLog::dropped(link, WireName::fdone, "no such transfer on this link");
        return;
    }
    OutgoingTransfer& o = *out;
    // If the user cancelled just before this answer came, the status stays Cancelled, but finish
    // still has to run to end the sending.
    if (!o.transfer->finished()) {
        o.transfer->status = TransferStatus::Done;
        // Shows the whole file as sent, whatever count was acknowledged last.
        o.transfer->bytes = o.transfer->size;
        TransferRecords::updateRate(*o.transfer, o.startedMs);
        TransferLog::done(*o.transfer, o.startedMs);
    }
    o.finish();
    m_records.notify(true);
}

void FileSender::onError(FileLink* link, quint32 id, const Json& message)
{
    const auto out = find(link, id);
    if (!out) {
        TransferLog::dropped(link, WireName::ferr, "no such transfer on this link");
        return;
    }
    OutgoingTransfer& o = *out;
    if (!o.transfer->finished()) {
        const auto reason = Field::text(message, "reason");
        o.transfer->status = TransferStatus::Failed;
        // The text comes from the other device, so a missing, mistyped or empty one is replaced to
        // leave the user with some reason.
        o.transfer->reason = reason.present && !reason.typeError && !reason.value.isEmpty()
                                 ? reason.value.left(maxPeerReasonLength)
                                 : QStringLiteral("Rejected");
        TransferLog::ended(*o.transfer);
    }
    o.finish();
    m_records.notify(true);
}

void FileSender::onCancel(FileLink* link, quint32 id)
{
    const auto out = find(link, id);
    if (!out)
        return;
    if (!out->transfer->finished()) {
        out->transfer->status = TransferStatus::Cancelled;
        TransferLog::ended(*out->transfer);
    }
    out->finish();
}

void FileSender::onHave(FileLink* link, quint32 id, const Json& message)
{
    const auto out = find(link, id);
    // linkReady sets offered when it sends "fresume". Without that, an unasked "fhave" could move
    // the sending position in the middle of a transfer.
    if (!out || !out->offered) {
        TransferLog::dropped(link, WireName::fhave, "no resume was offered for it on this link");
        return;
    }
    const auto bytes = Field::integer(message, "bytes");
    // Cleared before the offset is checked, so one offer takes one answer, even an invalid one.
    out->offered = false;
    if (!bytes.present || bytes.typeError || bytes.value < 0 || bytes.value > out->transfer->size) {
        TransferLog::dropped(link, WireName::fhave, "invalid resume offset");
        out->transfer->status = TransferStatus::Failed;
        out->transfer->reason = TransferReason::badState(QStringLiteral("invalid resume offset"));
        TransferLog::ended(*out->transfer);
        out->link->sendJson(Messages::fcancel(out->transfer->id));
        out->finish();
        m_records.notify(true);
        return;
    }
    // Set before signal, so that the woken loop finds its starting point. An offset equal to the
    // size is valid: the receiver has the bytes and lacks just the end message. Zero means sending
    // from the start.
    out->goOnFrom = bytes.value;
    out->transfer->status = TransferStatus::Active;
    out->transfer->resumed = true;
    TransferLog::resumed(*out->transfer, bytes.value);
    out->signal();
    m_records.notify(true);
}

// Does not touch the status, which the caller has set, and leaves the entry in m_outgoing until
// remove is called.
void FileSender::cancel(const std::shared_ptr<Transfer>& transfer)
{
    for (const auto& [key, out] : m_outgoing) {
        if (out->transfer != transfer)
            continue;
        if (out->linkOpen)
            out->link->sendJson(Messages::fcancel(transfer->id));
        out->finish();
    }
}

void FileSender::cancelPaused(const std::shared_ptr<Transfer>& transfer)
{
    const auto paused = std::find_if(m_paused.begin(), m_paused.end(),
                                     [&](const auto& out) { return out->transfer == transfer; });
    if (paused == m_paused.end())
        return;
    // A copy, because the erase destroys the pointer in the list while the transfer is still
    // needed below.
    const auto out = *paused;
    m_paused.erase(paused);
    // linkReady collects this mark and sends "fcancel" once the device is back.
    m_book.mark(ResumeBook::Mark::CancelledOut, out->peer, transfer->id);
    out->finish();
}

void FileSender::linkClosed(FileLink* link)
{
    for (auto it = m_outgoing.begin(); it != m_outgoing.end();) {
        const auto out = it->second;
        if (out->link != link) {
            ++it;
            continue;
        }
        // Comes first, so that nothing that runs afterwards sends over the closed link.
        out->linkOpen = false;
        if (!out->peer.isEmpty() && !out->transfer->finished()) {
            it = m_outgoing.erase(it);
            pause(out);
            continue;
        }
        if (!out->transfer->finished()) {
            out->transfer->status = TransferStatus::Failed;
            out->transfer->reason = TransferReason::connectionClosed();
            TransferLog::ended(*out->transfer);
        }
        out->finish();
        // A transfer that does not pause keeps its place in the map; its sending still has to end
        // and call for its removal.
        ++it;
    }
}

// The caller has already taken the transfer out of m_outgoing, so it is in one table at a time. A
// pending offer and its offset belonged to the old link and are cleared, or the loop could go on
// from an outdated position. The time limit is fetched anew for each pause.
void FileSender::pause(const std::shared_ptr<OutgoingTransfer>& out)
{
    out->transfer->status = TransferStatus::Paused;
    out->offered = false;
    out->goOnFrom.reset();
    out->keptUntil = m_book.deadline();
    TransferLog::paused(*out->transfer);
    m_paused.push_back(out);
    // The sending loop stops and waits for the device or the end of the limit.
    out->signal();
}

// The order of the steps matters. Cancellations made while the device was away go out first; then
// transfers still bound to an older link are paused, which puts them into m_paused; the last loop
// can then bind them to the new link together with those that were waiting already.
void FileSender::linkReady(FileLink* link)
{
    const QString peer = link->resumePeer();
    for (const quint32 id : m_book.takeMarks(ResumeBook::Mark::CancelledOut, peer))
        link->sendJson(Messages::fcancel(id));
    // The device is back on a new link while the old one still looks open here: its transfers move over.
    for (auto it = m_outgoing.begin(); it != m_outgoing.end();) {
        const auto out = it->second;
        if (out->peer != peer || out->link == link || out->transfer->finished()) {
            ++it;
            continue;
        }
        it = m_outgoing.erase(it);
        out->linkOpen = false;
        pause(out);
    }
    for (auto it = m_paused.begin(); it != m_paused.end();) {
        const auto out = *it;
        // If the id is already in use on this link, the transfer stays paused: emplace does not
        // replace an existing entry, so the transfer would end up in neither table.
        if (out->peer != peer || m_outgoing.contains({link, out->transfer->id})) {
            ++it;
            continue;
        }
        it = m_paused.erase(it);
        out->link = link;
        out->linkOpen = true;
        m_outgoing.emplace(Key{link, out->transfer->id}, out);
        const QFileInfo info(out->path);
        // Equal size and modification time count as unchanged contents. The status then remains
        // Paused until onHave gets the receiver's offset.
        if (info.size() == out->sourceSize && info.lastModified() == out->sourceModified) {
            out->offered = true;
            link->sendJson(Messages::fresume(out->transfer->id, out->transfer->name, out->transfer->size,
                                             out->toDesktop));
        } else {
            // The receiver drops what it kept, and the file goes again from the start.
            link->sendJson(Messages::fcancel(out->transfer->id));
            // No "fhave" is awaited in this case, so the starting point is set here and the loop
            // woken at once. The cancel has gone out before, so the receiver drops its kept part
            // before the same id starts again.
            out->announce = true;
            out->goOnFrom = 0;
            out->transfer->status = TransferStatus::Active;
            out->signal();
        }
    }
}

void FileSender::giveUp(FileLink* link)
{
    for (auto it = m_paused.begin(); it != m_paused.end();) {
        const auto out = *it;
        // Pausing leaves the link pointer as it was, so it still tells which link the transfer
        // came from; it is compared here, not used for sending.
        if (out->link != link) {
            ++it;
            continue;
        }
        it = m_paused.erase(it);
        out->transfer->status = TransferStatus::Failed;
        out->transfer->reason = TransferReason::connectionClosed();
        TransferLog::ended(*out->transfer);
        out->finish();
    }
}

quint32 FileSender::newId(FileLink* link) const
{
    // An id that is taken leads to a new draw, not to the next number. The same id on another link
    // is no conflict for running transfers, as the key includes the link.
    for (;;) {
        quint32 id = 0;
        // RAND_bytes returns 1 on success; with any other result the system generator supplies the
        // number.
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&id), sizeof id) != 1)
            id = QRandomGenerator::system()->generate();
        // Drawing again on the one excluded value keeps the ids uniform over the rest.
        // Not the id of a paused transfer either: it may move to this link.
        if (id <= Transfer::maxId && !m_outgoing.contains({link, id}) &&
            std::none_of(m_paused.begin(), m_paused.end(),
                         [id](const auto& out) { return out->transfer->id == id; }))
            return id;
    }
}

} // namespace tavro
