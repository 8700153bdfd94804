#include "fake_native_host.h"

#include "encode/h264_encoder.h"

#include <QTimer>
#include <turbojpeg.h>
#include <vector>

namespace tavro {

namespace {
constexpr int numberBits = 32;
constexpr int blockSize = 8;
} // namespace

FakeNativeHost::FakeNativeHost(QObject* parent) : QObject(parent)
{
    m_caps = HostCaps{true, 1280, 800, true, true, true, false};
    m_cameras = {
        CameraInfo{QStringLiteral("cam-1"), QStringLiteral("Test Camera"), QStringLiteral("front"), 0}};
}

FakeNativeHost::~FakeNativeHost()
{
    m_encoder.reset();
    for (auto& [reply, r] : std::exchange(m_heldReplies, {}))
        reply(r);
    for (auto& [after, reply] : std::exchange(m_clipboardWatches, {}))
        reply(HostReply::success(m_clipboardSerial));
}

void FakeNativeHost::copy(const QVariantMap& content)
{
    m_clipboardContent = content;
    ++m_clipboardSerial;
    for (auto& [after, reply] : std::exchange(m_clipboardWatches, {}))
        reply(HostReply::success(m_clipboardSerial));
}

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

void FakeNativeHost::handle(const QString& method, const QVariant& argument, Reply reply)
{
    const QVariantMap args = argument.toMap();
    m_calls.append(Call{method, args});
    Q_EMIT called(method);
    if (method == HostMethod::clipboardWatch && !m_notImplemented.contains(method)) {
        const qint64 after = args.value(QStringLiteral("afterSeq")).toLongLong();
        if (m_clipboardSerial > after)
            return reply(HostReply::success(m_clipboardSerial));
        m_clipboardWatches.append({after, std::move(reply)});
        return;
    }
    HostReply r = answer(method, args);
    const int delay = m_delays.value(method, 0);
    if (delay > 0) {
        // Replies keep their order: each timer answers the oldest held reply.
        m_heldReplies.append({std::move(reply), std::move(r)});
        QTimer::singleShot(delay, this, [this] {
            if (m_heldReplies.isEmpty())
                return;
            auto [heldReply, heldResult] = m_heldReplies.takeFirst();
            heldReply(heldResult);
        });
    } else
        reply(std::move(r));
}

QVariant FakeNativeHost::frameMap(qint64 seq)
{
    const QByteArray data = m_fixedBytes.isEmpty() ? makeJpeg(quint32(seq), m_w, m_h) : m_fixedBytes;
    QVariantMap frame{{QStringLiteral("seq"), seq},
                      {QStringLiteral("w"), m_w},
                      {QStringLiteral("h"), m_h},
                      {QStringLiteral("data"), data}};
    if (m_outputLost)
        frame.insert(QStringLiteral("outputLost"), true);
    return frame;
}

HostReply FakeNativeHost::answer(const QString& method, const QVariantMap& args)
{
    if (m_notImplemented.contains(method))
        return HostReply::notImplemented();
    if (method == HostMethod::capabilities) {
        return HostReply::success(QVariantMap{{QStringLiteral("supported"), m_caps.supported},
                                              {QStringLiteral("screenW"), m_caps.screenW},
                                              {QStringLiteral("screenH"), m_caps.screenH},
                                              {QStringLiteral("captureGranted"), m_caps.canCapture},
                                              {QStringLiteral("inputGranted"), m_caps.canInput},
                                              {QStringLiteral("cameraGranted"), m_caps.canCamera},
                                              {QStringLiteral("h264"), m_caps.canH264}});
    }
    if (method == HostMethod::outputs) {
        QVariantList list;
        for (const MonitorInfo& m : m_outputs)
            list.append(QVariantMap{{QStringLiteral("name"), m.name},
                                    {QStringLiteral("x"), m.rect.x()},
                                    {QStringLiteral("y"), m.rect.y()},
                                    {QStringLiteral("w"), m.rect.width()},
                                    {QStringLiteral("h"), m.rect.height()},
                                    {QStringLiteral("primary"), m.primary}});
        return HostReply::success(list);
    }
    if (method == HostMethod::clipboardRead) {
        const qint64 maxBytes = args.value(QStringLiteral("maxBytes")).toLongLong();
        for (const QString& key : {QStringLiteral("png"), QStringLiteral("text")}) {
            const QVariant v = m_clipboardContent.value(key);
            const qint64 size =
                v.typeId() == QMetaType::QString ? v.toString().toUtf8().size() : v.toByteArray().size();
            if (v.isValid() && size > maxBytes)
                return HostReply::success(QVariantMap{{QStringLiteral("tooLarge"), size}});
        }
        return HostReply::success(m_clipboardContent.isEmpty() ? QVariant() : QVariant(m_clipboardContent));
    }
    if (method == HostMethod::clipboardWrite) {
        // Held as given; the change is counted, as on a real display where the program takes the clipboard.
        QMetaObject::invokeMethod(
            this, [this, args] { copy(args); }, Qt::QueuedConnection);
        return HostReply::success();
    }
    if (method == HostMethod::selectOutput) {
        if (args.isEmpty())
            m_outputLost = false;
        return HostReply::success();
    }
    if (method == HostMethod::startCapture) {
        if (!m_startCaptureError.isEmpty())
            return HostReply::error(QStringLiteral("capture"), m_startCaptureError);
        m_capturing = true;
        m_captureH264 =
            m_caps.canH264 && args.value(QStringLiteral("codec")).toString() == QLatin1String("h264");
        m_keyframeOwed = true;
        return HostReply::success();
    }
    if (method == HostMethod::updateParams) {
        if (args.contains(QStringLiteral("codec")) || m_captureH264)
            m_captureH264 =
                m_caps.canH264 && args.value(QStringLiteral("codec")).toString() == QLatin1String("h264");
        return HostReply::success();
    }
    if (method == HostMethod::requestKeyframe) {
        m_keyframeOwed = true;
        return HostReply::success();
    }
    if (method == HostMethod::stopCapture) {
        m_capturing = false;
        return HostReply::success();
    }
    if (method == HostMethod::latestFrame) {
        if (!m_capturing)
            return HostReply::success();
        const qint64 after = args.value(QStringLiteral("afterSeq")).toLongLong();
        if (m_captureH264)
            return h264Frame(after);
        if (m_supply == FrameSupply::OnDemand)
            m_screenSeq = std::max(m_screenSeq, after) + 1;
        if (m_screenSeq <= after)
            return HostReply::success();
        return HostReply::success(frameMap(m_screenSeq));
    }
    if (method == HostMethod::cameras) {
        QVariantList list;
        for (const CameraInfo& c : m_cameras)
            list.append(QVariantMap{{QStringLiteral("id"), c.id},
                                    {QStringLiteral("name"), c.name},
                                    {QStringLiteral("facing"), c.facing},
                                    {QStringLiteral("rotation"), c.rotation}});
        return HostReply::success(list);
    }
    if (method == HostMethod::startCamera) {
        if (!m_startCameraError.isEmpty())
            return HostReply::error(QStringLiteral("camera"), m_startCameraError);
        m_cameraRunning = true;
        m_cameraFramesServed = 0;
        return HostReply::success();
    }
    if (method == HostMethod::stopCamera) {
        m_cameraRunning = false;
        return HostReply::success();
    }
    if (method == HostMethod::latestCameraFrame) {
        if (!m_cameraRunning)
            return HostReply::success();
        if (m_cameraErrorAfter >= 0 && m_cameraFramesServed >= m_cameraErrorAfter)
            return HostReply::success(QVariantMap{{QStringLiteral("error"), m_cameraErrorText}});
        const qint64 after = args.value(QStringLiteral("afterSeq")).toLongLong();
        if (m_supply == FrameSupply::OnDemand)
            m_cameraSeq = std::max(m_cameraSeq, after) + 1;
        if (m_cameraSeq <= after)
            return HostReply::success();
        ++m_cameraFramesServed;
        return HostReply::success(frameMap(m_cameraSeq));
    }
    if (method == HostMethod::key) {
        if (args.value(QStringLiteral("key")).toString() == QLatin1String("c") &&
            args.value(QStringLiteral("down")).toBool() && !m_selection.isEmpty())
            m_pollsUntilSelection = m_selectionPolls;
        return HostReply::success();
    }
    if (method == HostMethod::clipboardFiles) {
        if (args.value(QStringLiteral("clear")).toBool()) {
            // As the real layer: what the user had copied is kept for "restore".
            m_kept = Kept{m_clipboardContent, m_clipboard};
            m_clipboardContent.clear();
            m_clipboard.clear();
            return HostReply::success(QVariantList());
        }
        if (args.value(QStringLiteral("restore")).toBool()) {
            if (m_kept) {
                m_clipboardContent = m_kept->content;
                m_clipboard = m_kept->files;
                m_kept.reset();
            }
            return HostReply::success(QVariantList());
        }
        if (m_pollsUntilSelection == 0) {
            m_clipboard = m_selection;
            m_pollsUntilSelection = -1;
        } else if (m_pollsUntilSelection > 0) {
            --m_pollsUntilSelection;
        }
        return HostReply::success(QVariant(m_clipboard).toList());
    }
    if (method == HostMethod::focusedWindow) {
        if (!m_focused)
            return HostReply::success();
        return HostReply::success(QVariantMap{{QStringLiteral("instance"), m_focused->first},
                                              {QStringLiteral("class"), m_focused->second}});
    }
    if (method == HostMethod::setLidClosedAwake || method == HostMethod::setAutoStart ||
        method == HostMethod::setKeepAwake)
        return HostReply::success(true);
    if (method == HostMethod::requestPermission || method == HostMethod::pointer ||
        method == HostMethod::scroll || method == HostMethod::text)
        return HostReply::success();
    return HostReply::notImplemented();
}

HostReply FakeNativeHost::h264Frame(qint64 after)
{
    // As the real layer: a picture is made only when asked for and something changed, and handed out once.
    if (m_supply == FrameSupply::OnDemand)
        m_screenSeq = std::max(m_screenSeq, after) + 1;
    if (m_screenSeq <= after)
        return HostReply::success();
    if (!m_encoder)
        m_encoder = std::make_unique<H264Encoder>();
    const QByteArray pixels = makePixels(quint32(m_screenSeq), m_w, m_h);
    const bool force = std::exchange(m_keyframeOwed, false);
    auto frame =
        m_encoder->encode(reinterpret_cast<const uint8_t*>(pixels.constData()), m_w, m_h, m_w * 4, force);
    if (!frame)
        return HostReply::error(QStringLiteral("capture"), QStringLiteral("encoder failed"));
    const qint64 seq = m_screenSeq;
    if (std::exchange(m_loseNextH264, false))
        return HostReply::success();
    ++m_h264Frames;
    if (frame->keyframe)
        ++m_h264Keyframes;
    return HostReply::success(QVariantMap{{QStringLiteral("seq"), seq},
                                          {QStringLiteral("w"), m_w},
                                          {QStringLiteral("h"), m_h},
                                          {QStringLiteral("data"), frame->bytes},
                                          {QStringLiteral("codec"), QStringLiteral("h264")},
                                          {QStringLiteral("keyframe"), frame->keyframe}});
}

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

std::optional<quint32> FakeNativeHost::numberOf(const QImage& picture)
{
    if (picture.width() < numberBits * blockSize || picture.height() < blockSize)
        return std::nullopt;
    quint32 n = 0;
    for (int i = 0; i < numberBits; ++i)
        n = (n << 1) | (qGray(picture.pixel(i * blockSize + blockSize / 2, blockSize / 2)) > 127 ? 1u : 0u);
    return n;
}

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
    if (tj && tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, TJSAMP_420, quality, 0) == 0)
        jpeg = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    if (tj)
        tjDestroy(tj);
    return jpeg;
}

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
