/*
 * Connects a remote camera session to a page. The start method fixes the session's options and
 * hands them to startSession; onSessionChanged then compares the session's cameras and preset with
 * the last shown ones and emits the signals that make the page reread its getters. The getters
 * work from m_session at the moment of the call and give neutral values while it is still null.
 * The session's last encoded JPEG serves both snapshots and the first picture pushed to the
 * virtual camera feed.
 */
#include "ui/camera/camera_page_model.h"

#include "core/app_settings.h"
#include "transfer/transfer_manager.h"
#include "ui/shared/reveal_file.h"
#include "ui/shared/theme_colors.h"
#include "ui/viewer/control_bar_model.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <chrono>

namespace tavro {

// The feed object exists from construction on, though not running, because the inline feed getters
// dereference m_feed without a check. The session is made later, by start.
CameraPageModel::CameraPageModel(QObject* parent)
    : PeerPageModel(parent), m_feed(std::make_unique<VirtualCameraFeed>())
{
}

CameraPageModel::~CameraPageModel()
{
    // The feed's clients go before the session that feeds it.
    m_feed->stop();
    // Reset here because m_session is inherited: left to the base class's destructor, it would
    // outlive m_feed, which was given a pointer to it.
    m_session.reset();
}

void CameraPageModel::open()
{
    // Without an app there are no settings to start from, so no session is made and the getters
    // keep their no-session values.
    if (m_app)
        start(m_app->settings(), m_peer);
}

void CameraPageModel::start(AppSettings& settings, const ViewerPeer& peer, RemoteSession::Timing timing)
{
    RemoteSession::Options options;
    options.cameraMode = true;
    options.preset = QualityPreset::Balanced; // whatever the stored quality
    options.settings = &settings;
    options.timing = timing;
    startSession(settings, peer, options);
}

void CameraPageModel::onSessionChanged()
{
    // Needs a session, unlike the getters: m_session is dereferenced unchecked here.
    const std::optional<CameraInfo> camera = m_session->camera();
    // The mirror follows each newly selected camera, and otherwise keeps the user's choice.
    if (camera && camera != m_lastCamera) {
        // Kept apart from m_shownCamera, which also becomes empty when no camera is selected.
        // m_lastCamera keeps its value then, so when the same camera returns, the user's mirror
        // choice is not overwritten.
        m_lastCamera = camera;
        m_mirror = camera->facing == QLatin1String("front");
    }
    const QList<CameraInfo> cameras = m_session->cameras();
    // The camera menu has its own signal, emitted only on a real difference, so that other session
    // updates don't rebuild its entries. The preset below works the same way.
    if (cameras != m_shownCameras || camera != m_shownCamera) {
        m_shownCameras = cameras;
        m_shownCamera = camera;
        Q_EMIT camerasChanged();
    }
    if (m_session->preset() != m_shownPreset) {
        m_shownPreset = m_session->preset();
        Q_EMIT presetChanged();
    }
    // Sent without comparing, because it covers values not remembered here, such as the frame
    // rate, the round trip and the picture's size.
    Q_EMIT changed();
}

// ---- the rules ----

int CameraPageModel::quarterTurns(int rotationDegrees)
{
    const int turns = rotationDegrees / 90; // C++ division drops the fraction towards zero
    // The remainder takes the dividend's sign, so it lies between -3 and 3; adding 4 makes it
    // positive and the second remainder brings it back below 4. For -450 degrees: -5 turns,
    // remainder -1, plus 4 is 3. For 450: 5, then 1, then 5, then 1.
    return ((turns % 4) + 4) % 4;
}

QRectF CameraPageModel::pictureRect(QSizeF view, QSize picture, int turns)
{
    // This also keeps zero out of the divisions below, and catches default-constructed sizes,
    // which are -1 by -1.
    if (picture.isEmpty() || view.isEmpty())
        return {};
    // An odd number of turns swaps the sides, so the scale is taken from the swapped sides while
    // the returned rectangle keeps the unturned ones. A 1920x1080 picture turned once in an
    // 800x600 view counts as 1080x1920: the scale is min(0.741, 0.3125), the rectangle 600x337.5
    // at (100, 131.25), and after the turn it covers 337.5x600.
    const bool sideways = turns % 2 != 0;
    const double turnedWidth = sideways ? picture.height() : picture.width();
    const double turnedHeight = sideways ? picture.width() : picture.height();
    const double scale = std::min(view.width() / turnedWidth, view.height() / turnedHeight);
    const QSizeF size(picture.width() * scale, picture.height() * scale);
    return QRectF(QPointF((view.width() - size.width()) / 2, (view.height() - size.height()) / 2), size);
}

QString CameraPageModel::snapshotName(const QString& peerName, const QDateTime& localTime,
                                      int microsecondsInMilli)
{
    // The peer names itself: it must not be able to choose a folder or an unusable file name.
    QString name;
    for (const QChar c : peerName)
        name += c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
                    ? QLatin1Char('_')
                    : c;
    // The limit is in UTF-8 bytes but chop removes UTF-16 units, so the size is measured again
    // after each cut. Sixty three-byte characters (180 bytes) end as fifty (150 bytes). If a cut
    // leaves the first half of a surrogate pair at the end, that half goes too, as it is no
    // character alone.
    while (name.toUtf8().size() > maxNameBytesInFileName) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }

    const QDate d = localTime.date();
    const QTime t = localTime.time();
    QString time = QString::asprintf("%04d-%02d-%02dT%02d-%02d-%02d-%03d", d.year(), d.month(), d.day(),
                                     t.hour(), t.minute(), t.second(), t.msec());
    // Padded to three digits so that the digits read on from the milliseconds: 123 ms and 7 µs
    // give "123007".
    if (microsecondsInMilli > 0)
        time += QString::asprintf("%03d", std::clamp(microsecondsInMilli, 0, 999));
    // The two-argument form of arg fills both places in one pass, so a "%2" inside the peer's name
    // stays as text instead of being replaced by the time.
    return QStringLiteral("%1 camera %2.jpg").arg(name, time);
}

// ---- peer ----

void CameraPageModel::setWindowWidth(double width)
{
    if (width == m_windowWidth)
        return;
    m_windowWidth = width;
    Q_EMIT changed();
}

// ---- what the page shows ----

CameraTexts::Overlay CameraPageModel::overlay() const
{
    // Built anew for each overlay getter, so nothing here can go stale. A feed error is passed on
    // even without a session; the other fields then keep their defaults.
    CameraTexts::OverlayInput in;
    in.name = m_peer.name;
    in.feedError = m_feedError;
    if (m_session) {
        in.state = m_session->state();
        in.noCamera = m_session->cameras().isEmpty();
        in.canCamera = m_session->canCamera();
        in.waitingForApproval = m_session->waitingForApproval();
        in.reason = m_session->reason();
    }
    return CameraTexts::overlay(in);
}

QString CameraPageModel::overlayTitle() const
{
    return overlay().title;
}

QString CameraPageModel::overlaySubtitle() const
{
    return overlay().subtitle;
}

QString CameraPageModel::overlayIcon() const
{
    return overlay().icon;
}

QColor CameraPageModel::overlayIconColor() const
{
    return QColor::fromRgba(overlay().alarm ? ThemeColors::error : ThemeColors::success);
}

bool CameraPageModel::overlayProgress() const
{
    return overlay().progress;
}

QString CameraPageModel::pillText() const
{
    if (!m_session)
        return CameraTexts::pillText(SessionState::Connecting, 0, 0);
    return CameraTexts::pillText(m_session->state(), m_session->fps(), m_session->rttMs());
}

QColor CameraPageModel::pillColor() const
{
    if (!m_session)
        return ControlBarModel::pillColor(SessionState::Connecting, 0);
    return ControlBarModel::pillColor(m_session->state(), m_session->rttMs());
}

bool CameraPageModel::pillPulse() const
{
    return m_session && m_session->state() == SessionState::Streaming;
}

bool CameraPageModel::cameraMenuShown() const
{
    return m_session && m_session->cameras().size() > 1;
}

QString CameraPageModel::cameraLabel() const
{
    const std::optional<CameraInfo> camera = m_session ? m_session->camera() : std::nullopt;
    return camera ? camera->name : QString();
}

QVariantList CameraPageModel::cameraEntries() const
{
    QVariantList out;
    if (!m_session)
        return out;
    // While no camera is selected, no entry is marked.
    const std::optional<CameraInfo> selected = m_session->camera();
    for (const CameraInfo& c : m_session->cameras())
        out << QVariantMap{{QStringLiteral("id"), c.id},
                           {QStringLiteral("name"), c.name},
                           {QStringLiteral("icon"), CameraTexts::facingIcon(c.facing)},
                           {QStringLiteral("selected"), selected && selected->id == c.id}};
    return out;
}

QString CameraPageModel::preset() const
{
    // The fallback is the preset that start asks for, so the label does not change when the
    // session appears.
    return Quality::name(m_session ? m_session->preset() : QualityPreset::Balanced);
}

QString CameraPageModel::qualityLabel() const
{
    return Quality::label(m_session ? m_session->preset() : QualityPreset::Balanced);
}

QVariantList CameraPageModel::qualityEntries() const
{
    const QualityPreset current = m_session ? m_session->preset() : QualityPreset::Balanced;
    QVariantList out;
    for (QualityPreset p : Quality::all)
        out << QVariantMap{{QStringLiteral("name"), Quality::name(p)},
                           {QStringLiteral("label"), Quality::label(p)},
                           {QStringLiteral("detail"), QString()},
                           {QStringLiteral("current"), p == current}};
    return out;
}

int CameraPageModel::quarterTurns() const
{
    const std::optional<CameraInfo> camera = m_session ? m_session->camera() : std::nullopt;
    return quarterTurns(camera ? camera->rotation : 0);
}

QRectF CameraPageModel::pictureRect() const
{
    if (!m_session)
        return {};
    // Empty until both a viewport has been set and a picture has arrived.
    return pictureRect(m_viewSize, m_session->image().size(), quarterTurns());
}

bool CameraPageModel::canSnapshot() const
{
    return m_session && !m_session->lastEncoded().isEmpty();
}

QString CameraPageModel::feedTooltip() const
{
    return feedRunning() ? tr("Virtual camera feed is on (tap to stop)") : tr("Use as virtual camera");
}

QString CameraPageModel::feedLabel() const
{
    return feedRunning() ? tr("Virtual cam on") : tr("Virtual cam");
}

// ---- actions ----

void CameraPageModel::setViewport(double width, double height)
{
    const QSizeF size(width, height);
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    Q_EMIT changed();
}

void CameraPageModel::toggleMirror()
{
    m_mirror = !m_mirror;
    Q_EMIT changed();
}

void CameraPageModel::selectCamera(const QString& id)
{
    if (!m_session)
        return;
    // The id is looked up in the current list, so an entry from a menu built before its camera
    // disappeared does nothing.
    for (const CameraInfo& c : m_session->cameras()) {
        if (c.id == id) {
            m_session->selectCamera(c);
            return;
        }
    }
}

void CameraPageModel::choosePreset(const QString& name)
{
    // presetChanged is not emitted here but in onSessionChanged, when the session's preset differs
    // from the shown one.
    if (m_session)
        m_session->setPreset(Quality::parse(name));
}

QString CameraPageModel::snapshot()
{
    if (!canSnapshot())
        return {};
    const auto now =
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    // One clock reading gives both parts of the name, so they belong together: 1234567 µs becomes
    // 1234 ms and 567 µs.
    const qint64 micros = now.time_since_epoch().count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(micros / 1000);
    const QString path = QDir(TransferManager::defaultSaveDir())
                             .filePath(snapshotName(m_peer.name, local, int(micros % 1000)));
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed or short
    // write leaves no partial picture under the final name.
    QSaveFile file(path);
    const QByteArrayView jpeg = m_session->lastEncoded();
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg.data(), jpeg.size()) != jpeg.size() ||
        !file.commit())
        return {};
    Q_EMIT snapshotSaved(path);
    return path;
}

void CameraPageModel::toggleFeed()
{
    if (!m_feed->isRunning()) {
        // Without a session the feed still starts, just with no source of frames.
        const bool started =
            m_session ? m_feed->start(m_session.get(), &RemoteSession::jpegFrame) : m_feed->start();
        if (started) {
            // A client connecting now gets a picture without waiting for the next frame.
            if (m_session && !m_session->lastEncoded().isEmpty())
                m_feed->push(m_session->lastEncoded().toByteArray());
            m_feedError.clear();
        } else {
            m_feedError = m_feed->lastError();
        }
    } else {
        m_feed->stop();
    }
    // Sent before feedHelpWanted, so that feedRunning and feedUrl are already announced when the
    // help is asked for.
    Q_EMIT changed();
    if (m_feed->isRunning())
        Q_EMIT feedHelpWanted();
}

void CameraPageModel::setFeedPort(int port)
{
    // Clamped before narrowing, because a plain cast would wrap: 70000 would become port 4464.
    const quint16 wanted = quint16(std::clamp(port, 0, 65535));
    if (m_feed->isRunning() || wanted == m_feed->port())
        return;
    // This replaces the feed object, so a reference obtained earlier from feed() must not be used
    // afterwards.
    m_feed = std::make_unique<VirtualCameraFeed>(wanted);
    Q_EMIT changed();
}

void CameraPageModel::copyFeedUrl()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(feedUrl());
}

void CameraPageModel::reveal(const QString& path)
{
    revealFile(path);
}

void CameraPageModel::back()
{
    Q_EMIT leave();
}

} // namespace tavro
