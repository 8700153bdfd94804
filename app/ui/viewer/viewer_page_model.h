#pragma once

#include "ui/shared/peer_page_model.h"
#include "viewer/remote_session.h"
#include "viewer/viewer_input.h"
#include "viewer/viewer_layout.h"

#include <QObject>
#include <QRectF>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace tavro {

class AppSettings;
class TransferManager;
class ViewerClipboard;

// The viewer page's state and actions: it creates and owns the page's RemoteSession (control mode), lays the
// remote picture out in the viewport (ViewerLayout), routes input through ViewerInput, chooses the status
// overlay's texts, and carries out the control bar's actions (scale, quality, pointer, trackpad, keyboard,
// get file, send files, disconnect). Every change of what it shows is announced with `changed`; the page
// rebuilds from the getters.
//
// In QML the page declares it with `app` and the peer's properties and calls `open` once the page is
// complete; C++ calls `start`. Destroying the model disposes the session. Main thread.
class ViewerPageModel : public PeerPageModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString overlayTitle READ overlayTitle NOTIFY changed)
    Q_PROPERTY(QString overlaySubtitle READ overlaySubtitle NOTIFY changed)
    Q_PROPERTY(QString overlayCode READ overlayCode NOTIFY changed)
    Q_PROPERTY(QString security READ security NOTIFY changed)
    Q_PROPERTY(bool encrypted READ encrypted NOTIFY changed)
    Q_PROPERTY(QString osIcon READ osIcon NOTIFY peerChanged)
    Q_PROPERTY(QString dropTitle READ dropTitle NOTIFY peerChanged)
    Q_PROPERTY(QString dropDetail READ dropDetail CONSTANT)

    Q_PROPERTY(double fps READ fps NOTIFY changed)
    Q_PROPERTY(int rttMs READ rttMs NOTIFY changed)
    Q_PROPERTY(bool stalled READ stalled NOTIFY changed) // streaming, yet nothing arrives from the host
    Q_PROPERTY(double kbps READ kbps NOTIFY changed)
    Q_PROPERTY(QString preset READ preset NOTIFY changed)
    Q_PROPERTY(QString codec READ codec NOTIFY changed) // of the screen pictures: "jpeg" or "h264"

    Q_PROPERTY(QRectF imageRect READ imageRect NOTIFY changed)
    Q_PROPERTY(bool oneToOne READ oneToOne NOTIFY changed)
    Q_PROPERTY(bool trackpad READ trackpad NOTIFY changed)
    Q_PROPERTY(bool hideCursor READ hideCursor NOTIFY changed)
    Q_PROPERTY(bool keyboardOn READ keyboardOn NOTIFY changed)
    Q_PROPERTY(bool dropping READ dropping WRITE setDropping NOTIFY changed)
    Q_PROPERTY(bool fullscreen READ fullscreen WRITE setFullscreen NOTIFY changed)
    Q_PROPERTY(QString softSentinel READ softSentinel CONSTANT)
    // The monitor menu (ViewerTexts::monitorEntries); empty: no menu.
    Q_PROPERTY(QVariantList monitorEntries READ monitorEntries NOTIFY monitorsChanged)
    // The host shares clipboards with this session (a switch shows), and whether the switch is on.
    Q_PROPERTY(bool clipboardOffered READ clipboardOffered NOTIFY changed)
    Q_PROPERTY(bool clipboardOn READ clipboardOn NOTIFY changed)
    // The host sends its sound to this session (the speaker shows); whether it plays (this viewer's switch
    // and the host's), its volume 0..100, and why it cannot play ("Sound needs PipeWire on {host}"; empty: it
    // can).
    Q_PROPERTY(bool soundOffered READ soundOffered NOTIFY changed)
    Q_PROPERTY(bool soundOn READ soundOn NOTIFY changed)
    Q_PROPERTY(int soundVolume READ soundVolume NOTIFY changed)
    Q_PROPERTY(QString soundReason READ soundReason NOTIFY changed)

public:
    explicit ViewerPageModel(QObject* parent = nullptr);
    ~ViewerPageModel() override;

    // Creates the session with this device's stored identity and quality, and connects it. Once only.
    void start(AppSettings& settings, TransferManager* transfers, const ViewerPeer& peer,
               RemoteSession::Timing timing = {});

    // `start` with the settings and transfer manager of `app` and the peer set in the properties.
    Q_INVOKABLE void open();

    ViewerInput* input() const { return m_input.get(); }
    const ViewerLayout& layout() const { return m_layout; }
    QString overlayTitle() const;
    // While the host asks its user, the subtitle ends with the verification code (ViewerTexts::verification).
    QString overlaySubtitle() const;
    // While the host asks its user and the code is known: the code as "123 456", shown large until the
    // answer comes; empty otherwise.
    QString overlayCode() const;
    // ViewerTexts::security for the session's link; the link counts as up once streaming.
    QString security() const;
    bool encrypted() const;
    QString osIcon() const;
    QString dropTitle() const;
    QString dropDetail() const;
    double fps() const;
    int rttMs() const;
    bool stalled() const;
    double kbps() const;
    QString preset() const;
    QString codec() const;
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
    QVariantList monitorEntries() const { return m_monitorEntries; }
    Q_INVOKABLE void choosePreset(const QString& name);
    // Shows the host's monitor `name`, or all of them ("*").
    Q_INVOKABLE void chooseMonitor(const QString& name);
    // The control bar's clipboard switch: for this session, and remembered for this host.
    Q_INVOKABLE void toggleClipboard();
    bool clipboardOffered() const;
    bool clipboardOn() const;
    // The control bar's speaker: mute and volume for this session, remembered for this host.
    Q_INVOKABLE void toggleSound();
    Q_INVOKABLE void setSoundVolume(int volume);
    bool soundOffered() const;
    bool soundOn() const;
    int soundVolume() const;
    QString soundReason() const;
    // Closes the session, then emits `leave`.
    Q_INVOKABLE void disconnect();
    // Asks the host for the files selected on it; each answer arrives as a `notice`.
    Q_INVOKABLE void getFile();
    // Saves the picture shown now into the pictures folder (ScreenshotFile); a `notice` says where, or why
    // it could not.
    Q_INVOKABLE void saveScreenshot();
    // Sends the files (local paths) to the host, when the list is not empty and the session is streaming.
    Q_INVOKABLE void sendFiles(const QStringList& paths);
    // A drop ended over the page: `dropping` clears and the dropped files go out (a folder gives the files
    // directly inside it, as everywhere else in the program).
    Q_INVOKABLE void dropUrls(const QList<QUrl>& urls);
    // The on-screen keyboard's field changed: returns what it must hold again.
    Q_INVOKABLE QString softChanged(const QString& text);
    // Sends a system shortcut to the host: "controlAltDelete", "lockScreen" or "switchWindow" (anything else
    // sends nothing).
    Q_INVOKABLE void sendShortcut(const QString& name);
    // Gives the keyboard back to this device: asks the page to (keyboardReleaseWanted) and says so in a
    // notice. The escape chord does the same.
    Q_INVOKABLE void releaseKeyboard();

Q_SIGNALS:
    // A transient notice to show for 4 seconds.
    void notice(const QString& text);
    // The monitor menu changed: rebuilt only then, so that an open menu is not rebuilt by every frame.
    void monitorsChanged();
    // Asks the page to focus (true) or unfocus (false) the on-screen keyboard's field.
    void keyboardFocusWanted(bool on);
    // The escape chord: the page gives the keyboard back to this device and leaves full screen.
    void keyboardReleaseWanted();

private:
    void prepareSession() override;
    void onSessionChanged() override;

    AppSettings* m_settings = nullptr;
    TransferManager* m_transfers = nullptr;
    ViewerLayout m_layout;
    std::unique_ptr<ViewerInput> m_input;
    QSize m_pictureSize;
    bool m_hideCursor = false;
    bool m_keyboardOn = false;
    bool m_dropping = false;
    bool m_fullscreen = false;
    bool m_grabSubscribed = false;
    bool m_leaving = false;
    QVariantList m_monitorEntries;
    std::unique_ptr<ViewerClipboard> m_clipboard;
};

} // namespace tavro
