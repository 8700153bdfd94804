#include "transfer/transfer_manager.h"

#include "core/message_readers.h"
#include "core/messages.h"
#include "core/next_signal.h"
#include "core/outside_text.h"
#include "core/wire_constants.h"
#include "transfer/outgoing_transfer.h"
#include "transfer/sha256.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <openssl/rand.h>

namespace tavro {

namespace {

// Transfer ids are 32-bit; the top value is kept out of use.
constexpr qint64 maxTransferId = 4294967294LL;
// Announced sizes above 1 PiB are refused: no disk we write to holds more, and byte counts stay far from
// overflowing.
constexpr qint64 maxFileSize = qint64(1) << 50;
// Files arriving at once over one link: each holds an open file and a record.
constexpr int maxIncomingPerLink = 16;
// Records kept in the list: beyond this the oldest finished ones go, so that a peer that starts and cancels
// files without end cannot grow the list without end.
constexpr int maxRecords = 500;
// A peer's "ferr" reason is shown to the user: longer texts are cut.
constexpr int maxPeerReasonLength = 300;
// File names keep their last 180 UTF-16 units (so the extension survives) ...
constexpr int maxNameUnits = 180;
// ... and at most 200 UTF-8 bytes, so that " (n)" and ".part" still fit in a Linux file name (255 bytes).
constexpr int maxNameBytes = 200;
// The sender lets other events run after this many pieces (1 MiB) sent without waiting.
constexpr int piecesPerTurn = 16;
// Progress notifications are coalesced to one per this interval.
constexpr std::chrono::milliseconds notifyDelay{100};
constexpr int chunkHeaderBytes = 5;
// Paused incoming transfers kept at once, from all devices together: each holds a ".part" file on disk.
constexpr std::size_t maxKeptIncoming = 64;
// Cancelled paused transfers remembered to tell their device: beyond this the oldest are forgotten (their
// device then drops its side when it expires).
constexpr std::size_t maxDropped = 64;

QString connectionClosedText()
{
    return QStringLiteral("Connection closed");
}

QString notResumedText()
{
    return QStringLiteral("Connection closed; not resumed in time");
}

QString didNotConfirmText()
{
    return QStringLiteral("Receiver did not confirm");
}

QString badState(const QString& message)
{
    return QStringLiteral("Bad state: ") + message;
}

bool isTransferKind(const std::string& t)
{
    return t == "fstart" || t == "fack" || t == "fend" || t == "fdone" || t == "ferr" || t == "fcancel" ||
           t == "fresume" || t == "fhave";
}

std::optional<quint32> readId(const Json& message)
{
    const auto id = Field::integer(message, "id");
    if (!id.present || id.typeError || id.value < 0 || id.value > maxTransferId)
        return std::nullopt;
    return quint32(id.value);
}

// `startedMs`: the record's start in milliseconds since the epoch. Kept apart from the local `started`, whose
// conversion would consult the time zone on every chunk.
void updateRate(Transfer& t, qint64 startedMs)
{
    const qint64 ms = QDateTime::currentMSecsSinceEpoch() - startedMs;
    t.rate = ms > 0 ? double(t.bytes) / (double(ms) / 1000.0) : 0.0;
}

std::shared_ptr<Transfer> newRecord(quint32 id, const QString& name, qint64 size, TransferDirection direction,
                                    FileLink* link)
{
    auto t = std::make_shared<Transfer>();
    t->id = id;
    t->name = name;
    t->size = size;
    t->direction = direction;
    t->remoteName = link->peerName();
    t->started = QDateTime::currentDateTime();
    return t;
}

// The save folder, created when missing; none with the error's text when it cannot be made.
std::optional<QString> ensureFolder(const QString& dir, QString* error)
{
    if (QFileInfo(dir).isDir() || (QDir().mkpath(dir) && QFileInfo(dir).isDir()))
        return dir;
    *error = QStringLiteral("cannot create the folder %1").arg(dir);
    return std::nullopt;
}

} // namespace

// The receiving side of one transfer. Its ".part" file is open from "fstart" until the end; chunks are
// written as they arrive, in order, on the main thread.
struct IncomingTransfer {
    std::shared_ptr<Transfer> transfer;
    FileLink* link = nullptr;
    qint64 startedMs = QDateTime::currentMSecsSinceEpoch();
    QString path;           // the final path
    QFile partFile;         // "{path}.part"
    bool partMade = false;  // this transfer created the ".part" file (and so may delete it)
    bool onDesktop = false; // saved on the desktop, as a file grab asked
    std::optional<Sha256> hasher{std::in_place};
    QString peer; // the sender's device id when the link agreed to resume; empty: never kept
    std::chrono::steady_clock::time_point keptUntil{}; // while paused: when it is given up
};

// One running sendFiles call; told when its link closes so that no further file starts on it, and moved to
// the new link when a paused file of it resumes.
struct SendBatch {
    FileLink* link = nullptr;
    bool linkOpen = true;
    bool givenUp = false; // giveUp() on its closed link: the next file does not wait for the device
    QString peer;         // the link's resumePeer when the batch started
};

namespace {

// Closes and deletes the ".part" file, ignoring errors: the transfer has failed or was cancelled.
void abortIncoming(IncomingTransfer& in)
{
    in.partFile.close();
    if (in.partMade)
        QFile::remove(in.partFile.fileName());
}

// Hashes the first `length` bytes of `file` (open for reading) into `hasher`. False when fewer could be read.
bool hashPrefix(QFile& file, qint64 length, Sha256& hasher)
{
    if (!file.seek(0))
        return false;
    QByteArray buffer(1024 * 1024, Qt::Uninitialized);
    for (qint64 done = 0; done < length;) {
        const qint64 got = file.read(buffer.data(), std::min<qint64>(buffer.size(), length - done));
        if (got <= 0)
            return false;
        hasher.add(buffer.constData(), got);
        done += got;
    }
    return true;
}

// Opens a kept ".part" file again for writing at its end, cut to the `bytes` that were counted, with the
// hash of those bytes. False when the file is gone or shorter: the transfer must start again.
bool reopenKept(IncomingTransfer& in, qint64 bytes)
{
    const QFileInfo info(in.partFile.fileName());
    if (!in.partMade || info.isSymLink() || !info.isFile() || info.size() < bytes)
        return false;
    if (!in.partFile.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    in.hasher.emplace();
    if (!in.partFile.resize(bytes) || !hashPrefix(in.partFile, bytes, *in.hasher) ||
        !in.partFile.seek(bytes)) {
        in.partFile.close();
        return false;
    }
    return true;
}

template <typename List> void trimDropped(List& list)
{
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(list, [now](const auto& d) { return d.until <= now; });
    while (list.size() > maxDropped)
        list.erase(list.begin());
}

} // namespace

TransferManager::TransferManager(QObject* parent) : QObject(parent), m_alive(std::make_shared<bool>(true))
{
    m_notifyTimer.setSingleShot(true);
    m_notifyTimer.setInterval(notifyDelay);
    connect(&m_notifyTimer, &QTimer::timeout, this, [this] { Q_EMIT changed(); });
    m_expiryTimer.setSingleShot(true);
    connect(&m_expiryTimer, &QTimer::timeout, this, &TransferManager::expireKept);
}

TransferManager::~TransferManager()
{
    // Sending coroutines waiting for acknowledgements see that the manager is gone and end.
    *m_alive = false;
    std::vector<std::shared_ptr<OutgoingTransfer>> waiting;
    for (const auto& [key, out] : m_outgoing)
        waiting.push_back(out);
    waiting.insert(waiting.end(), m_pausedOut.begin(), m_pausedOut.end());
    for (const auto& out : waiting)
        out->resumeNow();
    for (auto& [key, in] : m_incoming)
        abortIncoming(*in);
    for (auto& in : m_keptIn)
        abortIncoming(*in);
}

bool TransferManager::handleJson(FileLink* link, const Json& message)
{
    if (!message.is_object())
        return false;
    const auto t = message.find("t");
    if (t == message.end() || !t->is_string() || !isTransferKind(t->get_ref<const std::string&>()))
        return false;
    const std::string& kind = t->get_ref<const std::string&>();
    const auto id = readId(message);
    if (!id)
        return true;
    const Key key{link, *id};

    if (kind == "fstart") {
        onStart(link, *id, message);
        return true;
    }
    if (kind == "fresume") {
        onResume(link, *id, message);
        return true;
    }
    if (kind == "fend") {
        if (m_incoming.contains(key)) {
            const auto digest = Field::text(message, "sha256");
            onEnd(key, digest.typeError ? QString() : digest.value);
        }
        return true;
    }

    const auto out = m_outgoing.find(key);
    if (kind == "fhave") {
        onHave(key, message);
    } else if (kind == "fack") {
        if (out == m_outgoing.end())
            return true;
        OutgoingTransfer& o = *out->second;
        const auto bytes = Field::integer(message, "bytes");
        // A count the receiver cannot have reached is a broken message, not progress.
        if (bytes.typeError || (bytes.present && (bytes.value < 0 || bytes.value > o.sent)))
            return true;
        if (bytes.present)
            o.acked = std::max(o.acked, bytes.value);
        if (!o.transfer->finished()) {
            o.transfer->bytes = o.acked;
            updateRate(*o.transfer, o.startedMs);
        }
        o.signal();
        notify(false);
    } else if (kind == "fdone") {
        if (out == m_outgoing.end())
            return true;
        OutgoingTransfer& o = *out->second;
        if (!o.transfer->finished()) {
            o.transfer->status = TransferStatus::Done;
            o.transfer->bytes = o.transfer->size;
            updateRate(*o.transfer, o.startedMs);
        }
        o.finish();
        notify(true);
    } else if (kind == "ferr") {
        if (out == m_outgoing.end())
            return true;
        OutgoingTransfer& o = *out->second;
        if (!o.transfer->finished()) {
            const auto reason = Field::text(message, "reason");
            o.transfer->status = TransferStatus::Failed;
            o.transfer->reason = reason.present && !reason.typeError && !reason.value.isEmpty()
                                     ? reason.value.left(maxPeerReasonLength)
                                     : QStringLiteral("Rejected");
        }
        o.finish();
        notify(true);
    } else if (kind == "fcancel") {
        if (out != m_outgoing.end()) {
            OutgoingTransfer& o = *out->second;
            if (!o.transfer->finished())
                o.transfer->status = TransferStatus::Cancelled;
            o.finish();
        }
        if (const auto in = m_incoming.find(key); in != m_incoming.end()) {
            const auto entry = std::move(in->second);
            m_incoming.erase(in);
            entry->transfer->status = TransferStatus::Cancelled;
            abortIncoming(*entry);
        } else if (const QString peer = link->resumePeer(); !peer.isEmpty()) {
            // The sender cancelled a paused transfer while the link was down.
            takeOverIncoming(link, *id);
            const auto kept = std::find_if(m_keptIn.begin(), m_keptIn.end(), [&](const auto& k) {
                return k->peer == peer && k->transfer->id == *id;
            });
            if (kept != m_keptIn.end()) {
                const auto entry = std::move(*kept);
                m_keptIn.erase(kept);
                // A changed source is cancelled this way and then sent again from the start.
                grantDesktopRestart(*entry);
                entry->transfer->status = TransferStatus::Cancelled;
                abortIncoming(*entry);
            }
        }
        notify(true);
    }
    return true;
}

bool TransferManager::onStart(FileLink* link, quint32 id, const Json& message)
{
    const Key key{link, id};
    // A second "fstart" for a transfer in progress would let the sender restart it under our feet.
    if (m_incoming.contains(key))
        return false;
    const auto size = Field::integer(message, "size");
    if (size.typeError || size.value < 0 || size.value > maxFileSize) {
        link->sendJson(Messages::ferr(id, badState(QStringLiteral("invalid size"))));
        return false;
    }
    const auto fromLink = std::count_if(m_incoming.begin(), m_incoming.end(),
                                        [link](const auto& entry) { return entry.first.first == link; });
    if (fromLink >= maxIncomingPerLink) {
        link->sendJson(Messages::ferr(id, QStringLiteral("Too many files at once")));
        return false;
    }
    const auto name = Field::text(message, "name");
    const auto dest = Field::text(message, "dest");

    auto transfer =
        newRecord(id, sanitizeName(name.present && !name.typeError ? name.value : QStringLiteral("file")),
                  size.value, TransferDirection::Incoming, link);
    auto entry = std::make_unique<IncomingTransfer>();
    entry->transfer = transfer;
    entry->link = link;
    entry->peer = link->resumePeer();

    const bool restartOnDesktop =
        !entry->peer.isEmpty() && std::erase_if(m_desktopRestarts, [&](const Dropped& d) {
                                      return d.peer == entry->peer && d.id == id;
                                  }) > 0;
    std::optional<QString> dir;
    if (!dest.typeError && dest.value == QLatin1String("desktop") &&
        (restartOnDesktop || (m_desktopSaveUntil && std::chrono::steady_clock::now() < *m_desktopSaveUntil)))
        dir = desktopDirectory();
    entry->onDesktop = dir.has_value();
    QString error;
    if (!dir)
        dir = ensureFolder(defaultSaveDir(), &error);
    if (dir) {
        // Choosing the path and creating its ".part" file happen in one step of the event loop, so no other
        // transfer can choose the same path in between. NewOnly never opens a file someone else made.
        entry->path = uniquePath(*dir, transfer->name);
        entry->partFile.setFileName(entry->path + QStringLiteral(".part"));
        entry->partMade =
            entry->partFile.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
        if (!entry->partMade)
            error = entry->partFile.errorString();
    }
    addRecord(transfer);
    const bool made = entry->partMade;
    if (made) {
        transfer->status = TransferStatus::Active;
        m_incoming.emplace(key, std::move(entry));
    } else {
        transfer->status = TransferStatus::Failed;
        transfer->reason = QStringLiteral("Cannot save: ") + error;
        link->sendJson(Messages::ferr(id, QStringLiteral("Receiver cannot save files")));
    }
    // Last: a listener may cancel the transfer or close the link, which ends the entry and the link.
    notify(true);
    return made;
}

void TransferManager::takeOverIncoming(FileLink* link, quint32 id)
{
    const QString peer = link->resumePeer();
    const auto old = std::find_if(m_incoming.begin(), m_incoming.end(), [&](const auto& entry) {
        return entry.first.first != link && entry.first.second == id && entry.second->peer == peer;
    });
    if (peer.isEmpty() || old == m_incoming.end())
        return;
    // The device is back on a new link while this side has not noticed that the old one is dead: what came
    // over the old one is kept as after a drop.
    auto entry = std::move(old->second);
    m_incoming.erase(old);
    keepIncoming(std::move(entry));
}

void TransferManager::keepIncoming(std::unique_ptr<IncomingTransfer> entry)
{
    // Closed now so that everything written is on disk; the hash is made again on resume.
    entry->partFile.close();
    entry->link = nullptr;
    entry->transfer->status = TransferStatus::Paused;
    entry->keptUntil = std::chrono::steady_clock::now() + m_resumeLimit;
    m_keptIn.push_back(std::move(entry));
    // The oldest kept files go first when there are too many.
    while (m_keptIn.size() > maxKeptIncoming) {
        const auto oldest = std::move(m_keptIn.front());
        m_keptIn.erase(m_keptIn.begin());
        oldest->transfer->status = TransferStatus::Failed;
        oldest->transfer->reason = connectionClosedText();
        abortIncoming(*oldest);
    }
    armExpiry();
}

void TransferManager::grantDesktopRestart(const IncomingTransfer& entry)
{
    if (!entry.onDesktop || entry.peer.isEmpty())
        return;
    m_desktopRestarts.push_back(
        {entry.peer, entry.transfer->id, std::chrono::steady_clock::now() + m_resumeLimit});
    trimDropped(m_desktopRestarts);
}

void TransferManager::onResume(FileLink* link, quint32 id, const Json& message)
{
    const QString peer = link->resumePeer();
    // Only where both sides agreed; a second "fresume" for a transfer under way changes nothing.
    if (peer.isEmpty() || m_incoming.contains({link, id}))
        return;
    takeOverIncoming(link, id);
    const auto listed = [&](const std::vector<Dropped>& list) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Dropped& d) { return d.peer == peer && d.id == id; });
    };
    if (listed(m_droppedIn)) {
        link->sendJson(Messages::fcancel(id));
        return;
    }
    // Saved already, and the "fdone" was lost with the old link.
    if (listed(m_savedIn)) {
        link->sendJson(Messages::fdone(id));
        return;
    }
    const auto size = Field::integer(message, "size");
    const auto kept = std::find_if(m_keptIn.begin(), m_keptIn.end(), [&](const auto& in) {
        return in->peer == peer && in->transfer->id == id;
    });
    if (kept != m_keptIn.end()) {
        auto entry = std::move(*kept);
        m_keptIn.erase(kept);
        Transfer& t = *entry->transfer;
        if (!size.typeError && size.value == t.size && reopenKept(*entry, t.bytes)) {
            entry->link = link;
            t.status = TransferStatus::Active;
            t.resumed = true;
            const qint64 bytes = t.bytes;
            m_incoming.emplace(Key{link, id}, std::move(entry));
            link->sendJson(Messages::fhave(id, bytes));
            notify(true);
            return;
        }
        // Another size, or the kept bytes are gone: this record ends, and the file starts again below.
        grantDesktopRestart(*entry);
        t.status = TransferStatus::Failed;
        t.reason = QStringLiteral("The partial file was lost; receiving it again from the start");
        abortIncoming(*entry);
    }
    if (onStart(link, id, message))
        link->sendJson(Messages::fhave(id, 0));
    armExpiry();
}

void TransferManager::onHave(const Key& key, const Json& message)
{
    const auto found = m_outgoing.find(key);
    if (found == m_outgoing.end() || !found->second->offered)
        return;
    const auto out = found->second;
    const auto bytes = Field::integer(message, "bytes");
    out->offered = false;
    if (!bytes.present || bytes.typeError || bytes.value < 0 || bytes.value > out->transfer->size) {
        out->transfer->status = TransferStatus::Failed;
        out->transfer->reason = badState(QStringLiteral("invalid resume offset"));
        out->link->sendJson(Messages::fcancel(out->transfer->id));
        out->finish();
        notify(true);
        return;
    }
    out->goOnFrom = bytes.value;
    out->transfer->status = TransferStatus::Active;
    out->transfer->resumed = true;
    out->signal();
    notify(true);
}

void TransferManager::handleBinary(FileLink* link, const QByteArray& bytes)
{
    if (bytes.size() < chunkHeaderBytes || quint8(bytes.at(0)) != Wire::fileChunkKind)
        return;
    const quint32 id = qFromBigEndian<quint32>(bytes.constData() + 1);
    const Key key{link, id};
    const auto found = m_incoming.find(key);
    if (found == m_incoming.end())
        return;
    IncomingTransfer& in = *found->second;
    Transfer& t = *in.transfer;
    const char* data = bytes.constData() + chunkHeaderBytes;
    const qint64 length = bytes.size() - chunkHeaderBytes;

    // Checked before writing, so that no byte beyond the announced size reaches the disk.
    if (length > t.size - t.bytes) {
        failIncoming(key, badState(QStringLiteral("more data than announced")));
        return;
    }
    // A write that stops short (the disk filled up) is retried for the rest, which then reports the error.
    for (qint64 written = 0; written < length;) {
        const qint64 n = in.partFile.write(data + written, length - written);
        if (n <= 0) {
            failIncoming(key, in.partFile.errorString());
            return;
        }
        written += n;
    }
    in.hasher->add(data, length);
    t.bytes += length;
    updateRate(t, in.startedMs);
    link->sendJson(Messages::fack(id, t.bytes));
    notify(false);
}

void TransferManager::onEnd(const Key& key, const QString& digest)
{
    IncomingTransfer& in = *m_incoming.at(key);
    Transfer& t = *in.transfer;
    in.partFile.close();
    if (in.partFile.error() != QFileDevice::NoError) {
        failIncoming(key, in.partFile.errorString());
        return;
    }
    if (t.bytes != t.size) {
        failIncoming(key, badState(QStringLiteral("size mismatch (%1/%2)").arg(t.bytes).arg(t.size)));
        return;
    }
    if (in.hasher->finishHex() != digest) {
        failIncoming(key, badState(QStringLiteral("checksum mismatch")));
        return;
    }
    // Refuses to replace a file that appeared under the final name meanwhile.
    if (!in.partFile.rename(in.path)) {
        failIncoming(key, in.partFile.errorString());
        return;
    }
    const auto entry = std::move(m_incoming.at(key));
    m_incoming.erase(key);
    if (!entry->peer.isEmpty()) {
        m_savedIn.push_back({entry->peer, t.id, std::chrono::steady_clock::now() + m_resumeLimit});
        trimDropped(m_savedIn);
    }
    t.status = TransferStatus::Done;
    t.savedPath = entry->path;
    updateRate(t, entry->startedMs);
    entry->link->sendJson(Messages::fdone(t.id));
    notify(true);
}

void TransferManager::failIncoming(const Key& key, const QString& reason)
{
    const auto found = m_incoming.find(key);
    if (found == m_incoming.end())
        return;
    const auto entry = std::move(found->second);
    m_incoming.erase(found);
    entry->transfer->status = TransferStatus::Failed;
    entry->transfer->reason = reason;
    entry->link->sendJson(Messages::ferr(entry->transfer->id, reason));
    abortIncoming(*entry);
    notify(true);
}

void TransferManager::linkClosed(FileLink* link)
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
            pauseOutgoing(out);
            continue;
        }
        if (!out->transfer->finished()) {
            out->transfer->status = TransferStatus::Failed;
            out->transfer->reason = connectionClosedText();
        }
        out->finish();
        ++it;
    }
    for (auto it = m_incoming.begin(); it != m_incoming.end();) {
        if (it->first.first != link) {
            ++it;
            continue;
        }
        auto entry = std::move(it->second);
        it = m_incoming.erase(it);
        if (!entry->peer.isEmpty()) {
            keepIncoming(std::move(entry));
            continue;
        }
        entry->transfer->status = TransferStatus::Failed;
        entry->transfer->reason = connectionClosedText();
        abortIncoming(*entry);
    }
    for (const auto& batch : std::as_const(m_batches)) {
        if (batch->link == link)
            batch->linkOpen = false;
    }
    notify(true);
}

void TransferManager::pauseOutgoing(const std::shared_ptr<OutgoingTransfer>& out)
{
    out->transfer->status = TransferStatus::Paused;
    out->offered = false;
    out->goOnFrom.reset();
    out->keptUntil = std::chrono::steady_clock::now() + m_resumeLimit;
    m_pausedOut.push_back(out);
    // The sending loop stops and waits for the device or the end of the limit.
    out->signal();
}

void TransferManager::linkReady(FileLink* link)
{
    const QString peer = link->resumePeer();
    if (peer.isEmpty())
        return;
    trimDropped(m_droppedOut);
    for (auto it = m_droppedOut.begin(); it != m_droppedOut.end();) {
        if (it->peer != peer) {
            ++it;
            continue;
        }
        link->sendJson(Messages::fcancel(it->id));
        it = m_droppedOut.erase(it);
    }
    // The device is back on a new link while the old one still looks open here: its transfers move over.
    for (auto it = m_outgoing.begin(); it != m_outgoing.end();) {
        const auto out = it->second;
        if (out->peer != peer || out->link == link || out->transfer->finished()) {
            ++it;
            continue;
        }
        it = m_outgoing.erase(it);
        out->linkOpen = false;
        pauseOutgoing(out);
    }
    for (auto it = m_pausedOut.begin(); it != m_pausedOut.end();) {
        const auto out = *it;
        if (out->peer != peer || m_outgoing.contains({link, out->transfer->id})) {
            ++it;
            continue;
        }
        it = m_pausedOut.erase(it);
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
    notify(true);
}

void TransferManager::giveUp(FileLink* link)
{
    for (auto it = m_pausedOut.begin(); it != m_pausedOut.end();) {
        const auto out = *it;
        if (out->link != link) {
            ++it;
            continue;
        }
        it = m_pausedOut.erase(it);
        out->transfer->status = TransferStatus::Failed;
        out->transfer->reason = connectionClosedText();
        out->finish();
    }
    for (const auto& batch : std::as_const(m_batches)) {
        if (batch->link == link && !batch->linkOpen)
            batch->givenUp = true;
    }
    notify(true);
}

void TransferManager::expireKept()
{
    const auto now = std::chrono::steady_clock::now();
    for (auto it = m_keptIn.begin(); it != m_keptIn.end();) {
        if ((*it)->keptUntil > now) {
            ++it;
            continue;
        }
        const auto entry = std::move(*it);
        it = m_keptIn.erase(it);
        entry->transfer->status = TransferStatus::Failed;
        entry->transfer->reason = notResumedText();
        abortIncoming(*entry);
    }
    trimDropped(m_droppedIn);
    trimDropped(m_droppedOut);
    trimDropped(m_savedIn);
    trimDropped(m_desktopRestarts);
    armExpiry();
    notify(true);
}

void TransferManager::armExpiry()
{
    if (m_keptIn.empty()) {
        m_expiryTimer.stop();
        return;
    }
    auto first = m_keptIn.front()->keptUntil;
    for (const auto& in : m_keptIn)
        first = std::min(first, in->keptUntil);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(first - std::chrono::steady_clock::now());
    m_expiryTimer.start(std::max<std::chrono::milliseconds>(left, std::chrono::milliseconds(0)) +
                        std::chrono::milliseconds(1));
}

QCoro::Task<Result<>> TransferManager::sendFiles(FileLink* link, QStringList paths, bool toDesktop)
{
    const auto alive = m_alive;
    const auto batch = std::make_shared<SendBatch>();
    batch->link = link;
    batch->peer = link->resumePeer();
    m_batches.append(batch);
    Result<> sent;
    for (const QString& path : std::as_const(paths)) {
        if (!batch->linkOpen && !batch->peer.isEmpty()) {
            // The link dropped between two files: the next one waits for the device, as a paused one does.
            const auto until = std::chrono::steady_clock::now() + m_resumeLimit;
            while (!batch->linkOpen && !batch->givenUp) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    until - std::chrono::steady_clock::now());
                if (left.count() <= 0)
                    break;
                co_await nextSignal(this, &TransferManager::changed, left);
                if (!*alive)
                    co_return Error(connectionClosedText());
            }
        }
        if (!batch->linkOpen) {
            sent = Error(batch->peer.isEmpty() || batch->givenUp ? connectionClosedText() : notResumedText());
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

QCoro::Task<Result<>> TransferManager::sendOne(FileLink* link, QString path, bool toDesktop)
{
    const auto alive = m_alive;
    const QFileInfo info(path);
    if (!info.exists())
        co_return Error(QStringLiteral("Cannot read the size of %1: no such file").arg(path));
    if (!info.isFile())
        co_return Error(QStringLiteral("Cannot read the size of %1: not a file").arg(path));

    const quint32 id = newId(link);
    const auto transfer = newRecord(id, info.fileName(), info.size(), TransferDirection::Outgoing, link);
    const auto out = std::make_shared<OutgoingTransfer>(transfer, link, this);
    out->peer = link->resumePeer();
    out->path = path;
    out->toDesktop = toDesktop;
    out->sourceSize = info.size();
    out->sourceModified = info.lastModified();
    m_outgoing.emplace(Key{link, id}, out);
    addRecord(transfer);
    notify(true);

    // Ends the transfer from this side: the receiver is told to drop what it has.
    const auto failHere = [this, out](const QString& reason) {
        if (out->transfer->finished())
            return;
        out->transfer->status = TransferStatus::Failed;
        out->transfer->reason = reason;
        if (out->linkOpen)
            out->link->sendJson(Messages::fcancel(out->transfer->id));
        out->finish();
        notify(true);
    };

    QFile file(path);
    std::optional<Sha256> hasher{std::in_place};
    // Opened before "fstart", so that an unreadable file costs the receiver nothing.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        transfer->status = TransferStatus::Failed;
        transfer->reason = file.errorString();
    } else {
        out->link->sendJson(Messages::fstart(id, transfer->name, transfer->size, toDesktop));
        transfer->status = TransferStatus::Active;
        notify(true);
    }

    QByteArray chunk(chunkHeaderBytes + pieceBytes, Qt::Uninitialized);
    while (!transfer->finished()) {
        if (transfer->status == TransferStatus::Paused) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                out->keptUntil - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                failHere(notResumedText());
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
            }
            // The digest covers the whole file, so what the receiver kept is hashed here again too.
            hasher.emplace();
            if (!hashPrefix(file, *from, *hasher) || !file.seek(*from)) {
                failHere(QStringLiteral("Cannot read the file again to resume it"));
                break;
            }
            out->sent = out->acked = transfer->bytes = *from;
            notify(true);
        }

        // Active, and no resume agreed since this loop last looked (a drop and a resume may both happen while
        // the loop waits).
        const auto sending = [&] { return transfer->status == TransferStatus::Active && !out->goOnFrom; };
        int sinceTurn = 0;
        // Never more than announced, even when the file grows while it is read.
        while (out->sent < transfer->size && sending()) {
            bool timedOut = false;
            while (sending() && out->sent - out->acked > windowBytes) {
                sinceTurn = 0;
                timedOut = !co_await out->wake(m_ackLimit);
                if (!*alive)
                    co_return {};
                if (timedOut)
                    break;
            }
            if (timedOut) {
                failHere(didNotConfirmText());
                break;
            }
            if (!sending())
                break;

            chunk.resize(chunkHeaderBytes + pieceBytes);
            char* header = chunk.data();
            header[0] = char(Wire::fileChunkKind);
            qToBigEndian<quint32>(id, header + 1);
            const qint64 want = std::min(pieceBytes, transfer->size - out->sent);
            const qint64 got = file.read(header + chunkHeaderBytes, want);
            if (got < 0) {
                failHere(file.errorString());
                break;
            }
            // The file became shorter: "fend" follows and the receiver reports the size mismatch.
            if (got == 0)
                break;
            chunk.resize(chunkHeaderBytes + got);
            hasher->add(chunk.constData() + chunkHeaderBytes, got);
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
                failHere(didNotConfirmText());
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
    std::erase(m_pausedOut, out);
    notify(true);
    co_return {};
}

void TransferManager::cancel(const std::shared_ptr<Transfer>& transfer)
{
    if (!transfer || transfer->finished())
        return;
    transfer->status = TransferStatus::Cancelled;
    for (const auto& [key, out] : m_outgoing) {
        if (out->transfer != transfer)
            continue;
        if (out->linkOpen)
            out->link->sendJson(Messages::fcancel(transfer->id));
        out->finish();
    }
    for (auto it = m_incoming.begin(); it != m_incoming.end(); ++it) {
        if (it->second->transfer != transfer)
            continue;
        const auto entry = std::move(it->second);
        m_incoming.erase(it);
        entry->link->sendJson(Messages::fcancel(transfer->id));
        abortIncoming(*entry);
        break;
    }
    // Paused: the device is told when it is back, so that it drops its side too.
    const auto until = std::chrono::steady_clock::now() + m_resumeLimit;
    for (auto it = m_pausedOut.begin(); it != m_pausedOut.end(); ++it) {
        if ((*it)->transfer != transfer)
            continue;
        const auto out = *it;
        m_pausedOut.erase(it);
        m_droppedOut.push_back({out->peer, transfer->id, until});
        trimDropped(m_droppedOut);
        out->finish();
        break;
    }
    for (auto it = m_keptIn.begin(); it != m_keptIn.end(); ++it) {
        if ((*it)->transfer != transfer)
            continue;
        const auto entry = std::move(*it);
        m_keptIn.erase(it);
        m_droppedIn.push_back({entry->peer, transfer->id, until});
        trimDropped(m_droppedIn);
        abortIncoming(*entry);
        break;
    }
    armExpiry();
    notify(true);
}

std::shared_ptr<Transfer> TransferManager::awaitAcceptance(const QString& peerName, const QStringList& paths)
{
    auto record = std::make_shared<Transfer>();
    record->name = paths.size() == 1 ? QFileInfo(paths.first()).fileName()
                                     : QStringLiteral("%1 files").arg(paths.size());
    record->direction = TransferDirection::Outgoing;
    record->remoteName = peerName;
    record->status = TransferStatus::Waiting;
    record->started = QDateTime::currentDateTime();
    record->awaitingAcceptance = true;
    addRecord(record);
    notify(true);
    return record;
}

void TransferManager::endAwaiting(const std::shared_ptr<Transfer>& record)
{
    if (record && record->awaitingAcceptance && m_transfers.removeOne(record))
        notify(true);
}

void TransferManager::dismiss(const std::shared_ptr<Transfer>& transfer)
{
    if (!transfer || !transfer->finished())
        return;
    if (m_transfers.removeOne(transfer))
        notify(true);
}

void TransferManager::expectDesktopSave(std::chrono::milliseconds window)
{
    m_desktopSaveUntil = std::chrono::steady_clock::now() + window;
}

const QList<std::shared_ptr<Transfer>>& TransferManager::transfers() const
{
    return m_transfers;
}

void TransferManager::setTimeLimits(std::chrono::milliseconds ack, std::chrono::milliseconds confirm)
{
    m_ackLimit = ack;
    m_confirmLimit = confirm;
}

void TransferManager::setResumeLimit(std::chrono::milliseconds keep)
{
    m_resumeLimit = keep;
}

int TransferManager::removeStaleParts(const QString& dir)
{
    int removed = 0;
    const QFileInfoList parts =
        QDir(dir).entryInfoList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& part : parts)
        removed += QFile::remove(part.filePath()) ? 1 : 0;
    return removed;
}

QString TransferManager::defaultSaveDir()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString dir = base + QStringLiteral("/KELVANE TAVRO");
    QDir().mkpath(dir);
    return dir;
}

std::optional<QString> TransferManager::desktopDirectory()
{
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return std::nullopt;
    const QString desktop = home + QStringLiteral("/Desktop");
    if (!QFileInfo(desktop).isDir())
        return std::nullopt;
    return desktop;
}

QString TransferManager::sanitizeName(const QString& name)
{
    const QString last = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    QString s;
    s.reserve(last.size());
    for (const uint code : last.toUcs4()) {
        const char32_t c = code;
        if (OutsideText::isInvisibleControl(c) ||
            (c < 0x80 && QStringView(u"<>:\"|?*").contains(QChar(char16_t(c)))))
            s += u'_';
        else
            s += QString::fromUcs4(&c, 1);
    }
    // Cut first, keeping the end: the cut may expose leading dots or spaces, which the steps below remove.
    if (s.size() > maxNameUnits)
        s = s.right(maxNameUnits);
    while (s.toUtf8().size() > maxNameBytes)
        s.remove(0, 1);
    if (!s.isEmpty() && s.front().isLowSurrogate())
        s.remove(0, 1);
    s = s.trimmed();
    qsizetype dots = 0;
    while (dots < s.size() && s.at(dots) == u'.')
        ++dots;
    s.remove(0, dots);
    s = s.trimmed();
    if (s.isEmpty())
        return QStringLiteral("file");
    static const QStringList reserved{QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),
                                      QStringLiteral("NUL"),  QStringLiteral("COM1"), QStringLiteral("COM2"),
                                      QStringLiteral("COM3"), QStringLiteral("LPT1"), QStringLiteral("LPT2"),
                                      QStringLiteral("LPT3")};
    if (reserved.contains(s.section(u'.', 0, 0).toUpper()))
        s.prepend(u'_');
    return s;
}

QString TransferManager::uniquePath(const QString& directory, const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    // A dangling link counts as taken too: the name is in use.
    const auto used = [](const QString& path) {
        const QFileInfo info(path);
        return info.exists() || info.isSymLink();
    };
    const auto taken = [&used](const QString& candidate) {
        return used(candidate) || used(candidate + QStringLiteral(".part"));
    };
    QString candidate = directory + u'/' + name;
    for (int n = 1; taken(candidate); ++n)
        candidate = QStringLiteral("%1/%2 (%3)%4").arg(directory, base).arg(n).arg(extension);
    return candidate;
}

quint32 TransferManager::newId(FileLink* link) const
{
    for (;;) {
        quint32 id = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&id), sizeof id) != 1)
            id = QRandomGenerator::system()->generate();
        // Drawing again on the one excluded value keeps the ids uniform over the rest.
        // Not the id of a paused transfer either: it may move to this link.
        if (id <= maxTransferId && !m_outgoing.contains({link, id}) &&
            std::none_of(m_pausedOut.begin(), m_pausedOut.end(),
                         [id](const auto& out) { return out->transfer->id == id; }))
            return id;
    }
}

void TransferManager::addRecord(const std::shared_ptr<Transfer>& transfer)
{
    m_transfers.prepend(transfer);
    for (qsizetype i = m_transfers.size() - 1; i >= 0 && m_transfers.size() > maxRecords; --i) {
        if (m_transfers[i]->finished())
            m_transfers.removeAt(i);
    }
}

void TransferManager::notify(bool now)
{
    if (now) {
        m_notifyTimer.stop();
        Q_EMIT changed();
    } else if (!m_notifyTimer.isActive()) {
        m_notifyTimer.start();
    }
}

} // namespace tavro
