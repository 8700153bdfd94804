// The native host layer as the application sees it: calls on the host channel answered for a real Xvfb.

#include "channel/host_channel.h"
#include "core/tavro_host_plugin.h"
#include "host_call.h"
#include "jpeg_probe.h"
#include "test_window.h"
#include "xvfb_server.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace tavro;
using namespace tavro::test;

class TestHostDispatcher : public QObject {
    Q_OBJECT

private:
    HostReply call(const QString& method, const QVariant& argument = {})
    {
        return callHost(channel, method, argument);
    }

    // Starts capture with `argument` and waits for the first picture of that start.
    void startAndWait(const QVariantMap& argument, QVariantMap& frame)
    {
        QCOMPARE(call(HostMethod::startCapture, argument).kind, HostReply::Kind::Success);
        QVariant latest;
        QTRY_VERIFY_WITH_TIMEOUT(!(latest = call(HostMethod::latestFrame).value).isNull(), 5000);
        frame = latest.toMap();
    }

    // Frames made while the screen changes all the time for `ms` milliseconds.
    qint64 framesWhileChanging(int ms)
    {
        TestWindow& w = *window;
        int tick = 0;
        QTimer painter;
        painter.setTimerType(Qt::PreciseTimer);
        connect(&painter, &QTimer::timeout, this, [&] {
            w.fill({0, 0, 64, 64}, (++tick % 2) ? 0xff0000 : 0x0000ff);
        });
        const qint64 before = plugin->captureStats().frames;
        painter.start(2);
        QTest::qWait(ms);
        painter.stop();
        return plugin->captureStats().frames - before;
    }

    std::unique_ptr<XvfbServer> xvfb;
    std::unique_ptr<TavroHostPlugin> plugin;
    std::unique_ptr<TestWindow> window;
    HostChannel channel;

private Q_SLOTS:
    void initTestCase()
    {
        xvfb = std::make_unique<XvfbServer>(QSize(1280, 800));
        QVERIFY2(!xvfb->name().isEmpty(), "Xvfb did not start");
        plugin = TavroHostPlugin::create(xvfb->name());
        QVERIFY(plugin);
        channel.setHandler(plugin.get());
        window = std::make_unique<TestWindow>(xvfb->name(), QRect(0, 0, 1280, 800), 0x202020);
        QVERIFY(window->ok());
    }

    void init() { QCOMPARE(call(HostMethod::stopCapture).kind, HostReply::Kind::Success); }

    void cleanupTestCase()
    {
        channel.setHandler(nullptr);
        plugin.reset();
        window.reset();
        xvfb.reset();
    }

    void capabilitiesDescribeTheDisplay()
    {
        const HostReply reply = call(HostMethod::capabilities, QStringLiteral("not a map"));
        QCOMPARE(reply.kind, HostReply::Kind::Success);
        const QVariantMap caps = reply.value.toMap();
        QCOMPARE(caps.value(QStringLiteral("supported")), QVariant(true));
        QCOMPARE(caps.value(QStringLiteral("screenW")).toLongLong(), 1280);
        QCOMPARE(caps.value(QStringLiteral("screenH")).toLongLong(), 800);
        QCOMPARE(caps.value(QStringLiteral("captureGranted")), QVariant(true));
        QCOMPARE(caps.value(QStringLiteral("inputGranted")), QVariant(true));
        QCOMPARE(caps.value(QStringLiteral("backend")), QVariant(QStringLiteral("x11")));
        // Reasons come only with what is not granted.
        QVERIFY(!caps.contains(QStringLiteral("captureReason")));
        QVERIFY(!caps.contains(QStringLiteral("inputReason")));
        // Whether this computer's cameras open for this user: see test_host_system.
        QCOMPARE(caps.value(QStringLiteral("cameraGranted")).userType(), QMetaType::Bool);
    }

    void requestPermissionRepliesAtOnce_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::newRow("capture") << QVariant(
            QVariantMap{{QStringLiteral("which"), QStringLiteral("capture")}});
        QTest::newRow("camera") << QVariant(QVariantMap{{QStringLiteral("which"), QStringLiteral("camera")}});
        QTest::newRow("which missing") << QVariant();
    }
    void requestPermissionRepliesAtOnce()
    {
        QFETCH(QVariant, argument);
        const HostReply reply = call(HostMethod::requestPermission, argument);
        QCOMPARE(reply.kind, HostReply::Kind::Success);
        QVERIFY(reply.value.isNull());
    }

    void methodsOutsideTheContractAreNotImplemented_data()
    {
        QTest::addColumn<QString>("method");
        QTest::newRow("unknown") << QStringLiteral("reboot");
        QTest::newRow("names are case-sensitive") << QStringLiteral("Capabilities");
    }
    void methodsOutsideTheContractAreNotImplemented()
    {
        QFETCH(QString, method);
        QCOMPARE(call(method, QVariantMap{{QStringLiteral("on"), true}}).kind,
                 HostReply::Kind::NotImplemented);
    }

    void latestFrameIsNullWhileStopped()
    {
        const HostReply reply = call(HostMethod::latestFrame);
        QCOMPARE(reply.kind, HostReply::Kind::Success);
        QVERIFY(reply.value.isNull());
    }

    void latestFrameHonoursAfterSeq()
    {
        QVariantMap frame;
        startAndWait({}, frame);
        QVERIFY(!frame.isEmpty());
        const qint64 seq = frame.value(QStringLiteral("seq")).toLongLong();
        QVERIFY(seq > 0);
        QVERIFY(call(HostMethod::latestFrame, QVariantMap{{QStringLiteral("afterSeq"), seq}}).value.isNull());
        const QVariantMap again =
            call(HostMethod::latestFrame, QVariantMap{{QStringLiteral("afterSeq"), double(seq - 1)}})
                .value.toMap();
        QCOMPARE(again.value(QStringLiteral("seq")).toLongLong(), seq);
        QCOMPARE(again.value(QStringLiteral("data")).toByteArray(),
                 frame.value(QStringLiteral("data")).toByteArray());
        // A mistyped afterSeq counts as 0.
        QVERIFY(
            !call(HostMethod::latestFrame, QVariantMap{{QStringLiteral("afterSeq"), QStringLiteral("9999")}})
                 .value.isNull());
    }

    void qualityIsReadAndClamped_data()
    {
        QTest::addColumn<QVariant>("quality");
        QTest::addColumn<int>("dcQuantizer");
        QTest::newRow("absent: 70") << QVariant() << 10;
        QTest::newRow("5 gives 20") << QVariant(5) << 40;
        QTest::newRow("20") << QVariant(qint64(20)) << 40;
        QTest::newRow("50") << QVariant(50) << 16;
        QTest::newRow("a double's integer part") << QVariant(50.9) << 16;
        QTest::newRow("100 gives 95") << QVariant(100) << 2;
        QTest::newRow("huge gives 95") << QVariant(1e300) << 2;
        QTest::newRow("a string: 70") << QVariant(QStringLiteral("90")) << 10;
        QTest::newRow("a bool: 70") << QVariant(true) << 10;
    }
    void qualityIsReadAndClamped()
    {
        QFETCH(QVariant, quality);
        QFETCH(int, dcQuantizer);
        QVariantMap argument{{QStringLiteral("maxWidth"), 320}};
        if (quality.isValid())
            argument.insert(QStringLiteral("quality"), quality);
        QVariantMap frame;
        startAndWait(argument, frame);
        QVERIFY(!frame.isEmpty());
        QCOMPARE(lumaDcQuantizer(frame.value(QStringLiteral("data")).toByteArray()), dcQuantizer);
    }

    void updateParamsChangesQualityWithoutANewPicture()
    {
        QVariantMap frame;
        startAndWait({{QStringLiteral("maxWidth"), 320}}, frame);
        QVERIFY(!frame.isEmpty());
        const qint64 seq = frame.value(QStringLiteral("seq")).toLongLong();
        QCOMPARE(call(HostMethod::updateParams,
                      QVariantMap{{QStringLiteral("maxWidth"), 320}, {QStringLiteral("quality"), 5}})
                     .kind,
                 HostReply::Kind::Success);
        QTest::qWait(300);
        QVERIFY2(call(HostMethod::latestFrame, QVariantMap{{QStringLiteral("afterSeq"), seq}}).value.isNull(),
                 "a quality change alone made a picture of an unchanged screen");
        window->fill({100, 100, 50, 50}, 0x00ff00);
        QVariant next;
        QTRY_VERIFY(
            !(next = call(HostMethod::latestFrame, QVariantMap{{QStringLiteral("afterSeq"), seq}}).value)
                 .isNull());
        QCOMPARE(next.toMap().value(QStringLiteral("seq")).toLongLong(), seq + 1);
        QCOMPARE(lumaDcQuantizer(next.toMap().value(QStringLiteral("data")).toByteArray()), 40);
    }

    void fpsZeroMeansOnePerSecond()
    {
        QVariantMap frame;
        startAndWait({{QStringLiteral("fps"), 0}, {QStringLiteral("maxWidth"), 320}}, frame);
        QVERIFY(!frame.isEmpty());
        QElapsedTimer clock;
        clock.start();
        const qint64 frames = framesWhileChanging(2500);
        // One picture per second at most: 2 or 3 in 2.5 s. The default 30 would make dozens.
        QVERIFY2(frames >= 1 && frames <= clock.elapsed() / 1000 + 1, qPrintable(QString::number(frames)));
    }

    void fpsAboveSixtyIsSixty()
    {
        QVariantMap frame;
        startAndWait({{QStringLiteral("fps"), 120}, {QStringLiteral("maxWidth"), 160}}, frame);
        QVERIFY(!frame.isEmpty());
        QElapsedTimer clock;
        clock.start();
        const qint64 frames = framesWhileChanging(1500);
        const qint64 limit = clock.elapsed() * 60 / 1000 + 2;
        QVERIFY2(frames <= limit, qPrintable(QStringLiteral("%1 frames, at most %2").arg(frames).arg(limit)));
        QVERIFY(frames > 10);
    }

    void noDisplayMeansNoNativeLayer() { QVERIFY(!TavroHostPlugin::create(":65000")); }

    void aDisplayThatCannotBeCapturedFailsStartCapture()
    {
        XvfbServer noShm(QSize(640, 480), {QStringLiteral("-extension"), QStringLiteral("MIT-SHM")});
        QVERIFY(!noShm.name().isEmpty());
        auto other = TavroHostPlugin::create(noShm.name());
        QVERIFY(other);
        HostChannel otherChannel;
        otherChannel.setHandler(other.get());
        const QVariantMap caps = callHost(otherChannel, HostMethod::capabilities).value.toMap();
        QCOMPARE(caps.value(QStringLiteral("captureGranted")), QVariant(false));
        QCOMPARE(caps.value(QStringLiteral("captureReason")), QVariant(ScreenCapturer::noDisplay));
        QCOMPARE(caps.value(QStringLiteral("inputGranted")), QVariant(true));
        QCOMPARE(caps.value(QStringLiteral("screenW")).toLongLong(), 640);

        const HostReply reply = callHost(otherChannel, HostMethod::startCapture);
        QCOMPARE(reply.kind, HostReply::Kind::Error);
        QCOMPARE(reply.code, QStringLiteral("capture"));
        QCOMPARE(reply.message, QStringLiteral("No display (Screen Recording not granted?)"));
        QVERIFY(callHost(otherChannel, HostMethod::latestFrame).value.isNull());
        otherChannel.setHandler(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestHostDispatcher)
#include "test_host_dispatcher.moc"
