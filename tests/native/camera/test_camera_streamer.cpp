/*
 * Tests the camera path in two steps: size choice, rate limiter and encoder are first called
 * directly, then the streamer is run with a fake camera. The streamer tests start it, queue
 * pictures stamped with fake times, wait until the capture thread is idle and then read the latest
 * frame or the error. Time limits are reached by moving the fake clock rather than by sleeping.
 * Most pictures are red on the left and blue on the right, so decoding the result shows whether it
 * was converted and scaled properly.
 */
#include "camera/camera_streamer.h"
#include "camera/capture_size.h"
#include "camera/frame_rate_limiter.h"
#include "camera_pictures.h"
#include "encode/camera_encoder.h"
#include "fake_camera.h"

#include <QElapsedTimer>
#include <QTest>

using namespace tavro;
using namespace camera_test;
using namespace std::chrono_literals;

namespace {

// Leaves `data` and `size` unset: encoder tests point them at their own bytes, and the fake stream
// fills them in for delivered pictures. The stride stays 0 for compressed pictures, which have no
// rows in memory.
RawPicture layout(PixelFormat format, int w, int h, int stride = 0)
{
    RawPicture p;
    p.format = format;
    p.width = w;
    p.height = h;
    p.stride = stride;
    return p;
}

RawPicture yuyvLayout(int w, int h)
{
    return layout(PixelFormat::Yuyv, w, h, 2 * w);
}

// Quality is a fraction here, such as 0.7, unlike the 70 passed through the host channel.
CaptureParams params(int fps, double quality, int maxWidth)
{
    CaptureParams p;
    p.fps = fps;
    p.quality = quality;
    p.maxWidth = maxWidth;
    return p;
}

// A time since the clock's epoch, cut to whole nanoseconds: at(1.5) is 1,500,000,000 ns.
std::chrono::nanoseconds at(double seconds)
{
    return std::chrono::nanoseconds(qint64(seconds * 1e9));
}

const QColor red(255, 0, 0), blue(0, 0, 255);

} // namespace

class CameraStreamerTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<FakeCamera> camera;
    // Owned by the streamer after init(); tests use it to set up the devices and to see what was
    // opened.
    FakeSource* source = nullptr;
    std::unique_ptr<CameraStreamer> streamer;

    void startDefault(const CaptureParams& p = params(30, 0.7, 1920))
    {
        // start() returns the failure text, or nothing on success. The empty id selects the first
        // listed camera.
        const auto failure = streamer->start({}, p);
        QVERIFY2(!failure, failure ? qPrintable(*failure) : "");
    }

private Q_SLOTS:
    void init()
    {
        clock = std::make_unique<FakeClock>();
        camera = std::make_unique<FakeCamera>(*clock);
        auto fake = std::make_unique<FakeSource>(*camera);
        source = fake.get();
        source->cameras = {
            {QStringLiteral("/dev/video0"), QStringLiteral("Built-in"), QStringLiteral("front")},
            {QStringLiteral("/dev/video2"), QStringLiteral("USB"), QStringLiteral("external")}};
        streamer = std::make_unique<CameraStreamer>(std::move(fake), clock->now());
    }
    void cleanup()
    {
        // The streamer has to go first, since its stream refers to the camera and its time
        // function holds a bare pointer to the clock.
        streamer.reset();
        camera.reset();
        clock.reset();
    }

    // --- picture size, rate and encoding ---

    void captureSizeFollowsTheWidthLimit_data()
    {
        QTest::addColumn<QList<QSize>>("offered");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QSize>("expected");
        const QList<QSize> webcam{{320, 240}, {640, 480}, {1280, 720}, {1920, 1080}, {800, 600}};
        QTest::newRow("640") << webcam << 640 << QSize(640, 480);
        // A tiny limit still gives 640x480 and not 320x240: the narrowest sizes are passed over
        // when a better one exists, and scaling does the rest.
        QTest::newRow("1") << webcam << 1 << QSize(640, 480);
        // One pixel above 640 moves on to 1280x720, although 800x600 would be wide enough.
        QTest::newRow("641") << webcam << 641 << QSize(1280, 720);
        QTest::newRow("1280") << webcam << 1280 << QSize(1280, 720);
        // Above 1280 the largest size is taken, as it is for no limit at all.
        QTest::newRow("1281: largest") << webcam << 1281 << QSize(1920, 1080);
        QTest::newRow("0: largest") << webcam << 0 << QSize(1920, 1080);
        QTest::newRow("negative: largest") << webcam << -1 << QSize(1920, 1080);
        const QList<QSize> no720{{640, 480}, {800, 600}, {1600, 1200}, {2592, 1944}};
        // The next larger size wins over the largest, so 2592x1944 is not chosen.
        QTest::newRow("no 1280x720: next larger") << no720 << 1280 << QSize(1600, 1200);
        const QList<QSize> small{{352, 288}, {320, 240}};
        QTest::newRow("only small: largest") << small << 640 << QSize(352, 288);
        const QList<QSize> fourThree{{1280, 960}, {640, 480}};
        // The width decides, not the shape: 960 rows are accepted where a 16:9 camera would give
        // 720.
        QTest::newRow("4:3 camera, 1280") << fourThree << 1000 << QSize(1280, 960);
        QTest::newRow("nothing offered") << QList<QSize>() << 640 << QSize();
        // Sizes without a positive width and height do not count as offers, so the result is the
        // same invalid size as for an empty list.
        QTest::newRow("only empty sizes") << QList<QSize>{{0, 0}, {-1, 5}} << 0 << QSize();
    }
    void captureSizeFollowsTheWidthLimit()
    {
        QFETCH(QList<QSize>, offered);
        QFETCH(int, maxWidth);
        QFETCH(QSize, expected);
        QCOMPARE(chooseCaptureSize(offered, maxWidth), expected);
    }

    void rateLimiterKeepsToFps()
    {
        using Clock = FrameRateLimiter::Clock;
        const auto t0 = Clock::time_point(10s);
        // A camera at 30 pictures a second, asked for 15: every second picture.
        FrameRateLimiter half;
        QList<Clock::time_point> accepted;
        for (int i = 0; i < 60; ++i) {
            // Multiplying before dividing keeps rounding errors from adding up: each time is off
            // by less than a nanosecond, however large i gets.
            const auto t = t0 + std::chrono::nanoseconds(i * 1'000'000'000LL / 30);
            if (half.accept(t, 15))
                accepted.append(t);
        }
        QCOMPARE(accepted.size(), 30);
        // Two periods of 1/30 s are about 66.67 ms, so a gap of 66 ms or less would mean that two
        // neighbouring pictures got through.
        for (int i = 1; i < accepted.size(); ++i)
            QVERIFY(accepted[i] - accepted[i - 1] > 66ms);

        // The same camera with the usual jitter, asked for its own rate: nothing lost.
        FrameRateLimiter full;
        int count = 0;
        for (int i = 0; i < 60; ++i) {
            // The gaps alternate between about 37.3 and 29.3 ms. The short ones are below the
            // nominal 33.3 ms, so a limiter that insisted on the full interval would drop pictures
            // here.
            const auto jitter = std::chrono::milliseconds(i % 2 ? 2 : -2);
            if (full.accept(t0 + std::chrono::nanoseconds(i * 1'000'000'000LL / 30) + jitter, 30))
                ++count;
        }
        QCOMPARE(count, 60);

        // A fast camera, 120 a second for two seconds, asked for 30: 30 a second on average.
        FrameRateLimiter fast;
        count = 0;
        for (int i = 0; i < 240; ++i)
            if (fast.accept(t0 + std::chrono::nanoseconds(i * 1'000'000'000LL / 120), 30))
                ++count;
        // Two seconds at 30 a second make 60; one more or less is allowed for the edges.
        QVERIFY2(count >= 59 && count <= 61, qPrintable(QString::number(count)));

        // A camera that stalls and resumes gets no burst to catch up.
        FrameRateLimiter stalled;
        QVERIFY(stalled.accept(t0, 10));
        // Five seconds at 10 a second would be 50 missed turns. The interval has to count from
        // this picture instead, so those at 10 and 50 ms are refused and the one at 100 ms passes.
        QVERIFY(stalled.accept(t0 + 5s, 10));
        QVERIFY(!stalled.accept(t0 + 5s + 10ms, 10));
        QVERIFY(!stalled.accept(t0 + 5s + 50ms, 10));
        QVERIFY(stalled.accept(t0 + 5s + 100ms, 10));

        // fps below 1 counts as 1.
        FrameRateLimiter slow;
        // An fps of 0 must not lead to a division by zero; the interval becomes one second, so 700
        // ms is too early.
        QVERIFY(slow.accept(t0, 0));
        QVERIFY(!slow.accept(t0 + 700ms, 0));
        QVERIFY(slow.accept(t0 + 1s, 0));
    }

    void encodesEveryLayout_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("stride");
        QTest::newRow("YUYV") << yuyv(640, 480, videoRed, videoBlue) << int(PixelFormat::Yuyv) << 1280;
        // Each row has 64 unused bytes at its end. Code that took the rows as packed would shift
        // every row further and mix the colours.
        QTest::newRow("YUYV padded rows")
            << yuyv(640, 480, videoRed, videoBlue, 1344) << int(PixelFormat::Yuyv) << 1344;
        // For the planar layouts the stride is that of the luma rows, one byte per pixel.
        QTest::newRow("NV12") << nv12(640, 480, videoRed, videoBlue) << int(PixelFormat::Nv12) << 640;
        QTest::newRow("I420") << i420(640, 480, videoRed, videoBlue) << int(PixelFormat::I420) << 640;
        QTest::newRow("BGRA") << bgra(640, 480, red, blue) << int(PixelFormat::Bgra) << 2560;
        QTest::newRow("MJPEG 4:2:2") << jpeg(640, 480, red, blue, TJSAMP_422) << int(PixelFormat::Mjpeg) << 0;
        QTest::newRow("MJPEG 4:2:0") << jpeg(640, 480, red, blue, TJSAMP_420) << int(PixelFormat::Mjpeg) << 0;
        QTest::newRow("MJPEG 4:4:4") << jpeg(640, 480, red, blue, TJSAMP_444) << int(PixelFormat::Mjpeg) << 0;
        QTest::newRow("MJPEG 4:4:0") << jpeg(640, 480, red, blue, TJSAMP_440) << int(PixelFormat::Mjpeg) << 0;
        // Such a file cannot be decoded from its own contents; the encoder has to supply the usual
        // tables.
        QTest::newRow("MJPEG without Huffman tables")
            << withoutHuffmanTables(jpeg(640, 480, red, blue)) << int(PixelFormat::Mjpeg) << 0;
    }
    void encodesEveryLayout()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        QFETCH(int, stride);
        // An empty array would mean that the test's own compression had failed, not the encoder.
        QVERIFY(!bytes.isEmpty());
        CameraEncoder encoder;
        RawPicture raw = layout(PixelFormat(format), 640, 480, stride);
        // `raw` only points into `bytes`, which therefore has to live until encode() returns.
        raw.data = reinterpret_cast<const uint8_t*>(bytes.constData());
        raw.size = std::size_t(bytes.size());
        const auto out = encoder.encode(raw, params(30, 0.8, 1920));
        QVERIFY(out);
        // The limit of 1920 is above the picture's width, and the picture must not be enlarged to
        // it.
        QCOMPARE(out->width, 640);
        QCOMPARE(out->height, 480);
        QVERIFY(hasMarker(out->jpeg, 0xc4)); // a complete file, Huffman tables included
        const Decoded d = decode(out->jpeg);
        QCOMPARE(d.size, QSize(640, 480));
        // Columns 100 and 540 are far from the border at 320, where chroma subsampling and
        // compression blur the two colours.
        QVERIFY2(near(d.at(100, 240), red), qPrintable(d.at(100, 240).name()));
        QVERIFY2(near(d.at(540, 240), blue), qPrintable(d.at(540, 240).name()));
    }

    void scalesToTheWidthLimit_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("sourceSize");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("YUYV 1080p to 1280") << yuyv(1920, 1080, videoRed, videoBlue) << int(PixelFormat::Yuyv)
                                            << QSize(1920, 1080) << 1280 << QSize(1280, 720);
        QTest::newRow("MJPEG 1080p to 640") << jpeg(1920, 1080, red, blue) << int(PixelFormat::Mjpeg)
                                            << QSize(1920, 1080) << 640 << QSize(640, 360);
        // The exact height is 1080 * 1000 / 1920 = 562.5, and 562 is expected.
        QTest::newRow("MJPEG 1080p to 1000") << jpeg(1920, 1080, red, blue) << int(PixelFormat::Mjpeg)
                                             << QSize(1920, 1080) << 1000 << QSize(1000, 562);
        QTest::newRow("MJPEG at the limit") << jpeg(1280, 720, red, blue) << int(PixelFormat::Mjpeg)
                                            << QSize(1280, 720) << 1280 << QSize(1280, 720);
        QTest::newRow("no limit") << yuyv(1920, 1080, videoRed, videoBlue) << int(PixelFormat::Yuyv)
                                  << QSize(1920, 1080) << 0 << QSize(1920, 1080);
        // A limit is not a target: 320 pixels stay 320 under a limit of 640.
        QTest::newRow("narrower than the limit")
            << nv12(320, 240, videoRed, videoBlue) << int(PixelFormat::Nv12) << QSize(320, 240) << 640
            << QSize(320, 240);
    }
    void scalesToTheWidthLimit()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        QFETCH(QSize, sourceSize);
        QFETCH(int, maxWidth);
        QFETCH(QSize, expected);
        CameraEncoder encoder;
        // YUYV takes two bytes per pixel, and NV12 rows are as long as the picture is wide. MJPEG
        // gets the width too, whereas encodesEveryLayout() gives it 0, so both values have to
        // work.
        RawPicture raw =
            layout(PixelFormat(format), sourceSize.width(), sourceSize.height(),
                   PixelFormat(format) == PixelFormat::Yuyv ? 2 * sourceSize.width() : sourceSize.width());
        raw.data = reinterpret_cast<const uint8_t*>(bytes.constData());
        raw.size = std::size_t(bytes.size());
        const auto out = encoder.encode(raw, params(30, 0.7, maxWidth));
        QVERIFY(out);
        QCOMPARE(QSize(out->width, out->height), expected);
        const Decoded d = decode(out->jpeg);
        // The size is checked in the file itself as well, since the numbers reported beside it
        // could differ from what was compressed.
        QCOMPARE(d.size, expected);
        // Scaled as a whole: left quarter red, right quarter blue.
        QVERIFY(near(d.at(expected.width() / 4, expected.height() / 2), red));
        QVERIFY(near(d.at(expected.width() * 3 / 4, expected.height() / 2), blue));
    }

    void videoRangeBecomesFullRange()
    {
        CameraEncoder encoder;
        const QByteArray bytes = yuyv(64, 48, videoBlack, videoWhite);
        RawPicture raw = yuyvLayout(64, 48);
        raw.data = reinterpret_cast<const uint8_t*>(bytes.constData());
        raw.size = std::size_t(bytes.size());
        Decoded d = decode(encoder.encode(raw, params(30, 0.9, 0))->jpeg);
        // Video range puts black at 16 and white at 235: (16 - 16) * 255 / 219 = 0 and (235 - 16)
        // * 255 / 219 = 255. The tolerance of 4 is small enough to notice a missing conversion.
        QVERIFY2(near(d.at(10, 24), QColor(0, 0, 0), 4), qPrintable(d.at(10, 24).name()));
        QVERIFY2(near(d.at(54, 24), QColor(255, 255, 255), 4), qPrintable(d.at(54, 24).name()));
        // A camera that says it delivers full range is taken at its word.
        raw.fullRange = true;
        d = decode(encoder.encode(raw, params(30, 0.9, 0))->jpeg);
        // The same bytes now mean what they say, so a luma of 16 stays a dark grey of 16 instead
        // of becoming 0.
        QVERIFY2(near(d.at(10, 24), QColor(16, 16, 16), 4), qPrintable(d.at(10, 24).name()));
    }

    void qualityIsApplied()
    {
        // Noise, so that quality decides the size.
        QByteArray bytes(640 * 480 * 4, '\0');
        // A fixed seed gives the same noise in each run, so the sizes compared below do not vary
        // by chance.
        quint32 seed = 7;
        for (char& c : bytes) {
            seed = seed * 1103515245 + 12345;
            // Takes the top byte, because the low bits of this kind of generator repeat after very
            // few steps.
            c = char(seed >> 24);
        }
        RawPicture raw = layout(PixelFormat::Bgra, 640, 480, 2560);
        raw.data = reinterpret_cast<const uint8_t*>(bytes.constData());
        raw.size = std::size_t(bytes.size());
        CameraEncoder encoder;
        const auto low = encoder.encode(raw, params(30, 0.2, 1920));
        const auto high = encoder.encode(raw, params(30, 0.95, 1920));
        QVERIFY(low && high);
        // Asks for more than double, so that a small difference between the two files is not
        // enough to pass.
        QVERIFY2(high->jpeg.size() > 2 * low->jpeg.size(),
                 qPrintable(QStringLiteral("%1 vs %2").arg(high->jpeg.size()).arg(low->jpeg.size())));
    }

    void rejectsBrokenPictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("stride");
        QTest::newRow("MJPEG garbage")
            << QByteArray(5000, 'x') << int(PixelFormat::Mjpeg) << QSize(640, 480) << 0;
        // The first 20 bytes begin like a real JPEG file but end long before any picture data.
        QTest::newRow("MJPEG header only")
            << jpeg(64, 48, red, blue).left(20) << int(PixelFormat::Mjpeg) << QSize(64, 48) << 0;
        // One row is missing: 479 * 1280 = 613,120 bytes where 614,400 are needed.
        QTest::newRow("YUYV short buffer")
            << yuyv(640, 479, videoRed, videoBlue) << int(PixelFormat::Yuyv) << QSize(640, 480) << 1280;
        // The buffer is large enough, so only comparing the stride with the 1280 bytes that a row
        // needs can refuse this.
        QTest::newRow("YUYV stride too small")
            << yuyv(640, 480, videoRed, videoBlue) << int(PixelFormat::Yuyv) << QSize(640, 480) << 640;
        // Holds the 307,200 luma bytes exactly and none of the 153,600 chroma bytes, so checking
        // the luma plane alone would let it through.
        QTest::newRow("NV12 without chroma")
            << QByteArray(640 * 480, '\x10') << int(PixelFormat::Nv12) << QSize(640, 480) << 640;
        QTest::newRow("I420 short") << QByteArray(640 * 480, '\x10') << int(PixelFormat::I420)
                                    << QSize(640, 480) << 640;
        QTest::newRow("BGRA short") << QByteArray(100, '\0') << int(PixelFormat::Bgra) << QSize(640, 480)
                                    << 2560;
        QTest::newRow("zero width") << QByteArray(100, '\0') << int(PixelFormat::Yuyv) << QSize(0, 10) << 0;
        // 9000 rows of 4 bytes would need 36,000 bytes, and the buffer has 1000.
        QTest::newRow("absurd height")
            << QByteArray(1000, '\0') << int(PixelFormat::Yuyv) << QSize(2, 9000) << 4;
        // 48 rows at -128 give a negative total, which a plain "is the buffer large enough" test
        // would accept.
        QTest::newRow("negative stride")
            << yuyv(64, 48, videoRed, videoBlue) << int(PixelFormat::Yuyv) << QSize(64, 48) << -128;
        QTest::newRow("no data") << QByteArray() << int(PixelFormat::Yuyv) << QSize(64, 48) << 128;
    }
    void rejectsBrokenPictures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        QFETCH(QSize, size);
        QFETCH(int, stride);
        CameraEncoder encoder;
        RawPicture raw = layout(PixelFormat(format), size.width(), size.height(), stride);
        // An empty QByteArray still returns a valid pointer, so the null pointer has to be set
        // explicitly.
        raw.data = bytes.isEmpty() ? nullptr : reinterpret_cast<const uint8_t*>(bytes.constData());
        raw.size = std::size_t(bytes.size());
        QVERIFY(!encoder.encode(raw, params(30, 0.7, 1920)));
        // The encoder is still good for the next picture.
        const QByteArray good = yuyv(64, 48, videoRed, videoBlue);
        RawPicture ok = yuyvLayout(64, 48);
        ok.data = reinterpret_cast<const uint8_t*>(good.constData());
        ok.size = std::size_t(good.size());
        // Uses the same encoder on purpose: state left over from the refused picture would show
        // here.
        QVERIFY(encoder.encode(ok, params(30, 0.7, 1920)));
    }

    // --- the streamer ---

    void startFailures_data()
    {
        QTest::addColumn<bool>("noCameras");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        // The source itself reports no failure, so the message has to come from finding no device.
        QTest::newRow("no camera") << true << int(CameraOpenFailure::None) << QString() << "No camera found";
        QTest::newRow("permission") << false << int(CameraOpenFailure::Permission) << QString()
                                    << "Camera permission not granted on this computer";
        QTest::newRow("busy") << false << int(CameraOpenFailure::Busy) << QString() << "Camera busy";
        // For a failure without a text of its own the source's description is returned as it is,
        // without the "Camera error: " that runtime errors get.
        QTest::newRow("other") << false << int(CameraOpenFailure::Other) << "Input/output error"
                               << "Input/output error";
    }
    void startFailures()
    {
        QFETCH(bool, noCameras);
        QFETCH(int, failure);
        QFETCH(QString, description);
        QFETCH(QString, expected);
        if (noCameras)
            source->cameras.clear();
        source->failure = CameraOpenFailure(failure);
        source->description = description;
        QCOMPARE(streamer->start(QStringLiteral("/dev/video0"), params(30, 0.7, 1920)),
                 std::optional(expected));
        // Idle afterwards: no picture, and no "no video" however long one waits.
        clock->set(60s);
        // The fake clock starts at 1 s, so 59 seconds have passed by now, far more than a running
        // streamer would wait for its first picture.
        QCOMPARE(streamer->error(), std::nullopt);
        QVERIFY(!streamer->latestFrame());
    }

    void chosenCamera_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("opened");
        QTest::newRow("none") << QString() << "/dev/video0";
        QTest::newRow("unknown") << "/dev/video7"
                                 << "/dev/video0";
        // An id is looked up in the device list and not opened as a path: one that is not listed
        // falls back to the first camera.
        QTest::newRow("a path that is no camera") << "/etc/passwd"
                                                  << "/dev/video0";
        QTest::newRow("second") << "/dev/video2"
                                << "/dev/video2";
    }
    void chosenCamera()
    {
        QFETCH(QString, id);
        QFETCH(QString, opened);
        QCOMPARE(streamer->devices(), source->cameras);
        QVERIFY(!streamer->start(id, params(30, 0.7, 1280)));
        // The source records what it was asked to open, so an id passed through unchecked would
        // appear here.
        QCOMPARE(source->openedIds, QStringList{opened});
        QCOMPARE(source->openedWidths, QList<int>{1280});
    }

    void picturesAreScaledAndNumbered()
    {
        startDefault(params(30, 0.7, 1280));
        const QByteArray picture = yuyv(1920, 1080, videoRed, videoBlue);
        // The layout goes in without `data`; the fake stream points it at its own copy of the
        // bytes while the picture is being used.
        camera->deliver(picture, yuyvLayout(1920, 1080), at(1.0));
        QVERIFY(camera->waitIdle());
        const auto first = streamer->latestFrame(0);
        QVERIFY(first);
        QCOMPARE(first->seq, 1);
        QCOMPARE(first->width, 1280);
        QCOMPARE(first->height, 720);
        const Decoded d = decode(first->data);
        QCOMPARE(d.size, QSize(1280, 720));
        QVERIFY(near(d.at(100, 360), red));
        QVERIFY(near(d.at(1180, 360), blue));
        // Only a picture newer than the given number is returned, and number 1 is the latest so
        // far.
        QVERIFY(!streamer->latestFrame(1));

        camera->deliver(picture, yuyvLayout(1920, 1080), at(1.1));
        QVERIFY(camera->waitIdle());
        // 0.1 s after the first picture is more than the 1/30 s interval, so the rate limiter lets
        // this one pass.
        QCOMPARE(streamer->latestFrame(1)->seq, 2);
        QCOMPARE(streamer->error(), std::nullopt);
    }

    void frameRateIsLimited()
    {
        startDefault(params(15, 0.7, 1920));
        const QByteArray picture = yuyv(64, 48, videoRed, videoBlue);
        // One second of pictures at 30 a second, with 15 wanted: every second one is kept.
        for (int i = 0; i < 30; ++i)
            camera->deliver(picture, yuyvLayout(64, 48), at(1.0 + i / 30.0));
        QVERIFY(camera->waitIdle());
        // Only accepted pictures get a number; counting the dropped ones too would give 29 or 30.
        QCOMPARE(streamer->latestFrame()->seq, 15);
    }

    void noVideoAfterSixSeconds()
    {
        // The time without video counts from the start and not from the clock's zero, hence a
        // start at 100 s.
        clock->set(at(100));
        startDefault();
        QVERIFY(camera->waitIdle());
        clock->set(at(105));
        // Five seconds after the start is still within the limit, and the seven seconds checked
        // next are past it.
        QCOMPARE(streamer->error(), std::nullopt);
        clock->set(at(107));
        QCOMPARE(streamer->error(), std::optional(CameraStreamer::noVideo));
        camera->deliver(yuyv(64, 48, videoRed, videoBlue), yuyvLayout(64, 48), at(107.1));
        QVERIFY(camera->waitIdle());
        // The error is not final: the first picture to arrive clears it without a new start.
        QCOMPARE(streamer->error(), std::nullopt);
    }

    void runtimeError_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unplugged") << "No such device"
                                   << "Camera error: No such device";
        // An empty description is replaced, so the message does not end after the colon.
        QTest::newRow("no description") << QString() << "Camera error: unknown";
    }
    void runtimeError()
    {
        QFETCH(QString, description);
        QFETCH(QString, expected);
        startDefault();
        // Both events are queued in order, so the picture is handled before the failure ends the
        // capture.
        camera->deliver(yuyv(64, 48, videoRed, videoBlue), yuyvLayout(64, 48), at(1.0));
        camera->fail(description);
        // Polls instead of using waitIdle(), which needs the stream to wait for another event, and
        // a failed stream need not be asked again.
        QTRY_COMPARE(streamer->error(), std::optional(expected));
        // The last picture stays readable; the error stays until the next start.
        QCOMPARE(streamer->latestFrame()->seq, 1);
        streamer->stop();
        // Stopping after a failure must not hide the reason from a client that asks late.
        QCOMPARE(streamer->error(), std::optional(expected));
        startDefault();
        QCOMPARE(streamer->error(), std::nullopt);
    }

    void stopKeepsTheSequence()
    {
        startDefault();
        const QByteArray picture = yuyv(64, 48, videoRed, videoBlue);
        for (int i = 0; i < 3; ++i)
            camera->deliver(picture, yuyvLayout(64, 48), at(1.0 + i));
        QVERIFY(camera->waitIdle());
        QCOMPARE(streamer->latestFrame()->seq, 3);
        streamer->stop();
        // Stopping drops the last picture, unlike a runtime error, which leaves it readable.
        QVERIFY(!streamer->latestFrame());
        clock->set(at(60));
        // A stopped streamer expects no video, so the time that passes must not produce the "no
        // video" error.
        QCOMPARE(streamer->error(), std::nullopt);

        startDefault();
        // The new run must not hand out a picture from before the stop.
        QVERIFY(!streamer->latestFrame());
        camera->deliver(picture, yuyvLayout(64, 48), at(61));
        QVERIFY(camera->waitIdle());
        // Numbering goes on from 3, so a client that still asks for pictures after 3 gets the new
        // one at once.
        QCOMPARE(streamer->latestFrame()->seq, 4);
        // A second start while running starts over with the same numbering.
        startDefault();
        camera->deliver(picture, yuyvLayout(64, 48), at(62));
        QVERIFY(camera->waitIdle());
        QCOMPARE(streamer->latestFrame(4)->seq, 5);
    }

    void unusablePictureIsSkipped()
    {
        startDefault();
        camera->deliver(QByteArray(3000, 'x'), layout(PixelFormat::Mjpeg, 640, 480), at(1.0));
        // Half a second after the broken picture, so the rate limiter cannot be what drops it.
        camera->deliver(jpeg(64, 48, red, blue), layout(PixelFormat::Mjpeg, 64, 48), at(1.5));
        QVERIFY(camera->waitIdle());
        const auto frame = streamer->latestFrame();
        QVERIFY(frame);
        // The broken picture takes no number, and the width of 64 below shows that this is the
        // second one.
        QCOMPARE(frame->seq, 1);
        QCOMPARE(frame->width, 64);
    }

    void stopEndsAWaitingCapture()
    {
        startDefault();
        // Without this the stop could come before the capture thread has begun to wait, and the
        // test would miss the case it is for.
        QVERIFY(camera->waitIdle());
        QElapsedTimer timer;
        timer.start();
        streamer->stop();
        // Real time, not the fake clock. No event is queued, so only interrupt() can wake the
        // capture thread; without it, a stop() that waits for the thread would hang.
        QVERIFY(timer.elapsed() < 1000);
        streamer->stop(); // twice is harmless
    }
};

QTEST_GUILESS_MAIN(CameraStreamerTest)
#include "test_camera_streamer.moc"
