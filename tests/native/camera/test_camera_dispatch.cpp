// The camera methods of the host channel, answered by the real dispatcher on a private Xvfb, with a camera
// that is not hardware behind it.

#include "camera_pictures.h"
#include "channel/host_channel.h"
#include "core/tavro_host_plugin.h"
#include "fake_camera.h"
#include "host_call.h"
#include "xvfb_server.h"

#include <QTest>

using namespace tavro;
using namespace tavro::test;
using namespace camera_test;

namespace {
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

class CameraDispatchTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<XvfbServer> xvfb;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<FakeCamera> camera;
    FakeSource* source = nullptr;
    std::unique_ptr<TavroHostPlugin> plugin;
    HostChannel channel;

    HostReply call(const QString& method, const QVariant& argument = {})
    {
        return callHost(channel, method, argument);
    }
    void deliver(double seconds)
    {
        camera->deliver(yuyv(1280, 720, videoRed, videoBlue), yuyvLayout(1280, 720),
                        std::chrono::nanoseconds(qint64(seconds * 1e9)));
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
        source = fake.get();
        source->cameras = {
            {QStringLiteral("/dev/video0"), QStringLiteral("Built-in"), QStringLiteral("front")},
            {QStringLiteral("/dev/video2"), QStringLiteral("USB"), QStringLiteral("external")}};
        plugin = TavroHostPlugin::create(xvfb->name(), std::move(fake), clock->now());
        QVERIFY(plugin);
        channel.setHandler(plugin.get());
    }
    void cleanup()
    {
        channel.setHandler(nullptr);
        plugin.reset();
        camera.reset();
        clock.reset();
    }
    void cleanupTestCase() { xvfb.reset(); }

    void camerasAreListed()
    {
        const HostReply reply = call(HostMethod::cameras);
        QCOMPARE(reply.kind, HostReply::Kind::Success);
        const QVariantList expected{
            QVariantMap{
                {"id", "/dev/video0"}, {"name", "Built-in"}, {"facing", "front"}, {"rotation", qint64(0)}},
            QVariantMap{
                {"id", "/dev/video2"}, {"name", "USB"}, {"facing", "external"}, {"rotation", qint64(0)}},
        };
        QCOMPARE(reply.value.toList(), expected);

        source->cameras.clear();
        const HostReply none = call(HostMethod::cameras);
        QCOMPARE(none.kind, HostReply::Kind::Success);
        QCOMPARE(none.value.userType(), QMetaType::QVariantList);
        QVERIFY(none.value.toList().isEmpty());
    }

    void startCameraReadsItsArguments_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("maxWidth");
        QTest::newRow("defaults") << QVariant() << "/dev/video0" << 1920;
        QTest::newRow("second camera")
            << QVariant(QVariantMap{{"id", "/dev/video2"}, {"maxWidth", 640}}) << "/dev/video2" << 640;
        QTest::newRow("id of another type")
            << QVariant(QVariantMap{{"id", 2}, {"maxWidth", 1280.7}}) << "/dev/video0" << 1280;
        QTest::newRow("null id") << QVariant(QVariantMap{{"id", QVariant()}}) << "/dev/video0" << 1920;
        QTest::newRow("unknown id") << QVariant(QVariantMap{{"id", "/dev/video9"}}) << "/dev/video0" << 1920;
    }
    void startCameraReadsItsArguments()
    {
        QFETCH(QVariant, argument);
        QFETCH(QString, opened);
        QFETCH(int, maxWidth);
        const HostReply reply = call(HostMethod::startCamera, argument);
        QCOMPARE(reply.kind, HostReply::Kind::Success);
        QVERIFY(reply.value.isNull());
        QCOMPARE(source->openedIds, QStringList{opened});
        QCOMPARE(source->openedWidths, QList<int>{maxWidth});
    }

    void startCameraFailures_data()
    {
        QTest::addColumn<bool>("noCameras");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("message");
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
        const HostReply reply = call(HostMethod::startCamera, QVariantMap{{"id", "/dev/video0"}});
        QCOMPARE(reply.kind, HostReply::Kind::Error);
        QCOMPARE(reply.code, QStringLiteral("camera"));
        QCOMPARE(reply.message, message);
        QVERIFY(call(HostMethod::latestCameraFrame).value.isNull());
    }

    void latestCameraFrame()
    {
        QVERIFY(call(HostMethod::startCamera, QVariantMap{{"fps", 120}, {"quality", 5}, {"maxWidth", 640}})
                    .value.isNull());
        QVERIFY(call(HostMethod::latestCameraFrame).value.isNull());
        deliver(1.0);
        const HostReply reply = call(HostMethod::latestCameraFrame);
        QCOMPARE(reply.kind, HostReply::Kind::Success);
        const QVariantMap frame = reply.value.toMap();
        QCOMPARE(frame.value("seq").toLongLong(), 1);
        QCOMPARE(frame.value("w").toLongLong(), 640);
        QCOMPARE(frame.value("h").toLongLong(), 360);
        QCOMPARE(frame.value("data").userType(), QMetaType::QByteArray);
        const Decoded d = decode(frame.value("data").toByteArray());
        QCOMPARE(d.size, QSize(640, 360));
        QVERIFY(near(d.at(80, 180), QColor(255, 0, 0), 20));
        QVERIFY(call(HostMethod::latestCameraFrame, QVariantMap{{"afterSeq", 1}}).value.isNull());
        QCOMPARE(
            call(HostMethod::latestCameraFrame, QVariantMap{{"afterSeq", "x"}}).value.toMap().value("seq"),
            QVariant(qint64(1)));

        // fps 120 is held to 60: of pictures 1/120 s apart, every second one.
        for (int i = 1; i <= 8; ++i)
            camera->deliver(yuyv(64, 48, videoRed, videoBlue), yuyvLayout(64, 48),
                            std::chrono::nanoseconds(1'000'000'000 + i * 1'000'000'000LL / 120));
        QVERIFY(camera->waitIdle());
        QCOMPARE(call(HostMethod::latestCameraFrame).value.toMap().value("seq").toLongLong(), 5);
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
        clock->set(10s);
        QCOMPARE(call(HostMethod::startCamera).kind, HostReply::Kind::Success);
        QVERIFY(camera->waitIdle());
        if (unplug)
            camera->fail(QStringLiteral("No such device"));
        else
            clock->set(17s);
        QTRY_COMPARE(call(HostMethod::latestCameraFrame).value, QVariant(QVariantMap{{"error", error}}));
    }

    void stopCameraKeepsTheNumbering()
    {
        QCOMPARE(call(HostMethod::startCamera).kind, HostReply::Kind::Success);
        deliver(1.0);
        deliver(2.0);
        QCOMPARE(call(HostMethod::latestCameraFrame).value.toMap().value("seq").toLongLong(), 2);
        const HostReply stopped = call(HostMethod::stopCamera);
        QCOMPARE(stopped.kind, HostReply::Kind::Success);
        QVERIFY(stopped.value.isNull());
        QVERIFY(call(HostMethod::latestCameraFrame).value.isNull());
        QCOMPARE(call(HostMethod::startCamera).kind, HostReply::Kind::Success);
        deliver(3.0);
        QCOMPARE(call(HostMethod::latestCameraFrame).value.toMap().value("seq").toLongLong(), 3);
    }
};

QTEST_GUILESS_MAIN(CameraDispatchTest)
#include "test_camera_dispatch.moc"
