#include "transfer/transfer_records.h"

#include <QDateTime>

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
    t.rate = ms > 0 ? double(t.bytes) / (double(ms) / 1000.0) : 0.0;
}

void TransferRecords::add(const std::shared_ptr<Transfer>& transfer)
{
    m_list.prepend(transfer);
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
    if (now) {
        m_timer.stop();
        m_announce();
    } else if (!m_timer.isActive()) {
        m_timer.start();
    }
}

} // namespace tavro
