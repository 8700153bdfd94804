// The test-pattern camera through the real dispatcher on a private Xvfb: how it is chosen, and the camera
// behaviour a viewer sees with it (rate limit, width, no video, unplugging, numbering across stops).

#include "camera/test_pattern_camera_source.h"
#include "camera_pictures.h"
#include "channel/host_channel.h"
#include "core/tavro_host_plugin.h"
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
    std::unique_ptr<TavroHostPlugin> plugin;
    HostChannel channel;
    // The camera's clock runs with the real one, this much ahead; tests move it to skip waiting.
    std::atomic<qint64> clockAheadNs{0};

    HostReply call(const QString& method, const QVariant& argument = {})
    {
        return callHost(channel, method, argument);
    }
    // Starts the dispatcher with `cameras` (null: as the environment says).
    void startPlugin(std::unique_ptr<CameraSource> cameras)
    {
        channel.setHandler(nullptr);
        plugin.reset();
        plugin = TavroHostPlugin::create(xvfb->name(), std::move(cameras), [this] {
            return CameraStreamer::Clock::now() + std::chrono::nanoseconds(clockAheadNs.load());
        });
        QVERIFY(plugin);
        channel.setHandler(plugin.get());
    }
    QVariantMap latest(qint64 afterSeq = 0)
    {
        return call(HostMethod::latestCameraFrame, QVariantMap{{"afterSeq", afterSeq}}).value.toMap();
    }
    qint64 latestSeq() { return latest().value("seq").toLongLong(); }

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
        channel.setHandler(nullptr);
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
        const HostReply reply = call(HostMethod::cameras);
        QCOMPARE(reply.kind, HostReply::Kind::Success);
        const QVariantList cameras = reply.value.toList();
        const QVariantMap pattern{{"id", "test-pattern"},
                                  {"name", "Test pattern"},
                                  {"facing", "external"},
                                  {"rotation", qint64(0)}};
        if (listed)
            QCOMPARE(cameras, QVariantList{pattern}); // the only camera, whatever hardware there is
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
        QCOMPARE(call(HostMethod::startCamera, QVariantMap{{"fps", fps}, {"maxWidth", maxWidth}}).kind,
                 HostReply::Kind::Success);
        QTRY_VERIFY(latestSeq() >= 1);

        const QVariantMap first = latest();
        QCOMPARE(QSize(first.value("w").toInt(), first.value("h").toInt()), size);
        const Decoded d = decode(first.value("data").toByteArray());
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
        QVERIFY(latest().value("data").toByteArray() != first.value("data").toByteArray());
    }

    void silentCameraReportsNoVideo()
    {
        qputenv(TestPatternCameraSource::environmentVariable, "silent");
        startPlugin(nullptr);
        QCOMPARE(call(HostMethod::startCamera).kind, HostReply::Kind::Success);
        QVERIFY(call(HostMethod::latestCameraFrame).value.isNull());
        clockAheadNs = std::chrono::nanoseconds(5s).count();
        QVERIFY(call(HostMethod::latestCameraFrame).value.isNull());
        clockAheadNs = std::chrono::nanoseconds(CameraStreamer::noVideoAfter + 1s).count();
        QCOMPARE(call(HostMethod::latestCameraFrame).value,
                 QVariant(QVariantMap{{"error", CameraStreamer::noVideo}}));
        // Stopping ends the trouble with the capture.
        QCOMPARE(call(HostMethod::stopCamera).kind, HostReply::Kind::Success);
        QVERIFY(call(HostMethod::latestCameraFrame).value.isNull());
    }

    void unpluggedCameraReportsARuntimeError()
    {
        qputenv(TestPatternCameraSource::environmentVariable, "unplug:3");
        startPlugin(nullptr);
        QCOMPARE(call(HostMethod::startCamera, QVariantMap{{"fps", 60}}).kind, HostReply::Kind::Success);
        const QVariant error(QVariantMap{{"error", QStringLiteral("Camera error: No such device")}});
        QTRY_COMPARE(call(HostMethod::latestCameraFrame).value, error);
        // The error outlasts "stopCamera" until the next start, which opens the camera afresh.
        QCOMPARE(call(HostMethod::stopCamera).kind, HostReply::Kind::Success);
        QCOMPARE(call(HostMethod::latestCameraFrame).value, error);
        QCOMPARE(call(HostMethod::startCamera, QVariantMap{{"fps", 60}}).kind, HostReply::Kind::Success);
        QTRY_COMPARE(call(HostMethod::latestCameraFrame).value, error);
    }

    void stopKeepsTheNumbering()
    {
        startPlugin(std::make_unique<TestPatternCameraSource>());
        QCOMPARE(call(HostMethod::startCamera, QVariantMap{{"maxWidth", 640}}).kind,
                 HostReply::Kind::Success);
        QTRY_VERIFY(latestSeq() >= 3);
        const qint64 beforeStop = latestSeq();
        QCOMPARE(call(HostMethod::stopCamera).kind, HostReply::Kind::Success);
        QVERIFY(call(HostMethod::latestCameraFrame).value.isNull()); // nothing until the next picture
        QCOMPARE(call(HostMethod::startCamera, QVariantMap{{"maxWidth", 640}}).kind,
                 HostReply::Kind::Success);
        QTRY_VERIFY(latestSeq() >= 1);
        QVERIFY(latestSeq() > beforeStop);
    }
};

QTEST_GUILESS_MAIN(PatternCameraTest)
#include "test_pattern_camera.moc"
