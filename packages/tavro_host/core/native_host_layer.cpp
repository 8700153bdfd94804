#include "core/native_host_layer.h"

#include "channel/native_reply.h"
#include "clipboard/clipboard_files.h"
#include "clipboard/x_selection_clipboard.h"
#include "core/x11_desktop_backend.h"
#include "system/autostart_entry.h"

#include <cmath>

namespace tavro {

namespace {
// Errors are made outside the coroutines: GCC 12 cannot compile QStringLiteral inside a coroutine.
NativeError failure(const char* code, const QString& message)
{
    return NativeError{NativeError::Kind::Platform, QString::fromLatin1(code), message};
}

NativeError notCleared()
{
    return failure("clipboard", QStringLiteral("The clipboard could not be emptied"));
}

template <typename T> QCoro::Task<T> ready(T value)
{
    co_return value;
}

QCoro::Task<NativeHost::Done> done()
{
    co_return NativeHost::Done();
}

// A viewer's position or distance that is not a finite number counts as `fallback`.
double finiteOr(double v, double fallback)
{
    return std::isfinite(v) ? v : fallback;
}

std::optional<CapturedFrame> captured(const std::optional<EncodedFrame>& frame)
{
    if (!frame)
        return std::nullopt;
    return CapturedFrame{frame->seq,        frame->width, frame->height,
                         frame->data,       frame->h264,  frame->h264 && frame->keyframe,
                         frame->outputLost, frame->pixels};
}

QList<MonitorInfo> monitors(const QList<XOutput>& outputs)
{
    // The same reading as a peer's list: the names and sizes go to viewers as they are.
    Json list = Json::array();
    for (const XOutput& o : outputs)
        list.push_back(MonitorInfo{o.name, o.rect, o.primary}.toJson());
    return MonitorInfo::listFromJson(list).value_or(QList<MonitorInfo>());
}
} // namespace

std::unique_ptr<NativeHostLayer> NativeHostLayer::create(const QByteArray& displayName,
                                                         std::unique_ptr<CameraSource> cameras,
                                                         CameraStreamer::Now cameraClock,
                                                         std::optional<QDBusConnection> systemBus)
{
    auto desktop = X11DesktopBackend::open(displayName);
    if (!desktop)
        return nullptr;
    return std::unique_ptr<NativeHostLayer>(
        new NativeHostLayer(std::move(desktop), std::move(cameras), std::move(cameraClock),
                            systemBus ? *systemBus : QDBusConnection::systemBus()));
}

std::unique_ptr<NativeHostLayer> NativeHostLayer::createWayland(WaylandSetup setup,
                                                                std::unique_ptr<CameraSource> cameras,
                                                                CameraStreamer::Now cameraClock,
                                                                std::optional<QDBusConnection> systemBus)
{
    return std::unique_ptr<NativeHostLayer>(
        new NativeHostLayer(std::make_unique<WaylandDesktopBackend>(std::move(setup)), std::move(cameras),
                            std::move(cameraClock), systemBus ? *systemBus : QDBusConnection::systemBus()));
}

std::unique_ptr<NativeHostLayer> NativeHostLayer::createForSession()
{
    if (HostBackendChoice::fromEnvironment() == HostBackend::Wayland)
        return createWayland({});
    return create();
}

NativeHostLayer::NativeHostLayer(std::unique_ptr<DesktopBackend> desktop,
                                 std::unique_ptr<CameraSource> cameras, CameraStreamer::Now cameraClock,
                                 const QDBusConnection& systemBus)
    : m_desktop(std::move(desktop)),
      m_keepAwake(systemBus, QStringLiteral("idle:sleep"), QStringLiteral("Hosting: reachable by viewers")),
      m_lidClosedAwake(systemBus, QStringLiteral("handle-lid-switch"),
                       QStringLiteral("Hosting: stays awake with the lid closed")),
      m_camera(std::move(cameras), std::move(cameraClock)), m_capture(m_desktop->screenOpener())
{
}

NativeHostLayer::~NativeHostLayer() = default;

QCoro::Task<NativeResult<HostCaps>> NativeHostLayer::capabilities()
{
    bool cameraGranted = true;
    for (const CameraDevice& camera : m_camera.devices())
        cameraGranted = cameraGranted && camera.permitted;
    InputSink& input = m_desktop->input();
    // X has no logical points apart from pixels; on Wayland the stream's size is in logical pixels.
    const QSize size = input.outputSize();
    HostCaps caps;
    caps.supported = true;
    caps.screenW = size.width();
    caps.screenH = size.height();
    caps.canCapture = m_desktop->canCapture();
    caps.canInput = input.available();
    caps.canCamera = cameraGranted;
    caps.canH264 = true;
    caps.backend = HostBackendChoice::name(m_desktop->kind());
    if (!caps.canCapture)
        caps.captureReason = m_desktop->captureReason().left(HostCaps::maxReasonLength);
    if (!caps.canInput)
        caps.inputReason = input.unavailableReason().left(HostCaps::maxReasonLength);
    return ready(NativeResult<HostCaps>(caps));
}

QCoro::Task<NativeHost::Done> NativeHostLayer::requestPermission(QString which)
{
    // The camera has nothing to ask for here (see `capabilities`).
    if (which == QLatin1String("camera"))
        return done();
    return askForScreen();
}

QCoro::Task<NativeHost::Done> NativeHostLayer::askForScreen()
{
    // The answer shows in the capabilities: completing only says that the user has answered.
    NativeReply<Result<>> answer;
    m_desktop->requestScreen(answer.callback());
    co_await answer;
    co_return Done();
}

QCoro::Task<NativeHost::Done> NativeHostLayer::startCapture(int fps, int maxWidth, int quality,
                                                            Encoding encoding)
{
    CaptureParams params = CaptureParams::from(fps, quality, maxWidth, encoding.h264, encoding.maxKbps);
    params.pixels = encoding.h264 && encoding.pixels;
    return startCapturer(params);
}

QCoro::Task<NativeHost::Done> NativeHostLayer::startCapturer(CaptureParams params)
{
    // Wayland: the portal asks the user unless the stored token restores their earlier answer.
    NativeReply<Result<>> allowed;
    m_desktop->requestScreen(allowed.callback());
    const Result<> screen = co_await allowed;
    if (!screen)
        co_return failure("capture", screen.error().text());
    NativeReply<QString> started;
    // Completed through the event loop, also when the capturer answers at once: never inside another call.
    m_capture.start(params, [this, done = started.callback()](const QString& error) {
        QMetaObject::invokeMethod(
            this, [done, error] { done(error); }, Qt::QueuedConnection);
    });
    const QString error = co_await started;
    if (!error.isEmpty())
        co_return failure("capture", error);
    co_return Done();
}

QCoro::Task<NativeHost::Done> NativeHostLayer::updateParams(int fps, int maxWidth, int quality,
                                                            Encoding encoding)
{
    CaptureParams params = CaptureParams::from(fps, quality, maxWidth, encoding.h264, encoding.maxKbps);
    params.pixels = encoding.h264 && encoding.pixels;
    m_capture.update(params);
    return done();
}

QCoro::Task<NativeHost::Done> NativeHostLayer::requestKeyframe()
{
    m_capture.requestKeyframe();
    return done();
}

QCoro::Task<NativeHost::Done> NativeHostLayer::stopCapture()
{
    m_capture.stop();
    m_capture.selectOutput({});
    return done();
}

QCoro::Task<NativeResult<std::optional<CapturedFrame>>> NativeHostLayer::latestFrame(qint64 afterSeq)
{
    return ready(NativeResult<std::optional<CapturedFrame>>(captured(m_capture.latestFrame(afterSeq))));
}

QCoro::Task<NativeResult<QList<CameraInfo>>> NativeHostLayer::cameras()
{
    QList<CameraInfo> list;
    for (const CameraDevice& camera : m_camera.devices())
        list.append(CameraInfo{camera.id, camera.name, camera.facing, 0});
    return ready(NativeResult<QList<CameraInfo>>(list));
}

QCoro::Task<NativeResult<std::optional<qint64>>> NativeHostLayer::clipboardWatch(qint64 after)
{
    // Without a GUI application there is no clipboard.
    if (!ClipboardWatcher::available())
        co_return std::optional<qint64>();
    NativeReply<qint64> changed;
    m_clipboard.watch(after, changed.callback());
    co_return std::optional<qint64>(co_await changed);
}

QCoro::Task<NativeResult<NativeHost::ClipboardRead>> NativeHostLayer::clipboardRead()
{
    return ready(NativeResult<ClipboardRead>(ClipboardWatcher::read(ClipboardContent::maxBytes)));
}

QCoro::Task<NativeHost::Done> NativeHostLayer::clipboardWrite(ClipboardContent content)
{
    ClipboardWatcher::write(content);
    return done();
}

QCoro::Task<NativeResult<QList<MonitorInfo>>> NativeHostLayer::outputs()
{
    return listOutputs();
}

QCoro::Task<NativeResult<QList<MonitorInfo>>> NativeHostLayer::listOutputs()
{
    NativeReply<QList<XOutput>> listed;
    m_desktop->input().listOutputs(this, listed.callback());
    co_return monitors(co_await listed);
}

QCoro::Task<NativeHost::Done> NativeHostLayer::selectOutput(std::optional<QString> name)
{
    if (!name)
        m_capture.selectOutput({OutputChoice::Kind::All, {}});
    else if (name->isEmpty())
        m_capture.selectOutput({});
    else
        m_capture.selectOutput({OutputChoice::Kind::Named, *name});
    return done();
}

QCoro::Task<NativeHost::Done> NativeHostLayer::startCamera(int fps, std::optional<QString> id, int maxWidth,
                                                           int quality)
{
    // No id picks the first camera.
    const std::optional<QString> failed =
        m_camera.start(id.value_or(QString()), CaptureParams::from(fps, quality, maxWidth));
    if (failed)
        return ready(Done(failure("camera", *failed)));
    return done();
}

QCoro::Task<NativeHost::Done> NativeHostLayer::stopCamera()
{
    m_camera.stop();
    return done();
}

QCoro::Task<NativeResult<std::optional<CapturedFrame>>> NativeHostLayer::latestCameraFrame(qint64 afterSeq)
{
    using Frame = NativeResult<std::optional<CapturedFrame>>;
    if (const std::optional<QString> error = m_camera.error())
        return ready(Frame(NativeError{NativeError::Kind::CameraFailure, {}, *error}));
    return ready(Frame(captured(m_camera.latestFrame(afterSeq))));
}

QCoro::Task<NativeHost::Done> NativeHostLayer::pointer(PointerKind kind, RemoteButton button, double x,
                                                       double y)
{
    m_desktop->input().pointer(pointerKindName(kind), qint64(button), finiteOr(x, 0), finiteOr(y, 0),
                               m_capture.output().rect);
    m_capture.pointerActive();
    return done();
}

QCoro::Task<NativeHost::Done> NativeHostLayer::scroll(double x, double y, double dx, double dy)
{
    m_desktop->input().scroll(finiteOr(x, 0.5), finiteOr(y, 0.5), finiteOr(dx, 0), finiteOr(dy, 0),
                              m_capture.output().rect);
    m_capture.pointerActive();
    return done();
}

QCoro::Task<NativeHost::Done> NativeHostLayer::key(QString name, bool down)
{
    m_desktop->input().key(name, down);
    return done();
}

QCoro::Task<NativeHost::Done> NativeHostLayer::text(QString s)
{
    m_desktop->input().text(s);
    return done();
}

QCoro::Task<NativeHost::Done> NativeHostLayer::resetInput()
{
    m_desktop->input().reset();
    m_capture.selectOutput({}); // the next viewer starts on the primary output
    return done();
}

QCoro::Task<NativeResult<QStringList>> NativeHostLayer::clipboardFiles(bool clear)
{
    if (m_desktop->selectionClipboard())
        return selectionFiles(clear);
    // Without a GUI application there is no clipboard: none.
    if (!ClipboardFiles::available())
        return ready(NativeResult<QStringList>(QStringList()));
    if (clear) {
        m_keptClipboard.keepAndClear();
        return ready(NativeResult<QStringList>(QStringList()));
    }
    return ready(NativeResult<QStringList>(ClipboardFiles::read()));
}

QCoro::Task<NativeResult<QStringList>> NativeHostLayer::selectionFiles(bool clear)
{
    XSelectionClipboard& clipboard = *m_desktop->selectionClipboard();
    if (clear) {
        NativeReply<bool> cleared;
        clipboard.keepAndClear(this, cleared.callback());
        // A clipboard that could not be emptied would let the grab read what was copied before it.
        if (!co_await cleared)
            co_return notCleared();
        co_return QStringList();
    }
    NativeReply<QStringList> files;
    clipboard.files(this, files.callback());
    co_return co_await files;
}

QCoro::Task<NativeHost::Done> NativeHostLayer::restoreClipboard()
{
    if (m_desktop->selectionClipboard())
        return restoreSelection();
    if (ClipboardFiles::available())
        m_keptClipboard.restore();
    return done();
}

QCoro::Task<NativeHost::Done> NativeHostLayer::restoreSelection()
{
    NativeReply<std::monostate> restored;
    m_desktop->selectionClipboard()->restore(this, [done = restored.callback()] { done({}); });
    co_await restored;
    co_return Done();
}

QCoro::Task<NativeResult<std::optional<NativeHost::WindowClass>>> NativeHostLayer::focusedWindow()
{
    NativeReply<std::optional<FocusedWindow>> focused;
    m_desktop->input().focusedWindow(this, focused.callback());
    const std::optional<FocusedWindow> window = co_await focused;
    if (!window)
        co_return std::optional<WindowClass>();
    co_return std::optional<WindowClass>(WindowClass{window->instance, window->className});
}

QCoro::Task<NativeResult<bool>> NativeHostLayer::setKeepAwake(bool on)
{
    return setLock(m_keepAwake, on);
}

QCoro::Task<NativeResult<bool>> NativeHostLayer::setLidClosedAwake(bool on)
{
    return setLock(m_lidClosedAwake, on);
}

QCoro::Task<NativeResult<bool>> NativeHostLayer::setLock(LogindInhibitor& lock, bool on)
{
    // Completed once logind has answered: a refused lock is an error that says why.
    NativeReply<bool> settled;
    lock.set(on, settled.callback());
    if (!co_await settled)
        co_return failure("power", lock.refusal());
    co_return true;
}

QCoro::Task<NativeResult<bool>> NativeHostLayer::setAutoStart(bool on)
{
    return ready(NativeResult<bool>(AutostartEntry().set(on)));
}

} // namespace tavro
