/*
 * Answers host method calls by name, turning a variant argument into calls on the screen capturer,
 * the input sink, the camera streamer, the clipboard helpers and the power locks, and their
 * results back into variant maps. Two factories build the plugin: on X11 the input sink and the
 * capture opener are complete from the start, while on Wayland a portal session must first be
 * granted. A grant passes through `portalAnswered`, which updates the capability flags and stores
 * the stream in `PortalStreamTarget`, where the capture thread picks it up at its next start. That
 * store must therefore happen before the capturer is started. Replies are given at once or moved
 * into a callback that answers later.
 */
#include "core/tavro_host_plugin.h"

#include "api/host_arguments.h"
#include "clipboard/clipboard_files.h"
#include "system/autostart_entry.h"
#include "wayland/pipewire_screen_source.h"
#include "wayland/portal_input.h"
#include "wayland/portal_session.h"
#include "wayland/screen_consent_store.h"
#include "wayland/wlr_virtual_input.h"

#include <fcntl.h>
#include <mutex>

// X headers last: their macros break Qt headers included after them.
#include "x11/input_injector.h"
#include "x11/x_screen_grabber.h"

namespace tavro {

// The portal stream the capture thread opens at its next start: set on the main thread once the user has
// allowed the screen, read on the capture thread.
struct PortalStreamTarget {
    std::mutex mutex; // guards both fields
    // Stays owned here across capture starts: `open` hands out duplicates, so stopping and
    // starting again needs no new descriptor from the portal.
    QDBusUnixFileDescriptor pipewire;
    quint32 node = 0;

    // Runs on the capture thread as the capturer's opener. Null makes that start fail, which is
    // the outcome until a grant has stored a valid descriptor.
    std::unique_ptr<ScreenSource> open()
    {
        int fd = -1;
        quint32 target = 0;
        {
            // The lock covers just the duplication and the copy of `node`, so both come from the
            // same grant. Opening the PipeWire source happens after it is released, so
            // `portalAnswered` on the main thread does not wait for that.
            std::lock_guard lock(mutex);
            // The duplicate has its own lifetime: a later grant may replace `pipewire`, which
            // closes the stored descriptor, while a source still uses its copy. F_DUPFD_CLOEXEC
            // also keeps the copy out of programs the process starts.
            if (pipewire.isValid())
                fd = fcntl(pipewire.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
            target = node;
        }
        // Covers both cases: no valid descriptor stored, where `fd` is still -1, and a failed
        // duplication, where fcntl returned -1.
        if (fd < 0)
            return nullptr;
        return PipeWireScreenSource::open(fd, target);
    }
};

namespace {
// The reply of "latestFrame" and "latestCameraFrame" for one picture, or null.
QVariant frameReply(const std::optional<EncodedFrame>& frame)
{
    if (!frame)
        return {};
    // `data` carries the encoded bytes for both codecs, although the field is called `jpeg`; a
    // reader has to look at `codec` to know how to decode them.
    QVariantMap reply{
        {QStringLiteral("seq"), frame->seq},
        {QStringLiteral("w"), qint64(frame->width)},
        {QStringLiteral("h"), qint64(frame->height)},
        {QStringLiteral("data"), frame->jpeg},
        {QStringLiteral("codec"), frame->h264 ? QStringLiteral("h264") : QStringLiteral("jpeg")},
        {QStringLiteral("keyframe"), frame->keyframe},
    };
    // The key is present only when the output was lost, so a reader takes its absence as false.
    if (frame->outputLost)
        reply.insert(QStringLiteral("outputLost"), true);
    return reply;
}

// `all` wins over `name`: with all=true and name="HDMI-1" the result is Kind::All. With neither
// given, the default choice is returned, the same value `stopCapture` and `resetInput` use to go
// back to the primary output.
OutputChoice outputChoice(const HostArguments& args)
{
    if (args.boolean(QStringLiteral("all"), false))
        return {OutputChoice::Kind::All, {}};
    const QString name = args.text(QStringLiteral("name"));
    if (name.isEmpty())
        return {};
    return {OutputChoice::Kind::Named, name};
}

QVariantList outputsReply(const QList<XOutput>& outputs)
{
    QVariantList list;
    for (const XOutput& o : outputs) {
        list.append(QVariantMap{
            {QStringLiteral("name"), o.name},
            {QStringLiteral("x"), qint64(o.rect.x())},
            {QStringLiteral("y"), qint64(o.rect.y())},
            {QStringLiteral("w"), qint64(o.rect.width())},
            {QStringLiteral("h"), qint64(o.rect.height())},
            {QStringLiteral("primary"), o.primary},
        });
    }
    return list;
}
} // namespace

// Builds the X11 variant. Returns null when the display cannot be opened; a display that opens but
// cannot be captured still gives a plugin, with capture reported as not granted and input usable.
std::unique_ptr<TavroHostPlugin> TavroHostPlugin::create(const QByteArray& displayName,
                                                         std::unique_ptr<CameraSource> cameras,
                                                         CameraStreamer::Now cameraClock,
                                                         std::optional<QDBusConnection> systemBus)
{
    auto connection = XConnection::open(displayName);
    if (!connection)
        return nullptr;
    // X has no permission to ask for: the screen can be captured exactly when a capture can be set up.
    const QByteArray name = connection->name();
    // A trial grabber, destroyed at once: only whether it could be opened matters here. The
    // capturer opens its own one at each start.
    const bool canCapture = XScreenGrabber::open(name) != nullptr;
    // The connection moves into the input sink, so the opener works from `name`, copied
    // beforehand. It captures that copy by value because it runs later, on the capture thread.
    auto plugin = std::unique_ptr<TavroHostPlugin>(new TavroHostPlugin(
        HostBackend::X11, std::make_unique<InputInjector>(std::move(connection)),
        [name]() -> std::unique_ptr<ScreenSource> { return XScreenGrabber::open(name); }, canCapture,
        std::move(cameras), std::move(cameraClock), systemBus ? *systemBus : QDBusConnection::systemBus()));
    if (!canCapture)
        plugin->m_captureReason = ScreenCapturer::noDisplay;
    return plugin;
}

// Builds the Wayland variant. No portal dialog is opened here: that waits for `requestPermission`
// or `startCapture`. Until then a stored token alone decides whether capture is reported as
// granted.
std::unique_ptr<TavroHostPlugin> TavroHostPlugin::createWayland(WaylandSetup setup,
                                                                std::unique_ptr<CameraSource> cameras,
                                                                CameraStreamer::Now cameraClock,
                                                                std::optional<QDBusConnection> systemBus)
{
    auto consent = std::make_unique<ScreenConsentStore>(setup.consentFile);
    const QString token = consent->token();
    // Shared between the plugin, which fills it on the main thread, and the opener, which reads it
    // on the capture thread, so it lives as long as either of them.
    auto target = std::make_shared<PortalStreamTarget>();
    // A stored token stands for the user's earlier consent; the portal checks it at the next start.
    auto plugin = std::unique_ptr<TavroHostPlugin>(new TavroHostPlugin(
        HostBackend::Wayland, nullptr, [target] { return target->open(); }, !token.isEmpty(),
        std::move(cameras), std::move(cameraClock), systemBus ? *systemBus : QDBusConnection::systemBus()));
    // The plugin was constructed with a null input sink, since `PortalInput` needs the portal
    // session created below. `handle` uses `m_input` without a null check, so the sink must be set
    // before the plugin is returned.
    TavroHostPlugin& p = *plugin;
    p.m_consent = std::move(consent);
    p.m_streamTarget = std::move(target);
    p.m_portal = std::make_unique<PortalSession>(
        setup.sessionBus ? *setup.sessionBus : QDBusConnection::sessionBus(), token);
    p.m_input = std::make_unique<PortalInput>(*p.m_portal);
    p.m_waylandDisplay = setup.waylandDisplay;
    // When this is null, `handle` falls through to the Qt clipboard for `clipboardFiles`.
    p.m_xClipboard = XSelectionClipboard::open(setup.x11Display);
    if (token.isEmpty())
        p.m_captureReason = QStringLiteral("Screen sharing has not been allowed yet");
    // Saves each new token, so that a later run can restore the consent. `p` refers to the heap
    // object, which stays in place when the unique_ptr is returned, and being the context object
    // it ends the connection when destroyed.
    connect(p.m_portal.get(), &PortalSession::restoreTokenChanged, &p,
            [&p](const QString& newToken) { p.m_consent->setToken(newToken); });
    // Changes just what `capabilities` reports; the next portal answer overwrites both fields.
    connect(p.m_portal.get(), &PortalSession::closed, &p, [&p] {
        p.m_canCapture = false;
        p.m_captureReason = QStringLiteral("Screen sharing was ended by the system");
    });
    return plugin;
}

std::unique_ptr<TavroHostPlugin> TavroHostPlugin::createForSession()
{
    if (HostBackendChoice::fromEnvironment() == HostBackend::Wayland)
        return createWayland({});
    return create();
}

// `input` may be null here if the caller sets `m_input` before the first call to `handle`, as
// `createWayland` does. The two inhibitors are separate locks, so staying awake while idle and
// staying awake with the lid closed can be switched independently.
TavroHostPlugin::TavroHostPlugin(HostBackend backend, std::unique_ptr<InputSink> input,
                                 ScreenCapturer::Opener opener, bool canCapture,
                                 std::unique_ptr<CameraSource> cameras, CameraStreamer::Now cameraClock,
                                 const QDBusConnection& systemBus)
    : m_backend(backend), m_canCapture(canCapture),
      m_keepAwake(systemBus, QStringLiteral("idle:sleep"), QStringLiteral("Hosting: reachable by viewers")),
      m_lidClosedAwake(systemBus, QStringLiteral("handle-lid-switch"),
                       QStringLiteral("Hosting: stays awake with the lid closed")),
      m_input(std::move(input)), m_camera(std::move(cameras), std::move(cameraClock)),
      m_capture(std::move(opener))
{
}

TavroHostPlugin::~TavroHostPlugin() = default;

// Dispatches on the method name. Each branch either replies and returns, or moves `reply` into a
// callback that answers later; after such a move `reply` must not be used again in this function.
void TavroHostPlugin::handle(const QString& method, const QVariant& argument, Reply reply)
{
    const HostArguments args(argument);
    if (method == HostMethod::capabilities)
        return reply(HostReply::success(capabilities()));
    if (method == HostMethod::requestPermission)
        return requestPermission(args.text(QStringLiteral("which")), std::move(reply));
    if (method == HostMethod::startCapture)
        return startCapture(CaptureParams::fromArguments(args), std::move(reply));
    if (method == HostMethod::updateParams) {
        m_capture.update(CaptureParams::fromArguments(args));
        return reply(HostReply::success());
    }
    if (method == HostMethod::stopCapture) {
        m_capture.stop();
        // The capturer keeps its output choice across stops, so without this the next start would
        // still capture the output selected last.
        m_capture.selectOutput({});
        return reply(HostReply::success());
    }
    if (method == HostMethod::requestKeyframe) {
        m_capture.requestKeyframe();
        return reply(HostReply::success());
    }
    if (method == HostMethod::latestFrame)
        return reply(HostReply::success(latestFrame(args.integer(QStringLiteral("afterSeq"), 0))));
    if (method == HostMethod::pointer) {
        // The rectangle captured at this moment is passed along, so input follows the output the
        // viewer sees, also after `selectOutput`. It is empty while capture does not run.
        m_input->pointer(args.text(QStringLiteral("kind"), QStringLiteral("move")),
                         args.integer(QStringLiteral("button"), 0), args.number(QStringLiteral("x"), 0),
                         args.number(QStringLiteral("y"), 0), m_capture.output().rect);
        // A resting pointer is looked at only every 100 ms; this hint raises that to every frame
        // interval for the next second, so the viewer sees the move sooner.
        m_capture.pointerActive();
        return reply(HostReply::success());
    }
    if (method == HostMethod::scroll) {
        m_input->scroll(args.number(QStringLiteral("x"), 0.5), args.number(QStringLiteral("y"), 0.5),
                        args.number(QStringLiteral("dx"), 0), args.number(QStringLiteral("dy"), 0),
                        m_capture.output().rect);
        m_capture.pointerActive();
        return reply(HostReply::success());
    }
    if (method == HostMethod::key) {
        // A missing `down` counts as a release, so an incomplete message cannot leave a key
        // pressed.
        m_input->key(args.text(QStringLiteral("key")), args.boolean(QStringLiteral("down"), false));
        return reply(HostReply::success());
    }
    if (method == HostMethod::text) {
        m_input->text(args.text(QStringLiteral("text")));
        return reply(HostReply::success());
    }
    if (method == HostMethod::resetInput) {
        m_input->reset();
        m_capture.selectOutput({}); // the next viewer starts on the primary output
        return reply(HostReply::success());
    }
    if (method == HostMethod::outputs) {
        // The list arrives through a callback, with the plugin passed as its context.
        return m_input->listOutputs(this, [reply = std::move(reply)](const QList<XOutput>& outputs) {
            reply(HostReply::success(outputsReply(outputs)));
        });
    }
    if (method == HostMethod::focusedWindow) {
        return m_input->focusedWindow(this, [reply = std::move(reply)](std::optional<FocusedWindow> focused) {
            // No focused window is a success with an empty value, not an error.
            if (!focused)
                return reply(HostReply::success());
            reply(HostReply::success(QVariantMap{{QStringLiteral("instance"), focused->instance},
                                                 {QStringLiteral("class"), focused->className}}));
        });
    }
    if (method == HostMethod::selectOutput) {
        m_capture.selectOutput(outputChoice(args));
        return reply(HostReply::success());
    }
    if (method == HostMethod::cameras)
        return reply(HostReply::success(cameras()));
    if (method == HostMethod::startCamera)
        return reply(startCamera(args));
    if (method == HostMethod::stopCamera) {
        m_camera.stop();
        return reply(HostReply::success());
    }
    if (method == HostMethod::latestCameraFrame)
        return reply(HostReply::success(latestCameraFrame(args.integer(QStringLiteral("afterSeq"), 0))));
    // The X selection clipboard comes first when there is one; the Qt clipboard below is the
    // fallback.
    if (method == HostMethod::clipboardFiles && m_xClipboard)
        return xClipboardFiles(args, std::move(reply));
    // Without a GUI application there is no clipboard: not-implemented, which the application takes as none.
    if (method == HostMethod::clipboardFiles && ClipboardFiles::available()) {
        // `clear` is checked before `restore` and wins if both are set. Both answer with an empty
        // list, so the reply has the same type as a read.
        if (args.boolean(QStringLiteral("clear"), false)) {
            m_keptClipboard.keepAndClear();
            return reply(HostReply::success(QVariantList()));
        }
        if (args.boolean(QStringLiteral("restore"), false)) {
            m_keptClipboard.restore();
            return reply(HostReply::success(QVariantList()));
        }
        QVariantList paths;
        for (const QString& path : ClipboardFiles::read())
            paths.append(path);
        return reply(HostReply::success(paths));
    }
    if (method == HostMethod::clipboardWatch && ClipboardWatcher::available()) {
        // The reply is held by the watcher and given with a serial number, which the caller can
        // send back as `afterSeq` in its next watch.
        return m_clipboard.watch(
            args.integer(QStringLiteral("afterSeq"), 0),
            [reply = std::move(reply)](qint64 serial) { reply(HostReply::success(serial)); });
    }
    // Without `maxBytes` the limit is 8 * 1024 * 1024 = 8388608 bytes.
    if (method == HostMethod::clipboardRead && ClipboardWatcher::available())
        return reply(HostReply::success(
            ClipboardWatcher::read(args.integer(QStringLiteral("maxBytes"), 8 * 1024 * 1024))));
    if (method == HostMethod::clipboardWrite && ClipboardWatcher::available()) {
        // The argument itself is the clipboard content, so it is passed on as a map rather than
        // read through `args`.
        ClipboardWatcher::write(argument.toMap());
        return reply(HostReply::success());
    }
    if (method == HostMethod::setKeepAwake || method == HostMethod::setLidClosedAwake) {
        // Answered once logind has: a refused lock is an error that says why.
        LogindInhibitor& lock = method == HostMethod::setKeepAwake ? m_keepAwake : m_lidClosedAwake;
        // `lock` refers to a member of the plugin, not to a local object, so capturing it by
        // reference stays valid after this function returns.
        return lock.set(args.boolean(QStringLiteral("on"), false),
                        [&lock, reply = std::move(reply)](bool held) {
                            reply(held ? HostReply::success(true)
                                       : HostReply::error(QStringLiteral("power"), lock.refusal()));
                        });
    }
    if (method == HostMethod::setAutoStart)
        return reply(HostReply::success(AutostartEntry().set(args.boolean(QStringLiteral("on"), false))));
    // Reached by unknown names and also by the clipboard methods whose availability check failed
    // above.
    reply(HostReply::notImplemented());
}

// Computed afresh at each call, so a portal answer or a closed session shows the next time it is
// asked for. The reason keys are added only for what is not granted.
QVariantMap TavroHostPlugin::capabilities()
{
    // One camera without permission makes the result false: permitted, refused, permitted gives
    // true, false, false. With no camera it stays true, as nothing is refused.
    bool cameraGranted = true;
    for (const CameraDevice& camera : m_camera.devices())
        cameraGranted = cameraGranted && camera.permitted;
    // X has no logical points apart from pixels; on Wayland the stream's size is in logical pixels.
    const QSize size = m_input->outputSize();
    QVariantMap caps{
        {QStringLiteral("supported"), true},
        {QStringLiteral("screenW"), qint64(size.width())},
        {QStringLiteral("screenH"), qint64(size.height())},
        {QStringLiteral("captureGranted"), m_canCapture},
        {QStringLiteral("inputGranted"), m_input->available()},
        {QStringLiteral("cameraGranted"), cameraGranted},
        {QStringLiteral("h264"), true},
        {QStringLiteral("backend"), HostBackendChoice::name(m_backend)},
    };
    if (!m_canCapture)
        caps.insert(QStringLiteral("captureReason"), m_captureReason);
    if (!m_input->available())
        caps.insert(QStringLiteral("inputReason"), m_input->unavailableReason());
    return caps;
}

void TavroHostPlugin::requestPermission(const QString& which, Reply reply)
{
    // X has nothing to ask for (see `capabilities`); neither has the camera here.
    if (!m_portal || which == QLatin1String("camera"))
        return reply(HostReply::success());
    // The answer shows in the capabilities: the reply only says that the user has answered.
    m_portal->open([this, reply = std::move(reply)](const Result<PortalSession::Grant>& grant) {
        // Runs before the reply, so a caller that asks for the capabilities on receiving it sees
        // the new state.
        portalAnswered(grant);
        reply(HostReply::success());
    });
}

// Takes in the outcome of a portal request, for `requestPermission` and `startCapture` alike. A
// refusal changes only the capability fields and leaves the input sink and the stored stream as
// they were.
void TavroHostPlugin::portalAnswered(const Result<PortalSession::Grant>& grant)
{
    m_canCapture = grant.ok();
    m_captureReason = grant.ok() ? QString() : grant.error().text();
    if (!grant)
        return;
    // Without the portal's remote desktop, the compositor's own virtual devices take input; the screen
    // the user just shared is the consent they go by (see `WlrVirtualInput`).
    if (!m_portal->hasRemoteInput() && !m_virtualInput) {
        // The flag makes the switch happen once: later grants keep the existing virtual devices
        // instead of creating them again.
        m_virtualInput = true;
        m_input = WlrVirtualInput::following(*m_portal, m_waylandDisplay);
    }
    // Descriptor and node are replaced under one lock, so the capture thread cannot combine the
    // descriptor of one grant with the node of another.
    std::lock_guard lock(m_streamTarget->mutex);
    m_streamTarget->pipewire = grant.value().pipewire;
    m_streamTarget->node = grant.value().node;
}

// The X counterpart of the `clipboardFiles` branch in `handle`, with the same arguments and list
// replies, but answered through callbacks. Unlike there, a failed `clear` is reported as an error.
void TavroHostPlugin::xClipboardFiles(const HostArguments& args, Reply reply)
{
    if (args.boolean(QStringLiteral("clear"), false)) {
        // A clipboard that could not be emptied would let the grab read what was copied before it.
        return m_xClipboard->keepAndClear(this, [reply = std::move(reply)](bool cleared) {
            reply(cleared ? HostReply::success(QVariantList())
                          : HostReply::error(QStringLiteral("clipboard"),
                                             QStringLiteral("The clipboard could not be emptied")));
        });
    }
    if (args.boolean(QStringLiteral("restore"), false)) {
        return m_xClipboard->restore(
            this, [reply = std::move(reply)] { reply(HostReply::success(QVariantList())); });
    }
    m_xClipboard->files(this, [reply = std::move(reply)](const QStringList& paths) {
        QVariantList list;
        for (const QString& path : paths)
            list.append(path);
        reply(HostReply::success(list));
    });
}

// On X11 the capturer starts directly. On Wayland the portal is opened first at each start, and
// the capturer follows only after a grant.
void TavroHostPlugin::startCapture(const CaptureParams& params, Reply reply)
{
    if (!m_portal)
        return startCapturer(params, std::move(reply));
    // The portal asks the user unless the stored token restores their earlier answer.
    m_portal->open(
        [this, params, reply = std::move(reply)](const Result<PortalSession::Grant>& grant) mutable {
            // Must come before `startCapturer`: it stores the stream that the opener reads on the
            // capture thread.
            portalAnswered(grant);
            // A refusal is answered with the portal's own text, and the capturer is left
            // untouched.
            if (!grant)
                return reply(HostReply::error(QStringLiteral("capture"), grant.error().text()));
            startCapturer(params, std::move(reply));
        });
}

void TavroHostPlugin::startCapturer(const CaptureParams& params, Reply reply)
{
    // Replied through the event loop, also when the capturer answers at once: never inside another call.
    m_capture.start(params, [this, reply = std::move(reply)](const QString& error) {
        // The capturer may call back on its capture thread. Queuing the call with the plugin as
        // context moves the reply to the plugin's thread, and Qt drops it if the plugin is
        // destroyed first.
        QMetaObject::invokeMethod(
            this,
            [reply, error] {
                reply(error.isEmpty() ? HostReply::success()
                                      : HostReply::error(QStringLiteral("capture"), error));
            },
            Qt::QueuedConnection);
    });
}

// Not a plain read for H.264: the waiting picture is taken and returned once, and a call that
// finds none asks for the next change to be encoded.
QVariant TavroHostPlugin::latestFrame(qint64 afterSeq)
{
    return frameReply(m_capture.latestFrame(afterSeq));
}

QVariantList TavroHostPlugin::cameras()
{
    QVariantList list;
    for (const CameraDevice& camera : m_camera.devices()) {
        list.append(QVariantMap{
            {QStringLiteral("id"), camera.id},
            {QStringLiteral("name"), camera.name},
            {QStringLiteral("facing"), camera.facing},
            {QStringLiteral("rotation"), qint64(0)},
        });
    }
    return list;
}

// Starts the camera and answers within the call: the streamer's failure text becomes a `camera`
// error, and no text means success.
HostReply TavroHostPlugin::startCamera(const HostArguments& args)
{
    // An id that is missing or not a string picks the first camera.
    const std::optional<QString> failure =
        m_camera.start(args.text(QStringLiteral("id")), CaptureParams::fromArguments(args));
    return failure ? HostReply::error(QStringLiteral("camera"), *failure) : HostReply::success();
}

QVariant TavroHostPlugin::latestCameraFrame(qint64 afterSeq) const
{
    // An error takes precedence over a picture and is sent as a map holding only `error`, still
    // inside a successful reply, so the caller has to check for that key before reading picture
    // fields.
    if (const std::optional<QString> error = m_camera.error())
        return QVariantMap{{QStringLiteral("error"), *error}};
    return frameReply(m_camera.latestFrame(afterSeq));
}

} // namespace tavro
