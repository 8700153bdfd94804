#include "transfer/send_loop.h"

#include "core/messages.h"
#include "core/next_signal.h"
#include "transfer/file_chunk.h"
#include "transfer/sha256.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_manager.h"
#include "transfer/transfer_reasons.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace tavro {

namespace {

// The sender lets other events run after this many pieces (1 MiB) sent without waiting.
constexpr int piecesPerTurn = 16;

} // namespace

// One running sendFiles call; told when its link closes so that no further file starts on it, and moved to
// the new link when a paused file of it resumes.
struct SendLoop::Batch {
    FileLink* link = nullptr;
    bool linkOpen = true;
    bool givenUp = false; // giveUp() on its closed link: the next file does not wait for the device
    QString peer;         // the link's resumePeer when the batch started
};

SendLoop::SendLoop(TransferManager& manager, FileSender& sender, TransferRecords& records, ResumeBook& book)
    : m_manager(manager), m_sender(sender), m_records(records), m_book(book)
{
}

void SendLoop::shutDown()
{
    // Sending coroutines waiting for acknowledgements see that the manager is gone and end.
    *m_alive = false;
    m_sender.resumeAll();
}

void SendLoop::linkClosed(FileLink* link)
{
    for (const auto& batch : std::as_const(m_batches)) {
        if (batch->link == link)
            batch->linkOpen = false;
    }
}

void SendLoop::linkReady(FileLink* link)
{
    const QString peer = link->resumePeer();
    for (const auto& batch : std::as_const(m_batches)) {
        if (batch->peer == peer && batch->link != link) {
            batch->link = link;
            batch->linkOpen = true;
        }
    }
}

void SendLoop::giveUp(FileLink* link)
{
    for (const auto& batch : std::as_const(m_batches)) {
        if (batch->link == link && !batch->linkOpen)
            batch->givenUp = true;
    }
}

void SendLoop::setTimeLimits(std::chrono::milliseconds ack, std::chrono::milliseconds confirm)
{
    m_ackLimit = ack;
    m_confirmLimit = confirm;
}

QCoro::Task<Result<>> SendLoop::sendFiles(FileLink* link, QStringList paths, bool toDesktop)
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
    if (!sent)
        TransferLog::batchStopped(sent.error().text());
    m_batches.removeOne(batch);
    co_return sent;
}

QCoro::Task<Result<>> SendLoop::sendOne(FileLink* link, QString path, bool toDesktop)
{
    const auto alive = m_alive;
    const QFileInfo info(path);
    if (!info.exists())
        co_return Error(QStringLiteral("Cannot read the size of %1: no such file").arg(path));
    if (!info.isFile())
        co_return Error(QStringLiteral("Cannot read the size of %1: not a file").arg(path));

    const auto out = m_sender.add(link, path, info, toDesktop);
    const auto transfer = out->transfer;
    const quint32 id = transfer->id;
    // Ends the transfer from this side: the receiver is told to drop what it has.
    const auto failHere = [this, out](const QString& reason) { m_sender.fail(out, reason); };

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
    m_sender.remove(out);
    co_return {};
}

} // namespace tavro
