#include "transfer/transfer_manager.h"

#include "core/message_readers.h"
#include "core/messages.h"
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
// A "desktop" destination is honoured this long after expectDesktopSave.
constexpr std::chrono::minutes desktopSaveWindow{3};
// Progress notifications are coalesced to one per this interval.
constexpr std::chrono::milliseconds notifyDelay{100};
constexpr int chunkHeaderBytes = 5;

QString connectionClosedText()
{
    return QStringLiteral("Connection closed");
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
    return t == "fstart" || t == "fack" || t == "fend" || t == "fdone" || t == "ferr" || t == "fcancel";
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
    QString path;          // the final path
    QFile partFile;        // "{path}.part"
    bool partMade = false; // this transfer created the ".part" file (and so may delete it)
    Sha256 hasher;
};

// One running sendFiles call; told when its link closes so that no further file starts on it.
struct SendBatch {
    FileLink* link = nullptr;
    bool linkOpen = true;
};

namespace {

// Closes and deletes the ".part" file, ignoring errors: the transfer has failed or was cancelled.
void abortIncoming(IncomingTransfer& in)
{
    in.partFile.close();
    if (in.partMade)
        QFile::remove(in.partFile.fileName());
}

} // namespace

TransferManager::TransferManager(QObject* parent) : QObject(parent), m_alive(std::make_shared<bool>(true))
{
    m_notifyTimer.setSingleShot(true);
    m_notifyTimer.setInterval(notifyDelay);
    connect(&m_notifyTimer, &QTimer::timeout, this, [this] { Q_EMIT changed(); });
}

TransferManager::~TransferManager()
{
    // Sending coroutines waiting for acknowledgements see that the manager is gone and end.
    *m_alive = false;
    std::vector<std::shared_ptr<OutgoingTransfer>> waiting;
    for (const auto& [key, out] : m_outgoing)
        waiting.push_back(out);
    for (const auto& out : waiting)
        out->resumeNow();
    for (auto& [key, in] : m_incoming)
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
    if (kind == "fend") {
        if (m_incoming.contains(key)) {
            const auto digest = Field::text(message, "sha256");
            onEnd(key, digest.typeError ? QString() : digest.value);
        }
        return true;
    }

    const auto out = m_outgoing.find(key);
    if (kind == "fack") {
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
        }
        notify(true);
    }
    return true;
}

void TransferManager::onStart(FileLink* link, quint32 id, const Json& message)
{
    const Key key{link, id};
    // A second "fstart" for a transfer in progress would let the sender restart it under our feet.
    if (m_incoming.contains(key))
        return;
    const auto size = Field::integer(message, "size");
    if (size.typeError || size.value < 0 || size.value > maxFileSize) {
        link->sendJson(Messages::ferr(id, badState(QStringLiteral("invalid size"))));
        return;
    }
    const auto fromLink = std::count_if(m_incoming.begin(), m_incoming.end(),
                                        [link](const auto& entry) { return entry.first.first == link; });
    if (fromLink >= maxIncomingPerLink) {
        link->sendJson(Messages::ferr(id, QStringLiteral("Too many files at once")));
        return;
    }
    const auto name = Field::text(message, "name");
    const auto dest = Field::text(message, "dest");

    auto transfer =
        newRecord(id, sanitizeName(name.present && !name.typeError ? name.value : QStringLiteral("file")),
                  size.value, TransferDirection::Incoming, link);
    auto entry = std::make_unique<IncomingTransfer>();
    entry->transfer = transfer;
    entry->link = link;

    std::optional<QString> dir;
    if (!dest.typeError && dest.value == QLatin1String("desktop") && m_desktopSaveUntil &&
        std::chrono::steady_clock::now() < *m_desktopSaveUntil)
        dir = desktopDirectory();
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
    if (entry->partMade) {
        transfer->status = TransferStatus::Active;
        m_incoming.emplace(key, std::move(entry));
    } else {
        transfer->status = TransferStatus::Failed;
        transfer->reason = QStringLiteral("Cannot save: ") + error;
        link->sendJson(Messages::ferr(id, QStringLiteral("Receiver cannot save files")));
    }
    // Last: a listener may cancel the transfer or close the link, which ends the entry and the link.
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
    in.hasher.add(data, length);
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
    if (in.hasher.finishHex() != digest) {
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
    for (const auto& [key, out] : m_outgoing) {
        if (out->link != link)
            continue;
        out->linkOpen = false;
        if (!out->transfer->finished()) {
            out->transfer->status = TransferStatus::Failed;
            out->transfer->reason = connectionClosedText();
        }
        out->finish();
    }
    for (auto it = m_incoming.begin(); it != m_incoming.end();) {
        if (it->first.first != link) {
            ++it;
            continue;
        }
        const auto entry = std::move(it->second);
        it = m_incoming.erase(it);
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

QCoro::Task<Result<>> TransferManager::sendFiles(FileLink* link, QStringList paths, bool toDesktop)
{
    const auto alive = m_alive;
    const auto batch = std::make_shared<SendBatch>();
    batch->link = link;
    m_batches.append(batch);
    Result<> sent;
    for (const QString& path : std::as_const(paths)) {
        if (!batch->linkOpen) {
            sent = Error(connectionClosedText());
            break;
        }
        sent = co_await sendOne(link, path, toDesktop);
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
    const Key key{link, id};
    const auto transfer = newRecord(id, info.fileName(), info.size(), TransferDirection::Outgoing, link);
    const auto out = std::make_shared<OutgoingTransfer>(transfer, link, this);
    m_outgoing.emplace(key, out);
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
    // Opened before "fstart", so that an unreadable file costs the receiver nothing.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        transfer->status = TransferStatus::Failed;
        transfer->reason = file.errorString();
    } else {
        link->sendJson(Messages::fstart(id, transfer->name, transfer->size, toDesktop));
        transfer->status = TransferStatus::Active;
        notify(true);

        Sha256 hasher;
        QByteArray chunk(chunkHeaderBytes + pieceBytes, Qt::Uninitialized);
        int sinceTurn = 0;
        // Never more than announced, even when the file grows while it is read.
        while (out->sent < transfer->size && transfer->status == TransferStatus::Active) {
            bool timedOut = false;
            while (transfer->status == TransferStatus::Active && out->sent - out->acked > windowBytes) {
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
            if (transfer->status != TransferStatus::Active)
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
            hasher.add(chunk.constData() + chunkHeaderBytes, got);
            link->sendBinary(chunk);
            out->sent += got;

            if (++sinceTurn == piecesPerTurn) {
                sinceTurn = 0;
                co_await out->wake(std::chrono::milliseconds(0));
                if (!*alive)
                    co_return {};
            }
        }

        if (transfer->status == TransferStatus::Active) {
            link->sendJson(Messages::fend(id, hasher.finishHex()));
            const auto deadline = std::chrono::steady_clock::now() + m_confirmLimit;
            while (!out->completed) {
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
        }
    }
    m_outgoing.erase(key);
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
    notify(true);
}

void TransferManager::dismiss(const std::shared_ptr<Transfer>& transfer)
{
    if (!transfer || !transfer->finished())
        return;
    if (m_transfers.removeOne(transfer))
        notify(true);
}

void TransferManager::expectDesktopSave()
{
    m_desktopSaveUntil = std::chrono::steady_clock::now() + desktopSaveWindow;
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
        if (id <= maxTransferId && !m_outgoing.contains({link, id}))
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
