#include "ui/home/peer_list_model.h"

#include "ui/home/home_texts.h"
#include "ui/shared/icon_painter.h"

#include <QSet>

namespace tavro {

namespace {
// Gives a remembered record the shape of a discovered device, so that both kinds of card go
// through the same code. The stored system text is parsed back into the value Peer uses.
Peer peerOf(const RememberedDevice& d)
{
    Peer p;
    p.id = d.id;
    p.name = d.name;
    p.os = Os::parse(d.os);
    p.address = d.address;
    p.port = d.port;
    p.lastSeen = d.lastSeen;
    return p;
}
} // namespace

PeerListModel::PeerListModel(QObject* parent) : QAbstractListModel(parent) {}

// Searches from `from` on, because rebuild() has already settled the rows before it. Returns -1
// when the device has no row there.
int PeerListModel::rowOf(const QString& id, int from) const
{
    for (int i = from; i < m_rows.size(); ++i)
        if (m_rows[i].peer.id == id)
            return i;
    return -1;
}

void PeerListModel::setPeers(const QList<Peer>& peers)
{
    m_peers = peers;
    rebuild();
}

void PeerListModel::setRemembered(const QList<RememberedState>& remembered)
{
    m_remembered = remembered;
    rebuild();
}

// Example: shown A, B, C and wanted C, A, D. B is removed, leaving A, C; at row 0 C is found at 1
// and moved up; at row 1 A is in place; at row 2 D is not found and is inserted. A model reset
// would be shorter but would make the views build their cards anew.
void PeerListModel::rebuild()
{
    QList<Row> rows;
    QSet<QString> discovered;
    for (const Peer& p : m_peers) {
        Row r{p, true, std::nullopt};
        // A discovered device that is also remembered keeps its live data and only gains the
        // record, which is what makes its card offer Forget.
        for (const RememberedState& s : m_remembered)
            if (s.device.id == p.id)
                r.remembered = s;
        rows.append(r);
        discovered.insert(p.id);
    }
    for (const RememberedState& s : m_remembered)
        if (!discovered.contains(s.device.id))
            rows.append({peerOf(s.device), false, s});

    // Taken before m_rows is touched, so that countChanged is emitted at most once per rebuild,
    // and not at all when as many rows came as went.
    const int before = count();
    // Rows of devices that went away.
    QSet<QString> wanted;
    for (const Row& r : rows)
        wanted.insert(r.peer.id);
    // Goes from the end so that a removal does not shift the rows still to be checked.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (wanted.contains(m_rows[i].peer.id))
            continue;
        beginRemoveRows({}, i, i);
        m_rows.removeAt(i);
        endRemoveRows();
    }
    // Then row by row: the right device is there (update it), further down (move it up) or new (insert it).
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const int at = rowOf(r.peer.id, i);
        if (at < 0) {
            beginInsertRows({}, i, i);
            m_rows.insert(i, r);
            endInsertRows();
            continue;
        }
        if (at != i) {
            // `at` is greater than `i` here, as the search began at `i`, so this is a move up. Qt
            // takes the target as the row to insert before, which for a move up is the same index
            // QList::move needs.
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
        }
        m_rows[i] = r;
        // No roles are named, which tells the views to read them all again.
        Q_EMIT dataChanged(index(i), index(i));
    }
    if (count() != before)
        Q_EMIT countChanged();
}

std::optional<Peer> PeerListModel::peerAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return m_rows[row].peer;
}

QVariantMap PeerListModel::peerMap(int row) const
{
    const std::optional<Peer> p = peerAt(row);
    if (!p)
        return {};
    return {{QStringLiteral("id"), p->id},
            {QStringLiteral("name"), p->name},
            {QStringLiteral("os"), Os::name(p->os)},
            {QStringLiteral("address"), p->address},
            {QStringLiteral("port"), p->port}};
}

int PeerListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: the rows have no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PeerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& r = m_rows[index.row()];
    const Peer& p = r.peer;
    const bool online = r.discovered || (r.remembered && r.remembered->online);
    const auto pill = [&] {
        if (r.discovered)
            return HomeTexts::Pill{HomeTexts::latencyText(p.latencyMs), HomeTexts::latencyColor(p.latencyMs)};
        return HomeTexts::rememberedPill(
            p.name, r.remembered->online, r.remembered->waking,
            HomeTexts::lastSeenText(r.remembered->device.lastSeen, QDateTime::currentDateTime()));
    };
    switch (role) {
    case PeerIdRole:
        return p.id;
    case Qt::DisplayRole:
    case NameRole:
        return p.name;
    case OsRole:
        return Os::name(p.os);
    case OsLabelRole:
        return Os::label(p.os);
    case OsIconRole:
        return IconPainter::osIcon(p.os);
    case AddressRole:
        return p.address;
    case PortRole:
        return p.port;
    case SubtitleRole:
        return r.discovered ? HomeTexts::peerSubtitle(p)
                            : QStringLiteral("%1 · %2").arg(Os::label(p.os),
                                                            HomeTexts::addressText(p.address, p.port));
    case LatencyRole:
        return p.latencyMs.value_or(-1);
    case LatencyTextRole:
        return HomeTexts::latencyText(p.latencyMs);
    case LatencyColorRole:
        return HomeTexts::latencyColor(p.latencyMs);
    case AccessibleLabelRole:
        return r.discovered ? HomeTexts::cardAccessibleLabel(p)
                            : QStringLiteral("%1, %2").arg(HomeTexts::cardAccessibleLabel(p), pill().text);
    case SendTooltipRole:
        return HomeTexts::sendTooltip(p.name);
    case DropTextRole:
        return HomeTexts::dropCoverText(p.name);
    case StateTextRole:
        return pill().text;
    case StateColorRole:
        return pill().color;
    case StatePulseRole:
        return pill().pulse;
    case RememberedRole:
        return r.remembered.has_value();
    case OnlineRole:
        return online;
    case CanWakeRole:
        return !online && r.remembered && !r.remembered->waking && r.remembered->canWake();
    case WakeTooltipRole:
        return HomeTexts::wakeTooltip(p.name);
    case WakeHintRole:
        if (online || !r.remembered || r.remembered->waking)
            return QString();
        return HomeTexts::noWakeReason(p.name, !r.remembered->device.macs.isEmpty(),
                                       !r.remembered->device.wakeTargets.isEmpty());
    case ForgetTooltipRole:
        return HomeTexts::forgetTooltip(p.name);
    }
    return {};
}

QHash<int, QByteArray> PeerListModel::roleNames() const
{
    return {{PeerIdRole, "peerId"},
            {NameRole, "name"},
            {OsRole, "os"},
            {OsLabelRole, "osLabel"},
            {OsIconRole, "osIcon"},
            {AddressRole, "address"},
            {PortRole, "port"},
            {SubtitleRole, "subtitle"},
            {LatencyRole, "latency"},
            {LatencyTextRole, "latencyText"},
            {LatencyColorRole, "latencyColor"},
            {AccessibleLabelRole, "accessibleLabel"},
            {SendTooltipRole, "sendTooltip"},
            {DropTextRole, "dropText"},
            {StateTextRole, "stateText"},
            {StateColorRole, "stateColor"},
            {StatePulseRole, "statePulse"},
            {RememberedRole, "remembered"},
            {OnlineRole, "online"},
            {CanWakeRole, "canWake"},
            {WakeTooltipRole, "wakeTooltip"},
            {WakeHintRole, "wakeHint"},
            {ForgetTooltipRole, "forgetTooltip"}};
}

} // namespace tavro
