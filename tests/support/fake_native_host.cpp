/*
 * Stands in for the native layer with plain member state. Channel methods first go through
 * record(), which logs the call and tells whether m_null must answer instead; otherwise they
 * change or read the state and usually answer through later(), at once or after the delay set for
 * that method. Frames are numbered by counters that grow on demand or by a push, and the number is
 * drawn as a strip of black and white blocks that numberOf() reads back. H.264 pictures take the
 * same numbers through one long-lived encoder. Clipboard watches wait in a list until copy() or
 * the destructor completes them.
 */
#include "fake_native_host.h"

#include "channel/native_reply.h"
#include "encode/h264_encoder.h"

#include <QTimer>
#include <turbojpeg.h>
#include <vector>

namespace tavro {

namespace {
// The number strip is 32 * 8 = 256 pixels wide and 8 high, and the code that draws it and both
// readers must agree on these values. JPEG codes brightness in 8 x 8 squares, so each bit fills a
// square of its own and compression does not smear it into its neighbour.
constexpr int numberBits = 32;
constexpr int blockSize = 8;
} // namespace

FakeNativeHost::FakeNativeHost(QObject* parent) : QObject(parent)
{
    // The last value is canH264. While it is false, startCapture() falls back to JPEG frames even
    // when H.264 was asked for.
    m_caps = HostCaps{true, 1280, 800, true, true, true, false};
    m_cameras = {
        CameraInfo{QStringLiteral("cam-1"), QStringLiteral("Test Camera"), QStringLiteral("front"), 0}};
}

// Both lists are moved out before the loop, so a caller that resumes and touches the member list
// cannot disturb the iteration. Clipboard watches get the current count here, which need not be
// greater than the one they asked after.
FakeNativeHost::~FakeNativeHost()
{
    m_encoder.reset();
    for (auto& done : std::exchange(m_held, {}))
        done({});
    for (auto& done : std::exchange(m_clipboardWatches, {}))
        done(m_clipboardSerial);
}

// The count grows before the watches complete, so a watcher that at once asks again with the new
// count waits for the next copy. Its new callback lands in the emptied member list, not in the one
// being walked.
void FakeNativeHost::copy(const QVariantMap& content)
{
    m_clipboardContent = content;
    ++m_clipboardSerial;
    for (auto& done : std::exchange(m_clipboardWatches, {}))
        done(m_clipboardSerial);
}

// Smaller sizes are raised to the strip's 256 x 8. makePixels() and makeJpeg() apply the same
// minimum, so the size told in a frame matches the picture drawn for it.
void FakeNativeHost::setFrameSize(int w, int h)
{
    m_w = std::max(w, numberBits * blockSize);
    m_h = std::max(h, blockSize);
}

void FakeNativeHost::pushFrame()
{
    ++m_screenSeq;
}

void FakeNativeHost::pushCameraFrame()
{
    ++m_cameraSeq;
}

// The count is compared with the frames served since the last successful startCamera(). With 0 the
// first poll already fails; a negative value turns the error off.
void FakeNativeHost::setCameraErrorAfter(int framesFirst, const QString& text)
{
    m_cameraErrorAfter = framesFirst;
    m_cameraErrorText = text;
}

void FakeNativeHost::setSelection(const QStringList& paths, int pollsFirst)
{
    m_selection = paths;
    m_selectionPolls = pollsFirst;
}

QList<FakeNativeHost::Call> FakeNativeHost::calls(const QString& method) const
{
    QList<Call> out;
    for (const Call& c : m_calls)
        if (c.method == method)
            out.append(c);
    return out;
}

// The call is stored before the signal goes out, so a slot on called() already finds it in
// calls(). The state is not yet changed at that point, since callers act only after this returns.
bool FakeNativeHost::record(const QString& method, QVariantMap args)
{
    m_calls.append(Call{method, std::move(args)});
    Q_EMIT called(method);
    return m_notImplemented.contains(method);
}

// The result is fixed when the call is made, so state changes during the delay do not show in it.
// Timers are not tied to their own call: with a 50 ms call followed at once by a 10 ms one, the
// timer firing at 10 ms completes the first call and the one at 50 ms the second. The empty check
// covers a list that was already drained.
template <typename T> QCoro::Task<T> FakeNativeHost::later(const QString& method, T result)
{
    const int delay = m_delays.value(method, 0);
    if (delay <= 0)
        co_return result;
    // Calls keep their order: each timer completes the oldest held call.
    NativeReply<std::monostate> held;
    m_held.append(held.callback());
    QTimer::singleShot(delay, this, [this] {
        if (!m_held.isEmpty())
            m_held.takeFirst()({});
    });
    co_await held;
    co_return result;
}

namespace {
// The arguments as the channel's contract names them, for the record of calls.
QVariantMap captureArgs(int fps, int maxWidth, int quality, NativeHost::Encoding encoding = {})
{
    QVariantMap args{{QStringLiteral("fps"), fps},
                     {QStringLiteral("quality"), quality},
                     {QStringLiteral("maxWidth"), maxWidth}};
    // The codec and bit rate appear only for H.264, so a JPEG capture and startCamera(), which
    // passes no encoding, record just the three basic arguments.
    if (encoding.h264) {
        args.insert(QStringLiteral("codec"), QStringLiteral("h264"));
        args.insert(QStringLiteral("maxKbps"), encoding.maxKbps);
    }
    return args;
}

QVariantMap afterSeqArg(qint64 afterSeq)
{
    return {{QStringLiteral("afterSeq"), afterSeq}};
}

QVariantMap onArg(bool on)
{
    return {{QStringLiteral("on"), on}};
}

NativeError failure(const QString& code, const QString& message)
{
    return NativeError{NativeError::Kind::Platform, code, message};
}

NativeHost::Done done()
{
    return NativeHost::Done();
}
} // namespace

QCoro::Task<NativeResult<HostCaps>> FakeNativeHost::capabilities()
{
    if (record(HostMethod::capabilities))
        return m_null.capabilities();
    // What an older native layer told: no backend and no reasons.
    HostCaps caps{m_caps.supported, m_caps.screenW,   m_caps.screenH, m_caps.canCapture,
                  m_caps.canInput,  m_caps.canCamera, m_caps.canH264};
    return later(HostMethod::capabilities, NativeResult<HostCaps>(caps));
}

QCoro::Task<NativeHost::Done> FakeNativeHost::requestPermission(QString which)
{
    if (record(HostMethod::requestPermission, {{QStringLiteral("which"), which}}))
        return m_null.requestPermission(which);
    return later(HostMethod::requestPermission, done());
}

// A set error answers before any state changes, so a capture that was already running goes on as
// it was. The sequence number is left alone, which lets a caller keep its last number across a
// restart.
QCoro::Task<NativeHost::Done> FakeNativeHost::startCapture(int fps, int maxWidth, int quality,
                                                           Encoding encoding)
{
    if (record(HostMethod::startCapture, captureArgs(fps, maxWidth, quality, encoding)))
        return m_null.startCapture(fps, maxWidth, quality, encoding);
    if (!m_startCaptureError.isEmpty())
        return later(HostMethod::startCapture, Done(failure(QStringLiteral("capture"), m_startCaptureError)));
    m_capturing = true;
    // H.264 needs both the capability and the request, and raw pixels come only along with H.264.
    // capturingH264() thus tells what was granted, while the recorded arguments tell what was
    // asked.
    m_captureH264 = m_caps.canH264 && encoding.h264;
    m_capturePixels = m_captureH264 && encoding.pixels;
    m_keyframeOwed = true;
    return later(HostMethod::startCapture, done());
}

// No keyframe is marked as owed here. A capture started as JPEG still owes the one from
// startCapture(), because only h264Frame() clears that flag, so its first switch to H.264 begins
// with a forced keyframe.
QCoro::Task<NativeHost::Done> FakeNativeHost::updateParams(int fps, int maxWidth, int quality,
                                                           Encoding encoding)
{
    if (record(HostMethod::updateParams, captureArgs(fps, maxWidth, quality, encoding)))
        return m_null.updateParams(fps, maxWidth, quality, encoding);
    if (encoding.h264 || m_captureH264)
        m_captureH264 = m_caps.canH264 && encoding.h264;
    m_capturePixels = m_captureH264 && encoding.pixels;
    return later(HostMethod::updateParams, done());
}

QCoro::Task<NativeHost::Done> FakeNativeHost::requestKeyframe()
{
    if (record(HostMethod::requestKeyframe))
        return m_null.requestKeyframe();
    m_keyframeOwed = true;
    return later(HostMethod::requestKeyframe, done());
}

QCoro::Task<NativeHost::Done> FakeNativeHost::stopCapture()
{
    if (record(HostMethod::stopCapture))
        return m_null.stopCapture();
    // The codec flags stay set, so capturingH264() keeps its last answer after the stop;
    // capturing() is the one that tells whether capture runs.
    m_capturing = false;
    return later(HostMethod::stopCapture, done());
}

QCoro::Task<NativeResult<std::optional<CapturedFrame>>> FakeNativeHost::latestFrame(qint64 after)
{
    if (record(HostMethod::latestFrame, afterSeqArg(after)))
        return m_null.latestFrame(after);
    Frame result = std::optional<CapturedFrame>();
    if (m_capturing && m_captureH264) {
        result = h264Frame(after);
    } else if (m_capturing) {
        // Taking the larger of the two keeps the new number above both the last one served and the
        // one asked after: at 5, asking after 9 gives 10, and asking after 3 gives 6. In manual
        // supply the number stands still, and asking after the newest gives an empty answer, not
        // an error.
        if (m_supply == FrameSupply::OnDemand)
            m_screenSeq = std::max(m_screenSeq, after) + 1;
        if (m_screenSeq > after)
            result = std::optional<CapturedFrame>(frame(m_screenSeq));
    }
    return later(HostMethod::latestFrame, std::move(result));
}

QCoro::Task<NativeResult<QList<CameraInfo>>> FakeNativeHost::cameras()
{
    if (record(HostMethod::cameras))
        return m_null.cameras();
    return later(HostMethod::cameras, NativeResult<QList<CameraInfo>>(m_cameras));
}

QCoro::Task<NativeResult<std::optional<qint64>>> FakeNativeHost::clipboardWatch(qint64 after)
{
    if (record(HostMethod::clipboardWatch, afterSeqArg(after)))
        return m_null.clipboardWatch(after);
    return watchClipboard(after);
}

// Answers at once when the count is already past the one given, so a copy made between two watches
// is not missed. Otherwise it waits for copy() or the destructor. A delay set for this method has
// no effect, as the answer does not go through later().
QCoro::Task<NativeResult<std::optional<qint64>>> FakeNativeHost::watchClipboard(qint64 after)
{
    if (m_clipboardSerial > after)
        co_return std::optional<qint64>(m_clipboardSerial);
    NativeReply<qint64> changed;
    m_clipboardWatches.append(changed.callback());
    co_return std::optional<qint64>(co_await changed);
}

// Size is checked before content, so an oversized text gives tooLarge even beside a small picture.
// Exactly maxBytes still passes. When both formats fit, the picture wins. An empty value or one of
// the wrong type sets no content.
QCoro::Task<NativeResult<NativeHost::ClipboardRead>> FakeNativeHost::clipboardRead()
{
    if (record(HostMethod::clipboardRead, {{QStringLiteral("maxBytes"), qint64(ClipboardContent::maxBytes)}}))
        return m_null.clipboardRead();
    ClipboardRead read;
    const QVariant png = m_clipboardContent.value(QStringLiteral("png"));
    const QVariant text = m_clipboardContent.value(QStringLiteral("text"));
    const QByteArray pngBytes = png.toByteArray();
    const QByteArray textBytes =
        text.typeId() == QMetaType::QString ? text.toString().toUtf8() : text.toByteArray();
    if (png.isValid() && pngBytes.size() > ClipboardContent::maxBytes)
        read.tooLarge = pngBytes.size();
    else if (text.isValid() && textBytes.size() > ClipboardContent::maxBytes)
        read.tooLarge = textBytes.size();
    else if (png.typeId() == QMetaType::QByteArray && !pngBytes.isEmpty())
        read.content = ClipboardContent{ClipboardContent::Format::Png, pngBytes};
    else if (text.typeId() == QMetaType::QString && !textBytes.isEmpty())
        read.content = ClipboardContent{ClipboardContent::Format::Text, textBytes};
    return later(HostMethod::clipboardRead, NativeResult<ClipboardRead>(read));
}

// The copy is queued, so clipboard() and the change count move only when the event loop runs,
// after this call has returned. With this object as the context, Qt drops the queued copy if the
// object is destroyed first.
QCoro::Task<NativeHost::Done> FakeNativeHost::clipboardWrite(ClipboardContent content)
{
    const QVariantMap args = content.format == ClipboardContent::Format::Png
                                 ? QVariantMap{{QStringLiteral("png"), content.bytes}}
                                 : QVariantMap{{QStringLiteral("text"), QString::fromUtf8(content.bytes)}};
    if (record(HostMethod::clipboardWrite, args))
        return m_null.clipboardWrite(content);
    // Held as given; the change is counted, as on a real display where the program takes the clipboard.
    QMetaObject::invokeMethod(
        this, [this, args] { copy(args); }, Qt::QueuedConnection);
    return later(HostMethod::clipboardWrite, done());
}

QCoro::Task<NativeResult<QList<MonitorInfo>>> FakeNativeHost::outputs()
{
    if (record(HostMethod::outputs))
        return m_null.outputs();
    // Read as the application reads a peer's list.
    const auto monitors = MonitorInfo::listFromJson(MonitorInfo::listToJson(m_outputs));
    return later(HostMethod::outputs,
                 NativeResult<QList<MonitorInfo>>(monitors.value_or(QList<MonitorInfo>())));
}

// No name means all outputs and is recorded as "all"; an empty name means the primary output and
// is recorded with no arguments. Only the latter ends the lost state set by loseOutput().
QCoro::Task<NativeHost::Done> FakeNativeHost::selectOutput(std::optional<QString> name)
{
    QVariantMap args;
    if (!name)
        args.insert(QStringLiteral("all"), true);
    else if (!name->isEmpty())
        args.insert(QStringLiteral("name"), *name);
    if (record(HostMethod::selectOutput, args))
        return m_null.selectOutput(name);
    if (name && name->isEmpty())
        m_outputLost = false;
    return later(HostMethod::selectOutput, done());
}

QCoro::Task<NativeHost::Done> FakeNativeHost::startCamera(int fps, std::optional<QString> id, int maxWidth,
                                                          int quality)
{
    QVariantMap args{{QStringLiteral("id"), id ? QVariant(*id) : QVariant()}};
    args.insert(captureArgs(fps, maxWidth, quality));
    if (record(HostMethod::startCamera, args))
        return m_null.startCamera(fps, id, maxWidth, quality);
    // The optional is tested, not its text, so an error with an empty message still fails the
    // start. It stays set and fails later starts too, until failStartCamera() is given an empty
    // message.
    if (m_startCameraError)
        return later(HostMethod::startCamera, Done(failure(QStringLiteral("camera"), *m_startCameraError)));
    m_cameraRunning = true;
    m_cameraFramesServed = 0;
    return later(HostMethod::startCamera, done());
}

QCoro::Task<NativeHost::Done> FakeNativeHost::stopCamera()
{
    if (record(HostMethod::stopCamera))
        return m_null.stopCamera();
    m_cameraRunning = false;
    return later(HostMethod::stopCamera, done());
}

QCoro::Task<NativeResult<std::optional<CapturedFrame>>> FakeNativeHost::latestCameraFrame(qint64 after)
{
    if (record(HostMethod::latestCameraFrame, afterSeqArg(after)))
        return m_null.latestCameraFrame(after);
    Frame result = std::optional<CapturedFrame>();
    // Checked before a new number is made, so a failing poll uses up none. With an error after 2
    // frames, two polls that deliver a frame succeed and the third fails, as do those after it
    // until startCamera() resets the count. Polls that find no new frame are not counted.
    if (m_cameraRunning && m_cameraErrorAfter >= 0 && m_cameraFramesServed >= m_cameraErrorAfter) {
        result = NativeError{NativeError::Kind::CameraFailure, {}, m_cameraErrorText};
    } else if (m_cameraRunning) {
        if (m_supply == FrameSupply::OnDemand)
            m_cameraSeq = std::max(m_cameraSeq, after) + 1;
        if (m_cameraSeq > after) {
            ++m_cameraFramesServed;
            result = std::optional<CapturedFrame>(frame(m_cameraSeq));
        }
    }
    return later(HostMethod::latestCameraFrame, std::move(result));
}

QCoro::Task<NativeHost::Done> FakeNativeHost::pointer(PointerKind kind, RemoteButton button, double x,
                                                      double y)
{
    if (record(HostMethod::pointer, {{QStringLiteral("kind"), pointerKindName(kind)},
                                     {QStringLiteral("button"), int(button)},
                                     {QStringLiteral("x"), x},
                                     {QStringLiteral("y"), y}}))
        return m_null.pointer(kind, button, x, y);
    return later(HostMethod::pointer, done());
}

QCoro::Task<NativeHost::Done> FakeNativeHost::scroll(double x, double y, double dx, double dy)
{
    if (record(HostMethod::scroll, {{QStringLiteral("x"), x},
                                    {QStringLiteral("y"), y},
                                    {QStringLiteral("dx"), dx},
                                    {QStringLiteral("dy"), dy}}))
        return m_null.scroll(x, y, dx, dy);
    return later(HostMethod::scroll, done());
}

QCoro::Task<NativeHost::Done> FakeNativeHost::key(QString name, bool down)
{
    if (record(HostMethod::key, {{QStringLiteral("key"), name}, {QStringLiteral("down"), down}}))
        return m_null.key(name, down);
    // Only the "c" going down is looked at, not the modifiers held with it. It arms the countdown
    // that clipboardFiles() runs down; with an empty selection nothing is armed and the clipboard
    // stays as it is.
    if (name == QLatin1String("c") && down && !m_selection.isEmpty())
        m_pollsUntilSelection = m_selectionPolls;
    return later(HostMethod::key, done());
}

QCoro::Task<NativeHost::Done> FakeNativeHost::text(QString s)
{
    if (record(HostMethod::text, {{QStringLiteral("text"), s}}))
        return m_null.text(s);
    return later(HostMethod::text, done());
}

// Gives the neutral answer whether or not the method was marked as not implemented, and ignores a
// reply delay.
QCoro::Task<NativeHost::Done> FakeNativeHost::resetInput()
{
    record(HostMethod::resetInput);
    return m_null.resetInput();
}

// Each plain poll moves the countdown one step: with 2 polls first, the first two calls give the
// old files and the third gives the selection. A clearing call returns before this, so it neither
// counts as a poll nor cancels a pending copy. Clearing leaves the change count alone and
// completes no clipboard watch.
QCoro::Task<NativeResult<QStringList>> FakeNativeHost::clipboardFiles(bool clear)
{
    if (record(HostMethod::clipboardFiles, {{QStringLiteral("clear"), clear}}))
        return m_null.clipboardFiles(clear);
    if (clear) {
        // As the real layer: what the user had copied is kept for "restore".
        m_kept = Kept{m_clipboardContent, m_clipboard};
        m_clipboardContent.clear();
        m_clipboard.clear();
        return later(HostMethod::clipboardFiles, NativeResult<QStringList>(QStringList()));
    }
    if (m_pollsUntilSelection == 0) {
        m_clipboard = m_selection;
        m_pollsUntilSelection = -1;
    } else if (m_pollsUntilSelection > 0) {
        --m_pollsUntilSelection;
    }
    return later(HostMethod::clipboardFiles, NativeResult<QStringList>(m_clipboard));
}

// Shares the name "clipboardFiles" in the record, so a delay or neutral answer set for that method
// applies here too. What was kept is used up, so a second restore without a new clear changes
// nothing.
QCoro::Task<NativeHost::Done> FakeNativeHost::restoreClipboard()
{
    if (record(HostMethod::clipboardFiles, {{QStringLiteral("restore"), true}}))
        return m_null.restoreClipboard();
    if (m_kept) {
        m_clipboardContent = m_kept->content;
        m_clipboard = m_kept->files;
        m_kept.reset();
    }
    return later(HostMethod::clipboardFiles, done());
}

QCoro::Task<NativeResult<std::optional<NativeHost::WindowClass>>> FakeNativeHost::focusedWindow()
{
    if (record(HostMethod::focusedWindow))
        return m_null.focusedWindow();
    std::optional<WindowClass> focused;
    if (m_focused)
        focused = WindowClass{m_focused->first, m_focused->second};
    return later(HostMethod::focusedWindow, NativeResult<std::optional<WindowClass>>(focused));
}

// This and the two switches below hold no state: the call is recorded and answered with true
// whatever was asked, so tests read the wanted setting from the record.
QCoro::Task<NativeResult<bool>> FakeNativeHost::setKeepAwake(bool on)
{
    if (record(HostMethod::setKeepAwake, onArg(on)))
        return m_null.setKeepAwake(on);
    return later(HostMethod::setKeepAwake, NativeResult<bool>(true));
}

QCoro::Task<NativeResult<bool>> FakeNativeHost::setLidClosedAwake(bool on)
{
    if (record(HostMethod::setLidClosedAwake, onArg(on)))
        return m_null.setLidClosedAwake(on);
    return later(HostMethod::setLidClosedAwake, NativeResult<bool>(true));
}

QCoro::Task<NativeResult<bool>> FakeNativeHost::setAutoStart(bool on)
{
    if (record(HostMethod::setAutoStart, onArg(on)))
        return m_null.setAutoStart(on);
    return later(HostMethod::setAutoStart, NativeResult<bool>(true));
}

// Fixed bytes replace the picture but not the size told with it, which is still the one from
// setFrameSize(). The picture carries the low 32 bits of the sequence number.
CapturedFrame FakeNativeHost::frame(qint64 seq) const
{
    const QByteArray data = m_fixedBytes.isEmpty() ? makeJpeg(quint32(seq), m_w, m_h) : m_fixedBytes;
    return CapturedFrame{seq, m_w, m_h, data, false, false, m_outputLost};
}

FakeNativeHost::Frame FakeNativeHost::h264Frame(qint64 after)
{
    // As the real layer: a picture is made only when asked for and something changed, and handed out once.
    if (m_supply == FrameSupply::OnDemand)
        m_screenSeq = std::max(m_screenSeq, after) + 1;
    if (m_screenSeq <= after)
        return std::optional<CapturedFrame>();
    // The encoder lives on across stops and starts, so a new capture gets its keyframe from the
    // owed flag and not from a fresh encoder.
    if (!m_encoder)
        m_encoder = std::make_unique<H264Encoder>();
    // The encoder is told rows of m_w * 4 bytes, so a painter must give m_w * m_h * 4 bytes,
    // 307200 at the default 320 x 240.
    const QByteArray pixels = m_painter ? m_painter(m_screenSeq) : makePixels(quint32(m_screenSeq), m_w, m_h);
    const bool force = std::exchange(m_keyframeOwed, false);
    auto encoded =
        m_encoder->encode(reinterpret_cast<const uint8_t*>(pixels.constData()), m_w, m_h, m_w * 4, force);
    if (!encoded)
        return failure(QStringLiteral("capture"), QStringLiteral("encoder failed"));
    const qint64 seq = m_screenSeq;
    // Dropped only after encoding, so the encoder has moved on and its next delta picture may
    // build on one the receiver never got. A lost picture is not counted, and if it was the owed
    // keyframe, a new one comes only on request.
    if (std::exchange(m_loseNextH264, false))
        return std::optional<CapturedFrame>();
    ++m_h264Frames;
    if (encoded->keyframe)
        ++m_h264Keyframes;
    CapturedFrame frame{seq, m_w, m_h, encoded->bytes, true, encoded->keyframe, false};
    if (m_capturePixels)
        frame.pixels = std::make_shared<const std::vector<uint8_t>>(pixels.begin(), pixels.end());
    return std::optional<CapturedFrame>(std::move(frame));
}

// Block 0 at the left holds the highest bit. For number 5, blocks 29 and 31 are white: x 232 to
// 239 and 248 to 255. Outside the strip, red moves with the number, so consecutive pictures differ
// over the whole area and not just in the strip. The buffer starts uninitialized, so the loop has
// to write all four bytes of each pixel.
QByteArray FakeNativeHost::makePixels(quint32 number, int w, int h)
{
    w = std::max(w, numberBits * blockSize);
    h = std::max(h, blockSize);
    QByteArray bgrx(qsizetype(w) * h * 4, Qt::Uninitialized);
    auto* p = reinterpret_cast<unsigned char*>(bgrx.data());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, p += 4) {
            if (y < blockSize && x < numberBits * blockSize) {
                const bool bit = (number >> (numberBits - 1 - x / blockSize)) & 1u;
                p[0] = p[1] = p[2] = bit ? 255 : 0;
            } else {
                p[2] = static_cast<unsigned char>((x + number) & 0xFF);
                p[1] = static_cast<unsigned char>((y * 2) & 0xFF);
                p[0] = static_cast<unsigned char>((x ^ y) & 0xFF);
            }
            p[3] = 255;
        }
    }
    return bgrx;
}

// Samples the middle of each block, x = 4, 12, up to 252 in row 4, away from blurred edges, and
// takes anything brighter than 127 as a 1. The size check keeps these points inside the picture. A
// large enough picture without a strip still gives some number.
std::optional<quint32> FakeNativeHost::numberOf(const QImage& picture)
{
    if (picture.width() < numberBits * blockSize || picture.height() < blockSize)
        return std::nullopt;
    quint32 n = 0;
    for (int i = 0; i < numberBits; ++i)
        n = (n << 1) | (qGray(picture.pixel(i * blockSize + blockSize / 2, blockSize / 2)) > 127 ? 1u : 0u);
    return n;
}

// Draws what makePixels() draws, in RGB order; the two patterns must change together. The strip is
// grey, so the halved colour resolution of 4:2:0 costs it nothing. The result is empty when
// compression fails.
QByteArray FakeNativeHost::makeJpeg(quint32 number, int w, int h, int quality)
{
    w = std::max(w, numberBits * blockSize);
    h = std::max(h, blockSize);
    std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
            if (y < blockSize && x < numberBits * blockSize) {
                const bool bit = (number >> (numberBits - 1 - x / blockSize)) & 1u;
                p[0] = p[1] = p[2] = bit ? 255 : 0;
            } else {
                p[0] = static_cast<unsigned char>((x + number) & 0xFF);
                p[1] = static_cast<unsigned char>((y * 2) & 0xFF);
                p[2] = static_cast<unsigned char>((x ^ y) & 0xFF);
            }
        }
    }
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    QByteArray jpeg;
    // With a null buffer TurboJPEG allocates the output itself, so the bytes are copied out before
    // tjFree releases it. The pitch of 0 means tightly packed rows.
    if (tj && tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, TJSAMP_420, quality, 0) == 0)
        jpeg = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    if (tj)
        tjDestroy(tj);
    return jpeg;
}

// The header is read first, because it gives the buffer size and rules out pictures too small for
// the strip. Decoding to grey leaves one byte a pixel: at width 320, block 0 is read at 4 * 320 +
// 4 = 1284 and block 31 at 1532. A failed step leaves the result empty, and the handle is still
// destroyed.
std::optional<quint32> FakeNativeHost::numberOf(const QByteArray& jpeg)
{
    tjhandle tj = tjInitDecompress();
    if (!tj)
        return std::nullopt;
    int w = 0, h = 0, subsamp = 0, colorspace = 0;
    auto* src = reinterpret_cast<const unsigned char*>(jpeg.constData());
    std::optional<quint32> result;
    if (tjDecompressHeader3(tj, src, jpeg.size(), &w, &h, &subsamp, &colorspace) == 0 &&
        w >= numberBits * blockSize && h >= blockSize) {
        std::vector<unsigned char> gray(size_t(w) * size_t(h));
        if (tjDecompress2(tj, src, jpeg.size(), gray.data(), w, 0, h, TJPF_GRAY, 0) == 0) {
            quint32 n = 0;
            for (int i = 0; i < numberBits; ++i)
                n = (n << 1) |
                    (gray[size_t(blockSize / 2) * size_t(w) + size_t(i * blockSize + blockSize / 2)] > 127
                         ? 1u
                         : 0u);
            result = n;
        }
    }
    tjDestroy(tj);
    return result;
}

} // namespace tavro
