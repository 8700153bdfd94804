#pragma once

#include "core/device_os.h"
#include "core/wire_constants.h"
#include "discovery/peer.h"
#include "ui/tavro_app_model.h"
#include "viewer/remote_session.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace tavro {

class AppSettings;

// The device a viewer or camera page shows.
struct ViewerPeer {
    QString id;
    QString name;
    DeviceOs os = DeviceOs::Unknown;
    QString address;
    quint16 port = RemoteSession::defaultPort;

    static ViewerPeer from(const Peer& peer);
    // {id, name, os (by name), address, port}: what the connect sheet and the viewer page take in QML.
    QVariantMap toMap() const;
};

// What the viewer and camera pages share: the peer, set in QML through the properties before the page calls
// `open`, and the one RemoteSession the page creates for it, owns and reports on. A page announces every
// change of what it shows with `changed` and rebuilds from the getters. Main thread.
class PeerPageModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    // Set once, before the declaration completes.
    Q_PROPERTY(tavro::TavroAppModel* app MEMBER m_app NOTIFY peerChanged)
    Q_PROPERTY(QString peerId READ peerId WRITE setPeerId NOTIFY peerChanged)
    Q_PROPERTY(QString peerName READ peerName WRITE setPeerName NOTIFY peerChanged)
    Q_PROPERTY(QString peerOs READ peerOs WRITE setPeerOs NOTIFY peerChanged) // by name
    Q_PROPERTY(QString peerAddress READ peerAddress WRITE setPeerAddress NOTIFY peerChanged)
    Q_PROPERTY(int peerPort READ peerPort WRITE setPeerPort NOTIFY peerChanged)
    // The session port of a peer that does not name one.
    Q_PROPERTY(int defaultPort READ defaultPort CONSTANT)

    Q_PROPERTY(QObject* session READ sessionObject NOTIFY sessionCreated)
    Q_PROPERTY(QString state READ stateName NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY changed)
    Q_PROPERTY(bool overlayShown READ overlayShown NOTIFY changed)
    // "Forget {name}" after the host presented another identity than the one pinned at pairing; else empty.
    Q_PROPERTY(QString forgetLabel READ forgetLabel NOTIFY changed)

public:
    explicit PeerPageModel(QObject* parent = nullptr);
    ~PeerPageModel() override;

    RemoteSession* session() const { return m_session.get(); }
    const ViewerPeer& peer() const { return m_peer; }

    QString peerId() const { return m_peer.id; }
    QString peerName() const { return m_peer.name; }
    QString peerOs() const { return Os::name(m_peer.os); }
    QString peerAddress() const { return m_peer.address; }
    int peerPort() const { return m_peer.port; }
    static int defaultPort() { return Wire::sessionPort; }
    void setPeerId(const QString& v);
    void setPeerName(const QString& v);
    void setPeerOs(const QString& v);
    void setPeerAddress(const QString& v);
    void setPeerPort(int v);

    QObject* sessionObject() const { return m_session.get(); }
    QString stateName() const;
    bool failed() const;
    bool hasPicture() const;
    // Until the session streams a picture, the page shows a status overlay instead.
    bool overlayShown() const;

    // Clears the failure and connects again with the same session.
    Q_INVOKABLE void retry();
    QString forgetLabel() const;
    // Drops the pairing (key and pinned certificate) with the host whose identity changed, so that the next
    // attempt asks its user again, as a first contact does; then retries.
    Q_INVOKABLE void forgetAndRetry();

Q_SIGNALS:
    void changed();
    void peerChanged();
    void sessionCreated();
    // The page should close.
    void leave();

protected:
    // Creates the session for `peer` with this device's stored identity and `options`, calls
    // `prepareSession`, announces the session and connects it. Once only: later calls do nothing.
    void startSession(AppSettings& settings, const ViewerPeer& peer, const RemoteSession::Options& options);
    // Sets up what the page keeps around the new session, before anyone hears of it.
    virtual void prepareSession() {}
    // After each change of the session, and once when it starts connecting.
    virtual void onSessionChanged() { Q_EMIT changed(); }

    TavroAppModel* m_app = nullptr;
    AppSettings* m_settings = nullptr;
    ViewerPeer m_peer;
    std::unique_ptr<RemoteSession> m_session;
};

} // namespace tavro
