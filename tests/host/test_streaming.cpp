/*
 * Checks how a session paces and tunes its picture stream, seen from both ends: a viewer sends
 * requests and acknowledgements, and a fake native layer records the calls that come out. A test
 * builds a host, admits a viewer, may set how late that viewer acknowledges frames, and then asks
 * for the screen or a camera. Results are read from the recorded calls, from the viewer's frames
 * and messages, and from the session's own counters. Several tests wait for something that must
 * not happen, so the length of those waits belongs to the rule being tested.
 */
#include "core/messages.h"
#include "core/msg.h"
#include "host/session.h"
#include "test_host.h"
#include "test_viewer.h"

#include <QTest>
#include <memory>

using namespace tavro;

namespace {

Json parse(const char* text)
{
    return Json::parse(text);
}

// Lists the quality of each recorded updateParams call, oldest first, so a test can compare the
// whole walk and not only where it ended.
QList<int> qualitiesSent(const FakeNativeHost& fake)
{
    QList<int> out;
    for (const auto& c : fake.calls(HostMethod::updateParams))
        out.append(c.args.value(QStringLiteral("quality")).toInt());
    return out;
}

} // namespace

class StreamingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with streamRequest() by name and runs that function once per row.
    void streamRequest_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("fps");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("maxWidth");
        // The session ticks twice per frame interval, so the expected period is 500000 / fps in
        // whole microseconds: 30 fps gives 16666.
        QTest::addColumn<qint64>("periodUs");
        QTest::newRow("defaults") << QByteArray(R"({"t":"stream"})") << 30 << 70 << 1920 << qint64(16666);
        // Each value lies outside its range and is pulled to the nearest end: 120 fps becomes 60,
        // quality 5 becomes 20, width 10000 becomes 7680. The period follows the clamped rate,
        // 500000 / 60 = 8333.
        QTest::newRow("clamped") << QByteArray(R"({"t":"stream","fps":120,"quality":5,"maxWidth":10000})")
                                 << 60 << 20 << 7680 << qint64(8333);
        // Quality 95.9 arrives as 95, not 96. A width of 0 is passed on as it is, neither raised
        // to a minimum nor replaced by the default 1920.
        QTest::newRow("one per second") << QByteArray(R"({"t":"stream","fps":1,"quality":95.9,"maxWidth":0})")
                                        << 1 << 95 << 0 << qint64(500000);
    }
    void streamRequest()
    {
        QFETCH(QByteArray, message);
        QFETCH(int, fps);
        QFETCH(int, quality);
        QFETCH(int, maxWidth);
        QFETCH(qint64, periodUs);
        TestHost host;
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        viewer->sendText(QString::fromUtf8(message));
        QTRY_COMPARE(host.fake.count(HostMethod::startCapture), 1);
        const auto args = host.fake.calls(HostMethod::startCapture).first().args;
        QCOMPARE(args.value(QStringLiteral("fps")).toInt(), fps);
        QCOMPARE(args.value(QStringLiteral("quality")).toInt(), quality);
        QCOMPARE(args.value(QStringLiteral("maxWidth")).toInt(), maxWidth);
        Session* session = host.server->controller();
        QVERIFY(session);
        // The period may be set only after the start call has been recorded, so it is polled
        // instead of read once.
        QTRY_COMPARE(session->tickPeriod().count(), periodUs);
    }

    // No ack delay is set, so the viewer acknowledges nothing by itself and the test decides when
    // a place in the window becomes free.
    void ackWindow()
    {
        TestHost host;
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        viewer->send(Messages::stream(QualityPreset::Auto));
        QVERIFY(viewer->waitFrames(2));
        // A second holds about 60 ticks at 30 fps, so without the limit of two unacknowledged
        // frames many more would arrive.
        QTest::qWait(1000);
        QCOMPARE(viewer->frames.size(), 2);
        QCOMPARE(host.server->controller()->framesInFlight(), 2);

        // An acknowledgement for a frame never sent changes nothing.
        viewer->send(Messages::ack(999999));
        QTest::qWait(300);
        QCOMPARE(viewer->frames.size(), 2);

        // This frees one of the two places, so exactly one more frame may come: three sent, one
        // acknowledged, two in flight.
        viewer->send(Messages::ack(viewer->frames.first().seq));
        QVERIFY(viewer->waitFrames(3));
        // Two frames that are never acknowledged stop the flow, also after they are 3 s old.
        QTest::qWait(3500);
        QCOMPARE(viewer->frames.size(), 3);
        // Frames come newest first and in order.
        QVERIFY(viewer->frames[0].seq < viewer->frames[1].seq &&
                viewer->frames[1].seq < viewer->frames[2].seq);
    }

    void oneFetchAtATime()
    {
        TestHost host;
        host.fake.setReplyDelay(HostMethod::latestFrame, 100);
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        // Frames are acknowledged at once, so the window of two does not hold the fetches back and
        // only the slow answer does.
        viewer->setAckDelay(0);
        viewer->send(Messages::stream(QualityPreset::Auto));
        QVERIFY(viewer->waitFrames(1));
        // Drops the fetches made while starting, so the count covers just the second that follows.
        host.fake.clearCalls();
        QTest::qWait(1000);
        // Ticks come every 16.7 ms, but a fetch waits for the previous one's answer (100 ms).
        const int fetches = host.fake.count(HostMethod::latestFrame);
        // At 100 ms each, about 10 fetches fit into 1000 ms. The bound of 11 allows for one at the
        // edge and 5 for a slow machine; a fetch on every tick would give about 60.
        QVERIFY2(fetches >= 5 && fetches <= 11, qPrintable(QString::number(fetches)));
    }

    // Late acknowledgements lower the automatic quality from 70 in steps of 10 down to 30; quick
    // ones raise it in steps of 5 back to 70. Falling is faster than rising.
    void qualityWalk()
    {
        HostServer::Timings fast;
        // The walk takes twelve steps, so a short interval keeps the test within its timeouts.
        fast.adaptInterval = std::chrono::milliseconds(250);
        TestHost host(AccessDecision::AllowOnce, fast);
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        viewer->setAckDelay(200);
        viewer->send(Messages::stream(QualityPreset::Auto));
        Session* session = host.server->controller();
        QTRY_VERIFY(session);
        QTRY_COMPARE_WITH_TIMEOUT(session->quality(), 30, 10000);
        // More than two further intervals pass, so a step below 30 would show up in the list.
        QTest::qWait(700);
        QCOMPARE(qualitiesSent(host.fake), (QList<int>{60, 50, 40, 30}));
        // The average must have come near the 200 ms delay; 160 leaves room for smoothing that has
        // not fully caught up.
        QVERIFY(session->smoothedRttMs() > 160);

        viewer->setAckDelay(20);
        QTRY_COMPARE_WITH_TIMEOUT(session->quality(), 70, 15000);
        QTest::qWait(700);
        // The record was not cleared, so the first four values are the fall and the next eight the
        // climb, which has to stop at 70.
        QCOMPARE(qualitiesSent(host.fake), (QList<int>{60, 50, 40, 30, 35, 40, 45, 50, 55, 60, 65, 70}));
        for (const auto& c : host.fake.calls(HostMethod::updateParams)) {
            QCOMPARE(c.args.value(QStringLiteral("fps")).toInt(), 30);
            QCOMPARE(c.args.value(QStringLiteral("maxWidth")).toInt(), 1920);
        }
    }

    void adaptationAtMostOncePerSecond()
    {
        TestHost host;
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        viewer->setAckDelay(200);
        viewer->send(Messages::stream(QualityPreset::Auto));
        QTRY_COMPARE_WITH_TIMEOUT(host.fake.count(HostMethod::updateParams), 1, 3000);
        // With the default timings 700 ms is shorter than one interval, so a second step must not
        // have come although acknowledgements are still late.
        QTest::qWait(700);
        QCOMPARE(host.fake.count(HostMethod::updateParams), 1);
    }

    void fixedQualityNeverChanges()
    {
        HostServer::Timings fast;
        fast.adaptInterval = std::chrono::milliseconds(100);
        TestHost host(AccessDecision::AllowOnce, fast);
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        viewer->setAckDelay(200);
        viewer->send(Messages::stream(QualityPreset::Sharp));
        // Two frames per 200 ms round trip make eight frames last about 600 ms, several intervals
        // in which an Auto stream would have stepped down.
        QVERIFY(viewer->waitFrames(8, 5000));
        QCOMPARE(host.fake.count(HostMethod::updateParams), 0);
        QCOMPARE(host.server->controller()->quality(), 88);
    }

    void captureThatCannotStart()
    {
        TestHost host;
        host.fake.failStartCapture(QStringLiteral("No display (Screen Recording not granted?)"));
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        viewer->setAckDelay(0);
        viewer->send(Messages::stream(QualityPreset::Auto));
        QTRY_COMPARE(host.fake.count(HostMethod::startCapture), 1);
        QTest::qWait(300);
        QCOMPARE(viewer->frames.size(), 0);
        // A period of 0 means that no ticks run, so a failed start does not leave the session
        // fetching frames.
        QCOMPARE(host.server->controller()->tickPeriod().count(), 0);
        // The session goes on: a later request that succeeds streams.
        host.fake.failStartCapture({});
        viewer->send(Messages::stream(QualityPreset::Smooth));
        QVERIFY(viewer->waitFrames(2));
    }

    void cameraStream()
    {
        TestHost host;
        auto viewer = host.admit(QStringLiteral("camera"));
        QVERIFY(viewer);
        viewer->setAckDelay(0);
        // Written by hand to send a null id and no maxWidth: the null reaches the native layer and
        // the missing width becomes 1280.
        viewer->send(parse(R"({"t":"cam","id":null,"fps":15,"quality":55})"));
        QVERIFY(viewer->waitFrames(3));
        const auto start = host.fake.calls(HostMethod::startCamera);
        QCOMPARE(start.size(), 1);
        QVERIFY(start.first().args.value(QStringLiteral("id")).isNull());
        QCOMPARE(start.first().args.value(QStringLiteral("maxWidth")).toInt(), 1280);
        QCOMPARE(start.first().args.value(QStringLiteral("fps")).toInt(), 15);
        QCOMPARE(start.first().args.value(QStringLiteral("quality")).toInt(), 55);
        QCOMPARE(host.server->cameraSession()->tickPeriod().count(), 500000 / 15);
        // capabilities() is asked before the camera starts.
        QVERIFY(host.fake.count(HostMethod::capabilities) >= 2);

        // A second request in the same session starts the camera again with the new values. Width
        // 10000 is clamped to 3840, a lower limit than the screen's 7680.
        viewer->send(parse(R"({"t":"cam","id":"cam-1","maxWidth":10000,"auto":true})"));
        QTRY_COMPARE(host.fake.count(HostMethod::startCamera), 2);
        const auto second = host.fake.calls(HostMethod::startCamera).last().args;
        QCOMPARE(second.value(QStringLiteral("id")).toString(), QStringLiteral("cam-1"));
        QCOMPARE(second.value(QStringLiteral("maxWidth")).toInt(), 3840);
        // Camera acknowledgements never adapt the quality.
        viewer->setAckDelay(250);
        QTest::qWait(1500);
        QCOMPARE(host.fake.count(HostMethod::updateParams), 0);
        // Screen requests mean nothing in a camera session.
        viewer->send(Messages::stream(QualityPreset::Auto));
        QTest::qWait(200);
        QCOMPARE(host.fake.count(HostMethod::startCapture), 0);
    }

    void cameraErrorWhileRunning()
    {
        TestHost host;
        host.fake.setCameraErrorAfter(2, QStringLiteral("Camera error: the device was unplugged"));
        auto viewer = host.admit(QStringLiteral("camera"));
        QVERIFY(viewer);
        viewer->setAckDelay(0);
        viewer->send(Messages::cam(std::nullopt, QualityPreset::Auto));
        const auto camerr = viewer->next("camerr");
        QVERIFY(camerr);
        QCOMPARE(textOf(*camerr, "reason"), QStringLiteral("Camera error: the device was unplugged"));
        QCOMPARE(viewer->frames.size(), 2);
        QTest::qWait(300);
        // The error stops the ticks, so there is one message and no further frame, not a new error
        // for each later tick.
        QCOMPARE(viewer->frames.size(), 2);
        QCOMPARE(viewer->count("camerr"), 1);
        QCOMPARE(host.server->cameraSession()->tickPeriod().count(), 0);

        // A new "cam" starts the flow again.
        viewer->send(Messages::cam(std::nullopt, QualityPreset::Auto));
        // waitFrames() counts from the viewer's first frame, so 4 means two new ones. The fake
        // then fails again, which gives the second camerr.
        QVERIFY(viewer->waitFrames(4));
        QVERIFY(viewer->next("camerr"));
    }

    void cameraThatCannotStart_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");
        QTest::newRow("message") << QStringLiteral("Camera busy") << QStringLiteral("Camera busy");
        // With no text to pass on, the viewer still gets a reason, the bare code "camera".
        QTest::newRow("code when no message") << QString() << QStringLiteral("camera");
    }
    void cameraThatCannotStart()
    {
        QFETCH(QString, message);
        QFETCH(QString, reason);
        TestHost host;
        // A native layer whose camera refuses to start, with or without a message.
        if (message.isEmpty())
            host.fake.failStartCameraWithoutMessage();
        else
            host.fake.failStartCamera(message);
        auto viewer = host.admit(QStringLiteral("camera"));
        QVERIFY(viewer);
        viewer->send(Messages::cam(std::nullopt, QualityPreset::Auto));
        const auto camerr = viewer->next("camerr");
        QVERIFY(camerr);
        QCOMPARE(textOf(*camerr, "reason"), reason);
        QTest::qWait(200);
        QCOMPARE(viewer->frames.size(), 0);
    }

    void screenAndCameraTogether()
    {
        TestHost host;
        auto screen = host.admit(QStringLiteral("control"));
        auto camera = host.admit(QStringLiteral("camera"));
        QVERIFY(screen && camera);
        screen->setAckDelay(0);
        camera->setAckDelay(0);
        screen->send(Messages::stream(QualityPreset::Auto));
        camera->send(Messages::cam(std::nullopt, QualityPreset::Auto));
        QVERIFY(screen->waitFrames(5));
        QVERIFY(camera->waitFrames(5));
        // The camera's own numbering restarts at 1; the screen's keeps growing.
        QCOMPARE(camera->frames.first().seq, 1u);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here for the
// test to link.
QTEST_GUILESS_MAIN(StreamingTest)
#include "test_streaming.moc"
