#include "ui/home/peer_list_model.h"

#include "ui/home/home_texts.h"
#include "ui/shared/icon_painter.h"

#include <QSet>

namespace tavro {

PeerListModel::PeerListModel(QObject* parent) : QAbstractListModel(parent) {}

int PeerListModel::rowOf(const QString& id, int from) const
{
    for (int i = from; i < m_peers.size(); ++i)
        if (m_peers[i].id == id)
            return i;
    return -1;
}

void PeerListModel::setPeers(const QList<Peer>& peers)
{
    const int before = count();
    // Rows of devices that went away.
    QSet<QString> wanted;
    for (const Peer& p : peers)
        wanted.insert(p.id);
    for (int i = int(m_peers.size()) - 1; i >= 0; --i) {
        if (wanted.contains(m_peers[i].id))
            continue;
        beginRemoveRows({}, i, i);
        m_peers.removeAt(i);
        endRemoveRows();
    }
    // Then row by row: the right device is there (update it), further down (move it up) or new (insert it).
    for (int i = 0; i < peers.size(); ++i) {
        const Peer& p = peers[i];
        const int at = rowOf(p.id, i);
        if (at < 0) {
            beginInsertRows({}, i, i);
            m_peers.insert(i, p);
            endInsertRows();
            continue;
        }
        if (at != i) {
            beginMoveRows({}, at, at, {}, i);
            m_peers.move(at, i);
            endMoveRows();
        }
        m_peers[i] = p;
        Q_EMIT dataChanged(index(i), index(i));
    }
    if (count() != before)
        Q_EMIT countChanged();
}

QVariantMap PeerListModel::peerMap(int row) const
{
    if (row < 0 || row >= m_peers.size())
        return {};
    const Peer& p = m_peers[row];
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("name"), p.name},
            {QStringLiteral("os"), Os::name(p.os)},
            {QStringLiteral("address"), p.address},
            {QStringLiteral("port"), p.port}};
}

int PeerListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_peers.size());
}

QVariant PeerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_peers.size())
        return {};
    const Peer& p = m_peers[index.row()];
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
        return HomeTexts::peerSubtitle(p);
    case LatencyRole:
        return p.latencyMs.value_or(-1);
    case LatencyTextRole:
        return HomeTexts::latencyText(p.latencyMs);
    case LatencyColorRole:
        return HomeTexts::latencyColor(p.latencyMs);
    case AccessibleLabelRole:
        return HomeTexts::cardAccessibleLabel(p);
    case SendTooltipRole:
        return HomeTexts::sendTooltip(p.name);
    case DropTextRole:
        return HomeTexts::dropCoverText(p.name);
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
            {DropTextRole, "dropText"}};
}

} // namespace tavro
