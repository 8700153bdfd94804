/*
 * Lists and opens the cameras of a Linux computer through V4L2 with memory-mapped buffers.
 * `devices` probes the numbered video nodes; `open` hands a descriptor to a stream, whose
 * `prepare` agrees on a format, then maps and queues the buffers. The first `next` starts the
 * streaming, and each call takes a filled buffer, lends it to the callback and queues it again.
 * Device calls go through `V4l2Io`, while `poll` and the eventfd are used directly. `interrupt`
 * may come from another thread; it shares an atomic flag and the eventfd with `next`.
 */
#include "camera/v4l2_camera_source.h"

#include "camera/capture_size.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace tavro {

namespace {

// Far more video nodes than any computer has; a folder with more is not worth probing further.
constexpr int kMaxDevices = 64;
// Drivers list a handful of formats and a few dozen sizes; more means a broken driver.
constexpr __u32 kMaxFormats = 64;
constexpr __u32 kMaxSizes = 256;
// Enough to keep a picture in flight while one is being encoded.
constexpr __u32 kBufferCount = 4;
// A picture size a driver can claim is bounded the same way the encoder bounds it.
constexpr __u32 kMaxSide = 8192;

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Refused access and a busy camera are told apart by the failure kind alone, with no text; other
// errors carry the system's description.
CameraOpenResult failure(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return {nullptr, CameraOpenFailure::Permission, {}};
    case EBUSY:
        return {nullptr, CameraOpenFailure::Busy, {}};
    default:
        return {nullptr, CameraOpenFailure::Other, errorText(error)};
    }
}

CameraOpenResult failure(const QString& description)
{
    return {nullptr, CameraOpenFailure::Other, description};
}

// Repeats a request that a signal broke off. After any other failure `errno` is left as the call
// set it, for the caller to read.
int xioctl(V4l2Io& io, int fd, unsigned long request, void* argument)
{
    int rc;
    do {
        rc = io.ioctl(fd, request, argument);
    } while (rc == -1 && errno == EINTR);
    return rc;
}

// A driver's text may fill its array without a terminating zero, so the length is bounded by the
// capacity.
QString cString(const __u8* text, std::size_t capacity)
{
    const auto* chars = reinterpret_cast<const char*>(text);
    return QString::fromUtf8(chars, qsizetype(strnlen(chars, capacity))).trimmed();
}

bool canCapture(const v4l2_capability& cap)
{
    // `capabilities` covers the whole device, `device_caps` just the opened node. Where the driver
    // supplies the latter it decides, so a camera's metadata node is not taken for a second
    // camera.
    const __u32 caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    return (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING);
}

std::optional<PixelFormat> pixelFormat(__u32 fourcc)
{
    switch (fourcc) {
    case V4L2_PIX_FMT_MJPEG:
    case V4L2_PIX_FMT_JPEG:
        return PixelFormat::Mjpeg;
    case V4L2_PIX_FMT_YUYV:
        return PixelFormat::Yuyv;
    case V4L2_PIX_FMT_NV12:
        return PixelFormat::Nv12;
    case V4L2_PIX_FMT_YUV420:
        return PixelFormat::I420;
    default:
        return std::nullopt;
    }
}

// Lower is better: MJPEG keeps USB cameras at full rate at large sizes; converted formats cost libv4l2 work.
int preference(PixelFormat format, bool emulated)
{
    const int rank = format == PixelFormat::Mjpeg  ? 0
                     : format == PixelFormat::Yuyv ? 1
                     : format == PixelFormat::Nv12 ? 2
                                                   : 3;
    // The 10 puts every converted format behind every native one: converted MJPEG ranks 10, native
    // I420 ranks 3.
    return rank + (emulated ? 10 : 0);
}

struct Mode {
    __u32 fourcc = 0;
    int rank = 0;
    QList<QSize> sizes;
};

// The list stays empty when the driver does not enumerate sizes; `prepare` has a separate path for
// that.
QList<QSize> frameSizes(V4l2Io& io, int fd, __u32 fourcc)
{
    QList<QSize> sizes;
    for (__u32 index = 0; index < kMaxSizes; ++index) {
        v4l2_frmsizeenum size{};
        size.index = index;
        size.pixel_format = fourcc;
        if (xioctl(io, fd, VIDIOC_ENUM_FRAMESIZES, &size) != 0)
            break;
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            if (size.discrete.width <= kMaxSide && size.discrete.height <= kMaxSide)
                sizes.append(QSize(int(size.discrete.width), int(size.discrete.height)));
            continue;
        }
        // A range: its largest size, and the sizes that are wanted by name when the range holds them.
        const auto& r = size.stepwise;
        // A step of 0 would make the remainders below divide by zero.
        const __u32 stepW = std::max<__u32>(r.step_width, 1);
        const __u32 stepH = std::max<__u32>(r.step_height, 1);
        for (QSize s : {QSize(640, 480), QSize(1280, 720)}) {
            const auto w = __u32(s.width()), h = __u32(s.height());
            // A size must lie on the driver's grid, counted from the minimum. With a minimum of
            // 160 x 120 and steps of 16, 640 x 480 is off the grid in height: 360 is not a
            // multiple of 16, though 480 is.
            if (w >= r.min_width && w <= r.max_width && h >= r.min_height && h <= r.max_height &&
                (w - r.min_width) % stepW == 0 && (h - r.min_height) % stepH == 0)
                sizes.append(s);
        }
        if (r.max_width <= kMaxSide && r.max_height <= kMaxSide)
            sizes.append(QSize(int(r.max_width), int(r.max_height)));
        // A range is described by a single entry, so there is nothing further to enumerate.
        break;
    }
    return sizes;
}

class V4l2CameraStream final : public CameraStream {
public:
    // Takes over `fd`, which the destructor closes even when `prepare` fails. A constructor cannot
    // return an error, so `prepare` reports a failed eventfd from `errno`; nothing that changes
    // `errno` may come between the two.
    V4l2CameraStream(V4l2Io& io, int fd) : m_io(io), m_fd(fd), m_wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
    }

    ~V4l2CameraStream() override
    {
        // Streaming stops before the buffers are unmapped and the descriptor closed, so the driver
        // is no longer filling them. After a `prepare` that failed halfway, `m_buffers` holds just
        // what was mapped.
        if (m_streaming) {
            int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            xioctl(m_io, m_fd, VIDIOC_STREAMOFF, &type);
        }
        for (const Buffer& b : m_buffers)
            m_io.munmap(b.start, b.length);
        m_io.close(m_fd);
        if (m_wake >= 0)
            ::close(m_wake);
    }

    // Sets the format and maps the buffers; a failure result when the camera refuses.
    CameraOpenResult prepare(int maxWidth)
    {
        if (m_wake < 0)
            return failure(errno);
        v4l2_capability cap{};
        if (xioctl(m_io, m_fd, VIDIOC_QUERYCAP, &cap) != 0 || !canCapture(cap))
            return failure(QStringLiteral("Not a camera"));

        std::vector<Mode> modes;
        for (__u32 index = 0; index < kMaxFormats; ++index) {
            v4l2_fmtdesc desc{};
            desc.index = index;
            desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            if (xioctl(m_io, m_fd, VIDIOC_ENUM_FMT, &desc) != 0)
                break;
            if (const auto format = pixelFormat(desc.pixelformat))
                modes.push_back({desc.pixelformat, preference(*format, desc.flags & V4L2_FMT_FLAG_EMULATED),
                                 frameSizes(m_io, m_fd, desc.pixelformat)});
        }
        if (modes.empty())
            return failure(QStringLiteral("The camera offers no picture format this program can read"));
        // Stable, so formats of equal rank, such as the two JPEG codes, stay in the driver's
        // order.
        std::stable_sort(modes.begin(), modes.end(),
                         [](const Mode& a, const Mode& b) { return a.rank < b.rank; });

        QList<QSize> offered;
        for (const Mode& m : modes)
            offered += m.sizes;
        // The size is chosen across the formats together, and only then the best-ranked format
        // that has it. If 1280 x 720 is chosen and only YUYV offers it, YUYV is used although
        // MJPEG ranks higher.
        QSize size = chooseCaptureSize(offered, maxWidth);
        __u32 fourcc = modes.front().fourcc;
        if (size.isValid()) {
            for (const Mode& m : modes) {
                if (m.sizes.contains(size)) {
                    fourcc = m.fourcc;
                    break;
                }
            }
        } else {
            // The driver lists no sizes: ask for the wanted one and take what it sets.
            size = maxWidth > 0 && maxWidth <= 640    ? QSize(640, 480)
                   : maxWidth > 0 && maxWidth <= 1280 ? QSize(1280, 720)
                                                      : QSize(int(kMaxSide), int(kMaxSide));
        }

        v4l2_format fmt{};
        fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        fmt.fmt.pix.width = __u32(size.width());
        fmt.fmt.pix.height = __u32(size.height());
        fmt.fmt.pix.pixelformat = fourcc;
        fmt.fmt.pix.field = V4L2_FIELD_ANY;
        if (xioctl(m_io, m_fd, VIDIOC_S_FMT, &fmt) != 0)
            return failure(errno);
        // The driver may alter the size and format in place and still report success, so from here
        // on only `fmt` counts, not what was asked for. This is also why 8192 x 8192 can be
        // requested when no sizes are listed.
        const auto format = pixelFormat(fmt.fmt.pix.pixelformat);
        const __u32 w = fmt.fmt.pix.width, h = fmt.fmt.pix.height;
        if (!format || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
            return failure(QStringLiteral("The camera offers no picture format this program can read"));
        m_format = *format;
        m_width = int(w);
        m_height = int(h);
        // YUYV packs two bytes into each pixel, the planar formats one luma byte. A driver that
        // leaves `bytesperline` at 0 then still gets a usable stride: 1280 for YUYV at width 640.
        const __u32 minStride = *format == PixelFormat::Yuyv ? 2 * w : w;
        m_stride = int(std::max(fmt.fmt.pix.bytesperline, minStride));
        // An explicit quantization decides; the default one depends on the colour space, and for
        // the JPEG space it means full range.
        m_fullRange = fmt.fmt.pix.quantization == V4L2_QUANTIZATION_FULL_RANGE ||
                      (fmt.fmt.pix.quantization == V4L2_QUANTIZATION_DEFAULT &&
                       fmt.fmt.pix.colorspace == V4L2_COLORSPACE_JPEG);

        v4l2_requestbuffers request{};
        request.count = kBufferCount;
        request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        request.memory = V4L2_MEMORY_MMAP;
        if (xioctl(m_io, m_fd, VIDIOC_REQBUFS, &request) != 0)
            return failure(errno);
        // The driver may grant another number than requested. With a single buffer it would have
        // none to fill while the callback is reading.
        if (request.count < 2)
            return failure(QStringLiteral("The camera has too few picture buffers"));
        // At most eight buffers are used; if a driver grants twelve, the last four are neither
        // mapped nor queued. Going up from 0 makes a position in `m_buffers` equal the driver's
        // index, which `next` relies on.
        for (__u32 index = 0; index < std::min(request.count, kBufferCount * 2); ++index) {
            v4l2_buffer buffer{};
            buffer.index = index;
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            if (xioctl(m_io, m_fd, VIDIOC_QUERYBUF, &buffer) != 0)
                return failure(errno);
            void* start = m_io.mmap(buffer.length, m_fd, buffer.m.offset);
            if (start == MAP_FAILED)
                return failure(errno);
            // Recorded before it is queued, so that the destructor unmaps it even if queueing
            // fails.
            m_buffers.push_back({static_cast<uint8_t*>(start), buffer.length});
            if (xioctl(m_io, m_fd, VIDIOC_QBUF, &buffer) != 0)
                return failure(errno);
        }
        return {};
    }

    Result next(const std::function<void(const RawPicture&)>& use, QString& error) override
    {
        if (m_interrupted.load())
            return Result::Interrupted;
        // Streaming starts with the first call rather than in `prepare`, so an opened but unread
        // camera does not fill its buffers with old pictures.
        if (!m_streaming) {
            int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            if (xioctl(m_io, m_fd, VIDIOC_STREAMON, &type) != 0) {
                error = errorText(errno);
                return Result::Failed;
            }
            m_streaming = true;
        }
        for (;;) {
            // Waits for a picture or an interruption with no time limit; a camera that sends
            // nothing holds the thread here until `interrupt`.
            pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                error = errorText(errno);
                return Result::Failed;
            }
            // An interruption wins over a picture that is ready at the same moment. The eventfd is
            // never read, so it stays signalled for later calls.
            if (fds[1].revents || m_interrupted.load())
                return Result::Interrupted;
            if (!fds[0].revents)
                continue;
            v4l2_buffer buffer{};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            if (xioctl(m_io, m_fd, VIDIOC_DQBUF, &buffer) != 0) {
                // The descriptor is non-blocking, so readiness without a filled buffer gives
                // EAGAIN and the wait goes on. With an error or hang-up reported, `poll` would
                // return at once each time and the loop would spin, so that case ends as a
                // failure; EAGAIN does not describe it, hence the empty text.
                if (errno == EAGAIN && !(fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)))
                    continue;
                error = errno == EAGAIN ? QString() : errorText(errno);
                return Result::Failed;
            }
            // Buffers that are empty or marked damaged are dropped, and the index is checked
            // before it selects a mapping.
            const bool usable = buffer.index < m_buffers.size() && !(buffer.flags & V4L2_BUF_FLAG_ERROR) &&
                                buffer.bytesused > 0;
            if (usable) {
                const Buffer& b = m_buffers[buffer.index];
                // The callback reads the mapped memory itself, not a copy, and must be done with
                // it on return, because the buffer goes back to the driver next. The size is
                // capped at the mapping's length, whatever the driver claims.
                use(RawPicture{m_format, m_width, m_height, m_stride, b.start,
                               std::min<std::size_t>(buffer.bytesused, b.length), m_fullRange});
            }
            // Dropped buffers are queued again as well; otherwise each would be lost to the driver
            // until none was left to fill.
            if (xioctl(m_io, m_fd, VIDIOC_QBUF, &buffer) != 0) {
                error = errorText(errno);
                return Result::Failed;
            }
            if (usable)
                return Result::Picture;
        }
    }

    void interrupt() override
    {
        // The flag stops a `next` that has not begun to wait, the eventfd one that is already
        // asleep in `poll`. The flag is set first, so it is visible by the time the wait ends.
        m_interrupted.store(true);
        const uint64_t one = 1;
        if (m_wake >= 0) {
            // A full counter already wakes the wait, so a failed write changes nothing.
            [[maybe_unused]] const auto written = ::write(m_wake, &one, sizeof one);
        }
    }

private:
    struct Buffer {
        uint8_t* start;
        std::size_t length;
    };

    // Held by reference and used up to the destructor, so it must outlive the stream.
    V4l2Io& m_io;
    const int m_fd;
    const int m_wake; // an eventfd that ends a wait in `next`
    std::atomic<bool> m_interrupted{false};
    bool m_streaming = false;
    std::vector<Buffer> m_buffers;
    PixelFormat m_format = PixelFormat::I420;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    bool m_fullRange = false;
};

} // namespace

V4l2CameraSource::V4l2CameraSource(V4l2Io& io, QString deviceDir, QString sysfsDir)
    : m_io(io), m_deviceDir(std::move(deviceDir)), m_sysfsDir(std::move(sysfsDir))
{
}

QList<CameraDevice> V4l2CameraSource::devices()
{
    // At most four digits, so the conversion to int below cannot overflow.
    static const QRegularExpression nodeName(QStringLiteral("^video([0-9]{1,4})$"));
    const QDir dir(m_deviceDir);
    QList<std::pair<int, QString>> nodes;
    // `QDir::System` is needed because Qt counts device nodes as system files and would leave them
    // out.
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const auto match = nodeName.match(name);
        if (match.hasMatch())
            nodes.append({match.captured(1).toInt(), name});
    }
    // Pairs compare by number first, so video2 comes before video10, which sorting by name would
    // reverse.
    std::sort(nodes.begin(), nodes.end());
    if (nodes.size() > kMaxDevices)
        nodes.resize(kMaxDevices);

    QList<CameraDevice> cameras;
    for (const auto& [number, node] : nodes) {
        const QString path = dir.filePath(node);
        const int fd = m_io.open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            // A camera that exists but may not be opened stays in the list, with the last field
            // false; its name comes from sysfs because the node cannot be queried. Nodes failing
            // for other reasons are left out.
            if (errno == EACCES || errno == EPERM) {
                const QString name = sysfsName(node);
                cameras.append({path, name.isEmpty() ? node : name, QStringLiteral("external"), false});
            }
            continue;
        }
        v4l2_capability cap{};
        if (xioctl(m_io, fd, VIDIOC_QUERYCAP, &cap) == 0 && canCapture(cap)) {
            QString name = cString(cap.card, sizeof cap.card);
            if (name.isEmpty())
                name = sysfsName(node);
            v4l2_control orientation{};
            orientation.id = V4L2_CID_CAMERA_ORIENTATION;
            QString facing = QStringLiteral("external");
            // Many cameras lack this control; the request then fails and "external" stands.
            if (xioctl(m_io, fd, VIDIOC_G_CTRL, &orientation) == 0) {
                if (orientation.value == V4L2_CAMERA_ORIENTATION_FRONT)
                    facing = QStringLiteral("front");
                else if (orientation.value == V4L2_CAMERA_ORIENTATION_BACK)
                    facing = QStringLiteral("back");
            }
            cameras.append({path, name.isEmpty() ? node : name, facing});
        }
        m_io.close(fd);
    }
    return cameras;
}

CameraOpenResult V4l2CameraSource::open(const CameraDevice& device, int maxWidth)
{
    // The id is the path that `devices` put there. `next` needs the non-blocking flag, or taking a
    // buffer could hang where `interrupt` cannot reach it.
    const int fd = m_io.open(QFile::encodeName(device.id).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failure(errno);
    // The stream owns the descriptor from here on. If `prepare` fails, the stream is destroyed on
    // return and closes it, so there is no separate cleanup.
    auto stream = std::make_unique<V4l2CameraStream>(m_io, fd);
    CameraOpenResult result = stream->prepare(maxWidth);
    if (result.failure == CameraOpenFailure::None)
        result.stream = std::move(stream);
    return result;
}

QString V4l2CameraSource::sysfsName(const QString& node) const
{
    // For node video0 this reads video0/name below the sysfs folder. A missing file gives an empty
    // string, and callers then use the node's own name.
    QFile file(m_sysfsDir + QLatin1Char('/') + node + QStringLiteral("/name"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(256)).trimmed();
}

} // namespace tavro
