/*
 * Runs a viewer page on top of one remote session: it starts the session from the stored settings,
 * attaches the input and clipboard helpers to it, and turns its state into the texts and values
 * the page shows. News from the session comes in through onSessionChanged, which refits the layout
 * and announces the result. User choices go the other way, to the session or its input first and
 * then to the settings, which start reads for the next session. The page can exist before it is
 * started, so getters fall back to neutral values and actions check for what they need.
 */
#include "ui/viewer/viewer_page_model.h"

#include "core/app_settings.h"
#include "transfer/transfer_manager.h"
#include "ui/shared/file_pickers.h"
#include "ui/shared/icon_painter.h"
#include "ui/tavro_app_model.h"
#include "ui/viewer/viewer_texts.h"
#include "viewer/screenshot_file.h"
#include "viewer/viewer_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <qcoro/qcorotask.h>

namespace tavro {

ViewerPageModel::ViewerPageModel(QObject* parent) : PeerPageModel(parent) {}

ViewerPageModel::~ViewerPageModel()
{
    // The input and the clipboard refer to the session: they go first.
    m_clipboard.reset();
    m_input.reset();
    m_session.reset();
}

// Without an app model nothing starts here; start can also be called directly, with its own
// settings and no transfer manager.
void ViewerPageModel::open()
{
    if (m_app)
        start(m_app->settings(), m_app->transferManager(), m_peer);
}

// Works once: while a session exists, a further call returns before it touches any member. The
// settings are kept by address, so they must outlive their use here; transfers may be null, which
// sendFiles checks for.
void ViewerPageModel::start(AppSettings& settings, TransferManager* transfers, const ViewerPeer& peer,
                            RemoteSession::Timing timing)
{
    if (m_session)
        return;
    // Set before startSession, because prepareSession dereferences m_settings without a check.
    m_settings = &settings;
    m_transfers = transfers;
    m_hideCursor = settings.hideLocalCursor();

    RemoteSession::Options options;
    options.preset = settings.quality();
    options.transfers = transfers;
    options.settings = &settings;
    options.timing = timing;
    // A peer without an id has no stored choice, so its clipboard starts on; otherwise the choice
    // kept for that peer decides.
    options.clipboardOn = peer.id.isEmpty() || settings.clipboardWith(peer.id);
    startSession(settings, peer, options);
}

// Needs m_session and m_settings in place, as both are dereferenced unchecked. The helpers made
// here keep referring to the session, which sets the order of teardown in the destructor.
void ViewerPageModel::prepareSession()
{
    m_input = std::make_unique<ViewerInput>(*m_session, m_layout, m_peer.os);
    m_input->setTrackpad(m_settings->trackpadMode());
    if (!m_peer.id.isEmpty()) {
        m_session->sound().setOn(m_settings->soundWith(m_peer.id));
        // Settings hold the volume as a percentage and the session takes a fraction, so 80 becomes
        // 0.8.
        m_session->sound().setVolume(m_settings->soundVolumeWith(m_peer.id) / 100.0);
    }
    connect(m_input.get(), &ViewerInput::viewChanged, this, &ViewerPageModel::changed);
    connect(m_input.get(), &ViewerInput::escapeChord, this, &ViewerPageModel::releaseKeyboard);
    // Under a plain QCoreApplication the cast gives null and the page runs without clipboard sync,
    // since QClipboard needs a GUI application.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_clipboard = std::make_unique<ViewerClipboard>(*m_session, *app->clipboard());
        connect(m_clipboard.get(), &ViewerClipboard::tooLarge, this,
                [this] { Q_EMIT notice(ViewerTexts::clipboardTooLargeNotice({})); });
    }
    // The host's notice carries the peer's name, while the local one above passes an empty name;
    // that is how the shared text function can tell the two sides apart.
    connect(m_session.get(), &RemoteSession::hostClipboardTooLarge, this,
            [this] { Q_EMIT notice(ViewerTexts::clipboardTooLargeNotice(m_peer.name)); });
    connect(m_session.get(), &RemoteSession::hostClipboardSwitched, this,
            [this](bool on) { Q_EMIT notice(ViewerTexts::hostClipboardNotice(m_peer.name, on)); });
    connect(m_session.get(), &RemoteSession::monitorLost, this,
            [this](const QString& lost, const QString& shown) {
                Q_EMIT notice(ViewerTexts::monitorLostNotice(lost, shown));
            });
}

void ViewerPageModel::onSessionChanged()
{
    const QSize size = m_session->image().size();
    // An empty picture keeps the last known size, so the layout does not collapse when there is no
    // image. An unchanged size skips the work: going from 1920x1080 to 1280x720 refits, another
    // 1280x720 picture does not.
    if (size != m_pictureSize && !size.isEmpty()) {
        m_pictureSize = size;
        m_layout.layout(m_layout.viewSize(), size, m_layout.dpr());
    }
    QVariantList monitors = ViewerTexts::monitorEntries(m_session->monitors(), m_session->monitorShown());
    // The session also notifies for mere statistics, so the list is compared first and
    // monitorsChanged fires only when an entry really differs.
    if (monitors != m_monitorEntries) {
        m_monitorEntries = std::move(monitors);
        Q_EMIT monitorsChanged();
    }
    Q_EMIT changed();
}

// ---- what the page shows ----

QString ViewerPageModel::overlayTitle() const
{
    // Before there is a session the page reads as connecting, with no reason to show.
    if (!m_session)
        return ViewerTexts::overlay(SessionState::Connecting, false, false, m_peer.name, {}).title;
    return ViewerTexts::overlay(m_session->state(), m_session->canCapture(), m_session->waitingForApproval(),
                                m_peer.name, m_session->reason(), m_session->lastLoss())
        .title;
}

QString ViewerPageModel::overlaySubtitle() const
{
    if (!m_session)
        return ViewerTexts::overlay(SessionState::Connecting, false, false, m_peer.name, {}).subtitle;
    const QString subtitle =
        ViewerTexts::overlay(m_session->state(), m_session->canCapture(), m_session->waitingForApproval(),
                             m_peer.name, m_session->reason(), m_session->lastLoss())
            .subtitle;
    const QString code = m_session->waitingForApproval()
                             ? ViewerTexts::verification(m_session->verificationCode(), m_peer.name)
                             : QString();
    // With no code to show, the subtitle stands alone, without a trailing line break.
    return code.isEmpty() ? subtitle : subtitle + u'\n' + code;
}

QString ViewerPageModel::overlayCode() const
{
    if (!m_session || !m_session->waitingForApproval())
        return {};
    const QString code = m_session->verificationCode();
    // Six characters are split for reading, so "123456" becomes "123 456"; any other length shows
    // nothing rather than an oddly grouped code.
    return code.size() == 6 ? code.left(3) + u' ' + code.mid(3) : QString();
}

QString ViewerPageModel::security() const
{
    return m_session
               ? ViewerTexts::security(m_session->state() == SessionState::Streaming, m_session->encrypted())
               : QString();
}

bool ViewerPageModel::encrypted() const
{
    return m_session && m_session->encrypted();
}

QString ViewerPageModel::osIcon() const
{
    return IconPainter::osIcon(m_peer.os);
}

QString ViewerPageModel::dropTitle() const
{
    return ViewerTexts::dropTitle(m_peer.name);
}

QString ViewerPageModel::dropDetail() const
{
    return ViewerTexts::dropDetail();
}

double ViewerPageModel::fps() const
{
    return m_session ? m_session->fps() : 0;
}

int ViewerPageModel::rttMs() const
{
    return m_session ? m_session->rttMs() : 0;
}

bool ViewerPageModel::stalled() const
{
    return m_session && m_session->stalled();
}

double ViewerPageModel::kbps() const
{
    return m_session ? m_session->kbps() : 0;
}

QString ViewerPageModel::codec() const
{
    return Codec::name(m_session ? m_session->codec() : VideoCodec::Jpeg);
}

QString ViewerPageModel::preset() const
{
    return Quality::name(m_session ? m_session->preset() : QualityPreset::Auto);
}

bool ViewerPageModel::trackpad() const
{
    return m_input && m_input->trackpad();
}

void ViewerPageModel::setDropping(bool on)
{
    // A repeated value emits nothing, so dropUrls can clear the flag without asking whether it was
    // set.
    if (m_dropping == on)
        return;
    m_dropping = on;
    Q_EMIT changed();
}

void ViewerPageModel::setFullscreen(bool on)
{
    if (m_fullscreen == on)
        return;
    m_fullscreen = on;
    Q_EMIT changed();
}

// ---- actions ----

void ViewerPageModel::setViewport(double width, double height, double dpr)
{
    // Read before layout overwrites them. The picture size may still be empty here;
    // onSessionChanged later refits with the view size stored by this call, so the two can come in
    // either order.
    const QRectF before = m_layout.imageRect();
    const QSizeF viewBefore = m_layout.viewSize();
    m_layout.layout(QSizeF(width, height), m_pictureSize, dpr);
    if (m_layout.imageRect() != before || m_layout.viewSize() != viewBefore)
        Q_EMIT changed();
}

void ViewerPageModel::toggleScale()
{
    m_layout.toggleScale();
    Q_EMIT changed();
}

void ViewerPageModel::toggleCursor()
{
    // Flips even before start, but start then replaces the value with the stored one.
    m_hideCursor = !m_hideCursor;
    if (m_settings)
        m_settings->setHideLocalCursor(m_hideCursor);
    Q_EMIT changed();
}

void ViewerPageModel::toggleTrackpad()
{
    if (!m_input)
        return;
    m_input->setTrackpad(!m_input->trackpad());
    // Stores what the input reports after the switch, not what was asked of it.
    if (m_settings)
        m_settings->setTrackpadMode(m_input->trackpad());
    Q_EMIT changed();
}

void ViewerPageModel::toggleKeyboard()
{
    m_keyboardOn = !m_keyboardOn;
    Q_EMIT changed();
    Q_EMIT keyboardFocusWanted(m_keyboardOn);
}

void ViewerPageModel::choosePreset(const QString& name)
{
    if (!m_session)
        return;
    const QualityPreset preset = Quality::parse(name);
    // The session gets every preset, Fluid included: choosing Fluid while Auto is stored runs this
    // session on Fluid and leaves Auto for the next start.
    m_session->setPreset(preset);
    // Fluid exists only on an H.264 link; the next host may not offer it.
    if (m_settings && preset != QualityPreset::Fluid)
        m_settings->setQuality(preset);
}

bool ViewerPageModel::clipboardOffered() const
{
    return m_session && m_session->clipboardAgreed();
}

bool ViewerPageModel::clipboardOn() const
{
    return m_session && m_session->clipboardOn();
}

void ViewerPageModel::toggleClipboard()
{
    if (!m_session || !m_session->clipboardAgreed())
        return;
    const bool on = !m_session->clipboardOn();
    m_session->setClipboardOn(on);
    // For a peer without an id the switch lasts only for this session.
    if (m_settings && !m_peer.id.isEmpty())
        m_settings->setClipboardWith(m_peer.id, on);
}

bool ViewerPageModel::soundOffered() const
{
    return m_session && m_session->sound().agreed();
}

bool ViewerPageModel::soundOn() const
{
    // Both ends must have sound on; when the host turns it off this reads false, though the local
    // switch keeps its value.
    return m_session && m_session->sound().on() && m_session->sound().hostOn();
}

QString ViewerPageModel::soundReason() const
{
    return m_session ? m_session->sound().unavailableReason() : QString();
}

int ViewerPageModel::soundVolume() const
{
    // Rounded because a fraction may not convert back exactly: as doubles, 0.29 * 100 falls just
    // below 29, and truncation would give 28.
    return m_session ? int(std::lround(m_session->sound().volume() * 100)) : 100;
}

void ViewerPageModel::toggleSound()
{
    if (!m_session || !m_session->sound().agreed())
        return;
    const bool on = !m_session->sound().on();
    m_session->sound().setOn(on);
    if (m_settings && !m_peer.id.isEmpty())
        m_settings->setSoundWith(m_peer.id, on);
    Q_EMIT changed();
}

void ViewerPageModel::setSoundVolume(int volume)
{
    if (!m_session)
        return;
    // Clamped before both uses, so session and settings agree: 130 is applied as 1.0 and stored as
    // 100.
    volume = std::clamp(volume, 0, 100);
    m_session->sound().setVolume(volume / 100.0);
    if (m_settings && !m_peer.id.isEmpty())
        m_settings->setSoundVolumeWith(m_peer.id, volume);
    Q_EMIT changed();
}

void ViewerPageModel::chooseMonitor(const QString& name)
{
    // "*" selects no particular monitor and is passed on as an empty optional; other names go
    // through as given.
    if (m_session)
        m_session->selectMonitor(name == QLatin1String("*") ? std::nullopt : std::optional<QString>(name));
}

// The first call closes the session and emits leave once that has finished. A second call while
// closing leaves at once, so a slow close cannot hold the user; leave may therefore be emitted
// more than once.
void ViewerPageModel::disconnect()
{
    if (!m_session || m_leaving) {
        Q_EMIT leave();
        return;
    }
    m_leaving = true;
    QCoro::connect(m_session->close(), this, [this] { Q_EMIT leave(); });
}

void ViewerPageModel::getFile()
{
    if (!m_session)
        return;
    // Subscribes on first use and only once; a connection per call would show the third result as
    // three notices.
    if (!m_grabSubscribed) {
        m_grabSubscribed = true;
        connect(m_session.get(), &RemoteSession::grabResult, this, [this](int count, const QString& reason) {
            // Said as the receiver will decide: the desktop when this device has one, else the downloads.
            Q_EMIT notice(ViewerTexts::grabNotice(count, m_peer.name, reason,
                                                  TransferManager::desktopDirectory().has_value()));
        });
    }
    m_session->grabSelection();
}

void ViewerPageModel::saveScreenshot()
{
    if (!m_session)
        return;
    const Result<QString> saved =
        ScreenshotFile::save(m_session->image(), peerName(), ScreenshotFile::folder());
    Q_EMIT notice(saved ? tr("Screenshot saved to %1").arg(saved.value()) : saved.error().text());
}

void ViewerPageModel::sendFiles(const QStringList& paths)
{
    // Files go out only while streaming; in any other state the request is dropped without a
    // notice.
    if (paths.isEmpty() || !m_session || !m_transfers || m_session->state() != SessionState::Streaming)
        return;
    // The transfers overlay shows progress and failures; nothing waits for the outcome here.
    QCoro::connect(m_transfers->sendFiles(m_session.get(), paths), this, [](const Result<>&) {});
}

void ViewerPageModel::dropUrls(const QList<QUrl>& urls)
{
    // The drag is over whether or not sendFiles then accepts the files, so the drop hint is
    // cleared first.
    setDropping(false);
    sendFiles(FilePickers::droppedFiles(urls));
}

QString ViewerPageModel::softChanged(const QString& text)
{
    // Without an input the caller still gets the sentinel, not an empty text.
    return m_input ? m_input->softChanged(text) : ViewerInput::softSentinel;
}

void ViewerPageModel::sendShortcut(const QString& name)
{
    using Shortcut = ViewerInput::RemoteShortcut;
    if (!m_input)
        return;
    // A name that matches none of these sends nothing.
    if (name == QLatin1String("controlAltDelete"))
        m_input->sendShortcut(Shortcut::ControlAltDelete);
    else if (name == QLatin1String("lockScreen"))
        m_input->sendShortcut(Shortcut::LockScreen);
    else if (name == QLatin1String("switchWindow"))
        m_input->sendShortcut(Shortcut::SwitchWindow);
}

// Also runs on the input's escape chord. It only asks for the release by signal; moving the focus
// is left to whoever listens.
void ViewerPageModel::releaseKeyboard()
{
    Q_EMIT keyboardReleaseWanted();
    Q_EMIT notice(ViewerTexts::keyboardReleased(m_peer.name));
}

} // namespace tavro
