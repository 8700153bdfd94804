/*
 * Asks the desktop portal for the screen and, where offered, for remote input, and then carries
 * the input events. Opening is a chain of asynchronous D-Bus steps: read what the portal offers,
 * create the session, select devices and sources, start, and fetch the PipeWire descriptor. Each
 * portal request is answered by a later signal, matched to its callback by object path in
 * `m_requests`. The chain ends in `finish`, which tells the waiting callers the outcome.
 * `m_opening` marks a chain under way and `m_open` a usable grant; late answers are ignored by
 * checking the first, and input is held back by the second.
 */
#include "wayland/portal_session.h"

#include "api/native_log.h"
#include "core/outside_text.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTimer>

namespace tavro {

namespace {
const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString screenCast = QStringLiteral("org.freedesktop.portal.ScreenCast");
const QString remoteDesktop = QStringLiteral("org.freedesktop.portal.RemoteDesktop");

// The portal's numbers.
constexpr uint sourceMonitor = 1;
// Single bits, because the portal reports the available modes and the granted devices as bit sets.
constexpr uint cursorHidden = 1, cursorEmbedded = 2, cursorMetadata = 4;
constexpr uint deviceKeyboard = 1, devicePointer = 2;
constexpr uint persistUntilRevoked = 2;
constexpr uint responseCancelled = 1;
constexpr int shiftLeft = 0xffe1; // XK_Shift_L
// Versions that know restore tokens: ScreenCast 4, RemoteDesktop 2.
constexpr uint screenCastPersists = 4, remoteDesktopPersists = 2;

QDBusMessage portalCall(const QString& interface, const QString& method)
{
    return QDBusMessage::createMethodCall(service, path, interface, method);
}

// The first stream of "streams" (a(ua{sv})): its node and size. False when there is none.
bool readStream(const QVariant& streams, quint32& node, QSize& size)
{
    if (!streams.canConvert<QDBusArgument>())
        return false;
    const QDBusArgument arg = streams.value<QDBusArgument>();
    bool found = false;
    arg.beginArray();
    while (!arg.atEnd()) {
        quint32 id = 0;
        QVariantMap props;
        arg.beginStructure();
        arg >> id >> props;
        arg.endStructure();
        // Further streams are still read, because the argument has to be walked to its end, but
        // only the first counts.
        if (found)
            continue;
        found = true;
        node = id;
        const QVariant sizeValue = props.value(QStringLiteral("size"));
        // The size is optional; without it `size` stays as the caller passed it.
        if (sizeValue.canConvert<QDBusArgument>()) {
            const QDBusArgument s = sizeValue.value<QDBusArgument>();
            int w = 0, h = 0;
            s.beginStructure();
            s >> w >> h;
            s.endStructure();
            size = QSize(w, h);
        }
    }
    arg.endArray();
    return found;
}
} // namespace

PortalSession::PortalSession(QDBusConnection bus, QString restoreToken, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_token(std::move(restoreToken)), m_timeout(new QTimer(this))
{
    // One timer covers the whole opening, from `open` to `finish`. Falling back to the screen
    // alone does not start it afresh.
    m_timeout->setSingleShot(true);
    m_timeout->setInterval(answerTimeoutMs);
    connect(m_timeout, &QTimer::timeout, this,
            [this] { finish(Error(QStringLiteral("The screen sharing dialog was not answered"))); });
}

PortalSession::~PortalSession()
{
    // Ends the portal session as well; callbacks still in `m_waiting` are not called.
    close();
}

void PortalSession::open(Done done)
{
    // With a grant in hand the callback runs at once, before `open` returns, so callers must be
    // ready for that.
    if (m_open) {
        done(m_grant);
        return;
    }
    // Queued before anything can fail, so that `finish` reaches this caller too. Callers that come
    // during an opening share its one outcome, and the user sees one dialog.
    m_waiting.push_back(std::move(done));
    if (m_opening)
        return;
    if (!m_bus.isConnected()) {
        finish(Error(QStringLiteral("No session bus: the desktop portal cannot be asked")));
        return;
    }
    m_opening = true;
    m_timeout->start();
    probe();
}

void PortalSession::probe()
{
    // What the portal offers decides the session's kind and cursor: read the properties one after another.
    const auto get = [this](const QString& interface, const QString& property,
                            std::function<void(const QVariant&)> then) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        call << interface << property;
        // The answer comes after `probe` has returned, which is why the nested callbacks below
        // hold `get` by copy and not by reference.
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [then = std::move(then)](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    const QDBusPendingReply<QDBusVariant> reply = *w;
                    // A failed read is passed on as an invalid value, which `toUInt` turns into 0.
                    // The callbacks decide what that means: no ScreenCast version ends the
                    // opening, while no RemoteDesktop version only means no input.
                    then(reply.isValid() ? reply.value().variant() : QVariant());
                });
    };
    get(screenCast, QStringLiteral("version"), [this, get](const QVariant& version) {
        if (!version.isValid()) {
            finish(Error(QStringLiteral("This desktop has no screen sharing portal")));
            return;
        }
        m_screenCastVersion = version.toUInt();
        get(screenCast, QStringLiteral("AvailableCursorModes"), [this, get](const QVariant& modes) {
            const uint available = modes.toUInt();
            // The best mode on offer wins: 7 (all three) gives metadata, 3 gives embedded, and 1
            // or a failed read gives hidden.
            m_cursorMode = (available & cursorMetadata)   ? cursorMetadata
                           : (available & cursorEmbedded) ? cursorEmbedded
                                                          : cursorHidden;
            get(remoteDesktop, QStringLiteral("version"), [this](const QVariant& rdVersion) {
                m_remoteDesktop = rdVersion.isValid();
                m_remoteDesktopVersion = rdVersion.toUInt();
                createSession();
            });
        });
    });
}

void PortalSession::createSession()
{
    request(m_remoteDesktop ? remoteDesktop : screenCast, QStringLiteral("CreateSession"), {},
            {{QStringLiteral("session_handle_token"), newToken()}},
            [this](uint code, const QVariantMap& results) {
                // A cancel is the user's answer and ends the opening. Other failures of a remote
                // desktop session lead to a second try with the screen alone.
                if (code != 0 && code != responseCancelled && m_remoteDesktop)
                    return withoutRemoteInput();
                if (code != 0)
                    return refused(code, QStringLiteral("creating the session"));
                m_session = results.value(QStringLiteral("session_handle")).toString();
                if (m_session.isEmpty())
                    return finish(Error(QStringLiteral("The desktop portal made no session")));
                qCInfo(Log::nativeWayland, "portal session created (%s, ScreenCast %u, RemoteDesktop %u)",
                       m_remoteDesktop ? "with remote input" : "screen only", m_screenCastVersion,
                       m_remoteDesktopVersion);
                // Can be connected only now that the session's path is known; `close` disconnects
                // it again.
                m_bus.connect(QString(), m_session, QStringLiteral("org.freedesktop.portal.Session"),
                              QStringLiteral("Closed"), this, SLOT(onSessionClosed()));
                // Devices are selected before sources in a remote desktop session. Both ways meet
                // again in `selectSources`.
                m_remoteDesktop ? selectDevices() : selectSources();
            });
}

void PortalSession::selectDevices()
{
    QVariantMap options{{QStringLiteral("types"), deviceKeyboard | devicePointer}};
    // The options are sent only to versions that know them. A stored token lets the portal restore
    // an earlier consent.
    if (m_remoteDesktopVersion >= remoteDesktopPersists) {
        options.insert(QStringLiteral("persist_mode"), persistUntilRevoked);
        if (!m_token.isEmpty())
            options.insert(QStringLiteral("restore_token"), m_token);
    }
    request(remoteDesktop, QStringLiteral("SelectDevices"), {QVariant::fromValue(QDBusObjectPath(m_session))},
            options, [this](uint code, const QVariantMap&) {
                // The same rule as for creating the session: only a cancel stops here, other
                // failures drop the remote input.
                if (code != 0 && code != responseCancelled)
                    return withoutRemoteInput();
                if (code != 0)
                    return refused(code, QStringLiteral("choosing the input devices"));
                qCInfo(Log::nativeWayland, "portal input devices selected");
                selectSources();
            });
}

void PortalSession::selectSources()
{
    // The values' C++ types matter, as they decide the D-Bus types: `types` and `cursor_mode` have
    // to be uint.
    QVariantMap options{{QStringLiteral("types"), sourceMonitor},
                        {QStringLiteral("multiple"), false},
                        {QStringLiteral("cursor_mode"), m_cursorMode}};
    // A remote desktop session keeps its consent through its devices' selection.
    if (!m_remoteDesktop && m_screenCastVersion >= screenCastPersists) {
        options.insert(QStringLiteral("persist_mode"), persistUntilRevoked);
        if (!m_token.isEmpty())
            options.insert(QStringLiteral("restore_token"), m_token);
    }
    request(screenCast, QStringLiteral("SelectSources"), {QVariant::fromValue(QDBusObjectPath(m_session))},
            options, [this](uint code, const QVariantMap&) {
                if (code != 0)
                    return refused(code, QStringLiteral("choosing the screen"));
                qCInfo(Log::nativeWayland, "portal screen sources selected%s",
                       m_token.isEmpty() ? "" : " (with a stored consent)");
                start();
            });
}

void PortalSession::start()
{
    // The portal asks the user during this call, so the answer can take as long as the user does,
    // within the timer's limit.
    request(m_remoteDesktop ? remoteDesktop : screenCast, QStringLiteral("Start"),
            {QVariant::fromValue(QDBusObjectPath(m_session)), QString()}, {},
            [this](uint code, const QVariantMap& results) {
                if (code != 0)
                    return refused(code, QStringLiteral("sharing the screen"));
                Grant grant;
                if (!readStream(results.value(QStringLiteral("streams")), grant.node, grant.size))
                    return finish(Error(QStringLiteral("No screen was chosen to share")));
                const uint devices = results.value(QStringLiteral("devices")).toUInt();
                // The user may allow the screen but not the devices. A missing "devices" reads as
                // 0, which gives neither.
                grant.pointer = m_remoteDesktop && (devices & devicePointer);
                grant.keyboard = m_remoteDesktop && (devices & deviceKeyboard);
                m_grant = grant;
                qCInfo(Log::nativeWayland, "portal started: stream node %u, %d x %d, pointer %s, keyboard %s",
                       grant.node, grant.size.width(), grant.size.height(), grant.pointer ? "yes" : "no",
                       grant.keyboard ? "yes" : "no");
                const QString token = results.value(QStringLiteral("restore_token")).toString();
                // A restore token is good for one use, so the portal hands out a new one. It is
                // announced even if the stream cannot be opened afterwards, as the old one is
                // already spent.
                if (!token.isEmpty() && token != m_token) {
                    m_token = token;
                    Q_EMIT restoreTokenChanged(m_token);
                }
                openRemote();
            });
}

void PortalSession::openRemote()
{
    QDBusMessage call = portalCall(screenCast, QStringLiteral("OpenPipeWireRemote"));
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariantMap();
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
        // The opening may have timed out or been ended meanwhile; its callers have then had their
        // outcome.
        if (!m_opening)
            return;
        if (!reply.isValid() || !reply.value().isValid())
            return finish(Error(
                QStringLiteral("The screen's stream could not be opened: %1").arg(reply.error().message())));
        // The descriptor object is shared by the copies of the grant and closes the descriptor
        // when the last copy goes; `close` drops the one held here.
        m_grant.pipewire = reply.value();
        // Must be set before the three input calls below, which do nothing while the session is
        // not open. They are queued before `finish` runs the callbacks, so they come ahead of any
        // real input.
        m_open = true;
        // mutter 43 makes a session's virtual pointer and keyboard on their first use and loses what comes
        // first: a viewer's first click, or the first keys of a text, never arrived. A scroll by nothing and
        // a tap of Shift take that loss now; neither does anything itself.
        pointerAxis(0, 0);
        keysym(shiftLeft, true);
        keysym(shiftLeft, false);
        finish(m_grant);
    });
}

void PortalSession::request(const QString& interface, const QString& method, QVariantList args,
                            QVariantMap options, Answer answer)
{
    // The Request object's path follows from our bus name and the token: listen there before calling, so
    // that a quick answer is not missed.
    const QString token = newToken();
    // The portal's rule for the path: the bus name ":1.42" loses its colon and its dots become
    // underscores, giving "1_42" as the part before the token.
    QString sender = m_bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString requestPath =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    m_bus.connect(QString(), requestPath, QStringLiteral("org.freedesktop.portal.Request"),
                  QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
    // Stored before the call is sent, for the same reason as the connection above.
    m_requests[requestPath] = std::move(answer);
    options.insert(QStringLiteral("handle_token"), token);
    QDBusMessage call = portalCall(interface, method);
    // The options go last, after the method's own arguments, as the portal's methods used here
    // expect.
    args.append(options);
    call.setArguments(args);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this,
        [this, requestPath, method](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusPendingReply<QDBusObjectPath> reply = *w;
            // A valid reply only says that the request was accepted; the result comes with the
            // Response signal. An error counts only while the request is still listed, since
            // `close` may have dropped it meanwhile.
            if (reply.isValid() || !m_requests.erase(requestPath))
                return;
            // A call rejected before Start falls back to the screen alone. A rejected Start ends
            // the opening.
            if (m_remoteDesktop && method != QLatin1String("Start"))
                return withoutRemoteInput();
            finish(Error(
                QStringLiteral("The desktop portal refused %1: %2").arg(method, reply.error().message())));
        });
}

void PortalSession::onResponse(const QDBusMessage& message)
{
    const auto it = m_requests.find(message.path());
    if (it == m_requests.end())
        return;
    // Taken out of the map before it is called: the callback may add the next request, or clear
    // the map through `close`, and would otherwise destroy itself while running.
    Answer answer = std::move(it->second);
    m_requests.erase(it);
    m_bus.disconnect(QString(), message.path(), QStringLiteral("org.freedesktop.portal.Request"),
                     QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
    const QList<QVariant> args = message.arguments();
    // An answer after the end of the opening, or one without a code and results, is dropped.
    if (!m_opening || args.size() < 2)
        return;
    QVariantMap results;
    const QVariant second = args.at(1);
    // Qt may deliver the a{sv} map still marshalled; then it has to be unpacked by hand.
    if (second.canConvert<QDBusArgument>())
        second.value<QDBusArgument>() >> results;
    else
        results = second.toMap();
    answer(args.at(0).toUInt(), results);
}

void PortalSession::withoutRemoteInput()
{
    // A frontend may list a remote desktop backend (another desktop's) that cannot serve this session: the
    // screen alone is still worth sharing.
    qCInfo(Log::nativeWayland, "the desktop portal's remote input failed; sharing the screen without it");
    // Drops the half-made session and its pending requests, whose late answers would otherwise mix
    // with the new chain. `m_opening` and the callers stay. With `m_remoteDesktop` off, the new
    // chain cannot come back here, so there is at most one such retry per probe.
    close();
    m_session.clear();
    m_remoteDesktop = false;
    createSession();
}

void PortalSession::refused(uint code, const QString& step)
{
    // Either way nothing was granted; only the first is the user's refusal. The second is the portal's own
    // failure (its backend could not capture, as a compositor without DMA-BUF makes it): the user did not
    // refuse anything, and the text must not say so.
    finish(
        Error(code == responseCancelled
                  ? QStringLiteral("Screen sharing was not allowed (refused while %1)").arg(step)
                  : QStringLiteral("The system could not share the screen: the desktop portal failed while "
                                   "%1 (response %2)")
                        .arg(step)
                        .arg(code)));
}

void PortalSession::finish(const Result<Grant>& outcome)
{
    // The state is settled before any callback runs, so a callback sees the final state and may
    // call `open` again.
    m_timeout->stop();
    m_opening = false;
    // Kept after the callbacks have run, because `PortalInput` shows it as the reason why input is
    // unavailable. A success clears it.
    m_lastFailure = outcome ? QString() : outcome.error().text();
    if (!outcome)
        qCWarning(Log::nativeWayland, "portal: %s", qPrintable(OutsideText::escaped(m_lastFailure)));
    if (!outcome)
        close();
    // Moved out first: a callback that calls `open` adds to `m_waiting`, which must not change
    // while it is being walked.
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto& done : waiting)
        done(outcome);
}

// Can be called in any state, also twice: without a session it only resets the members. It neither
// stops the timer nor calls the waiting callers, which is the part of `finish`.
void PortalSession::close()
{
    m_open = false;
    m_grant = Grant();
    // Input not yet sent is dropped. `m_inputSent` is left alone, because the reply to a message
    // already sent still comes and resets it.
    m_input.clear();
    for (const auto& [requestPath, answer] : m_requests)
        m_bus.disconnect(QString(), requestPath, QStringLiteral("org.freedesktop.portal.Request"),
                         QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
    m_requests.clear();
    if (m_session.isEmpty())
        return;
    m_bus.disconnect(QString(), m_session, QStringLiteral("org.freedesktop.portal.Session"),
                     QStringLiteral("Closed"), this, SLOT(onSessionClosed()));
    // Sent without waiting for a reply, as nothing depends on one.
    m_bus.send(QDBusMessage::createMethodCall(
        service, m_session, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Close")));
    m_session.clear();
}

void PortalSession::onSessionClosed()
{
    // Remembered here because `close` resets `m_open`.
    const bool wasOpen = m_open;
    // With the path cleared, `close` sends no Close call to a session that has already ended.
    m_session.clear();
    close();
    // A session lost while opening is reported to the waiting callers, one that was open through
    // the `closed` signal.
    if (m_opening)
        finish(Error(QStringLiteral("Screen sharing was ended by the system")));
    if (wasOpen)
        Q_EMIT closed();
}

void PortalSession::pointerMotion(double x, double y)
{
    // The position is in pixels of the granted stream, so its node goes along to say which stream
    // is meant.
    if (m_open && m_grant.pointer)
        notify(QStringLiteral("NotifyPointerMotionAbsolute"), {m_grant.node, x, y});
}

void PortalSession::pointerButton(int button, bool down)
{
    // The state must be a uint, since the D-Bus signature follows from the C++ type.
    if (m_open && m_grant.pointer)
        notify(QStringLiteral("NotifyPointerButton"), {button, uint(down ? 1 : 0)});
}

void PortalSession::pointerAxis(double dx, double dy)
{
    if (m_open && m_grant.pointer)
        notify(QStringLiteral("NotifyPointerAxis"), {dx, dy});
}

void PortalSession::keysym(int sym, bool down)
{
    if (m_open && m_grant.keyboard)
        notify(QStringLiteral("NotifyKeyboardKeysym"), {sym, uint(down ? 1 : 0)});
}

void PortalSession::notify(const QString& method, const QVariantList& args)
{
    QDBusMessage call = portalCall(remoteDesktop, method);
    // These methods start with the session and an options map, here empty; the event's own values
    // follow.
    QVariantList all{QVariant::fromValue(QDBusObjectPath(m_session)), QVariantMap()};
    all.append(args);
    call.setArguments(all);
    // Input makes sense only for a portal that is running and holds the session, so a message must
    // not start one.
    call.setAutoStartService(false);
    // With a full queue the new event is dropped and the waiting ones keep their order.
    if (m_input.size() >= maxQueuedInput)
        return;
    m_input.push_back(call);
    sendInput();
}

// Sends one message at a time and the next only after the reply, so events go out in the order
// they were queued and the portal is not flooded.
void PortalSession::sendInput()
{
    if (m_inputSent || m_input.empty())
        return;
    m_inputSent = true;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(m_input.front()), this);
    m_input.pop_front();
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // Done for an error reply too: a failed event is not sent again, and it must not hold up
        // those behind it.
        m_inputSent = false;
        sendInput();
    });
}

QString PortalSession::newToken()
{
    // Counted for the process, not the session: the portal names a session's object after its token and
    // our bus name, so a later session on the same connection must not take a path an earlier one held.
    static int tokens = 0;
    return QStringLiteral("kelvane_tavro_%1").arg(++tokens);
}

} // namespace tavro
