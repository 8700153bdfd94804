/*
 * Runs a viewer's session with one host: it opens the link, answers the greeting, hands messages
 * to their handlers and reconnects after a loss. Link events enter through the connections made in
 * the constructor, and received messages go through m_dispatch, filled by route(). m_state decides
 * what is allowed: onWelcome() moves it to Streaming, while onDrop() either schedules another
 * open() or leaves the session Failed. What both sides agreed is worked out anew at each welcome.
 * Listeners learn of changes through notify(), and dispose() ends the session for good.
 */
#include "viewer/remote_session.h"

#include "core/app_settings.h"
#include "core/device_identity.h"
#include "core/log_categories.h"
#include "core/message_readers.h"
#include "core/messages.h"
#include "core/msg.h"
#include "core/outside_text.h"
#include "core/wire_constants.h"
#include "core/wire_names.h"
#include "transfer/transfer_manager.h"
#include "viewer/bye_text.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QWebSocket>
#include <algorithm>
#include <cmath>
#include <qcoro/qcorotimer.h>

namespace tavro {

namespace {
// The translation context of these texts.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(RemoteSession)
};
} // namespace

// Doubles from 300 ms and stops at 5 s: attempts 1 to 5 give 300, 600, 1200, 2400 and 4800 ms, and
// attempt 6 would give 9600, so it gets 5000. Limiting the shift to 0..16 makes attempt 0 count as
// the first and keeps the 64-bit shift far from overflow.
int RemoteSession::reconnectDelayMs(int attempt)
{
    const int shift = std::clamp(attempt - 1, 0, 16);
    return int(std::clamp<qint64>(qint64(300) << shift, 300, 5000));
}

// The parameters are moved from, so m_link, m_greeting and m_stall are built from the members
// instead. Those members must stay declared before the ones that read them, since declaration
// order decides initialization order.
RemoteSession::RemoteSession(QString host, QString peerName, QString deviceId, QString deviceName,
                             quint16 port, Options options, QObject* parent)
    : QObject(parent), m_host(std::move(host)), m_peerName(std::move(peerName)),
      m_deviceId(std::move(deviceId)), m_deviceName(std::move(deviceName)), m_port(port),
      m_options(std::move(options)),
      m_link(m_host, m_port, m_options.timing, maxIncomingMessageBytes, m_options.settings, this),
      m_greeting(m_host, m_port, m_deviceId, m_deviceName, m_options),
      m_stall(m_options.timing.stallLimit, QStringLiteral("%1 port %2").arg(m_host).arg(m_port)),
      m_preset(m_options.preset)
{
    const Timing& t = m_options.timing;
    QObject::connect(&m_link, &SessionLink::opening, this, &RemoteSession::onLinkOpening);
    QObject::connect(&m_link, &SessionLink::connected, this, [this] { m_welcomeTimer.start(); });
    QObject::connect(&m_link, &SessionLink::textReceived, this, [this](const QString& text) {
        // Any message counts as a sign of life, not just a pong. It is noted before the dispatch,
        // because a handler may call fail(), which stops the watch.
        m_stall.heard();
        m_dispatch.text(text);
    });
    QObject::connect(&m_link, &SessionLink::binaryReceived, this, [this](const QByteArray& bytes) {
        m_stall.heard();
        m_dispatch.binary(bytes);
    });
    QObject::connect(&m_link, &SessionLink::unreachable, this, &RemoteSession::onUnreachable);
    QObject::connect(&m_link, &SessionLink::dropped, this, [this](bool silent) {
        // Set before onDrop(), whose notification may make listeners read it.
        m_lastLoss = silent ? LinkLoss::Silent : LinkLoss::HostClosed;
        onDrop();
    });
    route();

    // Runs from the moment the link connects until the welcome; a "hello" does not stop it, so the
    // time a person at the host takes to approve counts against this limit too.
    m_welcomeTimer.setSingleShot(true);
    m_welcomeTimer.setInterval(t.welcomeLimit);
    QObject::connect(&m_welcomeTimer, &QTimer::timeout, this, [this] {
        fail(Text::tr("No answer from %1: it did not let this device in").arg(m_peerName));
    });
    m_pingTimer.setInterval(t.ping);
    QObject::connect(&m_pingTimer, &QTimer::timeout, this,
                     [this] { sendJson(Messages::ping(SessionStats::pingStamp())); });
    QObject::connect(&m_stall, &StallWatch::stallChanged, this, &RemoteSession::notify);
    m_statsTimer.setInterval(t.stats);
    QObject::connect(&m_statsTimer, &QTimer::timeout, this, &RemoteSession::rollStats);
    m_cameraRetryTimer.setSingleShot(true);
    m_cameraRetryTimer.setInterval(t.cameraRetry);
    QObject::connect(&m_cameraRetryTimer, &QTimer::timeout, this, [this] {
        // After a camera error the pictures are asked for once more, but only if no frame has been
        // counted yet and the session is still up. Another camera error starts the timer again.
        if (!m_closed && m_options.cameraMode && m_state == SessionState::Streaming &&
            m_stats.framesTotal() == 0)
            requestPictures();
    });
    m_reconnectTimer.setSingleShot(true);
    // The delays are what users and hosts see; a coarse timer could fire 5 % early.
    m_reconnectTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_reconnectTimer, &QTimer::timeout, this, [this] {
        if (!m_closed && m_state == SessionState::Reconnecting)
            open();
    });
    m_approvalTimer.setSingleShot(true);
    m_approvalTimer.setInterval(t.approvalHint);
    // Started by onHello() and stopped by onWelcome() or endLink(), so a host that answers quickly
    // never shows the waiting hint.
    QObject::connect(&m_approvalTimer, &QTimer::timeout, this, [this] { setWaitingForApproval(true); });
    QObject::connect(&m_frames, &FrameDecoding::pictureChanged, this, &RemoteSession::notify);
}

RemoteSession::~RemoteSession()
{
    // Runs while the members still exist, since it stops timers and takes this session out of the
    // transfer engine.
    dispose();
}

void RemoteSession::route()
{
    // The transfer engine takes its own messages, once the host let this device in.
    m_dispatch.setClaim([this](const Json& message) {
        // The tests run left to right: before the welcome, or without an engine, the message goes
        // unclaimed and handleJson() is not called.
        return m_state == SessionState::Streaming && m_options.transfers &&
               m_options.transfers->handleJson(this, message);
    });
    // Wraps a member handler as a callable for m_dispatch; it captures this, so the handlers must
    // not run after the session is gone.
    const auto to = [this](void (RemoteSession::*handler)(const Json&)) {
        return [this, handler](const Json& message) { (this->*handler)(message); };
    };
    m_dispatch.on(WireName::hello, to(&RemoteSession::onHello));
    m_dispatch.on(WireName::welcome, to(&RemoteSession::onWelcome));
    m_dispatch.on(WireName::codenonce, [this](const Json& message) {
        // The code exchange belongs to the greeting, so a nonce that comes after the welcome is
        // ignored.
        if (m_state == SessionState::Streaming)
            return;
        if (const auto reveal = m_greeting.answerCodeNonce(message)) {
            sendJson(*reveal);
            notify();
        }
    });
    m_dispatch.on(WireName::clipbig, to(&RemoteSession::onClipBig));
    m_dispatch.on(WireName::clipshare, to(&RemoteSession::onClipShare));
    m_dispatch.on(WireName::monitor, to(&RemoteSession::onMonitorShown));
    m_dispatch.on(WireName::fgrabres, to(&RemoteSession::onGrabResult));
    m_dispatch.on(WireName::denied, to(&RemoteSession::onDenied));
    m_dispatch.on(WireName::pong, [this](const Json& message) {
        if (const auto ts = Readers::pongTs(message))
            m_stats.pong(*ts);
    });
    m_dispatch.on(WireName::camerr, to(&RemoteSession::onCamErr));
    m_dispatch.on(WireName::caperr, to(&RemoteSession::onCapErr));
    m_dispatch.on(WireName::bye, to(&RemoteSession::onBye));
    m_dispatch.onKind(Wire::clipboardKind, [this](const QByteArray& bytes) { onClipboardBytes(bytes); });
    m_dispatch.onKind(Wire::tileRefinementKind, [this](const QByteArray& bytes) {
        // onLinkOpening() clears the agreement, so tiles count only after a welcome on this same
        // link has granted them.
        if (m_exactTilesAgreed && m_state == SessionState::Streaming)
            m_frames.refine(bytes);
    });
    m_dispatch.onKind(Wire::fileChunkKind, [this](const QByteArray& bytes) {
        if (m_options.transfers)
            m_options.transfers->handleBinary(this, bytes);
    });
    // Binary messages of no kind registered above are taken as video.
    m_dispatch.onOtherBinary([this](const QByteArray& bytes) { onVideo(bytes); });
    m_sound.attach(m_dispatch, [this] { notify(); });
}

// ---- connection ----

void RemoteSession::connectToHost()
{
    if (m_disposed)
        return;
    // This also calls off a close() that is still waiting: it checks m_closed when it wakes and
    // then leaves the state alone.
    m_closed = false;
    m_mismatchedHostId.clear();
    if (!m_statsTimer.isActive())
        m_statsTimer.start();
    m_reconnectTimer.stop();
    if (m_link.active()) {
        // A second call while a link exists replaces it.
        endLink(false);
        if (m_options.transfers)
            m_options.transfers->linkClosed(this);
    }
    open();
}

void RemoteSession::open()
{
    // The option alone does not decide: a host that m_greeting knows as plain is opened without
    // TLS.
    const bool tls = m_options.tls && !m_greeting.plainHost();
    if (tls)
        qCInfo(Log::viewer).noquote() << "connecting to" << m_host << "port" << m_port << "over TLS";
    else
        qCInfo(Log::viewer).noquote()
            << "connecting to" << m_host << "port" << m_port << "without TLS:"
            << (m_options.tls ? "the host speaks only the plain protocol" : "this session does not use TLS");
    m_link.open(tls);
}

void RemoteSession::onLinkOpening()
{
    // m_attempts is 0 on a first connection and after each welcome, and onDrop() raises it, so
    // above 0 this link is a retry.
    m_state = m_attempts > 0 ? SessionState::Reconnecting : SessionState::Connecting;
    notify();
    m_codec = VideoCodec::Jpeg; // until this link's "welcome" says otherwise
    m_exactTilesAgreed = false;
    m_resumePeer.clear();
    m_greeting.startLink();
}

QString RemoteSession::identityMismatchText(const QString& peerName)
{
    return Text::tr("%1 presented a different identity. If it was reinstalled, forget it and pair again.")
        .arg(peerName);
}

QString RemoteSession::verificationCode() const
{
    // On a link without encryption there is no code to compare, so the result is empty.
    return m_link.encrypted() ? m_greeting.verificationCode() : QString();
}

void RemoteSession::onUnreachable(bool refused)
{
    const QString who = m_peerName == m_host ? m_host : QStringLiteral("%1 (%2)").arg(m_peerName, m_host);
    // Stored before onDrop(), so that giving up after the last attempt reports this cause and not
    // the general "Connection lost".
    m_reason = refused ? Text::tr("%1 refused the connection: KELVANE TAVRO is not hosting there").arg(who)
                       : Text::tr("%1 did not answer").arg(who);
    // Before any "welcome", a refusing host will not host seconds later, nor answer after a second silence;
    // an established session keeps retrying, as the host may be restarting.
    if (!m_everWelcomed && (refused || (m_link.unanswered() && m_attempts > 0)))
        fail(m_reason);
    else
        onDrop();
}

// Stops the two timers that only have a meaning while a greeting is under way. The socket is
// returned so that close() can wait for it, as a QPointer because it may be deleted during that
// wait.
QPointer<QWebSocket> RemoteSession::endLink(bool graceful)
{
    m_welcomeTimer.stop();
    m_approvalTimer.stop();
    return m_link.end(graceful);
}

// The common end of a link, reached when it drops or cannot be opened, and from fail() and
// close(). It clears what belonged to the link, including the waiting move, which must not reach
// the next one; then it reconnects unless the session is closed or failed.
void RemoteSession::onDrop()
{
    endLink(false);
    if (m_options.transfers)
        m_options.transfers->linkClosed(this);
    m_pingTimer.stop();
    m_stall.stop();
    m_input.drop();
    const bool wasWaiting = m_waitingForApproval;
    m_waitingForApproval = false;
    // No retry here. The waiting flag has already been cleared, so listeners are told only if it
    // was set.
    if (m_closed || m_state == SessionState::Failed) {
        if (wasWaiting)
            notify();
        return;
    }
    ++m_attempts;
    // Attempts 1 to maxReconnects are scheduled and the next loss gives up. The count covers
    // losses in a row, as onWelcome() sets it back to 0.
    if (m_attempts > maxReconnects) {
        if (m_reason.isEmpty())
            m_reason = Text::tr("Connection lost");
        qCInfo(Log::viewer).noquote()
            << "gave up on" << m_host << "port" << m_port << "after" << maxReconnects
            << "reconnect attempts:" << OutsideText::escaped(m_reason);
        m_state = SessionState::Failed;
        notify();
        return;
    }
    m_state = SessionState::Reconnecting;
    notify();
    const int delay = reconnectDelayMs(m_attempts);
    qCInfo(Log::viewer).noquote() << "reconnect attempt" << m_attempts << "of" << maxReconnects << "to"
                                  << m_host << "port" << m_port << "in" << delay << "ms";
    // Only the timer is scaled: with a scale of 0.1 a delay of 300 ms waits 30 ms, while the log
    // and the signal still say 300. The lower bound keeps a negative scale from giving a negative
    // interval.
    m_reconnectTimer.start(std::max(0, int(std::lround(delay * m_options.timing.reconnectScale))));
    Q_EMIT reconnectScheduled(m_attempts, delay);
}

void RemoteSession::fail(const QString& reason)
{
    qCInfo(Log::viewer).noquote() << "session with" << m_host << "port" << m_port
                                  << "failed:" << OutsideText::escaped(reason);
    m_reason = reason;
    // Must be set before onDrop() below, which would otherwise schedule a reconnect.
    m_state = SessionState::Failed;
    notify();
    endLink(true);
    onDrop(); // tells the transfer engine; does not reconnect because the state is failed
}

// Waits by looking at the state every 40 ms, through as many reconnects as it takes, until the
// session is streaming, failed or closed. The session may be destroyed while this sleeps, so each
// round goes through the QPointer and not through this.
QCoro::Task<Result<>> RemoteSession::ready()
{
    QPointer<RemoteSession> self(this);
    for (;;) {
        if (!self || self->m_disposed)
            co_return Error(Text::tr("Not connected"));
        switch (self->m_state) {
        case SessionState::Streaming:
            co_return {};
        case SessionState::Failed:
        case SessionState::Closed:
            co_return Error(self->m_reason.isEmpty() ? Text::tr("Not connected") : self->m_reason);
        case SessionState::Connecting:
        case SessionState::Reconnecting:
            break;
        }
        co_await QCoro::sleepFor(std::chrono::milliseconds(40));
    }
}

QCoro::Task<> RemoteSession::close()
{
    QPointer<RemoteSession> self(this);
    // Set before the link ends, so that onDrop() does not reconnect.
    m_closed = true;
    m_cameraRetryTimer.stop();
    m_pingTimer.stop();
    m_stall.stop();
    m_statsTimer.stop();
    m_reconnectTimer.stop();
    m_input.drop();
    QPointer<QWebSocket> socket;
    if (m_link.active()) {
        qCDebug(Log::viewer).noquote() << "closing the session with" << m_host << "port" << m_port;
        socket = endLink(true);
        onDrop();
    }
    // Taken before the first suspension: the loop below uses only locals, because the session may
    // be destroyed while it sleeps. Without a link, socket is null and the loop is skipped.
    const auto deadline = std::chrono::steady_clock::now() + m_options.timing.closeWait;
    while (socket && socket->state() != QAbstractSocket::UnconnectedState &&
           std::chrono::steady_clock::now() < deadline)
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    // connectToHost may have been called meanwhile; then this close is over.
    if (!self || self->m_disposed || !self->m_closed)
        co_return;
    self->m_state = SessionState::Closed;
    self->notify();
}

// Ends the session for good and may be called twice; the destructor calls it as well. Afterwards
// connectToHost() does nothing and ready() returns an error.
void RemoteSession::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_closed = true;
    // The broadcast channels and change notification end here.
    blockSignals(true);
    for (QTimer* t : {&m_welcomeTimer, &m_pingTimer, &m_statsTimer, &m_cameraRetryTimer, &m_reconnectTimer,
                      &m_approvalTimer})
        t->stop();
    m_stall.stop();
    m_input.drop();
    endLink(false);
    // Always, even when the link had already dropped: a transfer may have been started on this session
    // since, and the engine must not keep a pointer to it.
    if (m_options.transfers)
        m_options.transfers->linkClosed(this);
    m_frames.dispose();
    m_sound.stop();
}

// ---- messages ----

void RemoteSession::onHello(const Json& message)
{
    const auto answer =
        m_greeting.answer(Readers::hello(message), m_link.encrypted(), m_link.hostFingerprint());
    if (!answer) {
        // Someone else answers for this host, or the host lost its identity: nothing goes out, and retrying
        // cannot help.
        m_mismatchedHostId = answer.error().hostId;
        fail(identityMismatchText(m_peerName));
        return;
    }
    sendJson(answer.value());
    // If no welcome stops it in time, the session is shown as waiting for approval.
    if (m_state != SessionState::Streaming)
        m_approvalTimer.start();
}

// Settles what this link may do, then starts the stream. Each feature needs both the host's grant
// and this session's own option, so a host cannot switch on something that was not asked for. A
// message that cannot be read is ignored, which leaves the welcome timer running.
void RemoteSession::onWelcome(const Json& message)
{
    const std::optional<Readers::WelcomeInfo> welcome = Readers::welcome(message);
    if (!welcome)
        return;
    if (m_greeting.codeWithheld(m_link.encrypted())) {
        fail(HostGreeting::codeWithheldText(m_peerName));
        return;
    }
    // A camera or files-only session agrees to none of the features that belong to a shared
    // screen.
    const bool screen = !m_options.cameraMode && !m_options.filesOnly;
    m_canCapture = welcome->canCapture;
    m_canCamera = welcome->canCamera;
    // Only a codec this session offered counts; anything else means the plain protocol.
    const std::optional<VideoCodec> chosen = Codec::parse(welcome->codec);
    m_codec = chosen && screen && m_options.codecs.contains(*chosen) ? *chosen : VideoCodec::Jpeg;
    m_cameras = welcome->cameras;
    const bool choosing = welcome->monitors && m_options.monitors && screen;
    m_monitors = choosing ? *welcome->monitors : QList<MonitorInfo>();
    m_clipboard.agree(welcome->clipboard && m_options.clipboard && screen);
    m_grabReasonsAgreed = welcome->grabReasons && m_options.grabReasons && screen;
    m_captureErrorsAgreed = welcome->captureErrors && m_options.captureErrors && screen;
    // Reads m_codec, so it has to come after the codec is settled above: tiles are drawn over
    // H.264 pictures only.
    m_exactTilesAgreed = welcome->exactTiles && m_options.exactTiles && screen && m_codec == VideoCodec::H264;
    m_sound.welcomed(welcome->sound && m_options.sound && screen);
    // Until the host reports otherwise, the primary monitor is taken as the one shown; if several
    // are marked primary, the last one counts.
    m_monitorShown.reset();
    for (const MonitorInfo& m : m_monitors)
        if (m.primary)
            m_monitorShown = m.name;
    // A camera chosen earlier survives a reconnect; only a session without one takes the first in
    // the list.
    if (!m_camera && !m_cameras.isEmpty())
        m_camera = m_cameras.first();
    m_greeting.admitted(*welcome, m_link.encrypted(), m_link.hostFingerprint());
    // Without a host id there is nothing to tell this host from another one when it comes back.
    m_resumePeer = welcome->resume && m_greeting.offersResume()
                       ? m_greeting.resumePeer(m_link.encrypted(), m_link.hostFingerprint())
                       : QString();
    const auto yes = [](bool agreed) { return agreed ? "yes" : "no"; };
    qCInfo(Log::viewer).noquote() << "welcome from" << m_host << QStringLiteral("port %1: codec").arg(m_port)
                                  << Codec::name(m_codec) << "monitors" << yes(choosing) << "clipboard"
                                  << yes(m_clipboard.agreed()) << "grab reasons" << yes(m_grabReasonsAgreed)
                                  << "resume" << yes(!m_resumePeer.isEmpty()) << "capture"
                                  << yes(m_canCapture) << "camera" << yes(m_canCamera);
    // A later loss starts again at attempt 1 with 300 ms. m_everWelcomed stays set, so
    // onUnreachable() then retries even when the host refuses.
    m_attempts = 0;
    m_everWelcomed = true;
    m_lastLoss = LinkLoss::Unknown;
    m_reason.clear();
    m_welcomeTimer.stop();
    m_approvalTimer.stop();
    m_waitingForApproval = false;
    // Comes before the requests and linkReady() below, because transfer messages are claimed only
    // while Streaming.
    m_state = SessionState::Streaming;
    notify();
    requestPictures();
    // A reconnect lands on the primary monitor: the user's choice is asked for again.
    if (choosing && m_monitorChosen)
        sendJson(Messages::monitor(*m_monitorChosen));
    // Every link starts with sharing on at the host: the user's switch is told again after a reconnect.
    if (m_clipboard.agreed() && !m_clipboard.on())
        sendJson(Messages::clipShare(false));
    m_pingTimer.start();
    m_stall.start();
    if (m_options.transfers)
        m_options.transfers->linkReady(this);
}

void RemoteSession::onDenied(const Json& message)
{
    const std::optional<QString> reason = Readers::reason(message);
    qCInfo(Log::viewer).noquote() << m_host << "port" << m_port << "denied this device:"
                                  << OutsideText::escaped(reason.value_or(QStringLiteral("no reason given")));
    fail(reason.value_or(Text::tr("Access denied")));
}

void RemoteSession::onBye(const Json& message)
{
    const QString reason = Readers::reason(message).value_or(QString());
    qCInfo(Log::viewer).noquote() << m_host << "port" << m_port
                                  << "said bye:" << OutsideText::escaped(reason);
    // Only a reason that ByeText turns into a failure ends the session here. After any other, a
    // drop of the link takes the usual path through onDrop() and may reconnect.
    if (const auto text = ByeText::failure(reason, m_peerName))
        fail(*text);
}

void RemoteSession::onCamErr(const Json& message)
{
    // The link stays up and the state does not change: the reason is shown until a frame arrives,
    // and the retry timer asks again.
    m_reason = Readers::reason(message).value_or(QStringLiteral("null"));
    qCInfo(Log::viewer).noquote() << "camera error from" << m_host << QStringLiteral("port %1:").arg(m_port)
                                  << OutsideText::escaped(m_reason);
    notify();
    m_cameraRetryTimer.start();
}

void RemoteSession::onCapErr(const Json& message)
{
    if (!m_captureErrorsAgreed || m_state != SessionState::Streaming)
        return;
    // The host's words, shown and printed: one line of bounded length.
    const QString why =
        OutsideText::escaped(Readers::reason(message).value_or(QString())).left(maxCaptureReason);
    //: %1 is the host's name, %2 the reason
    m_reason = Text::tr("%1 could not share its screen: %2").arg(m_peerName, why);
    qCInfo(Log::viewer).noquote() << "screen capture of" << m_host
                                  << QStringLiteral("port %1 failed:").arg(m_port) << why;
    notify();
}

void RemoteSession::onGrabResult(const Json& message)
{
    // Without the agreement the reason is left empty, whatever the message carries.
    if (const auto n = Readers::fgrabCount(message))
        Q_EMIT grabResult(*n, m_grabReasonsAgreed ? Readers::fgrabReason(message) : QString());
}

// ---- clipboard ----

void RemoteSession::setClipboardOn(bool on)
{
    if (!m_clipboard.setOn(on))
        return;
    // While not streaming the switch is only remembered; onWelcome() tells the host if it is off.
    if (m_clipboard.agreed() && m_state == SessionState::Streaming)
        sendJson(Messages::clipShare(on));
    notify();
}

void RemoteSession::onClipShare(const Json& message)
{
    const auto on = Readers::clipShareOn(message);
    // An unreadable message gives a default HostSwitch, which has to mean no change, since *on is
    // read below.
    const ClipboardSwitches::HostSwitch change =
        on ? m_clipboard.hostSwitched(*on) : ClipboardSwitches::HostSwitch{};
    if (!change.changed)
        return;
    notify();
    if (change.tell)
        Q_EMIT hostClipboardSwitched(*on);
}

void RemoteSession::onClipBig(const Json& message)
{
    const auto bytes = Field::integer(message, "bytes");
    if (clipboardShared() && !bytes.typeError)
        Q_EMIT hostClipboardTooLarge(bytes.value);
}

void RemoteSession::sendClipboard(const ClipboardContent& content)
{
    // The state is tested first, so m_clipboard is not asked about content that could not go out
    // anyway.
    if (m_state == SessionState::Streaming && m_clipboard.send(content))
        sendBinary(content.encode());
}

void RemoteSession::onClipboardBytes(const QByteArray& bytes)
{
    const std::optional<ClipboardContent> content = ClipboardContent::decode(bytes);
    if (content && m_state == SessionState::Streaming && m_clipboard.receive(*content))
        Q_EMIT clipboardReceived(*content);
}

// ---- monitors ----

void RemoteSession::selectMonitor(const std::optional<QString>& name)
{
    if (m_monitors.isEmpty())
        return;
    // Kept so that onWelcome() can ask for it again after a reconnect. A null name is sent now but
    // clears the stored choice, so nothing is repeated later.
    m_monitorChosen = name;
    sendJson(Messages::monitor(name));
}

void RemoteSession::onMonitorShown(const Json& message)
{
    if (m_monitors.isEmpty())
        return; // this session never offered to choose
    auto shown = Readers::monitorShown(message);
    if (!shown)
        return;
    m_monitors = std::move(shown->monitors);
    m_monitorShown = shown->name;
    if (!shown->lost.isEmpty()) {
        // The chosen monitor is forgotten, or the next reconnect would ask for one that is gone.
        // The new list is already in place when the signal goes out.
        m_monitorChosen.reset();
        Q_EMIT monitorLost(shown->lost, m_monitorShown.value_or(QString()));
    }
    notify();
}

// ---- frames ----

void RemoteSession::requestPictures()
{
    if (m_options.cameraMode)
        sendJson(Messages::cam(m_camera ? std::optional<QString>(m_camera->id) : std::nullopt, m_preset));
    else if (!m_options.filesOnly)
        sendJson(Messages::stream(m_preset));
}

void RemoteSession::onVideo(const QByteArray& bytes)
{
    // The two layouts are told apart by the agreed codec alone. A message that does not parse is
    // dropped without being counted.
    std::optional<VideoFrame> frame =
        m_codec == VideoCodec::H264 ? VideoFrame::decodeH264(bytes) : VideoFrame::decode(bytes);
    if (frame)
        onFrame(std::move(*frame), bytes.size());
}

void RemoteSession::onFrame(VideoFrame frame, qsizetype messageLength)
{
    m_stats.countFrame(messageLength);
    // A camera frame proves that the camera works, so an earlier error is withdrawn. The test
    // keeps this from notifying on every frame.
    if (m_options.cameraMode && (!m_canCamera || !m_reason.isEmpty())) {
        m_canCamera = true;
        m_reason.clear();
        notify();
    }
    // The byte array is built only when someone is connected to the signal, and before the frame
    // is moved into the decoder.
    if (!frame.h264 && isSignalConnected(QMetaMethod::fromSignal(&RemoteSession::jpegFrame)))
        Q_EMIT jpegFrame(frame.data.toByteArray());
    m_frames.decode(std::move(frame));
}

void RemoteSession::rollStats()
{
    m_stats.roll();
    // The figures roll on while the session reconnects, but listeners hear of them only while
    // pictures can arrive.
    if (m_state == SessionState::Streaming)
        notify();
}

// ---- settings of the stream ----

void RemoteSession::setPreset(QualityPreset preset)
{
    // Stored as well as sent, so requestPictures() uses it on the next link too.
    m_preset = preset;
    if (m_options.cameraMode)
        sendJson(Messages::cam(m_camera ? std::optional<QString>(m_camera->id) : std::nullopt, m_preset));
    else
        sendJson(Messages::stream(m_preset));
    notify();
}

void RemoteSession::selectCamera(const CameraInfo& camera)
{
    m_camera = camera;
    // The reason may be an error of the previous camera, which says nothing about this one.
    m_reason.clear();
    sendJson(Messages::cam(camera.id, m_preset));
    notify();
}

void RemoteSession::clearReason()
{
    if (m_reason.isEmpty())
        return;
    m_reason.clear();
    notify();
}

void RemoteSession::grabSelection()
{
    // The engine is told before the request goes out, so it is prepared when the host's files
    // arrive.
    if (m_options.transfers)
        m_options.transfers->expectDesktopSave();
    sendJson(Messages::fgrab());
}

void RemoteSession::setWaitingForApproval(bool waiting)
{
    // Without this test, setting the same value again would notify listeners for nothing.
    if (m_waitingForApproval == waiting)
        return;
    m_waitingForApproval = waiting;
    notify();
}

void RemoteSession::notify()
{
    Q_EMIT changed();
}

} // namespace tavro
