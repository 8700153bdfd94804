#include "transfer/file_sender.h"

#include "core/message_readers.h"
#include "core/messages.h"
#include "core/next_signal.h"
#include "transfer/file_chunk.h"
#include "transfer/sha256.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_manager.h"
#include "transfer/transfer_reasons.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <openssl/rand.h>

namespace tavro {

namespace {

// A peer's "ferr" reason is shown to the user: longer texts are cut.
constexpr int maxPeerReasonLength = 300;
// The sender lets other events run after this many pieces (1 MiB) sent without waiting.
constexpr int piecesPerTurn = 16;

} // namespace

// One running sendFiles call; told when its link closes so that no further file starts on it, and moved to
// the new link when a paused file of it resumes.
struct FileSender::Batch {
    FileLink* link = nullptr;
    bool linkOpen = true;
    bool givenUp = false; // giveUp() on its closed link: the next file does not wait for the device
    QString peer;         // the link's resumePeer when the batch started
};

FileSender::FileSender(TransferManager& manager, TransferRecords& records, ResumeBook& book)
    : m_manager(manager), m_records(records), m_book(book)
{
}

void FileSender::shutDown()
{
    // Sending coroutines waiting for acknowledgements see that the manager is gone and end.
    *m_alive = false;
    std::vector<std::shared_ptr<OutgoingTransfer>> waiting;
    for (const auto& [key, out] : m_outgoing)
        waiting.push_back(out);
    waiting.insert(waiting.end(), m_paused.begin(), m_paused.end());
    for (const auto& out : waiting)
        out->resumeNow();
}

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
        TransferLog::dropped(link, "fack", "invalid byte count");
        return;
    }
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
        TransferLog::dropped(link, "fdone", "no such transfer on this link");
        return;
    }
    OutgoingTransfer& o = *out;
    if (!o.transfer->finished()) {
        o.transfer->status = TransferStatus::Done;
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
        TransferLog::dropped(link, "ferr", "no such transfer on this link");
        return;
    }
    OutgoingTransfer& o = *out;
    if (!o.transfer->finished()) {
        const auto reason = Field::text(message, "reason");
        o.transfer->status = TransferStatus::Failed;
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
    if (!out || !out->offered) {
        TransferLog::dropped(link, "fhave", "no resume was offered for it on this link");
        return;
    }
    const auto bytes = Field::integer(message, "bytes");
    out->offered = false;
    if (!bytes.present || bytes.typeError || bytes.value < 0 || bytes.value > out->transfer->size) {
        TransferLog::dropped(link, "fhave", "invalid resume offset");
        out->transfer->status = TransferStatus::Failed;
        out->transfer->reason = TransferReason::badState(QStringLiteral("invalid resume offset"));
        TransferLog::ended(*out->transfer);
        out->link->sendJson(Messages::fcancel(out->transfer->id));
        out->finish();
        m_records.notify(true);
        return;
    }
    out->goOnFrom = bytes.value;
    out->transfer->status = TransferStatus::Active;
    out->transfer->resumed = true;
    TransferLog::resumed(*out->transfer, bytes.value);
    out->signal();
    m_records.notify(true);
}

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
    const auto out = *paused;
    m_paused.erase(paused);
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
        ++it;
    }
    for (const auto& batch : std::as_const(m_batches)) {
        if (batch->link == link)
            batch->linkOpen = false;
    }
}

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
        if (out->peer != peer || m_outgoing.contains({link, out->transfer->id})) {
            ++it;
            continue;
        }
        it = m_paused.erase(it);
        out->link = link;
        out->linkOpen = true;
        m_outgoing.emplace(Key{link, out->transfer->id}, out);
        const QFileInfo info(out->path);
        if (info.size() == out->sourceSize && info.lastModified() == out->sourceModified) {
            out->offered = true;
            link->sendJson(Messages::fresume(out->transfer->id, out->transfer->name, out->transfer->size,
                                             out->toDesktop));
        } else {
            // The receiver drops what it kept, and the file goes again from the start.
            link->sendJson(Messages::fcancel(out->transfer->id));
            out->announce = true;
            out->goOnFrom = 0;
            out->transfer->status = TransferStatus::Active;
            out->signal();
        }
    }
    for (const auto& batch : std::as_const(m_batches)) {
        if (batch->peer == peer && batch->link != link) {
            batch->link = link;
            batch->linkOpen = true;
        }
    }
}

void FileSender::giveUp(FileLink* link)
{
    for (auto it = m_paused.begin(); it != m_paused.end();) {
        const auto out = *it;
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
    for (const auto& batch : std::as_const(m_batches)) {
        if (batch->link == link && !batch->linkOpen)
            batch->givenUp = true;
    }
}

void FileSender::setTimeLimits(std::chrono::milliseconds ack, std::chrono::milliseconds confirm)
{
    m_ackLimit = ack;
    m_confirmLimit = confirm;
}

QCoro::Task<Result<>> FileSender::sendFiles(FileLink* link, QStringList paths, bool toDesktop)
{
    const auto alive = m_alive;
    const auto batch = std::make_shared<Batch>();
    batch->link = link;
    batch->peer = link->resumePeer();
    m_batches.append(batch);
    Result<> sent;
    for (const QString& path : std::as_const(paths)) {
        if (!batch->linkOpen && !batch->peer.isEmpty()) {
            // The link dropped between two files: the next one waits for the device, as a paused one does.
            const auto until = m_book.deadline();
            while (!batch->linkOpen && !batch->givenUp) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    until - std::chrono::steady_clock::now());
                if (left.count() <= 0)
                    break;
                co_await nextSignal(&m_manager, &TransferManager::changed, left);
                if (!*alive)
                    co_return Error(TransferReason::connectionClosed());
            }
        }
        if (!batch->linkOpen) {
            sent = Error(batch->peer.isEmpty() || batch->givenUp ? TransferReason::connectionClosed()
                                                                 : TransferReason::notResumed());
            break;
        }
        sent = co_await sendOne(batch->link, path, toDesktop);
        if (!*alive)
            co_return sent;
        if (!sent)
            break;
    }
    m_batches.removeOne(batch);
    co_return sent;
}

QCoro::Task<Result<>> FileSender::sendOne(FileLink* link, QString path, bool toDesktop)
{
    const auto alive = m_alive;
    const QFileInfo info(path);
    if (!info.exists())
        co_return Error(QStringLiteral("Cannot read the size of %1: no such file").arg(path));
    if (!info.isFile())
        co_return Error(QStringLiteral("Cannot read the size of %1: not a file").arg(path));

    const quint32 id = newId(link);
    const auto transfer =
        TransferRecords::make(id, info.fileName(), info.size(), TransferDirection::Outgoing, link);
    const auto out = std::make_shared<OutgoingTransfer>(transfer, link, &m_manager);
    out->peer = link->resumePeer();
    out->path = path;
    out->toDesktop = toDesktop;
    out->sourceSize = info.size();
    out->sourceModified = info.lastModified();
    m_outgoing.emplace(Key{link, id}, out);
    m_records.add(transfer);
    m_records.notify(true);

    // Ends the transfer from this side: the receiver is told to drop what it has.
    const auto failHere = [this, out](const QString& reason) {
        if (out->transfer->finished())
            return;
        out->transfer->status = TransferStatus::Failed;
        out->transfer->reason = reason;
        TransferLog::ended(*out->transfer);
        if (out->linkOpen)
            out->link->sendJson(Messages::fcancel(out->transfer->id));
        out->finish();
        m_records.notify(true);
    };

    QFile file(path);
    std::optional<Sha256> hasher{std::in_place};
    // Opened before "fstart", so that an unreadable file costs the receiver nothing.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        transfer->status = TransferStatus::Failed;
        transfer->reason = file.errorString();
        TransferLog::ended(*transfer);
    } else {
        out->link->sendJson(Messages::fstart(id, transfer->name, transfer->size, toDesktop));
        transfer->status = TransferStatus::Active;
        TransferLog::started(*transfer);
        m_records.notify(true);
    }

    QByteArray chunk(FileChunk::headerBytes + TransferManager::pieceBytes, Qt::Uninitialized);
    while (!transfer->finished()) {
        if (transfer->status == TransferStatus::Paused) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                out->keptUntil - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                failHere(TransferReason::notResumed());
                break;
            }
            co_await out->wake(left);
            if (!*alive)
                co_return {};
            continue;
        }

        if (const auto from = std::exchange(out->goOnFrom, std::nullopt)) {
            if (std::exchange(out->announce, false)) {
                file.close();
                if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                    failHere(file.errorString());
                    break;
                }
                const QFileInfo now(path);
                transfer->size = out->sourceSize = now.size();
                out->sourceModified = now.lastModified();
                out->link->sendJson(Messages::fstart(id, transfer->name, transfer->size, toDesktop));
                TransferLog::started(*transfer);
            }
            // The digest covers the whole file, so what the receiver kept is hashed here again too.
            hasher.emplace();
            if (!hasher->addFileStart(file, *from) || !file.seek(*from)) {
                failHere(QStringLiteral("Cannot read the file again to resume it"));
                break;
            }
            out->sent = out->acked = transfer->bytes = *from;
            m_records.notify(true);
        }

        // Active, and no resume agreed since this loop last looked (a drop and a resume may both happen while
        // the loop waits).
        const auto sending = [&] { return transfer->status == TransferStatus::Active && !out->goOnFrom; };
        int sinceTurn = 0;
        // Never more than announced, even when the file grows while it is read.
        while (out->sent < transfer->size && sending()) {
            bool timedOut = false;
            while (sending() && out->sent - out->acked > TransferManager::windowBytes) {
                sinceTurn = 0;
                timedOut = !co_await out->wake(m_ackLimit);
                if (!*alive)
                    co_return {};
                if (timedOut)
                    break;
            }
            if (timedOut) {
                failHere(TransferReason::didNotConfirm());
                break;
            }
            if (!sending())
                break;

            chunk.resize(FileChunk::headerBytes + TransferManager::pieceBytes);
            FileChunk::writeHeader(chunk.data(), id);
            char* data = chunk.data() + FileChunk::headerBytes;
            const qint64 want = std::min(TransferManager::pieceBytes, transfer->size - out->sent);
            const qint64 got = file.read(data, want);
            if (got < 0) {
                failHere(file.errorString());
                break;
            }
            // The file became shorter: "fend" follows and the receiver reports the size mismatch.
            if (got == 0)
                break;
            chunk.resize(FileChunk::headerBytes + got);
            hasher->add(chunk.constData() + FileChunk::headerBytes, got);
            out->link->sendBinary(chunk);
            out->sent += got;

            if (++sinceTurn == piecesPerTurn) {
                sinceTurn = 0;
                co_await out->wake(std::chrono::milliseconds(0));
                if (!*alive)
                    co_return {};
            }
        }
        if (!sending())
            continue;

        out->link->sendJson(Messages::fend(id, hasher->finishHex()));
        const auto deadline = std::chrono::steady_clock::now() + m_confirmLimit;
        while (!out->completed && sending()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                failHere(TransferReason::didNotConfirm());
                break;
            }
            co_await out->wake(left);
            if (!*alive)
                co_return {};
        }
        // Still sending after "fend": ended through finish(); paused or resumed: the loop goes on.
        if (sending())
            break;
    }
    std::erase_if(m_outgoing, [&out](const auto& entry) { return entry.second == out; });
    std::erase(m_paused, out);
    m_records.notify(true);
    co_return {};
}

quint32 FileSender::newId(FileLink* link) const
{
    for (;;) {
        quint32 id = 0;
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
