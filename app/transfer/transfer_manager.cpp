/*
 * Gives the program one entrance to file transfer and passes the work on to its parts. JSON
 * messages go by their type to the sending or the receiving side, binary ones to the receiver. The
 * parts share one list of records and one book of paused transfers, so what one changes the others
 * see. Calls that concern several parts reach them in turn and ask for an announcement last, when
 * the records are up to date.
 */
#include "transfer/transfer_manager.h"

#include "core/message_readers.h"
#include "core/wire_names.h"
#include "transfer/file_chunk.h"
#include "transfer/file_names.h"
#include "transfer/file_receiver.h"
#include "transfer/file_sender.h"
#include "transfer/resume_book.h"
#include "transfer/send_loop.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_records.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>

namespace tavro {

namespace {

// The message types this manager answers for; every other "t" is left to the caller.
constexpr std::array transferKinds{WireName::fstart, WireName::fack,    WireName::fend,    WireName::fdone,
                                   WireName::ferr,   WireName::fcancel, WireName::fresume, WireName::fhave};

// The range is checked before the cast to 32 bits: 4294967296 would otherwise become 0 and name
// another transfer. A missing id, or one of the wrong type, gives none as well.
std::optional<quint32> readId(const Json& message)
{
    const auto id = Field::integer(message, "id");
    if (!id.present || id.typeError || id.value < 0 || id.value > Transfer::maxId)
        return std::nullopt;
    return quint32(id.value);
}

} // namespace

// Each part takes references to the ones built before it. Members are built in the header's order,
// not in the order of this list, so both must put a part after what it uses.
TransferManager::TransferManager(QObject* parent)
    : QObject(parent), m_records(std::make_unique<TransferRecords>([this] { Q_EMIT changed(); })),
      m_book(std::make_unique<ResumeBook>(*m_records)),
      m_receiver(std::make_unique<FileReceiver>(*m_records, *m_book)),
      m_sender(std::make_unique<FileSender>(*this, *m_records, *m_book)),
      m_loop(std::make_unique<SendLoop>(*this, *m_sender, *m_records, *m_book))
{
}

TransferManager::~TransferManager()
{
    // Runs while all parts still exist, since members are destroyed only after this body. The loop
    // is shut down first, before the receiver and the book discard what they hold.
    m_loop->shutDown();
    m_receiver->discardAll();
    m_book->discardKept();
}

bool TransferManager::handleJson(FileLink* link, const Json& message)
{
    if (!message.is_object())
        return false;
    const auto t = message.find("t");
    // Must come before get_ref below, which throws when the value is not a string.
    if (t == message.end() || !t->is_string())
        return false;
    const std::string& kind = t->get_ref<const std::string&>();
    const auto is = [&kind](const char* name) { return kind == name; };
    if (std::none_of(transferKinds.begin(), transferKinds.end(), is))
        return false;
    const auto id = readId(message);
    if (!id) {
        // Still answered with true: the kind is one of ours, so the caller must not try the
        // message as its own.
        TransferLog::dropped(link, kind.c_str(), "invalid transfer id");
        return true;
    }

    if (is(WireName::fstart)) {
        m_receiver->onStart(link, *id, message);
    } else if (is(WireName::fresume)) {
        m_receiver->onResume(link, *id, message);
    } else if (is(WireName::fend)) {
        m_receiver->onEnd(link, *id, message);
    } else if (is(WireName::fhave)) {
        m_sender->onHave(link, *id, message);
    } else if (is(WireName::fack)) {
        m_sender->onAck(link, *id, message);
    } else if (is(WireName::fdone)) {
        m_sender->onDone(link, *id);
    } else if (is(WireName::ferr)) {
        m_sender->onError(link, *id, message);
    } else if (is(WireName::fcancel)) {
        // Either side may cancel, so the id may name a file this device sends or one it receives.
        m_sender->onCancel(link, *id);
        m_receiver->onCancel(link, *id);
        m_records->notify(true);
    }
    return true;
}

void TransferManager::handleBinary(FileLink* link, const QByteArray& bytes)
{
    // Has to accept the message before the header length is subtracted, or a short one would give
    // a negative size. The receiver gets a pointer into `bytes`, not a copy, so it is valid only
    // during this call.
    const auto id = FileChunk::idOf(bytes);
    if (!id)
        return;
    m_receiver->onChunk(link, *id, bytes.constData() + FileChunk::headerBytes,
                        bytes.size() - FileChunk::headerBytes);
}

void TransferManager::linkClosed(FileLink* link)
{
    m_sender->linkClosed(link);
    m_loop->linkClosed(link);
    m_receiver->linkClosed(link);
    m_records->notify(true);
}

void TransferManager::linkReady(FileLink* link)
{
    // The receiving side is not called here: a file it kept goes on when the other device's
    // "fresume" reaches handleJson.
    if (link->resumePeer().isEmpty())
        return;
    m_sender->linkReady(link);
    m_loop->linkReady(link);
    m_records->notify(true);
}

void TransferManager::giveUp(FileLink* link)
{
    // Concerns sending only; files the receiver keeps after a drop are not touched.
    m_sender->giveUp(link);
    m_loop->giveUp(link);
    m_records->notify(true);
}

QCoro::Task<Result<>> TransferManager::sendFiles(FileLink* link, QStringList paths, bool toDesktop)
{
    // Not a coroutine itself: the caller gets the loop's own task.
    return m_loop->sendFiles(link, std::move(paths), toDesktop);
}

void TransferManager::cancel(const std::shared_ptr<Transfer>& transfer)
{
    if (!transfer || transfer->finished())
        return;
    // Final before the parts are called, so whatever they or a listener look at already counts as
    // finished, and a second cancel returns above.
    transfer->status = TransferStatus::Cancelled;
    TransferLog::ended(*transfer);
    m_sender->cancel(transfer);
    m_receiver->cancel(transfer);
    // Paused: the device is told when it is back, so that it drops its side too.
    m_sender->cancelPaused(transfer);
    m_receiver->cancelKept(transfer);
    m_book->armExpiry();
    m_records->notify(true);
}

std::shared_ptr<Transfer> TransferManager::awaitAcceptance(const QString& peerName, const QStringList& paths)
{
    auto record = std::make_shared<Transfer>();
    // "/home/u/a.txt" alone is shown as "a.txt", three paths as "3 files". The id stays 0, which a
    // real transfer may also have, so this record is told apart by `awaitingAcceptance`.
    record->name = paths.size() == 1 ? QFileInfo(paths.first()).fileName()
                                     : QStringLiteral("%1 files").arg(paths.size());
    record->direction = TransferDirection::Outgoing;
    record->remoteName = peerName;
    record->status = TransferStatus::Waiting;
    record->started = QDateTime::currentDateTime();
    record->awaitingAcceptance = true;
    m_records->add(record);
    m_records->notify(true);
    return record;
}

void TransferManager::endAwaiting(const std::shared_ptr<Transfer>& record)
{
    // The flag keeps a real transfer from being removed this way, and a record already gone, for
    // example cancelled and dismissed, causes no announcement.
    if (record && record->awaitingAcceptance && m_records->remove(record))
        m_records->notify(true);
}

void TransferManager::dismiss(const std::shared_ptr<Transfer>& transfer)
{
    if (!transfer || !transfer->finished())
        return;
    if (m_records->remove(transfer))
        m_records->notify(true);
}

void TransferManager::expectDesktopSave(std::chrono::milliseconds window)
{
    m_receiver->expectDesktopSave(window);
}

// The live list, not a copy: a caller that loops over it and dismisses records on the way must
// loop over a copy.
const QList<std::shared_ptr<Transfer>>& TransferManager::transfers() const
{
    return m_records->list();
}

void TransferManager::setTimeLimits(std::chrono::milliseconds ack, std::chrono::milliseconds confirm)
{
    m_loop->setTimeLimits(ack, confirm);
}

void TransferManager::setResumeLimit(std::chrono::milliseconds keep)
{
    m_book->setLimit(keep);
}

void TransferManager::setStallLimit(std::chrono::milliseconds after)
{
    m_records->setStallAfter(after);
}

int TransferManager::removeStaleParts(const QString& dir)
{
    return FileNames::removeStaleParts(dir);
}

QString TransferManager::defaultSaveDir()
{
    return FileNames::defaultSaveDir();
}

std::optional<QString> TransferManager::desktopDirectory()
{
    return FileNames::desktopDirectory();
}

QString TransferManager::sanitizeName(const QString& name)
{
    return FileNames::sanitize(name);
}

QString TransferManager::uniquePath(const QString& directory, const QString& name)
{
    return FileNames::uniquePath(directory, name);
}

} // namespace tavro
