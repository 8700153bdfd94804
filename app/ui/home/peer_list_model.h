#pragma once

#include "discovery/peer.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tavro {

// The discovered devices as rows for the device grid, in the discovery service's order (by name). Updates
// keep the rows of devices that stay (their delegates live on and only their values change), so a card
// does not enter again when its latency changes. Main thread only.
class PeerListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the home view-model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        PeerIdRole = Qt::UserRole + 1,
        NameRole,
        OsRole,      // the DeviceOs name, "macos"
        OsLabelRole, // "macOS"
        OsIconRole,  // the icon name
        AddressRole,
        PortRole,
        SubtitleRole, // "{os label} · {address}"
        LatencyRole,  // ms, or -1 when unknown
        LatencyTextRole,
        LatencyColorRole,
        AccessibleLabelRole,
        SendTooltipRole,
        DropTextRole,
    };

    explicit PeerListModel(QObject* parent = nullptr);

    // Replaces the rows with `peers`, keeping the rows whose id stays.
    void setPeers(const QList<Peer>& peers);
    const QList<Peer>& peers() const { return m_peers; }
    int count() const { return int(m_peers.size()); }

    // The row as the connect sheet and the viewer page take it: {id, name, os, address, port}; empty when
    // out of range.
    Q_INVOKABLE QVariantMap peerMap(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    int rowOf(const QString& id, int from) const;
    QList<Peer> m_peers;
};

} // namespace tavro
