// The test-pattern camera through the real dispatcher on a private Xvfb: how it is chosen, and the camera
// behaviour a viewer sees with it (rate limit, width, no video, unplugging, numbering across stops).

#include "camera/test_pattern_camera_source.h"
#include "camera_pictures.h"
#include "core/native_host_layer.h"
#include "host_call.h"
#include "xvfb_server.h"

#include <QElapsedTimer>
#include <QTest>
#include <atomic>

using namespace tavro;
using namespace tavro::test;
using namespace camera_test;
using namespace std::chrono_literals;
using Options = TestPatternCameraSource::Options;

class PatternCameraTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<XvfbServer> xvfb;
    std::unique_ptr<NativeHostLayer> plugin;
    // The camera's clock runs with the real one, this much ahead; tests move it to skip waiting.
    std::atomic<qint64> clockAheadNs{0};

    // As a viewer's "cam" asks: the first camera, quality 70.
    bool start(int fps = 30, int maxWidth = 1920)
    {
        return callHost(plugin->startCamera(fps, std::nullopt, maxWidth, 70)).ok();
    }
    bool stop() { return callHost(plugin->stopCamera()).ok(); }
    // The camera's error; empty when there is none.
    QString cameraError()
    {
        const auto f = callHost(plugin->latestCameraFrame(0));
        return !f.ok() && f.error().kind == NativeError::Kind::CameraFailure ? f.error().message : QString();
    }
    bool noFrame()
    {
        const auto f = callHost(plugin->latestCameraFrame(0));
        return f.ok() && !f.value();
    }
    // Starts the dispatcher with `cameras` (null: as the environment says).
    void startPlugin(std::unique_ptr<CameraSource> cameras)
    {
        plugin.reset();
        plugin = NativeHostLayer::create(xvfb->name(), std::move(cameras), [this] {
            return CameraStreamer::Clock::now() + std::chrono::nanoseconds(clockAheadNs.load());
        });
        QVERIFY(plugin);
    }
    std::optional<CapturedFrame> latest(qint64 afterSeq = 0)
    {
        const auto f = callHost(plugin->latestCameraFrame(afterSeq));
        return f.ok() ? f.value() : std::nullopt;
    }
    qint64 latestSeq()
    {
        const auto f = latest();
        return f ? f->seq : 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        xvfb = std::make_unique<XvfbServer>(QSize(640, 480));
        QVERIFY2(!xvfb->name().isEmpty(), "Xvfb did not start");
    }
    void init()
    {
        clockAheadNs = 0;
        qunsetenv(TestPatternCameraSource::environmentVariable);
    }
    void cleanup()
    {
        plugin.reset();
        qunsetenv(TestPatternCameraSource::environmentVariable);
    }
    void cleanupTestCase() { xvfb.reset(); }

    void chosenOnlyWhenAskedFor_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("listed");
        QTest::newRow("unset") << QByteArray() << false;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("unknown word") << QByteArray("yes") << false;
        QTest::newRow("bad count") << QByteArray("unplug:x") << false;
        QTest::newRow("negative count") << QByteArray("unplug:-1") << false;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("silent") << QByteArray("silent") << true;
        QTest::newRow("unplug") << QByteArray("unplug:3") << true;
    }
    void chosenOnlyWhenAskedFor()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, listed);
        if (!value.isNull())
            qputenv(TestPatternCameraSource::environmentVariable, value);
        startPlugin(nullptr);
        const auto reply = callHost(plugin->cameras());
        QVERIFY(reply.ok());
        const QList<CameraInfo> cameras = reply.value();
        const CameraInfo pattern{"test-pattern", "Test pattern", "external", 0};
        if (listed)
            QCOMPARE(cameras, QList<CameraInfo>{pattern}); // the only camera, whatever hardware there is
        else
            QVERIFY(!cameras.contains(pattern));
    }

    void framesAtTheRateAndWidthAskedFor_data()
    {
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QSize>("size");
        QTest::newRow("640 at 10") << 10 << 640 << QSize(640, 480);
        QTest::newRow("800 at 5: 1280 x 720 made smaller") << 5 << 800 << QSize(800, 450);
        QTest::newRow("no limit at 20: largest size") << 20 << 0 << QSize(1920, 1080);
    }
    void framesAtTheRateAndWidthAskedFor()
    {
        QFETCH(int, fps);
        QFETCH(int, maxWidth);
        QFETCH(QSize, size);
        Options options;
        options.fps = 60; // faster than asked for: the streamer must hold it back
        startPlugin(std::make_unique<TestPatternCameraSource>(options));
        QVERIFY(start(fps, maxWidth));
        QTRY_VERIFY(latestSeq() >= 1);

        const std::optional<CapturedFrame> first = latest();
        QVERIFY(first);
        QCOMPARE(QSize(first->w, first->h), size);
        const Decoded d = decode(first->data);
        QCOMPARE(d.size, size);
        // The clock's black plate at the top left, the grey ramp along the bottom row.
        QVERIFY(near(d.at(1, 1), Qt::black, 24));
        QVERIFY(d.at(2, size.height() - 1).value() < 40);
        QVERIFY(d.at(size.width() - 3, size.height() - 1).value() > 215);

        // At most `fps` pictures a second (one more for where the window falls), and the picture moves.
        QElapsedTimer timer;
        const qint64 from = latestSeq();
        timer.start();
        QTest::qWait(1500);
        const qint64 to = latestSeq();
        const double seconds = double(timer.elapsed()) / 1000 + 1.0 / fps;
        QVERIFY2(
            to - from <= qint64(seconds * fps) + 1,
            qPrintable(QStringLiteral("%1 pictures in %2 s at %3 fps").arg(to - from).arg(seconds).arg(fps)));
        QVERIFY(to > from);
        const std::optional<CapturedFrame> last = latest();
        QVERIFY(last && last->data != first->data);
    }

    void silentCameraReportsNoVideo()
    {
        qputenv(TestPatternCameraSource::environmentVariable, "silent");
        startPlugin(nullptr);
        QVERIFY(start());
        QVERIFY(noFrame());
        clockAheadNs = std::chrono::nanoseconds(5s).count();
        QVERIFY(noFrame());
        clockAheadNs = std::chrono::nanoseconds(CameraStreamer::noVideoAfter + 1s).count();
        QCOMPARE(cameraError(), CameraStreamer::noVideo);
        // Stopping ends the trouble with the capture.
        QVERIFY(stop());
        QVERIFY(noFrame());
    }

    void unpluggedCameraReportsARuntimeError()
    {
        qputenv(TestPatternCameraSource::environmentVariable, "unplug:3");
        startPlugin(nullptr);
        QVERIFY(start(60));
        const QString error = QStringLiteral("Camera error: No such device");
        QTRY_COMPARE(cameraError(), error);
        // The error outlasts "stopCamera" until the next start, which opens the camera afresh.
        QVERIFY(stop());
        QCOMPARE(cameraError(), error);
        QVERIFY(start(60));
        QTRY_COMPARE(cameraError(), error);
    }

    void stopKeepsTheNumbering()
    {
        startPlugin(std::make_unique<TestPatternCameraSource>());
        QVERIFY(start(30, 640));
        QTRY_VERIFY(latestSeq() >= 3);
        const qint64 beforeStop = latestSeq();
        QVERIFY(stop());
        QVERIFY(noFrame()); // nothing until the next picture
        QVERIFY(start(30, 640));
        QTRY_VERIFY(latestSeq() >= 1);
        QVERIFY(latestSeq() > beforeStop);
    }
};

QTEST_GUILESS_MAIN(PatternCameraTest)
#include "test_pattern_camera.moc"
