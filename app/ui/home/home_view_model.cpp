#include "ui/home/home_view_model.h"

#include "ui/home/peer_list_model.h"

#include <QPointer>

namespace tavro {

// Members are initialised in declaration order, so m_hooks is already filled when the dialog model
// takes it; the moved-from parameter must not be used there.
HomeViewModel::HomeViewModel(UiHooks hooks, QObject* parent)
    : QObject(parent), m_hooks(std::move(hooks)), m_peers(new PeerListModel(this)),
      m_addDialog(new AddAddressModel(m_hooks, this))
{
}

void HomeViewModel::setPeers(const QList<Peer>& peers)
{
    // The model comes first: peerCount, cardCount and radarTargets read from it as soon as
    // `changed` is emitted.
    m_peers->setPeers(peers);
    Q_EMIT changed();
}

void HomeViewModel::setRemembered(const QList<RememberedState>& remembered)
{
    m_peers->setRemembered(remembered);
    Q_EMIT changed();
}

void HomeViewModel::setPageSeen(bool seen)
{
    if (seen == m_pageSeen)
        return;
    m_pageSeen = seen;
    // Runs on both edges, with true when the page comes into view and false when it leaves; the
    // check above keeps a repeated value from reaching the hook.
    if (m_hooks.probeRemembered)
        m_hooks.probeRemembered(seen);
    Q_EMIT changed();
}

void HomeViewModel::setLocalIps(const QStringList& ips)
{
    if (ips == m_localIps)
        return;
    m_localIps = ips;
    Q_EMIT changed();
}

void HomeViewModel::setDeviceName(const QString& name)
{
    if (name == m_deviceName)
        return;
    m_deviceName = name;
    Q_EMIT changed();
}

void HomeViewModel::setHosting(const HomeTexts::HostingState& state)
{
    // HostingState has no equality operator, so its fields are compared one by one. A field added
    // there must be added here too, or a change in it alone would be dropped.
    if (state.listening == m_hosting.listening && state.hostEnabled == m_hosting.hostEnabled &&
        state.controllerName == m_hosting.controllerName &&
        state.cameraViewerName == m_hosting.cameraViewerName)
        return;
    m_hosting = state;
    Q_EMIT changed();
}

QString HomeViewModel::scanTitle() const
{
    return HomeTexts::scanTitle(cardCount() > 0);
}

QString HomeViewModel::scanSubtitle() const
{
    return HomeTexts::scanSubtitle(m_deviceName, m_localIps);
}

QString HomeViewModel::radarLabel() const
{
    return HomeTexts::radarLabel(peerCount());
}

QVariantList HomeViewModel::radarTargets() const
{
    QVariantList out;
    for (const Peer& p : m_peers->peers())
        out.append(
            QVariantMap{{QStringLiteral("id"), p.id}, {QStringLiteral("latency"), p.latencyMs.value_or(-1)}});
    return out;
}

int HomeViewModel::peerCount() const
{
    return int(m_peers->peers().size());
}

int HomeViewModel::cardCount() const
{
    return m_peers->count();
}

QString HomeViewModel::cameraBannerText() const
{
    return cameraBannerVisible() ? HomeTexts::cameraBannerText(m_hosting.cameraViewerName) : QString();
}

QString HomeViewModel::controlPanelTitle() const
{
    return controlPanelVisible() ? HomeTexts::controlPanelTitle(m_hosting.controllerName) : QString();
}

QString HomeViewModel::controlPanelHint() const
{
    return controlPanelVisible() ? HomeTexts::controlPanelHint(m_hosting.controllerName) : QString();
}

void HomeViewModel::rescan()
{
    if (m_hooks.rescan)
        m_hooks.rescan();
}

QString HomeViewModel::disconnectLabel() const
{
    return controlPanelVisible() ? tr("Disconnect %1").arg(m_hosting.controllerName) : QString();
}

void HomeViewModel::disconnectController()
{
    if (m_hooks.disconnectController)
        QCoro::connect(m_hooks.disconnectController(), this, [] {});
}

void HomeViewModel::stopCameraSharing()
{
    if (m_hooks.stopCameraSharing)
        QCoro::connect(m_hooks.stopCameraSharing(), this, [] {});
}

void HomeViewModel::sendToController(const QStringList& files)
{
    // Its outcome shows in the transfers overlay, not here.
    if (!files.isEmpty() && m_hooks.sendFilesToController)
        QCoro::connect(m_hooks.sendFilesToController(files), this, [] {});
}

void HomeViewModel::sendToPeer(int row, const QStringList& files)
{
    // The device is copied out now, since the row may move or vanish while the files are being
    // sent. The callback keeps the name by value for the same reason.
    const std::optional<Peer> peer = m_peers->peerAt(row);
    if (files.isEmpty() || !peer || !m_hooks.sendFilesToPeer)
        return;
    QCoro::connect(m_hooks.sendFilesToPeer(*peer, files), this,
                   [this, name = peer->name](const Result<>& sent) {
                       if (!sent)
                           Q_EMIT sendFailed(HomeTexts::sendFailedText(name, sent.error().text()));
                   });
}

void HomeViewModel::forget(int row)
{
    const std::optional<Peer> peer = m_peers->peerAt(row);
    if (peer && m_hooks.forgetDevice)
        m_hooks.forgetDevice(peer->id);
}

void HomeViewModel::wake(int row)
{
    const std::optional<Peer> peer = m_peers->peerAt(row);
    if (!peer || !m_hooks.wakeDevice)
        return;
    const Result<> sent = m_hooks.wakeDevice(peer->id);
    if (!sent) {
        Q_EMIT wakeFailed(HomeTexts::wakeFailedText(peer->name, sent.error().text()));
        return;
    }
    followWake(*peer);
}

QCoro::Task<> HomeViewModel::followWake(Peer peer)
{
    if (!m_hooks.wokenDevice)
        co_return;
    QPointer<HomeViewModel> self(this);
    const bool answered = co_await m_hooks.wokenDevice(peer.id);
    if (!self)
        co_return;
    if (answered)
        Q_EMIT wakeSucceeded(HomeTexts::wokeText(peer.name));
    else
        Q_EMIT wakeFailed(HomeTexts::wakeFailedText(peer.name, HomeTexts::wakeUnansweredReason()));
}

} // namespace tavro
