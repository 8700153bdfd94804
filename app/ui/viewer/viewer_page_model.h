#pragma once

#include "core/device_os.h"
#include "core/wire_constants.h"
#include "discovery/peer.h"
#include "ui/tavro_app_model.h"
#include "viewer/remote_session.h"
#include "viewer/viewer_input.h"
#include "viewer/viewer_layout.h"

#include <QObject>
#include <QRectF>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace tavro {

class AppSettings;
class TransferManager;

// The device a viewer page shows.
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

// The viewer page's state and actions: it creates and owns the page's RemoteSession (control mode), lays the
// remote picture out in the viewport (ViewerLayout), routes input through ViewerInput, chooses the status
// overlay's texts, and carries out the control bar's actions (scale, quality, pointer, trackpad, keyboard,
// get file, send files, disconnect). Every change of what it shows is announced with `changed`; the page
// rebuilds from the getters.
//
// In QML the page declares it with `app` and the peer's properties and calls `open` once the page is
// complete; C++ calls `start`. Destroying the model disposes the session. Main thread.
class ViewerPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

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
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY changed)
    Q_PROPERTY(bool overlayShown READ overlayShown NOTIFY changed)
    Q_PROPERTY(QString overlayTitle READ overlayTitle NOTIFY changed)
    Q_PROPERTY(QString overlaySubtitle READ overlaySubtitle NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString osIcon READ osIcon NOTIFY peerChanged)
    Q_PROPERTY(QString dropTitle READ dropTitle NOTIFY peerChanged)
    Q_PROPERTY(QString dropDetail READ dropDetail CONSTANT)

    Q_PROPERTY(double fps READ fps NOTIFY changed)
    Q_PROPERTY(int rttMs READ rttMs NOTIFY changed)
    Q_PROPERTY(double kbps READ kbps NOTIFY changed)
    Q_PROPERTY(QString preset READ preset NOTIFY changed)

    Q_PROPERTY(QRectF imageRect READ imageRect NOTIFY changed)
    Q_PROPERTY(bool oneToOne READ oneToOne NOTIFY changed)
    Q_PROPERTY(bool trackpad READ trackpad NOTIFY changed)
    Q_PROPERTY(bool hideCursor READ hideCursor NOTIFY changed)
    Q_PROPERTY(bool keyboardOn READ keyboardOn NOTIFY changed)
    Q_PROPERTY(bool dropping READ dropping WRITE setDropping NOTIFY changed)
    Q_PROPERTY(bool fullscreen READ fullscreen WRITE setFullscreen NOTIFY changed)
    Q_PROPERTY(QString softSentinel READ softSentinel CONSTANT)

public:
    explicit ViewerPageModel(QObject* parent = nullptr);
    ~ViewerPageModel() override;

    // Creates the session with this device's stored identity and quality, and connects it. Once only.
    void start(AppSettings& settings, TransferManager* transfers, const ViewerPeer& peer,
               RemoteSession::Timing timing = {});

    // `start` with the settings and transfer manager of `app` and the peer set in the properties.
    Q_INVOKABLE void open();

    RemoteSession* session() const { return m_session.get(); }
    ViewerInput* input() const { return m_input.get(); }
    const ViewerLayout& layout() const { return m_layout; }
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
    bool hasPicture() const;
    bool overlayShown() const;
    QString overlayTitle() const;
    QString overlaySubtitle() const;
    bool failed() const;
    QString osIcon() const;
    QString dropTitle() const;
    QString dropDetail() const;
    double fps() const;
    int rttMs() const;
    double kbps() const;
    QString preset() const;
    QRectF imageRect() const { return m_layout.imageRect(); }
    bool oneToOne() const { return m_layout.oneToOne(); }
    bool trackpad() const;
    bool hideCursor() const { return m_hideCursor; }
    bool keyboardOn() const { return m_keyboardOn; }
    bool dropping() const { return m_dropping; }
    void setDropping(bool on);
    bool fullscreen() const { return m_fullscreen; }
    void setFullscreen(bool on);
    QString softSentinel() const { return ViewerInput::softSentinel; }

    // The viewport's size in logical pixels and the display's pixel ratio.
    Q_INVOKABLE void setViewport(double width, double height, double dpr);
    Q_INVOKABLE void toggleScale();
    Q_INVOKABLE void toggleCursor();
    Q_INVOKABLE void toggleTrackpad();
    Q_INVOKABLE void toggleKeyboard();
    Q_INVOKABLE void choosePreset(const QString& name);
    // Clears the failure and tries again with the same session.
    Q_INVOKABLE void retry();
    // Closes the session, then emits `leave`.
    Q_INVOKABLE void disconnect();
    // Asks the host for the files selected on it; each answer arrives as a `notice`.
    Q_INVOKABLE void getFile();
    // Sends the files (local paths) to the host, when the list is not empty and the session is streaming.
    Q_INVOKABLE void sendFiles(const QStringList& paths);
    // A drop ended over the page: `dropping` clears and the dropped files go out (a folder gives the files
    // directly inside it, as everywhere else in the program).
    Q_INVOKABLE void dropUrls(const QList<QUrl>& urls);
    // The on-screen keyboard's field changed: returns what it must hold again.
    Q_INVOKABLE QString softChanged(const QString& text);

Q_SIGNALS:
    void changed();
    void peerChanged();
    void sessionCreated();
    // A transient notice to show for 4 seconds.
    void notice(const QString& text);
    // The page should close (after "Back" or "Disconnect").
    void leave();
    // Asks the page to focus (true) or unfocus (false) the on-screen keyboard's field.
    void keyboardFocusWanted(bool on);

private:
    void onSessionChanged();

    TavroAppModel* m_app = nullptr;
    AppSettings* m_settings = nullptr;
    TransferManager* m_transfers = nullptr;
    ViewerPeer m_peer;
    std::unique_ptr<RemoteSession> m_session;
    ViewerLayout m_layout;
    std::unique_ptr<ViewerInput> m_input;
    QSize m_pictureSize;
    bool m_hideCursor = false;
    bool m_keyboardOn = false;
    bool m_dropping = false;
    bool m_fullscreen = false;
    bool m_grabSubscribed = false;
    bool m_leaving = false;
};

} // namespace tavro
