/*
 * Checks camera listing, format choice, opening and streaming against simulated device nodes, so
 * no real camera is needed. Each test fills a table of fake nodes keyed by path, and the camera
 * source finds matching files in a temporary directory and sends its system calls to the fake
 * instead of the kernel. Pictures queued by a test wake the capture code through an eventfd, are
 * copied into mapped buffers on dequeue and come out as numbered frames from the streamer. The
 * fake also counts open descriptors, mappings and stream stops, which lets tests show that
 * failures and stops give everything back. Nodes must be in the table before the source opens
 * them.
 */
#include "camera/camera_streamer.h"
#include "camera/v4l2_camera_source.h"
#include "camera_pictures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <deque>
#include <linux/videodev2.h>
#include <map>
#include <mutex>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace tavro;
using namespace camera_test;
using namespace std::chrono_literals;

namespace {

// One picture format a fake camera offers. An empty size list stands for a driver that does not
// enumerate sizes, and setting the format then accepts whatever size is asked. An emulated format
// is reported with the V4L2 flag for formats converted in software.
struct FakeFormat {
    __u32 fourcc = 0;
    QList<QSize> sizes;
    bool emulated = false;
};

// What one simulated device node is.
struct FakeNode {
    // The kinds differ in where they fail: Denied is refused at open, NotV4l2 opens but answers
    // each ioctl with ENOTTY, and Output answers normally but reports itself as a video output.
    enum class Kind { Camera, Output, NotV4l2, Denied };
    Kind kind = Kind::Camera;
    QByteArray card;
    std::optional<int> orientation;
    QList<FakeFormat> formats;
    // For these three, zero means the step succeeds; another value is the errno with which open,
    // VIDIOC_S_FMT or VIDIOC_REQBUFS fails. Together they let a test break the opening sequence at
    // a chosen stage.
    int openErrno = 0;
    int setFormatErrno = 0;
    int requestBuffersErrno = 0;
};

// The V4L2 calls answered the way a driver answers them, with pictures handed in by the test. A descriptor is
// a real eventfd, readable while a picture waits, so the capture code polls it as it would a device.
class FakeV4l2Io final : public V4l2Io {
public:
    std::map<QByteArray, FakeNode> nodes; // by path; set up before use

    // Queues one picture for whichever descriptor is streaming. It may be called before streaming
    // starts: the picture then waits, and VIDIOC_STREAMON raises the signal for it.
    void deliver(QByteArray bytes, __u32 flags = 0)
    {
        std::lock_guard lock(m_mutex);
        m_pending.push_back({std::move(bytes), flags});
        signalLocked();
    }
    // From here on each dequeue fails with ENODEV, even if pictures are still waiting. That path
    // does not drain the eventfd, so a poll keeps returning at once and the capture code meets the
    // error without a new picture.
    void unplug()
    {
        std::lock_guard lock(m_mutex);
        m_unplugged = true;
        signalLocked();
    }

    // Counts descriptors opened and not yet closed, since close() erases the handle. Zero after a
    // test step means nothing leaked.
    int openCount() const
    {
        std::lock_guard lock(m_mutex);
        return int(m_handles.size());
    }
    int mappedCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_mapped;
    }
    // Counts pictures handed out, including damaged and empty ones, so a test can tell that a
    // picture was consumed even when no frame came of it.
    int dequeued() const
    {
        std::lock_guard lock(m_mutex);
        return m_dequeued;
    }
    int streamOffs() const
    {
        std::lock_guard lock(m_mutex);
        return m_streamOffs;
    }
    // The format as granted by the last successful VIDIOC_S_FMT, which can differ from the one
    // asked for. It is kept outside the handle and so outlives the descriptor.
    v4l2_pix_format lastFormat() const
    {
        std::lock_guard lock(m_mutex);
        return m_lastFormat;
    }

    // Failures are checked in a fixed order: an unknown path gives ENOENT, a Denied node EACCES,
    // and only then does the node's own openErrno count. The handle remembers the path, and later
    // calls look the node up by it.
    int open(const char* path, int) override
    {
        std::lock_guard lock(m_mutex);
        const auto it = nodes.find(QByteArray(path));
        if (it == nodes.end())
            return fail(ENOENT);
        if (it->second.kind == FakeNode::Kind::Denied)
            return fail(EACCES);
        if (it->second.openErrno)
            return fail(it->second.openErrno);
        // Non-blocking, so that drain() returns at once when the counter is already zero instead
        // of hanging while the mutex is held.
        const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        m_handles[fd].path = QByteArray(path);
        return fd;
    }

    int close(int fd) override
    {
        std::lock_guard lock(m_mutex);
        // Forgetting the handle first also frees its buffers and keeps signalLocked() from writing
        // to a descriptor number that no longer belongs to the fake.
        if (!m_handles.erase(fd))
            return fail(EBADF);
        return ::close(fd);
    }

    // Hands out the handle's own buffer memory rather than a real mapping. The pointer is good
    // until the buffers are requested again or the descriptor is closed.
    void* mmap(std::size_t length, int fd, int64_t offset) override
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_handles.find(fd);
        // Reverses the offset given by VIDIOC_QUERYBUF: 0x200000 / 0x100000 is buffer 2.
        const auto index = std::size_t(offset / kOffsetStep);
        if (it == m_handles.end() || index >= it->second.buffers.size() ||
            length > it->second.buffers[index].size()) {
            errno = EINVAL;
            return MAP_FAILED;
        }
        ++m_mapped;
        return it->second.buffers[index].data();
    }

    // Only the count changes, because the memory belongs to the handle's vectors. Mappings and
    // unmappings must pair up for mappedCount() to return to zero.
    int munmap(void*, std::size_t) override
    {
        std::lock_guard lock(m_mutex);
        --m_mapped;
        return 0;
    }

    // Answers one request at a time under the mutex, so the helpers called from here must not lock
    // it again. The node lookup cannot miss as long as the table is left alone after open, because
    // open() accepts only paths found in it.
    int ioctl(int fd, unsigned long request, void* argument) override
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_handles.find(fd);
        if (it == m_handles.end())
            return fail(EBADF);
        Handle& h = it->second;
        const FakeNode& node = nodes.at(h.path);
        if (node.kind == FakeNode::Kind::NotV4l2)
            return fail(ENOTTY);
        switch (request) {
        case VIDIOC_QUERYCAP: {
            auto* cap = static_cast<v4l2_capability*>(argument);
            *cap = {};
            std::memcpy(cap->card, node.card.constData(),
                        std::min<std::size_t>(node.card.size(), sizeof cap->card));
            // The driver-wide capabilities carry V4L2_CAP_DEVICE_CAPS, which tells the caller that
            // device_caps is filled in and describes this very node.
            cap->device_caps =
                V4L2_CAP_STREAMING |
                (node.kind == FakeNode::Kind::Output ? V4L2_CAP_VIDEO_OUTPUT : V4L2_CAP_VIDEO_CAPTURE);
            cap->capabilities = cap->device_caps | V4L2_CAP_DEVICE_CAPS;
            return 0;
        }
        case VIDIOC_G_CTRL: {
            auto* control = static_cast<v4l2_control*>(argument);
            // A camera with no orientation set refuses the control, as a driver without it would.
            // The listing test expects such a camera to be called "external".
            if (control->id != V4L2_CID_CAMERA_ORIENTATION || !node.orientation)
                return fail(EINVAL);
            control->value = *node.orientation;
            return 0;
        }
        case VIDIOC_ENUM_FMT: {
            auto* desc = static_cast<v4l2_fmtdesc*>(argument);
            // Callers count the index up from 0 until EINVAL, so this refusal is what ends the
            // enumeration.
            if (desc->index >= __u32(node.formats.size()))
                return fail(EINVAL);
            const FakeFormat& f = node.formats[desc->index];
            desc->pixelformat = f.fourcc;
            desc->flags = f.emulated ? V4L2_FMT_FLAG_EMULATED : 0;
            return 0;
        }
        case VIDIOC_ENUM_FRAMESIZES: {
            auto* size = static_cast<v4l2_frmsizeenum*>(argument);
            // The index counts within the sizes of the asked format. A format without sizes falls
            // through to EINVAL already at index 0, which is how a camera with unlisted sizes
            // shows itself.
            for (const FakeFormat& f : node.formats) {
                if (f.fourcc == size->pixel_format && size->index < __u32(f.sizes.size())) {
                    size->type = V4L2_FRMSIZE_TYPE_DISCRETE;
                    size->discrete = {__u32(f.sizes[size->index].width()),
                                      __u32(f.sizes[size->index].height())};
                    return 0;
                }
            }
            return fail(EINVAL);
        }
        case VIDIOC_S_FMT: {
            if (node.setFormatErrno)
                return fail(node.setFormatErrno);
            auto& pix = static_cast<v4l2_format*>(argument)->fmt.pix;
            const QSize asked(int(pix.width), int(pix.height));
            // Like a driver: the asked format and size when offered, else its first ones.
            FakeFormat chosen = node.formats.front();
            for (const FakeFormat& f : node.formats)
                if (f.fourcc == pix.pixelformat)
                    chosen = f;
            // With sizes 640x480 and 1280x720 offered, asking for 1280x720 is granted, while
            // asking for 800x600 yields 640x480. With no sizes listed the asked size stands.
            const QSize size =
                chosen.sizes.contains(asked) || chosen.sizes.isEmpty() ? asked : chosen.sizes.front();
            pix.pixelformat = chosen.fourcc;
            pix.width = __u32(size.width());
            pix.height = __u32(size.height());
            // YUYV packs two bytes per pixel, so a 640 wide row takes 1280 bytes. MJPEG is
            // compressed and has no row length; the remaining formats report the length of a
            // brightness row, one byte per pixel.
            pix.bytesperline = chosen.fourcc == V4L2_PIX_FMT_YUYV    ? pix.width * 2
                               : chosen.fourcc == V4L2_PIX_FMT_MJPEG ? 0
                                                                     : pix.width;
            // For 640x480 this gives 614400 bytes for YUYV and 460800 for the others. The 3/2 is
            // exact for 4:2:0 formats and merely an upper limit for MJPEG, whose pictures vary in
            // length.
            pix.sizeimage = chosen.fourcc == V4L2_PIX_FMT_YUYV ? pix.width * pix.height * 2
                                                               : pix.width * pix.height * 3 / 2;
            // VIDIOC_REQBUFS takes the buffer size from here, so the format has to be set first;
            // without it the buffers would be empty.
            h.format = pix;
            m_lastFormat = pix;
            return 0;
        }
        case VIDIOC_REQBUFS: {
            if (node.requestBuffersErrno)
                return fail(node.requestBuffersErrno);
            auto* r = static_cast<v4l2_requestbuffers*>(argument);
            // Grants exactly the count asked for. The old vectors are replaced, so pointers handed
            // out by mmap() before this call are no longer valid.
            h.buffers.assign(r->count, std::vector<uint8_t>(h.format.sizeimage));
            return 0;
        }
        case VIDIOC_QUERYBUF: {
            auto* b = static_cast<v4l2_buffer*>(argument);
            if (b->index >= h.buffers.size())
                return fail(EINVAL);
            b->length = __u32(h.buffers[b->index].size());
            // The offset is only a token for the buffer index, to be passed back to mmap().
            b->m.offset = b->index * kOffsetStep;
            return 0;
        }
        case VIDIOC_QBUF: {
            auto* b = static_cast<v4l2_buffer*>(argument);
            // A buffer already queued is refused, so an index sits in the queue at most once and
            // the capture code cannot hand the same buffer over twice unnoticed.
            if (b->index >= h.buffers.size() ||
                std::find(h.queued.begin(), h.queued.end(), b->index) != h.queued.end())
                return fail(EINVAL);
            h.queued.push_back(b->index);
            return 0;
        }
        case VIDIOC_DQBUF: {
            // Checked before anything else, so that unplugging wins over pictures still waiting.
            if (m_unplugged)
                return fail(ENODEV);
            if (!h.streaming || m_pending.empty() || h.queued.empty()) {
                // Clears the signal, so that the caller's next poll waits instead of returning at
                // once for nothing.
                drain(fd);
                return fail(EAGAIN);
            }
            auto* b = static_cast<v4l2_buffer*>(argument);
            const auto [bytes, flags] = m_pending.front();
            m_pending.pop_front();
            // Buffers are filled in the order they were queued. The index leaves the queue here,
            // and the buffer cannot be filled again until the caller queues it back.
            b->index = h.queued.front();
            h.queued.pop_front();
            std::vector<uint8_t>& buffer = h.buffers[b->index];
            // A picture larger than the buffer is cut to fit; an empty one gives bytesused 0.
            b->bytesused = __u32(std::min<std::size_t>(bytes.size(), buffer.size()));
            std::memcpy(buffer.data(), bytes.constData(), b->bytesused);
            b->flags = flags;
            ++m_dequeued;
            // One read resets the whole eventfd counter. After ten deliveries, draining at the
            // first dequeue would lose the wake-up for the other nine, so the signal stays up
            // until the last picture is taken.
            if (m_pending.empty())
                drain(fd);
            return 0;
        }
        case VIDIOC_STREAMON:
            h.streaming = true;
            // One picture queue serves the whole fake, so only the descriptor that started
            // streaming last is signalled.
            m_streamingFd = fd;
            // Pictures delivered before streaming began, or an earlier unplug, have raised no
            // signal on this descriptor yet.
            signalLocked();
            return 0;
        case VIDIOC_STREAMOFF:
            h.streaming = false;
            ++m_streamOffs;
            return 0;
        default:
            return fail(ENOTTY);
        }
    }

private:
    // Spacing of the buffer offsets. Buffers may be larger than this, since an offset is only
    // divided back into an index and does not address a range of memory.
    static constexpr __u32 kOffsetStep = 0x100000;

    struct Handle {
        QByteArray path;
        v4l2_pix_format format{};
        std::vector<std::vector<uint8_t>> buffers;
        // Indexes of the buffers the driver side holds, oldest first.
        std::deque<__u32> queued;
        bool streaming = false;
    };

    static int fail(int error)
    {
        errno = error;
        return -1;
    }
    // The caller must hold m_mutex. Nothing is written before streaming starts or after the
    // descriptor is closed; the test for m_unplugged lets an unplug wake the reader with no
    // picture waiting.
    void signalLocked()
    {
        if ((m_pending.empty() && !m_unplugged) || !m_handles.count(m_streamingFd))
            return;
        const uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(m_streamingFd, &one, sizeof one);
    }
    static void drain(int fd)
    {
        uint64_t value;
        [[maybe_unused]] const auto n = ::read(fd, &value, sizeof value);
    }

    mutable std::mutex m_mutex; // guards everything of the fake
    std::map<int, Handle> m_handles;
    std::deque<std::pair<QByteArray, __u32>> m_pending;
    int m_streamingFd = -1;
    bool m_unplugged = false;
    int m_mapped = 0;
    int m_dequeued = 0;
    int m_streamOffs = 0;
    v4l2_pix_format m_lastFormat{};
};

const QList<QSize> webcamSizes{{640, 480}, {1280, 720}, {1920, 1080}};

FakeNode ofKind(FakeNode::Kind kind)
{
    FakeNode node;
    node.kind = kind;
    return node;
}

// An ordinary webcam: MJPEG up to 1920x1080, raw YUYV only up to 1280x720, and no orientation.
FakeNode webcam()
{
    FakeNode node;
    node.card = "USB Camera";
    node.formats = {{V4L2_PIX_FMT_MJPEG, webcamSizes}, {V4L2_PIX_FMT_YUYV, {{640, 480}, {1280, 720}}}};
    return node;
}

// The code's four bytes as text, so a failed comparison prints something readable such as the
// format's letters rather than a number.
QByteArray fourcc(__u32 code)
{
    return QByteArray(reinterpret_cast<const char*>(&code), 4);
}

} // namespace

// Lets a list of formats be a column of the test data table.
Q_DECLARE_METATYPE(QList<FakeFormat>)

class V4l2CameraSourceTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> devDir, sysDir;
    std::unique_ptr<FakeV4l2Io> io;

    // Creates an empty file, which is what the source finds when it lists the directory, and
    // returns its path as the key for the fake's table. The file's content plays no part, since
    // opening goes through the fake.
    QByteArray node(const QString& name)
    {
        QFile file(devDir->filePath(name));
        file.open(QIODevice::WriteOnly);
        return QFile::encodeName(devDir->filePath(name));
    }
    // Writes the name file that sysfs keeps for a video node, with the newline at its end.
    void sysfsName(const QString& node, const QByteArray& name)
    {
        QDir(sysDir->path()).mkpath(node);
        QFile file(sysDir->filePath(node + QStringLiteral("/name")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name + "\n");
    }
    // The source works on the fake itself, not on a copy, so io and both directories must outlive
    // it.
    V4l2CameraSource source() { return V4l2CameraSource(*io, devDir->path(), sysDir->path()); }
    // A device entry built by hand, so a test can open a node without listing it first.
    CameraDevice device(const QString& name) { return {devDir->filePath(name), QStringLiteral("x"), {}}; }

private Q_SLOTS:
    // Runs before each test and each data row, so nodes, counters and files do not carry over.
    void init()
    {
        devDir = std::make_unique<QTemporaryDir>();
        sysDir = std::make_unique<QTemporaryDir>();
        io = std::make_unique<FakeV4l2Io>();
    }

    void listsCaptureDevicesInNodeOrder()
    {
        FakeNode front = webcam();
        front.card = "Integrated Camera";
        front.orientation = V4L2_CAMERA_ORIENTATION_FRONT;
        // The numbers 2, 4, 10 and 11 are there to tell numeric order from alphabetical order,
        // which would put video10 ahead of video2.
        io->nodes[node(QStringLiteral("video0"))] = front;
        io->nodes[node(QStringLiteral("video1"))] = ofKind(FakeNode::Kind::Output);
        io->nodes[node(QStringLiteral("video2"))] = webcam();
        io->nodes[node(QStringLiteral("video3"))] = ofKind(FakeNode::Kind::NotV4l2);
        io->nodes[node(QStringLiteral("video4"))] = ofKind(FakeNode::Kind::Denied);
        node(QStringLiteral("video5")); // a node the system does not know (gone)
        FakeNode back = webcam();
        back.card = "";
        back.orientation = V4L2_CAMERA_ORIENTATION_BACK;
        io->nodes[node(QStringLiteral("video10"))] = back;
        FakeNode external = webcam();
        external.orientation = V4L2_CAMERA_ORIENTATION_EXTERNAL;
        io->nodes[node(QStringLiteral("video11"))] = external;
        // These would all answer as working webcams, so only their file names can keep them out of
        // the list.
        for (const char* other : {"vbi0", "videoX", "video", "video0.bak", "media0"})
            io->nodes[node(QString::fromLatin1(other))] = webcam();
        // A refused open leaves no way to ask the driver for its card name, so the listing has to
        // take this one from sysfs.
        sysfsName(QStringLiteral("video4"), "Locked Camera");
        sysfsName(QStringLiteral("video10"), "Side Camera");

        const QList<CameraDevice> expected{
            {devDir->filePath(QStringLiteral("video0")), QStringLiteral("Integrated Camera"),
             QStringLiteral("front")},
            {devDir->filePath(QStringLiteral("video2")), QStringLiteral("USB Camera"),
             QStringLiteral("external")},
            {devDir->filePath(QStringLiteral("video4")), QStringLiteral("Locked Camera"),
             QStringLiteral("external"), false}, // listed, but this user may not open it
            {devDir->filePath(QStringLiteral("video10")), QStringLiteral("Side Camera"),
             QStringLiteral("back")},
            {devDir->filePath(QStringLiteral("video11")), QStringLiteral("USB Camera"),
             QStringLiteral("external")},
        };
        auto cameras = source();
        QCOMPARE(cameras.devices(), expected);
        QCOMPARE(cameras.devices(), expected); // stable
        // Listing opens nodes to question them and must close each again, including the ones it
        // rejects.
        QCOMPARE(io->openCount(), 0);
    }

    void noNodesNoCameras()
    {
        auto cameras = source();
        QVERIFY(cameras.devices().isEmpty());
        // A missing device directory counts as having no cameras, the same as an empty one.
        V4l2CameraSource missing(*io, devDir->filePath(QStringLiteral("nothing-here")), sysDir->path());
        QVERIFY(missing.devices().isEmpty());
        CameraStreamer streamer(std::make_unique<V4l2CameraSource>(*io, devDir->path(), sysDir->path()));
        QCOMPARE(streamer.start({}, CaptureParams{}), std::optional(CameraStreamer::noCamera));
    }

    void picksFormatAndSize_data()
    {
        QTest::addColumn<QList<FakeFormat>>("formats");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        const QList<FakeFormat> usb = webcam().formats;
        QTest::newRow("640: MJPEG VGA") << usb << 640 << fourcc(V4L2_PIX_FMT_MJPEG) << QSize(640, 480);
        QTest::newRow("1280: MJPEG 720p") << usb << 1280 << fourcc(V4L2_PIX_FMT_MJPEG) << QSize(1280, 720);
        QTest::newRow("no limit: largest") << usb << 0 << fourcc(V4L2_PIX_FMT_MJPEG) << QSize(1920, 1080);
        // MJPEG is offered only at 1920x1080 here, so a width of 640 must go to YUYV, which has a
        // fitting size, while 1920 returns to MJPEG.
        const QList<FakeFormat> rawFirst{{V4L2_PIX_FMT_YUYV, webcamSizes},
                                         {V4L2_PIX_FMT_MJPEG, {{1920, 1080}}}};
        QTest::newRow("MJPEG lacks the size")
            << rawFirst << 640 << fourcc(V4L2_PIX_FMT_YUYV) << QSize(640, 480);
        QTest::newRow("MJPEG has it") << rawFirst << 1920 << fourcc(V4L2_PIX_FMT_MJPEG) << QSize(1920, 1080);
        // H.264 cannot be read and the YUV420 entry is emulated, which leaves NV12 as the choice
        // although it comes last.
        const QList<FakeFormat> converted{{V4L2_PIX_FMT_YUV420, {{640, 480}}, true},
                                          {V4L2_PIX_FMT_H264, {{640, 480}}},
                                          {V4L2_PIX_FMT_NV12, {{640, 480}}}};
        QTest::newRow("own format before converted")
            << converted << 640 << fourcc(V4L2_PIX_FMT_NV12) << QSize(640, 480);
        // A converted format is still used when nothing else is readable, and 1280x720 is taken
        // for a width of 640 because there is no other size.
        const QList<FakeFormat> onlyConverted{{V4L2_PIX_FMT_H264, {{1280, 720}}},
                                              {V4L2_PIX_FMT_YUV420, {{1280, 720}}, true}};
        QTest::newRow("only converted")
            << onlyConverted << 640 << fourcc(V4L2_PIX_FMT_YUV420) << QSize(1280, 720);
        const QList<FakeFormat> unlisted{{V4L2_PIX_FMT_YUYV, {}}};
        // The fake grants any size for this format, so 640x480 for a width of 600 is the source's
        // own choice.
        QTest::newRow("sizes not listed") << unlisted << 600 << fourcc(V4L2_PIX_FMT_YUYV) << QSize(640, 480);
    }
    void picksFormatAndSize()
    {
        QFETCH(QList<FakeFormat>, formats);
        QFETCH(int, maxWidth);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        FakeNode camera = webcam();
        camera.formats = formats;
        io->nodes[node(QStringLiteral("video0"))] = camera;
        auto cameras = source();
        CameraOpenResult opened = cameras.open(device(QStringLiteral("video0")), maxWidth);
        QCOMPARE(int(opened.failure), int(CameraOpenFailure::None));
        QVERIFY(opened.stream);
        const v4l2_pix_format set = io->lastFormat();
        QCOMPARE(fourcc(set.pixelformat), format);
        QCOMPARE(QSize(int(set.width), int(set.height)), size);
        // Four buffers are requested and each is mapped. Destroying the stream must unmap them all
        // and close the descriptor.
        QCOMPARE(io->mappedCount(), 4);
        opened.stream.reset();
        QCOMPARE(io->mappedCount(), 0);
        QCOMPARE(io->openCount(), 0);
    }

    void openFailures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("openErrno");
        QTest::addColumn<int>("setFormatErrno");
        QTest::addColumn<int>("requestBuffersErrno");
        QTest::addColumn<bool>("onlyH264");
        QTest::addColumn<QString>("expected");
        using K = FakeNode::Kind;
        const QString permission = CameraStreamer::noPermission, busy = CameraStreamer::busy;
        QTest::newRow("no permission") << int(K::Denied) << 0 << 0 << 0 << false << permission;
        // EPERM and the EACCES of the row above must both end in the permission message.
        QTest::newRow("EPERM on open") << int(K::Camera) << EPERM << 0 << 0 << false << permission;
        QTest::newRow("busy on open") << int(K::Camera) << EBUSY << 0 << 0 << false << busy;
        // Another program can hold a camera that still opens, so EBUSY from the later steps must
        // give the same message as EBUSY from open.
        QTest::newRow("busy setting the format") << int(K::Camera) << 0 << EBUSY << 0 << false << busy;
        QTest::newRow("busy asking for buffers") << int(K::Camera) << 0 << 0 << EBUSY << false << busy;
        QTest::newRow("I/O error") << int(K::Camera) << 0 << EIO << 0 << false << "Input/output error";
        QTest::newRow("not V4L2") << int(K::NotV4l2) << 0 << 0 << 0 << false << "Not a camera";
        QTest::newRow("output device") << int(K::Output) << 0 << 0 << 0 << false << "Not a camera";
        QTest::newRow("only H.264") << int(K::Camera) << 0 << 0 << 0 << true
                                    << "The camera offers no picture format this program can read";
    }
    void openFailures()
    {
        QFETCH(int, kind);
        QFETCH(int, openErrno);
        QFETCH(int, setFormatErrno);
        QFETCH(int, requestBuffersErrno);
        QFETCH(bool, onlyH264);
        QFETCH(QString, expected);
        FakeNode camera = webcam();
        camera.kind = FakeNode::Kind(kind);
        camera.openErrno = openErrno;
        camera.setFormatErrno = setFormatErrno;
        camera.requestBuffersErrno = requestBuffersErrno;
        if (onlyH264)
            camera.formats = {{V4L2_PIX_FMT_H264, webcamSizes}};
        io->nodes[node(QStringLiteral("video0"))] = camera;
        // Through the streamer, with the camera given as the one to use even where listing would skip it.
        class Listed final : public CameraSource {
        public:
            Listed(V4l2CameraSource s, CameraDevice d) : m_source(std::move(s)), m_device(std::move(d)) {}
            QList<CameraDevice> devices() override { return {m_device}; }
            CameraOpenResult open(const CameraDevice& d, int w) override { return m_source.open(d, w); }

        private:
            V4l2CameraSource m_source;
            CameraDevice m_device;
        };
        CameraStreamer streamer(std::make_unique<Listed>(source(), device(QStringLiteral("video0"))));
        QCOMPARE(streamer.start({}, CaptureParams{}), std::optional(expected));
        // The later failures strike with the descriptor already open, so this shows that the error
        // paths close it too.
        QCOMPARE(io->openCount(), 0);
        QCOMPARE(io->mappedCount(), 0);
    }

    void vanishedNodeFailsWithTheSystemText()
    {
        auto cameras = source();
        // Neither a file nor a table entry exists for this node, so the fake's open answers
        // ENOENT.
        const CameraOpenResult opened = cameras.open(device(QStringLiteral("video9")), 640);
        QCOMPARE(int(opened.failure), int(CameraOpenFailure::Other));
        QCOMPARE(opened.description, QStringLiteral("No such file or directory"));
    }

    void streamsUntilUnplugged()
    {
        FakeNode camera = webcam();
        camera.formats = {{V4L2_PIX_FMT_YUYV, {{640, 480}}}};
        io->nodes[node(QStringLiteral("video0"))] = camera;
        // Every look at the clock is a second later, so the rate limit never drops a picture here.
        auto t = std::make_shared<std::atomic<qint64>>(0);
        CameraStreamer streamer(std::make_unique<V4l2CameraSource>(*io, devDir->path(), sysDir->path()), [t] {
            return CameraStreamer::Clock::time_point(std::chrono::seconds(t->fetch_add(1) + 1));
        });
        CaptureParams p;
        p.maxWidth = 320;
        QCOMPARE(streamer.start({}, p), std::nullopt);

        // More pictures than buffers: each buffer goes back to the driver after use.
        const QByteArray picture = yuyv(640, 480, videoRed, videoBlue);
        // With four buffers, dequeuing would stall after the fourth picture if they were not
        // queued again.
        for (int i = 0; i < 10; ++i)
            io->deliver(picture);
        QTRY_COMPARE(io->dequeued(), 10);
        // No frame exists until the first picture is converted, hence the fallback to 0.
        QTRY_COMPARE(streamer.latestFrame() ? streamer.latestFrame()->seq : 0, 10);
        const auto frame = streamer.latestFrame();
        QCOMPARE(QSize(frame->width, frame->height), QSize(320, 240));
        const Decoded d = decode(frame->data);
        // The frame is 320 wide, so x = 40 lies in the red left half and x = 280 in the blue right
        // half, both well away from the edge between them.
        QVERIFY(near(d.at(40, 120), QColor(255, 0, 0)));
        QVERIFY(near(d.at(280, 120), QColor(0, 0, 255)));

        // A buffer the driver marks as damaged is not a picture.
        io->deliver(picture, V4L2_BUF_FLAG_ERROR);
        // An empty buffer without the error flag must be passed over as well.
        io->deliver(QByteArray());
        QTRY_COMPARE(io->dequeued(), 12);
        io->deliver(picture);
        QTRY_COMPARE(io->dequeued(), 13);
        // Thirteen pictures were dequeued but two were unusable, so the good one is number 11:
        // skipped pictures use up no number.
        QTRY_COMPARE(streamer.latestFrame()->seq, 11);

        io->unplug();
        QTRY_COMPARE(streamer.error(), std::optional(QStringLiteral("Camera error: No such device")));
        streamer.stop();
        // Streaming is switched off exactly once, although the device had already failed before
        // stop() was called.
        QCOMPARE(io->streamOffs(), 1);
        QCOMPARE(io->mappedCount(), 0);
        QCOMPARE(io->openCount(), 0);
    }

    void stopEndsTheWaitForPictures()
    {
        io->nodes[node(QStringLiteral("video0"))] = webcam();
        CameraStreamer streamer(std::make_unique<V4l2CameraSource>(*io, devDir->path(), sysDir->path()));
        QCOMPARE(streamer.start({}, CaptureParams{}), std::nullopt);
        // No picture is delivered in this test, so the capture sits waiting on a descriptor that
        // does not become readable. Stopping has to break that wait itself and finish within a
        // second.
        QElapsedTimer timer;
        timer.start();
        streamer.stop();
        QVERIFY(timer.elapsed() < 1000);
        QCOMPARE(io->openCount(), 0);
        QCOMPARE(io->mappedCount(), 0);
    }
};

QTEST_GUILESS_MAIN(V4l2CameraSourceTest)
#include "test_v4l2_camera_source.moc"
