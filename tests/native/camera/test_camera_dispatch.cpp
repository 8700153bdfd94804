// The camera methods of the host channel, answered by the real dispatcher on a private Xvfb, with a camera
// that is not hardware behind it.

#include "camera_pictures.h"
#include "core/native_host_layer.h"
#include "fake_camera.h"
#include "host_call.h"
#include "xvfb_server.h"

#include <QTest>

using namespace tavro;
using namespace tavro::test;
using namespace camera_test;

namespace {
// Describes packed rows only; `data` and `size` are filled in by the fake stream when it hands the
// picture over.
RawPicture yuyvLayout(int w, int h)
{
    RawPicture p;
    p.format = PixelFormat::Yuyv;
    p.width = w;
    p.height = h;
    p.stride = 2 * w;
    return p;
}
} // namespace

// Each test gets its own clock, camera and layer, while the X server is shared by all of them.
// Requests go through callHost(), and pictures come in from the other side through the fake
// camera.
class CameraDispatchTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<XvfbServer> xvfb;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<FakeCamera> camera;
    // Not owned: the layer takes the source over in init(), so this pointer is good only until the
    // layer is destroyed.
    FakeSource* source = nullptr;
    std::unique_ptr<NativeHostLayer> plugin;

    // As a viewer's "cam" asks, by default: the first camera, 30 fps, quality 70, at most 1920 wide.
    NativeHost::Done start(std::optional<QString> id = std::nullopt, int maxWidth = 1920, int fps = 30,
                           int quality = 70)
    {
        // The order of arguments differs from that of start(): here the rate comes first and the
        // id second.
        return callHost(plugin->startCamera(fps, id, maxWidth, quality));
    }
    NativeResult<std::optional<CapturedFrame>> frameAfter(qint64 seq = 0)
    {
        return callHost(plugin->latestCameraFrame(seq));
    }
    qint64 seqAfter(qint64 seq = 0)
    {
        // An error reply and a reply without a picture both become -1, which no expected number
        // equals.
        const auto f = frameAfter(seq);
        return f.ok() && f.value() ? f.value()->seq : -1;
    }
    bool noFrame(qint64 after = 0)
    {
        // Demands a successful reply without a picture, so a camera error does not pass as "no
        // frame".
        const auto f = frameAfter(after);
        return f.ok() && !f.value();
    }
    void deliver(double seconds)
    {
        // The stream sets the clock to this time just before it hands the picture over, so 1.0
        // puts the clock at 1,000,000,000 ns.
        camera->deliver(yuyv(1280, 720, videoRed, videoBlue), yuyvLayout(1280, 720),
                        std::chrono::nanoseconds(qint64(seconds * 1e9)));
        // The camera counts as idle once the capture thread has come back for another picture,
        // which means that its handling of this one has returned.
        QVERIFY(camera->waitIdle());
    }

private Q_SLOTS:
    void initTestCase()
    {
        xvfb = std::make_unique<XvfbServer>(QSize(640, 480));
        QVERIFY2(!xvfb->name().isEmpty(), "Xvfb did not start");
    }

    void init()
    {
        clock = std::make_unique<FakeClock>();
        camera = std::make_unique<FakeCamera>(*clock);
        auto fake = std::make_unique<FakeSource>(*camera);
        // Taken before the move below, after which `fake` is empty.
        source = fake.get();
        source->cameras = {
            {QStringLiteral("/dev/video0"), QStringLiteral("Built-in"), QStringLiteral("front")},
            {QStringLiteral("/dev/video2"), QStringLiteral("USB"), QStringLiteral("external")}};
        plugin = NativeHostLayer::create(xvfb->name(), std::move(fake), clock->now());
        QVERIFY(plugin);
    }
    void cleanup()
    {
        // The order matters: the layer owns the source, which refers to the camera, and it reads
        // the clock through a function holding a bare pointer. The camera in turn refers to the
        // clock.
        plugin.reset();
        camera.reset();
        clock.reset();
    }
    void cleanupTestCase() { xvfb.reset(); }

    void camerasAreListed()
    {
        const auto reply = callHost(plugin->cameras());
        QVERIFY(reply.ok());
        const QList<CameraInfo> expected{
            CameraInfo{"/dev/video0", "Built-in", "front", 0},
            CameraInfo{"/dev/video2", "USB", "external", 0},
        };
        QCOMPARE(reply.value(), expected);

        // The list changes after the first reply, so an answer remembered from that call would
        // fail here.
        source->cameras.clear();
        const auto none = callHost(plugin->cameras());
        QVERIFY(none.ok());
        QVERIFY(none.value().isEmpty());
    }

    void startCameraReadsItsArguments_data()
    {
        // A separate flag, because an absent id and an empty one are different requests, though
        // both should open the first camera.
        QTest::addColumn<bool>("hasId");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("maxWidth");
        QTest::newRow("defaults") << false << QString() << 1920 << "/dev/video0" << 1920;
        QTest::newRow("second camera") << true << "/dev/video2" << 640 << "/dev/video2" << 640;
        QTest::newRow("empty id") << true << QString() << 1280 << "/dev/video0" << 1280;
        QTest::newRow("unknown id") << true << "/dev/video9" << 1920 << "/dev/video0" << 1920;
    }
    void startCameraReadsItsArguments()
    {
        QFETCH(bool, hasId);
        QFETCH(QString, id);
        QFETCH(int, width);
        QFETCH(QString, opened);
        QFETCH(int, maxWidth);
        QVERIFY(start(hasId ? std::optional(id) : std::nullopt, width).ok());
        // Comparing the whole list also proves that the camera was opened exactly once.
        QCOMPARE(source->openedIds, QStringList{opened});
        QCOMPARE(source->openedWidths, QList<int>{maxWidth});
    }

    void startCameraFailures_data()
    {
        QTest::addColumn<bool>("noCameras");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("message");
        // The failure is None here so that the empty device list alone has to cause the error.
        QTest::newRow("none") << true << int(CameraOpenFailure::None) << "No camera found";
        QTest::newRow("busy") << false << int(CameraOpenFailure::Busy) << "Camera busy";
        QTest::newRow("permission") << false << int(CameraOpenFailure::Permission)
                                    << "Camera permission not granted on this computer";
    }
    void startCameraFailures()
    {
        QFETCH(bool, noCameras);
        QFETCH(int, failure);
        QFETCH(QString, message);
        if (noCameras)
            source->cameras.clear();
        source->failure = CameraOpenFailure(failure);
        const NativeHost::Done reply = start(QStringLiteral("/dev/video0"));
        QVERIFY(!reply.ok());
        QCOMPARE(reply.error().kind, NativeError::Kind::Platform);
        QCOMPARE(reply.error().code, QStringLiteral("camera"));
        QCOMPARE(reply.error().message, message);
        // A failed start leaves the frame request working: it still succeeds, just without a
        // picture.
        QVERIFY(noFrame());
    }

    void latestCameraFrame()
    {
        QVERIFY(start(std::nullopt, 640, 120, 5).ok());
        QVERIFY(noFrame());
        deliver(1.0);
        const auto reply = frameAfter();
        QVERIFY(reply.ok() && reply.value());
        const CapturedFrame frame = *reply.value();
        QCOMPARE(frame.seq, 1);
        QCOMPARE(frame.w, 640);
        // The height follows the width: 720 * 640 / 1280 = 360.
        QCOMPARE(frame.h, 360);
        QVERIFY(!frame.h264);
        const Decoded d = decode(frame.data);
        QCOMPARE(d.size, QSize(640, 360));
        // Column 80 is well inside the red half, which ends at 319. The tolerance is wider than
        // the default because the requested quality is very low.
        QVERIFY(near(d.at(80, 180), QColor(255, 0, 0), 20));
        QVERIFY(noFrame(1));
        // Reading a picture does not use it up: asking from 0 again returns the same one.
        QCOMPARE(seqAfter(0), 1);

        // fps 120 is held to 60: of pictures 1/120 s apart, every second one.
        for (int i = 1; i <= 8; ++i)
            camera->deliver(yuyv(64, 48, videoRed, videoBlue), yuyvLayout(64, 48),
                            std::chrono::nanoseconds(1'000'000'000 + i * 1'000'000'000LL / 120));
        QVERIFY(camera->waitIdle());
        // The picture at 1.0 s was number 1. Of the eight that follow, those with i = 2, 4, 6 and
        // 8 are kept, which brings the number to 5.
        QCOMPARE(seqAfter(), 5);
    }

    void trouble_data()
    {
        QTest::addColumn<bool>("unplug");
        QTest::addColumn<QString>("error");
        QTest::newRow("no video") << false << CameraStreamer::noVideo;
        QTest::newRow("unplugged") << true << "Camera error: No such device";
    }
    void trouble()
    {
        QFETCH(bool, unplug);
        QFETCH(QString, error);
        // Set before the start, so that the wait for video counts from 10 s. Moving to 17 s later
        // makes it seven seconds without a picture.
        clock->set(10s);
        QVERIFY(start().ok());
        // Makes sure that the capture thread is already waiting before the clock moves or the
        // failure is queued.
        QVERIFY(camera->waitIdle());
        if (unplug)
            camera->fail(QStringLiteral("No such device"));
        else
            clock->set(17s);
        const auto inError = [this] {
            const auto f = frameAfter();
            // Any other outcome, a different kind of error included, becomes an empty string,
            // which matches neither expected text.
            return !f.ok() && f.error().kind == NativeError::Kind::CameraFailure ? f.error().message
                                                                                 : QString();
        };
        // Polls, because the capture thread handles a failure some time after fail() has returned.
        QTRY_COMPARE(inError(), error);
    }

    void stopCameraKeepsTheNumbering()
    {
        QVERIFY(start().ok());
        deliver(1.0);
        deliver(2.0);
        QCOMPARE(seqAfter(), 2);
        QVERIFY(callHost(plugin->stopCamera()).ok());
        QVERIFY(noFrame());
        QVERIFY(start().ok());
        deliver(3.0);
        // Had the numbers begun again at 1, a client asking for pictures after 2 would get nothing
        // until the count had passed its old number.
        QCOMPARE(seqAfter(), 3);
    }
};

QTEST_GUILESS_MAIN(CameraDispatchTest)
#include "test_camera_dispatch.moc"
