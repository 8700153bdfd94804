#include "core/messages.h"
#include "core/msg.h"
#include "host/session.h"
#include "test_host.h"
#include "test_viewer.h"

#include <QSignalSpy>
#include <QTest>

using namespace tavro;

class SessionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void conversation()
    {
        TestHost host;
        QVERIFY(host.server->listening());
        TestViewer viewer;
        QVERIFY(viewer.open(host.port()));
        const auto hello = viewer.next("hello");
        QVERIFY(hello);
        QCOMPARE(intOf(*hello, "v"), 2);
        QCOMPARE(textOf(*hello, "id"), host.settings->deviceId());
        QCOMPARE(textOf(*hello, "name"), QStringLiteral("Test Host"));
        QCOMPARE(textOf(*hello, "os"), QStringLiteral("linux"));
        QCOMPARE(textOf(*hello, "nonce").size(), 64);

        viewer.auth(QStringLiteral("control"));
        const auto welcome = viewer.next("welcome");
        QVERIFY(welcome);
        QCOMPARE(welcome->dump(),
                 std::string(R"({"t":"welcome","screenW":1280,"screenH":800,"canCapture":true,)"
                             R"("canInput":true,"canCamera":true,"onceKey":)") +
                     (*welcome)["onceKey"].dump() + "}");
        QTRY_VERIFY(host.server->controller());
        QCOMPARE(host.server->controllerName(), QStringLiteral("Test Viewer"));

        viewer.setAckDelay(0);
        viewer.send(Messages::stream(QualityPreset::Balanced));
        QVERIFY(viewer.waitFrames(5));
        QCOMPARE(host.fake.count(HostMethod::startCapture), 1);
        const auto start = host.fake.calls(HostMethod::startCapture).first().args;
        QCOMPARE(start.value(QStringLiteral("fps")).toInt(), 30);
        QCOMPARE(start.value(QStringLiteral("quality")).toInt(), 72);
        QCOMPARE(start.value(QStringLiteral("maxWidth")).toInt(), 1920);
        for (const VideoFrame& f : viewer.frames) {
            QCOMPARE(f.flags, 1);
            QCOMPARE(f.width, 320);
            QCOMPARE(f.height, 240);
            QCOMPARE(FakeNativeHost::numberOf(QByteArray(f.jpeg.data(), f.jpeg.size())), f.seq);
        }

        viewer.send(Messages::ping(123456789));
        const auto pong = viewer.next("pong");
        QVERIFY(pong);
        QCOMPARE(intOf(*pong, "ts"), 123456789);

        viewer.close();
        QTRY_VERIFY(!host.server->controller());
        QTRY_COMPARE(host.fake.count(HostMethod::stopCapture), 1);
    }
};

QTEST_GUILESS_MAIN(SessionTest)
#include "test_session.moc"
