#pragma once

#include "core/camera_info.h"
#include "ui/camera/camera_texts.h"
#include "ui/shared/peer_page_model.h"
#include "viewer/remote_session.h"
#include "viewer/virtual_camera_feed.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QRectF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace tavro {

class AppSettings;

// The camera page's state and actions: it creates and owns the page's RemoteSession (camera mode, always at
// the balanced preset) and its VirtualCameraFeed, mirrors the picture of front cameras until the user
// decides otherwise, turns it by the camera's rotation, chooses the status overlay's and the camera bar's
// texts, saves snapshots and switches the feed. Every change of what it shows is announced with `changed`;
// the page rebuilds from the getters.
//
// In QML the page declares it with `app` and the peer's properties and calls `open` once the page is
// complete; C++ calls `start`. Destroying the model stops the feed and disposes the session. Main thread.
class CameraPageModel : public PeerPageModel {
    Q_OBJECT
    QML_ELEMENT

    // The window's width in logical pixels (the bar is narrow under narrowBelow).
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)

    Q_PROPERTY(QString overlayTitle READ overlayTitle NOTIFY changed)
    Q_PROPERTY(QString overlaySubtitle READ overlaySubtitle NOTIFY changed)
    Q_PROPERTY(QString overlayIcon READ overlayIcon NOTIFY changed)
    Q_PROPERTY(QColor overlayIconColor READ overlayIconColor NOTIFY changed)
    Q_PROPERTY(bool overlayProgress READ overlayProgress NOTIFY changed)

    Q_PROPERTY(bool narrow READ narrow NOTIFY changed)
    Q_PROPERTY(QString pillText READ pillText NOTIFY changed)
    Q_PROPERTY(QColor pillColor READ pillColor NOTIFY changed)
    Q_PROPERTY(bool pillPulse READ pillPulse NOTIFY changed)
    Q_PROPERTY(bool cameraMenuShown READ cameraMenuShown NOTIFY camerasChanged)
    Q_PROPERTY(QString cameraLabel READ cameraLabel NOTIFY camerasChanged)
    // One entry per camera in the host's order: {id, name, icon, selected}.
    Q_PROPERTY(QVariantList cameraEntries READ cameraEntries NOTIFY camerasChanged)
    Q_PROPERTY(QString preset READ preset NOTIFY presetChanged)
    Q_PROPERTY(QString qualityLabel READ qualityLabel NOTIFY presetChanged)
    // One entry per preset in menu order: {name, label, detail (empty), current}.
    Q_PROPERTY(QVariantList qualityEntries READ qualityEntries NOTIFY presetChanged)

    Q_PROPERTY(bool mirror READ mirror NOTIFY changed)
    Q_PROPERTY(int quarterTurns READ quarterTurns NOTIFY changed)
    // Where the unturned, unmirrored picture item goes so that, turned about its centre, it fits the page.
    Q_PROPERTY(QRectF pictureRect READ pictureRect NOTIFY changed)
    Q_PROPERTY(bool canSnapshot READ canSnapshot NOTIFY changed)

    // The local feed's port; may be changed while the feed is off (tests use a free one).
    Q_PROPERTY(bool feedRunning READ feedRunning NOTIFY changed)
    Q_PROPERTY(QString feedUrl READ feedUrl NOTIFY changed)
    Q_PROPERTY(QString feedError READ feedError NOTIFY changed)
    Q_PROPERTY(QString feedTooltip READ feedTooltip NOTIFY changed)
    Q_PROPERTY(QString feedLabel READ feedLabel NOTIFY changed)

public:
    // Windows narrower than this get a bar without the peer's name and without button labels.
    static constexpr double narrowBelow = 600;
    // Longest part of a snapshot's file name taken from the peer's name, in UTF-8 bytes: the whole name
    // must stay under the file systems' 255 bytes.
    static constexpr int maxNameBytesInFileName = 150;

    explicit CameraPageModel(QObject* parent = nullptr);
    ~CameraPageModel() override;

    // Creates the session in camera mode at the balanced preset with this device's stored identity, and
    // connects it. Once only.
    void start(AppSettings& settings, const ViewerPeer& peer, RemoteSession::Timing timing = {});
    // `start` with the settings of `app` and the peer set in the properties.
    Q_INVOKABLE void open();

    VirtualCameraFeed& feed() { return *m_feed; }

    // ---- the rules ----
    // The clockwise quarter turns for a camera rotation in degrees: divided by 90 with the fraction dropped
    // towards zero, then the remainder modulo 4 that is never negative (270 → 3, 360 → 0, 100 → 1, −90 → 3).
    static int quarterTurns(int rotationDegrees);
    // The rectangle, centred in `view`, of a `picture` scaled with its aspect ratio kept so that after
    // `turns` clockwise quarter turns about its centre it fits inside `view`. Empty for an empty picture.
    static QRectF pictureRect(QSizeF view, QSize picture, int turns);
    // "{peer name} camera {time}.jpg", {time} the local date and time "2025-03-14T09-26-53-123" with the
    // microseconds within the millisecond ("…-123456") appended when they are not zero. Characters that
    // cannot stand in a file name (path separators, control characters) become "_" and the name is cut to
    // maxNameBytesInFileName.
    static QString snapshotName(const QString& peerName, const QDateTime& localTime, int microsecondsInMilli);

    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);

    QString overlayTitle() const;
    QString overlaySubtitle() const;
    QString overlayIcon() const;
    QColor overlayIconColor() const;
    bool overlayProgress() const;
    bool narrow() const { return m_windowWidth < narrowBelow; }
    QString pillText() const;
    QColor pillColor() const;
    bool pillPulse() const;
    bool cameraMenuShown() const;
    QString cameraLabel() const;
    QVariantList cameraEntries() const;
    QString preset() const;
    QString qualityLabel() const;
    QVariantList qualityEntries() const;
    bool mirror() const { return m_mirror; }
    int quarterTurns() const;
    QRectF pictureRect() const;
    bool canSnapshot() const;
    int feedPort() const { return m_feed->port(); }
    void setFeedPort(int port);
    bool feedRunning() const { return m_feed->isRunning(); }
    QString feedUrl() const { return m_feed->streamUrl(); }
    QString feedError() const { return m_feedError; }
    QString feedTooltip() const;
    QString feedLabel() const;

    // The page's size in logical pixels.
    Q_INVOKABLE void setViewport(double width, double height);
    Q_INVOKABLE void toggleMirror();
    // Asks the host for the camera with this id (one of the session's cameras; others are ignored).
    Q_INVOKABLE void selectCamera(const QString& id);
    // Changes the quality for this page only; the stored quality stays.
    Q_INVOKABLE void choosePreset(const QString& name);
    // Saves the latest received JPEG, as received, into the default save folder and announces it with
    // `snapshotSaved`. Returns the file's path; empty when there is no picture yet or writing failed.
    Q_INVOKABLE QString snapshot();
    // Starts the feed (fed from the session's frames, the latest one at once) or stops it. After a start
    // `feedHelpWanted`; after a failed one `feedError` tells why.
    Q_INVOKABLE void toggleFeed();
    // Puts the feed's address on the clipboard.
    Q_INVOKABLE void copyFeedUrl();
    // Shows a saved file in the desktop's file manager.
    Q_INVOKABLE void reveal(const QString& path);
    // The page should go: emits `leave`.
    Q_INVOKABLE void back();

Q_SIGNALS:
    void camerasChanged();
    void presetChanged();
    // A snapshot was written to `path`.
    void snapshotSaved(const QString& path);
    void feedHelpWanted();

private:
    void onSessionChanged() override;
    CameraTexts::Overlay overlay() const;

    std::unique_ptr<VirtualCameraFeed> m_feed;
    bool m_mirror = false;
    QString m_feedError;
    std::optional<CameraInfo> m_lastCamera; // the selected camera when the mirror last followed it
    QList<CameraInfo> m_shownCameras;       // the cameras and the selection the menu was last built from
    std::optional<CameraInfo> m_shownCamera;
    QualityPreset m_shownPreset = QualityPreset::Balanced;
    double m_windowWidth = 1024;
    QSizeF m_viewSize;
};

} // namespace tavro
