// The native host layer as the application sees it: calls on the host channel answered for a real Xvfb.

#include "core/native_host_layer.h"
#include "host_call.h"
#include "jpeg_probe.h"
#include "test_window.h"
#include "xvfb_server.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <climits>
#include <memory>

using namespace tavro;
using namespace tavro::test;

// Drives one NativeHostLayer on a private Xvfb through callHost, while a TestWindow on the same
// display makes the picture change. The server, the layer and the window are built once and
// shared, and capture is stopped before each test, so a test that needs frames starts capture
// itself and then asks for frames by sequence number. Limits on quality and frame rate are checked
// by their effect: the quantizer inside the JPEG and the growth of the frame count.
class TestHostDispatcher : public QObject {
    Q_OBJECT

private:
    std::optional<CapturedFrame> frameAfter(qint64 seq) { return callHost(plugin->latestFrame(seq)).value(); }

    // Starts capture and waits for the first picture of that start.
    void startAndWait(int fps, int maxWidth, int quality, std::optional<CapturedFrame>& frame)
    {
        // A failed QVERIFY returns from this helper only, not from the test. That is why the frame
        // comes back through a reference and the callers check it again.
        QVERIFY(callHost(plugin->startCapture(fps, maxWidth, quality)).ok());
        QTRY_VERIFY_WITH_TIMEOUT((frame = frameAfter(0)).has_value(), 5000);
    }

    // Frames made while the screen changes all the time for `ms` milliseconds.
    qint64 framesWhileChanging(int ms)
    {
        TestWindow& w = *window;
        int tick = 0;
        QTimer painter;
        painter.setTimerType(Qt::PreciseTimer);
        connect(&painter, &QTimer::timeout, this, [&] {
            // Red and blue take turns, so each tick leaves different pixels behind.
            w.fill({0, 0, 64, 64}, (++tick % 2) ? 0xff0000 : 0x0000ff);
        });
        const qint64 before = plugin->captureStats().frames;
        // A tick every 2 ms is up to 500 changes a second, far above the 60 frames allowed, so the
        // capture rate is the limit and not the painting.
        painter.start(2);
        QTest::qWait(ms);
        painter.stop();
        return plugin->captureStats().frames - before;
    }

    std::unique_ptr<XvfbServer> xvfb;
    std::unique_ptr<NativeHostLayer> plugin;
    std::unique_ptr<TestWindow> window;

private Q_SLOTS:
    void initTestCase()
    {
        xvfb = std::make_unique<XvfbServer>(QSize(1280, 800));
        QVERIFY2(!xvfb->name().isEmpty(), "Xvfb did not start");
        plugin = NativeHostLayer::create(xvfb->name());
        QVERIFY(plugin);
        window = std::make_unique<TestWindow>(xvfb->name(), QRect(0, 0, 1280, 800), 0x202020);
        QVERIFY(window->ok());
    }

    // This also runs before the first test, so stopping a capture that was never started must
    // succeed.
    void init() { QVERIFY(callHost(plugin->stopCapture()).ok()); }

    void cleanupTestCase()
    {
        // The layer and the window are both clients of the server, so the server goes last.
        plugin.reset();
        window.reset();
        xvfb.reset();
    }

    void capabilitiesDescribeTheDisplay()
    {
        const auto reply = callHost(plugin->capabilities());
        QVERIFY(reply.ok());
        const HostCaps caps = reply.value();
        QVERIFY(caps.supported);
        QCOMPARE(caps.screenW, 1280);
        QCOMPARE(caps.screenH, 800);
        QVERIFY(caps.canCapture);
        QVERIFY(caps.canInput);
        QVERIFY(caps.canH264);
        QCOMPARE(caps.backend, QStringLiteral("x11"));
        // Reasons come only with what is not granted.
        QVERIFY(caps.captureReason.isEmpty());
        QVERIFY(caps.inputReason.isEmpty());
        // Whether this computer's cameras open for this user: see test_host_system.
    }

    void requestPermissionRepliesAtOnce_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("capture") << QStringLiteral("capture");
        QTest::newRow("camera") << QStringLiteral("camera");
        QTest::newRow("anything else") << QString();
    }
    void requestPermissionRepliesAtOnce()
    {
        QFETCH(QString, which);
        std::optional<NativeHost::Done> done;
        // A QCoro task runs at once up to its first suspension, and no event loop runs before the
        // check below, so the result is there only if the reply came without waiting. The task and
        // the pointer are parameters because captures would die with the temporary lambda if the
        // coroutine did suspend.
        [](QCoro::Task<NativeHost::Done> call, std::optional<NativeHost::Done>* out) -> QCoro::Task<> {
            *out = co_await call;
        }(plugin->requestPermission(which), &done);
        QVERIFY(done && done->ok());
    }

    void latestFrameIsNoneWhileStopped()
    {
        const auto reply = callHost(plugin->latestFrame(0));
        QVERIFY(reply.ok());
        QVERIFY(!reply.value());
    }

    void latestFrameHonoursAfterSeq()
    {
        std::optional<CapturedFrame> frame;
        startAndWait(30, 1920, 70, frame);
        QVERIFY(frame);
        const qint64 seq = frame->seq;
        QVERIFY(seq > 0);
        // The number asked after is itself excluded. Asking from one lower gives the same frame
        // again, so reading a frame does not use it up.
        QVERIFY(!frameAfter(seq));
        const std::optional<CapturedFrame> again = frameAfter(seq - 1);
        QVERIFY(again);
        QCOMPARE(again->seq, seq);
        QCOMPARE(again->data, frame->data);
        QVERIFY(!again->h264);
    }

    void qualityIsClamped_data()
    {
        // The figures follow the customary JPEG scaling of a luma DC step of 16: quality 70 scales
        // by 60 percent to 10, quality 20 by 250 percent to 40, quality 95 by 10 percent to 2.
        // Unclamped, 5 would give 160 and 100 would give 1.
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("dcQuantizer");
        QTest::newRow("70") << 70 << 10;
        QTest::newRow("5 gives 20") << 5 << 40;
        QTest::newRow("20") << 20 << 40;
        QTest::newRow("50") << 50 << 16;
        QTest::newRow("100 gives 95") << 100 << 2;
        QTest::newRow("huge gives 95") << INT_MAX << 2;
    }
    void qualityIsClamped()
    {
        QFETCH(int, quality);
        QFETCH(int, dcQuantizer);
        std::optional<CapturedFrame> frame;
        startAndWait(30, 320, quality, frame);
        QVERIFY(frame);
        QCOMPARE(lumaDcQuantizer(frame->data), dcQuantizer);
    }

    void updateParamsChangesQualityWithoutANewPicture()
    {
        std::optional<CapturedFrame> frame;
        startAndWait(30, 320, 70, frame);
        QVERIFY(frame);
        const qint64 seq = frame->seq;
        QVERIFY(callHost(plugin->updateParams(30, 320, 5)).ok());
        QTest::qWait(300);
        QVERIFY2(!frameAfter(seq), "a quality change alone made a picture of an unchanged screen");
        window->fill({100, 100, 50, 50}, 0x00ff00);
        std::optional<CapturedFrame> next;
        QTRY_VERIFY((next = frameAfter(seq)).has_value());
        // The very next number: no picture was made in between. The quantizer 40 is that of
        // quality 20, so updateParams clamps the 5 as startCapture does.
        QCOMPARE(next->seq, seq + 1);
        QCOMPARE(lumaDcQuantizer(next->data), 40);
    }

    void fpsZeroMeansOnePerSecond()
    {
        std::optional<CapturedFrame> frame;
        startAndWait(0, 320, 70, frame);
        QVERIFY(frame);
        QElapsedTimer clock;
        clock.start();
        // The limit below uses the measured time, so a slow run loosens it: 2500 ms gives 2 + 1 =
        // 3 frames.
        const qint64 frames = framesWhileChanging(2500);
        // One picture per second at most: 2 or 3 in 2.5 s. The default 30 would make dozens.
        QVERIFY2(frames >= 1 && frames <= clock.elapsed() / 1000 + 1, qPrintable(QString::number(frames)));
    }

    void fpsAboveSixtyIsSixty()
    {
        std::optional<CapturedFrame> frame;
        startAndWait(120, 160, 70, frame);
        QVERIFY(frame);
        QElapsedTimer clock;
        clock.start();
        const qint64 frames = framesWhileChanging(1500);
        // For 1500 ms this is 90 + 2 = 92 frames, where an unlimited 120 per second would make
        // about 180. The lower bound of 10 shows that capture ran at all.
        const qint64 limit = clock.elapsed() * 60 / 1000 + 2;
        QVERIFY2(frames <= limit, qPrintable(QStringLiteral("%1 frames, at most %2").arg(frames).arg(limit)));
        QVERIFY(frames > 10);
    }

    void noDisplayMeansNoNativeLayer() { QVERIFY(!NativeHostLayer::create(":65000")); }

    void aDisplayThatCannotBeCapturedFailsStartCapture()
    {
        // Without the shared memory extension the layer is still created and input still works;
        // capture alone is refused, first in the capabilities and then by startCapture.
        XvfbServer noShm(QSize(640, 480), {QStringLiteral("-extension"), QStringLiteral("MIT-SHM")});
        QVERIFY(!noShm.name().isEmpty());
        auto other = NativeHostLayer::create(noShm.name());
        QVERIFY(other);
        const HostCaps caps = callHost(other->capabilities()).value();
        QVERIFY(!caps.canCapture);
        QCOMPARE(caps.captureReason, ScreenCapturer::noDisplay);
        QVERIFY(caps.canInput);
        QCOMPARE(caps.screenW, 640);

        const auto reply = callHost(other->startCapture(30, 1920, 70));
        QVERIFY(!reply.ok());
        QCOMPARE(reply.error().kind, NativeError::Kind::Platform);
        QCOMPARE(reply.error().code, QStringLiteral("capture"));
        QCOMPARE(reply.error().message, QStringLiteral("No display (Screen Recording not granted?)"));
        QVERIFY(!callHost(other->latestFrame(0)).value());
    }
};

QTEST_GUILESS_MAIN(TestHostDispatcher)
#include "test_host_dispatcher.moc"
