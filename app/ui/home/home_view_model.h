#pragma once

#include "ui/home/add_address_model.h"
#include "ui/home/home_texts.h"
#include "ui/home/peer_list_model.h"
#include "ui/ui_hooks.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tavro {

// The view-model of the home page: every text, colour and choice the page shows, computed from the state
// the program entry pushes in (devices, local addresses, this device's name, the host server's state), and
// the page's actions, which go to the services through the hooks. Main thread only.
class HomeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the app model")
    Q_PROPERTY(QString pillText READ pillText NOTIFY changed)
    Q_PROPERTY(QColor pillColor READ pillColor NOTIFY changed)
    Q_PROPERTY(bool pillPulse READ pillPulse NOTIFY changed)
    Q_PROPERTY(QString scanTitle READ scanTitle NOTIFY changed)
    Q_PROPERTY(QString devicesHeading READ devicesHeading NOTIFY changed)
    Q_PROPERTY(QString scanSubtitle READ scanSubtitle NOTIFY changed)
    Q_PROPERTY(QString radarLabel READ radarLabel NOTIFY changed)
    Q_PROPERTY(QVariantList radarTargets READ radarTargets NOTIFY changed)
    Q_PROPERTY(int peerCount READ peerCount NOTIFY changed)
    Q_PROPERTY(int cardCount READ cardCount NOTIFY changed)
    Q_PROPERTY(bool pageSeen READ pageSeen WRITE setPageSeen NOTIFY changed)
    Q_PROPERTY(tavro::AddAddressModel* addDialog READ addDialog CONSTANT)
    Q_PROPERTY(bool cameraBannerVisible READ cameraBannerVisible NOTIFY changed)
    Q_PROPERTY(QString cameraBannerText READ cameraBannerText NOTIFY changed)
    Q_PROPERTY(bool controlPanelVisible READ controlPanelVisible NOTIFY changed)
    Q_PROPERTY(QString controlPanelTitle READ controlPanelTitle NOTIFY changed)
    Q_PROPERTY(QString controlPanelHint READ controlPanelHint NOTIFY changed)
    // "Disconnect {name}": the control panel's button that ends the control session.
    Q_PROPERTY(QString disconnectLabel READ disconnectLabel NOTIFY changed)
    Q_PROPERTY(tavro::PeerListModel* peers READ peers CONSTANT)
public:
    explicit HomeViewModel(UiHooks hooks, QObject* parent = nullptr);

    // State pushed by whoever holds the services; each call notifies `changed` when something differs.
    void setPeers(const QList<Peer>& peers);
    void setRemembered(const QList<RememberedState>& remembered);
    void setLocalIps(const QStringList& ips);
    void setDeviceName(const QString& name);
    void setHosting(const HomeTexts::HostingState& state);

    QString pillText() const { return pill().text; }
    QColor pillColor() const { return pill().color; }
    bool pillPulse() const { return pill().pulse; }
    // "Scanning your Wi-Fi…" only while no card shows, remembered ones included.
    QString scanTitle() const;
    QString devicesHeading() const { return HomeTexts::devicesHeading(peerCount(), cardCount()); }
    QString scanSubtitle() const;
    QString radarLabel() const;
    // The radar's devices: maps with "id" and "latency" (ms, or -1 when unknown), in list order.
    QVariantList radarTargets() const;
    // Discovered devices (the radar's); cardCount adds the remembered ones discovery does not see.
    int peerCount() const;
    int cardCount() const;
    // The page is seen: the window is shown and the page is the current one. The remembered devices are
    // probed only while it is.
    bool pageSeen() const { return m_pageSeen; }
    void setPageSeen(bool seen);
    AddAddressModel* addDialog() const { return m_addDialog; }
    bool cameraBannerVisible() const { return !m_hosting.cameraViewerName.isEmpty(); }
    QString cameraBannerText() const;
    bool controlPanelVisible() const { return !m_hosting.controllerName.isEmpty(); }
    QString controlPanelTitle() const;
    QString controlPanelHint() const;
    QString disconnectLabel() const;
    PeerListModel* peers() const { return m_peers; }

    // Layout choices for a window `width` wide.
    Q_INVOKABLE bool compactCards(double width) const { return HomeTexts::compactCards(width); }
    Q_INVOKABLE int cardHeight(double width) const { return HomeTexts::cardHeight(width); }
    Q_INVOKABLE int gridColumns(double available) const { return HomeTexts::gridColumns(available); }
    Q_INVOKABLE double cardWidth(double available) const { return HomeTexts::cardWidth(available); }
    Q_INVOKABLE int radarSize(bool wide, bool hasPeers) const { return HomeTexts::radarSize(wide, hasPeers); }

    // "Rescan": asks discovery to look again.
    Q_INVOKABLE void rescan();
    // "Stop sharing": ends the camera session.
    Q_INVOKABLE void stopCameraSharing();
    // "Disconnect {name}": ends the control session.
    Q_INVOKABLE void disconnectController();
    // Files for the controlling viewer; an empty list sends nothing.
    Q_INVOKABLE void sendToController(const QStringList& files);
    // Files for the device in `row` of `peers`; an empty list or a row out of range sends nothing. A failure
    // is announced by sendFailed("Could not send to {name}: {error}").
    Q_INVOKABLE void sendToPeer(int row, const QStringList& files);
    // The remembered device in `row` of `peers` is forgotten (its card goes unless discovery sees it).
    Q_INVOKABLE void forget(int row);
    // Wakes the remembered device in `row`; a failure is announced by wakeFailed("Could not wake {name}: …"),
    // and so is a device that does not answer within the wake window; an answer by wakeSucceeded.
    Q_INVOKABLE void wake(int row);

Q_SIGNALS:
    void changed();
    void sendFailed(const QString& message);
    void wakeFailed(const QString& message);
    void wakeSucceeded(const QString& message);

private:
    QCoro::Task<> followWake(Peer peer);
    HomeTexts::Pill pill() const { return HomeTexts::hostingPill(m_hosting); }

    UiHooks m_hooks;
    PeerListModel* m_peers;
    AddAddressModel* m_addDialog;
    bool m_pageSeen = false;
    QStringList m_localIps;
    QString m_deviceName;
    HomeTexts::HostingState m_hosting;
};

} // namespace tavro
