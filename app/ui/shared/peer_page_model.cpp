/*
 * Holds the peer a page shows and the one session made for it, and derives the page's state from
 * that session. QML fills m_peer through the setters, then startSession() builds the session and
 * wires its changed signal to onSessionChanged(), which by default emits changed(). The state
 * getters read the session afresh on each call and have an answer for the time before it exists.
 * retry() and forgetAndRetry() reuse the same session object.
 */
#include "ui/shared/peer_page_model.h"

#include "core/app_settings.h"

#include <algorithm>

namespace tavro {

ViewerPeer ViewerPeer::from(const Peer& peer)
{
    // Clamping comes before narrowing: 70000 becomes 65535, where a bare cast to quint16 would
    // wrap it to 4464.
    return {peer.id, peer.name, peer.os, peer.address, quint16(std::clamp(peer.port, 0, 65535))};
}

QVariantMap ViewerPeer::toMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("os"), Os::name(os)},
            {QStringLiteral("address"), address},
            {QStringLiteral("port"), int(port)}};
}

PeerPageModel::PeerPageModel(QObject* parent) : QObject(parent) {}

PeerPageModel::~PeerPageModel() = default;

void PeerPageModel::startSession(AppSettings& settings, const ViewerPeer& peer,
                                 const RemoteSession::Options& options)
{
    if (m_session)
        return;
    m_peer = peer;
    // Kept as a plain pointer for forgetAndRetry(), so the settings must outlive this model's use
    // of them.
    m_settings = &settings;
    RemoteSession::Options withId = options;
    withId.expectedHostId = peer.id;
    m_session = std::make_unique<RemoteSession>(peer.address, peer.name, settings.deviceId(),
                                                settings.deviceName(), peer.port, withId);
    // Runs before the connect, so changes made while preparing do not reach onSessionChanged().
    // The page then hears of the session before it connects, and the direct call at the end
    // refreshes the page even if connecting emits nothing.
    prepareSession();
    connect(m_session.get(), &RemoteSession::changed, this, &PeerPageModel::onSessionChanged);
    Q_EMIT peerChanged();
    Q_EMIT sessionCreated();
    m_session->connectToHost();
    onSessionChanged();
}

void PeerPageModel::setPeerId(const QString& v)
{
    m_peer.id = v;
    Q_EMIT peerChanged();
}

void PeerPageModel::setPeerName(const QString& v)
{
    m_peer.name = v;
    Q_EMIT peerChanged();
}

void PeerPageModel::setPeerOs(const QString& v)
{
    m_peer.os = Os::parse(v);
    Q_EMIT peerChanged();
}

void PeerPageModel::setPeerAddress(const QString& v)
{
    m_peer.address = v;
    Q_EMIT peerChanged();
}

void PeerPageModel::setPeerPort(int v)
{
    m_peer.port = quint16(std::clamp(v, 0, 65535));
    Q_EMIT peerChanged();
}

QString PeerPageModel::stateName() const
{
    return sessionStateName(m_session ? m_session->state() : SessionState::Connecting);
}

bool PeerPageModel::failed() const
{
    return m_session && m_session->state() == SessionState::Failed;
}

bool PeerPageModel::hasPicture() const
{
    return m_session && !m_session->image().isNull();
}

bool PeerPageModel::overlayShown() const
{
    // A picture alone is not enough: one left from before a dropped connection stays covered until
    // the state is Streaming again.
    return !m_session || m_session->state() != SessionState::Streaming || !hasPicture();
}

void PeerPageModel::retry()
{
    if (!m_session)
        return;
    m_session->clearReason();
    m_session->connectToHost();
}

QString PeerPageModel::forgetLabel() const
{
    // failed() is tested first because it is true only with a session, which the next test
    // dereferences.
    if (!failed() || m_session->mismatchedHostId().isEmpty() || !m_settings)
        return {};
    return tr("Forget %1").arg(m_peer.name);
}

void PeerPageModel::forgetAndRetry()
{
    if (forgetLabel().isEmpty())
        return;
    // The key goes before retry(), so that the new attempt does not start with the old pairing.
    m_settings->setPairingKey(m_session->mismatchedHostId(), {});
    retry();
}

} // namespace tavro
