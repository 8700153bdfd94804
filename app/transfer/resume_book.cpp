#include "transfer/resume_book.h"

#include "transfer/transfer_log.h"
#include "transfer/transfer_reasons.h"

#include <algorithm>

namespace tavro {

namespace {

// Paused incoming transfers kept at once, from all devices together: each holds a ".part" file on disk.
constexpr std::size_t maxKeptIncoming = 64;
// Marks remembered of each kind: beyond this the oldest are forgotten (a device then drops its side of a
// cancelled transfer when that expires).
constexpr std::size_t maxMarks = 64;

constexpr std::array allMarks{ResumeBook::Mark::CancelledOut, ResumeBook::Mark::CancelledIn,
                              ResumeBook::Mark::SavedIn, ResumeBook::Mark::DesktopRestart};

} // namespace

ResumeBook::ResumeBook(TransferRecords& records) : m_records(records)
{
    m_expiryTimer.setSingleShot(true);
    QObject::connect(&m_expiryTimer, &QTimer::timeout, &m_expiryTimer, [this] { expire(); });
}

void ResumeBook::keep(std::unique_ptr<IncomingTransfer> entry)
{
    entry->part.keep();
    entry->link = nullptr;
    entry->transfer->status = TransferStatus::Paused;
    entry->keptUntil = deadline();
    TransferLog::paused(*entry->transfer);
    m_kept.push_back(std::move(entry));
    // The oldest kept files go first when there are too many.
    while (m_kept.size() > maxKeptIncoming) {
        const auto oldest = std::move(m_kept.front());
        m_kept.erase(m_kept.begin());
        oldest->transfer->status = TransferStatus::Failed;
        oldest->transfer->reason = TransferReason::connectionClosed();
        TransferLog::ended(*oldest->transfer);
        oldest->part.discard();
    }
    armExpiry();
}

std::unique_ptr<IncomingTransfer> ResumeBook::takeKept(const QString& peer, quint32 id)
{
    const auto kept = std::find_if(m_kept.begin(), m_kept.end(), [&](const auto& in) {
        return in->peer == peer && in->transfer->id == id;
    });
    if (kept == m_kept.end())
        return nullptr;
    auto entry = std::move(*kept);
    m_kept.erase(kept);
    return entry;
}

std::unique_ptr<IncomingTransfer> ResumeBook::takeKept(const std::shared_ptr<Transfer>& transfer)
{
    const auto kept =
        std::find_if(m_kept.begin(), m_kept.end(), [&](const auto& in) { return in->transfer == transfer; });
    if (kept == m_kept.end())
        return nullptr;
    auto entry = std::move(*kept);
    m_kept.erase(kept);
    return entry;
}

void ResumeBook::discardKept()
{
    for (auto& in : m_kept)
        in->part.discard();
}

void ResumeBook::mark(Mark kind, const QString& peer, quint32 id)
{
    marks(kind).push_back({peer, id, deadline()});
    trim(kind);
}

bool ResumeBook::marked(Mark kind, const QString& peer, quint32 id) const
{
    const auto& list = marks(kind);
    return std::any_of(list.begin(), list.end(),
                       [&](const Entry& e) { return e.peer == peer && e.id == id; });
}

bool ResumeBook::unmark(Mark kind, const QString& peer, quint32 id)
{
    return std::erase_if(marks(kind), [&](const Entry& e) { return e.peer == peer && e.id == id; }) > 0;
}

std::vector<quint32> ResumeBook::takeMarks(Mark kind, const QString& peer)
{
    trim(kind);
    std::vector<quint32> ids;
    auto& list = marks(kind);
    for (auto it = list.begin(); it != list.end();) {
        if (it->peer != peer) {
            ++it;
            continue;
        }
        ids.push_back(it->id);
        it = list.erase(it);
    }
    return ids;
}

void ResumeBook::trim(Mark kind)
{
    auto& list = marks(kind);
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(list, [now](const Entry& e) { return e.until <= now; });
    while (list.size() > maxMarks)
        list.erase(list.begin());
}

void ResumeBook::expire()
{
    const auto now = std::chrono::steady_clock::now();
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if ((*it)->keptUntil > now) {
            ++it;
            continue;
        }
        const auto entry = std::move(*it);
        it = m_kept.erase(it);
        entry->transfer->status = TransferStatus::Failed;
        entry->transfer->reason = TransferReason::notResumed();
        TransferLog::ended(*entry->transfer);
        entry->part.discard();
    }
    for (const Mark kind : allMarks)
        trim(kind);
    armExpiry();
    m_records.notify(true);
}

void ResumeBook::armExpiry()
{
    if (m_kept.empty()) {
        m_expiryTimer.stop();
        return;
    }
    auto first = m_kept.front()->keptUntil;
    for (const auto& in : m_kept)
        first = std::min(first, in->keptUntil);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(first - std::chrono::steady_clock::now());
    m_expiryTimer.start(std::max<std::chrono::milliseconds>(left, std::chrono::milliseconds(0)) +
                        std::chrono::milliseconds(1));
}

} // namespace tavro
