/*
 * Keeps the list of records and decides when listeners hear of a change, using two timers. One
 * gathers progress into single announcements, the other looks for transfers whose bytes stand
 * still. notify starts both as needed; add and remove change the list silently, so their caller
 * must call notify afterwards.
 */
#include "transfer/transfer_records.h"

#include <QDateTime>
#include <algorithm>

namespace tavro {

namespace {

// Records kept in the list: beyond this the oldest finished ones go, so that a peer that starts and cancels
// files without end cannot grow the list without end.
constexpr int maxRecords = 500;
// Progress notifications are coalesced to one per this interval.
constexpr std::chrono::milliseconds notifyDelay{100};

} // namespace

TransferRecords::TransferRecords(std::function<void()> announce) : m_announce(std::move(announce))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(notifyDelay);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { m_announce(); });
    // Four looks per limit: at 2000 ms one every 500 ms, so a standstill is marked roughly 2000 to
    // 2500 ms after the last byte.
    m_stallWatch.setInterval(m_stallAfter / 4);
    QObject::connect(&m_stallWatch, &QTimer::timeout, &m_stallWatch, [this] { watchStalls(); });
}

void TransferRecords::setStallAfter(std::chrono::milliseconds after)
{
    m_stallAfter = after;
    // At least 1 ms: a limit of 3 ms would divide to 0, and a QTimer with interval 0 fires on each
    // pass of the event loop.
    m_stallWatch.setInterval(std::max<std::chrono::milliseconds>(after / 4, std::chrono::milliseconds(1)));
}

void TransferRecords::watchStalls()
{
    const auto now = std::chrono::steady_clock::now();
    // Built anew at each look, so records that were removed or are no longer Active drop out.
    QHash<const Transfer*, Progress> seen;
    bool changed = false;
    for (const auto& t : std::as_const(m_list)) {
        bool stalled = false;
        // All bytes there, the other side may be checking the file: that is no outage.
        if (t->status == TransferStatus::Active && t->bytes < t->size) {
            const auto last = m_progress.constFind(t.get());
            // An unchanged count keeps the time it was first seen, a new one starts at `now`: 100
            // bytes at 0 ms and still 100 at 2000 ms is a stall, 101 starts the wait again.
            const Progress p =
                last != m_progress.cend() && last->bytes == t->bytes ? *last : Progress{t->bytes, now};
            seen.insert(t.get(), p);
            stalled = now - p.since >= m_stallAfter;
        }
        if (t->stalled != stalled) {
            t->stalled = stalled;
            changed = true;
        }
    }
    m_progress = std::move(seen);
    if (m_progress.isEmpty())
        m_stallWatch.stop();
    // Only after the loop and the swap, because a listener may call back and change the list.
    if (changed)
        m_announce();
}

std::shared_ptr<Transfer> TransferRecords::make(quint32 id, const QString& name, qint64 size,
                                                TransferDirection direction, FileLink* link)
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

void TransferRecords::updateRate(Transfer& t, qint64 startedMs)
{
    const qint64 ms = QDateTime::currentMSecsSinceEpoch() - startedMs;
    // No time passed, or a clock set back, gives 0 instead of a division by zero or a negative
    // rate. 5,000,000 bytes in 2,000 ms give 2,500,000.
    t.rate = ms > 0 ? double(t.bytes) / (double(ms) / 1000.0) : 0.0;
}

void TransferRecords::add(const std::shared_ptr<Transfer>& transfer)
{
    m_list.prepend(transfer);
    // Goes from the oldest end and skips unfinished records, so the list can stay above the limit
    // while too few have finished.
    for (qsizetype i = m_list.size() - 1; i >= 0 && m_list.size() > maxRecords; --i) {
        if (m_list[i]->finished())
            m_list.removeAt(i);
    }
}

bool TransferRecords::remove(const std::shared_ptr<Transfer>& transfer)
{
    return m_list.removeOne(transfer);
}

void TransferRecords::notify(bool now)
{
    // Started whatever the change was; watchStalls stops it again at its next look when nothing is
    // Active with bytes to go.
    if (!m_stallWatch.isActive())
        m_stallWatch.start();
    if (now) {
        // This announcement also covers progress still waiting for the timer.
        m_timer.stop();
        m_announce();
    } else if (!m_timer.isActive()) {
        // A running timer is left alone: restarting it at each chunk would put the announcement
        // off for as long as chunks keep coming.
        m_timer.start();
    }
}

} // namespace tavro
