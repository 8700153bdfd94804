#pragma once

#include "discovery/peer.h"
#include "services/remembered_devices.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavro {

// The cards of the device grid: the discovered devices in the discovery service's order (by name), then the
// remembered devices that discovery does not see, in stored order. A device both discovered and remembered
// is one card, the discovered one, that also offers Forget. Updates keep the rows of devices that stay
// (their delegates live on and only their values change), so a card does not enter again when its latency
// or state changes. Main thread only.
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
        // The card's pill: the latency of a discovered device, else the remembered device's state.
        StateTextRole,
        StateColorRole,
        StatePulseRole,
        RememberedRole, // offers Forget
        OnlineRole,     // discovered, or answered a probe lately: files can go to it
        CanWakeRole,    // offline, not being woken, and its hardware addresses are known: offers Wake
        WakeTooltipRole,
        WakeHintRole, // offline, not being woken and cannot be woken: why not (HomeTexts::noWakeReason)
        ForgetTooltipRole,
    };

    explicit PeerListModel(QObject* parent = nullptr);

    // Replaces the discovered devices, keeping the rows whose id stays.
    void setPeers(const QList<Peer>& peers);
    // Replaces the remembered devices the same way.
    void setRemembered(const QList<RememberedState>& remembered);
    // The discovered devices alone (what the radar shows).
    const QList<Peer>& peers() const { return m_peers; }
    // The device of a card: discovered, or made from the remembered record; none when out of range.
    std::optional<Peer> peerAt(int row) const;
    int count() const { return int(m_rows.size()); }

    // The row as the connect sheet and the viewer page take it: {id, name, os, address, port}; empty when
    // out of range.
    Q_INVOKABLE QVariantMap peerMap(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    struct Row {
        Peer peer;
        bool discovered = true;
        std::optional<RememberedState> remembered;
    };
    void rebuild();
    int rowOf(const QString& id, int from) const;

    QList<Peer> m_peers;
    QList<RememberedState> m_remembered;
    QList<Row> m_rows;
};

} // namespace tavro
