#include "core/messages.h"
#include "core/msg.h"
#include "core/pairing.h"
#include "core/wire_constants.h"
#include "host/selected_files.h"
#include "host/session.h"
#include "host/terminal_window.h"
#include "test_home.h"
#include "test_host.h"
#include "test_viewer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tavro;

namespace {

// A ping round trip: everything the viewer sent before it has been handled.
bool settled(TestViewer& v, qint64 ts)
{
    // Works because the host handles one connection's messages in the order they came. It is also
    // the way to show that a message had no effect, as there is no reply to wait for in that case.
    v.send(Messages::ping(ts));
    const auto pong = v.next("pong");
    // The number must match, so a pong left over from another ping does not count. A test that
    // calls this more than once passes a different `ts` each time.
    return pong && intOf(*pong, "ts") == ts;
}

// Files are named f0000.txt, f0001.txt and so on, and hold their own index as text. Missing parent
// folders are created, and an existing folder is fine.
void writeFiles(const QString& dir, int n)
{
    QDir().mkpath(dir);
    for (int i = 0; i < n; ++i) {
        QFile f(QStringLiteral("%1/f%2.txt").arg(dir).arg(i, 4, 10, QLatin1Char('0')));
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray::number(i));
    }
}

} // namespace

class SessionTest : public QObject {
    Q_OBJECT
    // Files a grab sends are saved under this home, never the real one.
    test::TestHome home;

private Q_SLOTS:
    void conversation()
    {
        TestHost host;
        QVERIFY(host.server->listening());
        TestViewer viewer;
        QVERIFY(viewer.open(host.port()));
        const auto hello = viewer.next("hello");
        QVERIFY(hello);
        QCOMPARE(hello->dump(), Messages::hello(host.settings->deviceId(), QStringLiteral("Test Host"),
                                                DeviceOs::Linux, textOf(*hello, "nonce"))
                                    .dump());
        QCOMPARE(textOf(*hello, "nonce").size(), 64);
        viewer.nonce = textOf(*hello, "nonce");
        viewer.hostId = textOf(*hello, "id");

        viewer.auth(QStringLiteral("control"));
        const auto welcome = viewer.next("welcome");
        QVERIFY(welcome);
        Messages::Welcome expected{1280, 800, true, true, true, std::nullopt, {}, textOf(*welcome, "onceKey"),
                                   {}};
        QCOMPARE(welcome->dump(), Messages::welcome(expected).dump());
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
            QCOMPARE(FakeNativeHost::numberOf(QByteArray(f.data.data(), f.data.size())), f.seq);
        }

        viewer.send(Messages::ping(123456789));
        const auto pong = viewer.next("pong");
        QVERIFY(pong);
        QCOMPARE(pong->dump(), std::string(R"({"t":"pong","ts":123456789})"));

        viewer.close();
        QTRY_VERIFY(!host.server->controller());
        QTRY_COMPARE(host.fake.count(HostMethod::stopCapture), 1);
    }

    void wakeAddressesOnlyToPairedViewersThatAsk_data()
    {
        QTest::addColumn<QString>("how"); // "trusted", "always" or "once"
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("gets");
        // The viewer must both ask for the addresses and have a lasting pairing. Being let in once
        // is not enough, as the last row shows.
        QTest::newRow("trusted, asks") << "trusted" << true << true;
        QTest::newRow("trusted, plain") << "trusted" << false << false;
        QTest::newRow("always allow, asks") << "always" << true << true;
        QTest::newRow("allow once, asks") << "once" << true << false;
    }

    void wakeAddressesOnlyToPairedViewersThatAsk()
    {
        QFETCH(QString, how);
        QFETCH(bool, asks);
        QFETCH(bool, gets);
        const QStringList macs{QStringLiteral("52:54:00:aa:bb:cc"), QStringLiteral("02:00:00:00:00:07")};
        TestHost host(how == QLatin1String("always") ? AccessDecision::AlwaysAllow
                                                     : AccessDecision::AllowOnce);
        host.server->setWakeAddresses(macs);
        const QString id = QStringLiteral("viewer-1");
        const QString key = how == QLatin1String("trusted") ? host.trust(id) : QString();
        TestViewer viewer;
        QVERIFY(viewer.openAndGreet(host.port()));
        Messages::AuthOffer offer;
        offer.wake = asks;
        viewer.send(Messages::auth(
            id, QStringLiteral("Test Viewer"), DeviceOs::Linux, QStringLiteral("control"),
            key.isEmpty() ? QString() : Pairing::proof(key, viewer.nonce, id, viewer.hostId), offer));
        const auto welcome = viewer.next("welcome");
        QVERIFY(welcome);
        QCOMPARE(welcome->contains("macs"), gets);
        if (gets) {
            QCOMPARE(welcome->back().dump(), std::string(R"(["52:54:00:aa:bb:cc","02:00:00:00:00:07"])"));
        } else {
            // Exactly the welcome of a host without the feature.
            Messages::Welcome plain{1280,
                                    800,
                                    true,
                                    true,
                                    true,
                                    std::nullopt,
                                    textOf(*welcome, "pairKey"),
                                    textOf(*welcome, "onceKey"),
                                    {}};
            QCOMPARE(welcome->dump(), Messages::welcome(plain).dump());
        }
        // "Always allow" keeps the viewer on this device's home page too; the other answers do not.
        const auto remembered = host.settings->rememberedDevice(id);
        QCOMPARE(bool(remembered), how == QLatin1String("always"));
        if (remembered) {
            QCOMPARE(remembered->name, QStringLiteral("Test Viewer"));
            QCOMPARE(remembered->address, QStringLiteral("127.0.0.1"));
            QCOMPARE(remembered->port, int(Wire::sessionPort));
            // Its card shows its system, not "Device".
            QCOMPARE(remembered->os, QStringLiteral("linux"));
        }
    }

    void authTimeout()
    {
        // The real limit, once.
        TestHost host;
        TestViewer viewer;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(viewer.openAndGreet(host.port()));
        const auto bye = viewer.next("bye", 10000);
        QVERIFY(bye);
        // The clock starts before the connection is made, so the time measured covers the whole
        // limit. Less than 5900 ms means the host gave up too early.
        QVERIFY2(clock.elapsed() >= 5900, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(textOf(*bye, "reason"), QStringLiteral("auth timeout"));
        QVERIFY(viewer.waitClosed());
        // 1000 is the code for a normal closure, so the viewer sees an orderly end with a reason,
        // not a broken connection.
        QCOMPARE(viewer.closeCode(), 1000);
        QCOMPARE(viewer.closeReason(), QStringLiteral("auth timeout"));
        // Just the hello and the bye: nothing else is sent to a viewer that does not authenticate.
        QCOMPARE(viewer.received.size(), 2);
        // The count must fall back to 0, or idle connections would go on being counted as waiting.
        QTRY_COMPARE(host.server->unauthenticatedCount(), 0);
    }

    void nameDefaultsToAddress()
    {
        TestHost host;
        TestViewer viewer;
        QVERIFY(viewer.openAndGreet(host.port()));
        // A name of null is treated as no name. The peer's address takes its place both in the
        // session and in the question put to the approver.
        viewer.sendText(QStringLiteral(R"({"t":"auth","id":"x","mode":"control","name":null})"));
        QVERIFY(viewer.next("welcome"));
        QTRY_VERIFY(host.server->controller());
        QCOMPARE(host.server->controller()->peerName(), QStringLiteral("127.0.0.1"));
        QCOMPARE(host.approver.asked.first().viewerName, QStringLiteral("127.0.0.1"));
    }

    void modes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("expected");
        QTest::newRow("control") << QStringLiteral("control") << int(SessionMode::Control);
        QTest::newRow("files") << QStringLiteral("files") << int(SessionMode::Files);
        QTest::newRow("camera") << QStringLiteral("camera") << int(SessionMode::Camera);
        // The mode is matched exactly, capitals included. Text that is not recognized falls back
        // to control and is not refused.
        QTest::newRow("other text") << QStringLiteral("Files") << int(SessionMode::Control);
        QTest::newRow("absent") << QString() << int(SessionMode::Control);
    }
    void modes()
    {
        QFETCH(QString, mode);
        QFETCH(int, expected);
        TestHost host;
        TestViewer viewer;
        QVERIFY(viewer.openAndGreet(host.port()));
        Json auth = Json::parse(R"({"t":"auth","id":"v","name":"V"})");
        // A null string marks the row in which the key is left out altogether.
        if (!mode.isNull())
            auth["mode"] = toStd(mode);
        viewer.send(auth);
        const auto welcome = viewer.next("welcome");
        QVERIFY(welcome);
        QCOMPARE(welcome->contains("cameras"), expected == int(SessionMode::Camera));
        // The approver is told the mode the session will really have, so "Files" is shown to the
        // user as control.
        QCOMPARE(int(host.approver.asked.first().mode), expected);
        if (expected == int(SessionMode::Camera)) {
            QCOMPARE((*welcome)["cameras"].dump(),
                     std::string(R"([{"id":"cam-1","name":"Test Camera","facing":"front","rotation":0}])"));
            QTRY_VERIFY(host.server->cameraSession());
        } else if (expected == int(SessionMode::Control)) {
            QTRY_VERIFY(host.server->controller());
        } else {
            // A files session fills neither the controller's nor the camera's place, so there is
            // nothing to wait for. The pause gives a wrong registration time to show.
            QTest::qWait(100);
            QVERIFY(!host.server->controller() && !host.server->cameraSession());
        }
    }

    void resumeOffer_data()
    {
        QTest::addColumn<QString>("auth");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("files") << R"({"t":"auth","id":"v","name":"V","mode":"files","resume":true})" << true;
        // Other offers in the same auth, even a codec the host may not know, do not get in the way
        // of resuming.
        QTest::newRow("control, after a video offer")
            << R"({"t":"auth","id":"v","name":"V","mode":"control","codecs":["x"],"resume":true})" << true;
        QTest::newRow("camera") << R"({"t":"auth","id":"v","name":"V","mode":"camera","resume":true})"
                                << false;
        // Resuming needs a device id; without one the offer is passed over, yet the viewer is
        // still welcomed.
        QTest::newRow("no device id") << R"({"t":"auth","name":"V","mode":"files","resume":true})" << false;
        // The offer counts only as a JSON true; the number 1 is not accepted for it.
        QTest::newRow("not exactly true")
            << R"({"t":"auth","id":"v","name":"V","mode":"files","resume":1})" << false;
        QTest::newRow("no offer") << R"({"t":"auth","id":"v","name":"V","mode":"files"})" << false;
    }
    void resumeOffer()
    {
        QFETCH(QString, auth);
        QFETCH(bool, accepted);
        TestHost host;
        TestViewer viewer;
        QVERIFY(viewer.openAndGreet(host.port()));
        viewer.sendText(auth);
        const auto welcome = viewer.next("welcome");
        QVERIFY(welcome);
        QCOMPARE(welcome->contains("resume"), accepted);
        // The acceptance is the last key, after everything the plain protocol fixes.
        std::string last;
        for (const auto& item : welcome->items())
            last = item.key();
        if (accepted) {
            QCOMPARE(last, std::string("resume"));
            QCOMPARE((*welcome)["resume"].dump(), std::string("true"));
        }
    }

    void inputRelay_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantMap>("args"); // empty: nothing reaches the native layer
        QTest::newRow("ptr") << QByteArray(R"({"t":"ptr","k":"down","b":1,"x":0.25,"y":0.75})")
                             << HostMethod::pointer
                             << QVariantMap{{"kind", "down"}, {"button", 1}, {"x", 0.25}, {"y", 0.75}};
        // Values out of range are clamped, not refused: button 7 becomes 2, x goes from -0.5 to 0
        // and y from 3 to 1.
        QTest::newRow("ptr clamps") << QByteArray(R"({"t":"ptr","k":"up","b":7,"x":-0.5,"y":3})")
                                    << HostMethod::pointer
                                    << QVariantMap{{"kind", "up"}, {"button", 2}, {"x", 0.0}, {"y", 1.0}};
        // Missing fields take defaults, button 0 and position 0, 0. A field that is there with the
        // wrong type drops the whole message instead, as the row with x as text shows.
        QTest::newRow("ptr defaults") << QByteArray(R"({"t":"ptr","k":"move"})") << HostMethod::pointer
                                      << QVariantMap{{"kind", "move"}, {"button", 0}, {"x", 0.0}, {"y", 0.0}};
        QTest::newRow("ptr unknown kind")
            << QByteArray(R"({"t":"ptr","k":"drag","x":0.5})") << HostMethod::pointer << QVariantMap{};
        QTest::newRow("ptr x text") << QByteArray(R"({"t":"ptr","k":"move","x":"0.5"})")
                                    << HostMethod::pointer << QVariantMap{};
        // The position is held within 0 to 1 and -9000 is cut to -5000, while 12.5 is in range and
        // passes unchanged.
        QTest::newRow("scroll clamps")
            << QByteArray(R"({"t":"scroll","x":0.5,"y":2,"dx":-9000,"dy":12.5})") << HostMethod::scroll
            << QVariantMap{{"x", 0.5}, {"y", 1.0}, {"dx", -5000.0}, {"dy", 12.5}};
        QTest::newRow("scroll dy bool")
            << QByteArray(R"({"t":"scroll","dy":true})") << HostMethod::scroll << QVariantMap{};
        QTest::newRow("key down") << QByteArray(R"({"t":"key","k":"Enter","d":true})") << HostMethod::key
                                  << QVariantMap{{"key", "Enter"}, {"down", true}};
        // Anything but true counts as a release. The message is still relayed, so an odd value can
        // let go of a key but not press one.
        QTest::newRow("key d not exactly true")
            << QByteArray(R"({"t":"key","k":"a","d":1})") << HostMethod::key
            << QVariantMap{{"key", "a"}, {"down", false}};
        QTest::newRow("key k number")
            << QByteArray(R"({"t":"key","k":5,"d":true})") << HostMethod::key << QVariantMap{};
        QTest::newRow("text") << QByteArray(R"({"t":"text","s":"héllo"})") << HostMethod::text
                              << QVariantMap{{"text", QStringLiteral("héllo")}};
        // 4096 characters is the longest text that passes. One more and the whole text is dropped,
        // not shortened.
        QTest::newRow("text 4096") << (R"({"t":"text","s":")" + QByteArray(4096, 'a') + R"("})")
                                   << HostMethod::text << QVariantMap{{"text", QString(4096, u'a')}};
        QTest::newRow("text 4097") << (R"({"t":"text","s":")" + QByteArray(4097, 'a') + R"("})")
                                   << HostMethod::text << QVariantMap{};
        QTest::newRow("text empty") << QByteArray(R"({"t":"text","s":""})") << HostMethod::text
                                    << QVariantMap{};
        QTest::newRow("text absent") << QByteArray(R"({"t":"text"})") << HostMethod::text << QVariantMap{};
    }
    void inputRelay()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, method);
        QFETCH(QVariantMap, args);
        TestHost host;
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        viewer->sendText(QString::fromUtf8(message));
        // The log may be read only after this. Without it, rows that expect no call would pass
        // simply because the message had not been handled yet.
        QVERIFY(settled(*viewer, 1));
        const auto calls = host.fake.calls(method);
        if (args.isEmpty()) {
            QCOMPARE(calls.size(), 0);
        } else {
            QCOMPARE(calls.size(), 1);
            QCOMPARE(calls.first().args, args);
        }
    }

    void inputKeepsOrder()
    {
        TestHost host;
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        // Each move has its own x, from 0.00 to 0.49, so a lost, merged or swapped event shows up
        // in the comparison below.
        for (int i = 0; i < 50; ++i)
            viewer->send(Messages::ptr(PointerKind::Move, RemoteButton::Left, i / 100.0, 0));
        QVERIFY(settled(*viewer, 2));
        const auto calls = host.fake.calls(HostMethod::pointer);
        QCOMPARE(calls.size(), 50);
        for (int i = 0; i < 50; ++i)
            QCOMPARE(calls[i].args.value(QStringLiteral("x")).toDouble(), i / 100.0);
    }

    void badInputIsDropped()
    {
        TestHost host;
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        // Covers text that is not JSON, JSON that is not an object, a missing or non-text "t",
        // fields of the wrong type, unknown names, a second auth, a message meant for viewers and
        // a number too large for a double.
        const char* texts[] = {
            "not json",
            "[1,2,3]",
            R"("auth")",
            R"({"t":5})",
            R"({"t":null})",
            R"({"no":"t"})",
            R"({"t":"stream","fps":"fast"})",
            R"({"t":"ack","seq":"1"})",
            R"({"t":"ping","ts":{"deep":[1,2]}})",
            R"({"t":"whatever"})",
            R"({"t":"auth","id":"again","mode":"camera"})",
            R"({"t":"welcome"})",
            "{\"t\":\"ptr\",\"k\":\"move\",\"x\":1e999}",
            "",
        };
        for (const char* t : texts)
            viewer->sendText(QString::fromUtf8(t));
        viewer->sendBinary(QByteArray());
        viewer->sendBinary(QByteArray::fromHex("01"));
        // Starts like a piece of a file, kind 02, but ends inside the four-byte id that should
        // follow.
        viewer->sendBinary(QByteArray::fromHex("0200"));
        viewer->sendBinary(QByteArray::fromHex("0500000001ffff"));
        // The one ping with an odd "ts" was answered with it unchanged; nothing else had an effect.
        const auto pong = viewer->next("pong");
        QVERIFY(pong);
        // A ping's "ts" is echoed whatever its type, so this one is not bad input to the host.
        // Taking its pong here also keeps it from being mistaken for the one settled() waits for.
        QCOMPARE((*pong)["ts"].dump(), std::string(R"({"deep":[1,2]})"));
        QVERIFY(settled(*viewer, 3));
        QCOMPARE(host.fake.count(HostMethod::startCapture), 0);
        QCOMPARE(host.fake.count(HostMethod::pointer), 0);
        // The single welcome is the one from admit(). A second would mean that the repeated auth
        // had been accepted and could change the mode of a running session.
        QCOMPARE(viewer->count("welcome"), 1);
        QVERIFY(!host.server->cameraSession());
        QVERIFY(host.transfers.transfers().isEmpty());
        // And the session still works.
        viewer->send(Messages::key(QStringLiteral("a"), true));
        QVERIFY(settled(*viewer, 4));
        QCOMPARE(host.fake.count(HostMethod::key), 1);
    }

    void pingWithoutTs()
    {
        TestHost host;
        auto viewer = host.admit(QStringLiteral("files"));
        QVERIFY(viewer);
        viewer->sendText(QStringLiteral(R"({"t":"ping"})"));
        const auto pong = viewer->next("pong");
        QVERIFY(pong);
        // A missing "ts" comes back as null; the key is not left out of the answer.
        QCOMPARE(pong->dump(), std::string(R"({"t":"pong","ts":null})"));
    }

    void nothingBeforeAuth()
    {
        TestHost host;
        TestViewer viewer;
        QVERIFY(viewer.openAndGreet(host.port()));
        viewer.send(Messages::ptr(PointerKind::Down, RemoteButton::Left, 0.5, 0.5));
        viewer.send(Messages::ping(9));
        viewer.send(Messages::stream(QualityPreset::Auto));
        viewer.send(Messages::fstart(1, QStringLiteral("x.txt"), 3, false));
        // Kind 02, id 1, then the bytes "abc". They fit the three-byte file announced just above,
        // so the missing auth is the one thing that can stop it.
        viewer.sendBinary(QByteArray::fromHex("0200000001616263"));
        viewer.sendBinary(QByteArray());
        // settled() cannot be used here, as a ping gets no answer before auth. A fixed pause takes
        // its place.
        QTest::qWait(300);
        QCOMPARE(viewer.received.size(), 1);
        // Even the capabilities are not asked for yet, so an unknown viewer causes no work in the
        // native layer.
        QCOMPARE(host.fake.calls().size(), 0);
        QVERIFY(host.transfers.transfers().isEmpty());
        // Auth still works afterwards.
        viewer.auth(QStringLiteral("control"));
        QVERIFY(viewer.next("welcome"));
    }

    void filesOnly()
    {
        TestHost host;
        auto viewer = host.admit(QStringLiteral("files"));
        QVERIFY(viewer);
        // These messages are all well formed and would have an effect in a control or camera
        // session, so it is the mode that holds them back.
        viewer->send(Messages::ptr(PointerKind::Down, RemoteButton::Left, 0.5, 0.5));
        viewer->send(Messages::key(QStringLiteral("a"), true));
        viewer->send(Messages::text(QStringLiteral("typed")));
        viewer->send(Messages::scroll(0.5, 0.5, 1, 1));
        viewer->send(Messages::stream(QualityPreset::Auto));
        viewer->send(Messages::cam(std::nullopt, QualityPreset::Auto));
        viewer->send(Messages::fgrab());
        viewer->send(Messages::fstart(7, QStringLiteral("hello.txt"), 5, false));
        QVERIFY(settled(*viewer, 5));
        // A grab would go on working after the ping was answered. The extra time lets its native
        // calls or its answer appear if one had been started.
        QTest::qWait(200);
        QCOMPARE(viewer->count("fgrabres"), 0);
        QStringList methods;
        for (const auto& c : host.fake.calls())
            methods.append(c.method);
        // The one call is the question for the capabilities; none of the input, stream, camera or
        // grab messages got through.
        QCOMPARE(methods, QStringList{HostMethod::capabilities});
        QVERIFY(!host.server->controller());
        // "fstart" reached the transfer engine, which now expects the file.
        QCOMPARE(host.transfers.transfers().size(), 1);
        QCOMPARE(host.transfers.transfers().first()->name, QStringLiteral("hello.txt"));

        // A file sent by a files-only viewer arrives.
        viewer->sendBinary(QByteArray::fromHex("00000007").prepend('\x02') + QByteArray("world"));
        viewer->send(Messages::fend(
            7, QStringLiteral("486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7")));
        const auto done = viewer->next("fdone");
        QVERIFY(done);
        QCOMPARE(intOf(*done, "id"), 7);
    }

    // A paused file belongs to the device that proves its key: another one allowed in once under the same id
    // learns nothing of it and cannot end it, while the device itself goes on where it stopped.
    void resumeNeedsTheProvenKey()
    {
        TestHost host;
        Messages::AuthOffer offer;
        offer.resume = true;
        const auto admitted = [&](TestViewer& viewer, const QString& proof) {
            if (!viewer.openAndGreet(host.port()))
                return std::optional<Json>();
            viewer.send(Messages::auth(QStringLiteral("v"), QStringLiteral("V"), DeviceOs::Linux,
                                       QStringLiteral("files"), proof, offer));
            return viewer.next("welcome");
        };
        TestViewer first;
        const auto welcome = admitted(first, {});
        QVERIFY(welcome && welcome->contains("resume"));
        const QString onceKey = textOf(*welcome, "onceKey");
        first.send(Messages::fstart(7, QStringLiteral("kept.bin"), 10, false));
        first.sendBinary(QByteArray::fromHex("00000007").prepend('\x02') + QByteArray("abcd"));
        QVERIFY(first.next("fack"));
        first.abort();
        QTRY_COMPARE(host.transfers.transfers().first()->status, TransferStatus::Paused);

        TestViewer impostor;
        QVERIFY(admitted(impostor, {}));
        impostor.send(Messages::fresume(7, QStringLiteral("kept.bin"), 10));
        const auto told = impostor.next("fhave");
        QVERIFY(told);
        QCOMPARE(intOf(*told, "bytes"), 0);
        impostor.send(Messages::fend(7, QString(64, u'0')));
        QVERIFY(impostor.next("ferr"));
        impostor.abort();
        QCOMPARE(QFileInfo(home.saveDir() + QStringLiteral("/kept.bin.part")).size(), 4);

        TestViewer back;
        QVERIFY(back.openAndGreet(host.port()));
        back.send(
            Messages::auth(QStringLiteral("v"), QStringLiteral("V"), DeviceOs::Linux, QStringLiteral("files"),
                           Pairing::proof(onceKey, back.nonce, QStringLiteral("v"), back.hostId), offer));
        QVERIFY(back.next("welcome"));
        back.send(Messages::fresume(7, QStringLiteral("kept.bin"), 10));
        const auto resumed = back.next("fhave");
        QVERIFY(resumed);
        QCOMPARE(intOf(*resumed, "bytes"), 4);
    }

    void grabWithEmptyClipboard()
    {
        TestHost host;
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        QElapsedTimer clock;
        clock.start();
        viewer->send(Messages::fgrab());
        // The second request arrives while the first is running and is dropped, not queued: the
        // count below finds a single answer.
        viewer->send(Messages::fgrab());
        const auto res = viewer->next("fgrabres", 5000);
        QVERIFY(res);
        QCOMPARE(res->dump(), std::string(R"({"t":"fgrabres","n":0})"));
        // 14 pauses of 150 ms make 2100 ms, and 50 ms less is allowed for timer tolerance. A
        // faster answer would mean the host had stopped polling early.
        QVERIFY2(clock.elapsed() >= 14 * 150 - 50, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(settled(*viewer, 6));
        QCOMPARE(viewer->count("fgrabres"), 1);
        QCOMPARE(viewer->count("fstart"), 0);

        // The focus is asked for first (the fake cannot tell it: an ordinary window), then the clipboard is
        // emptied, the copy shortcut pressed, the clipboard polled and at last put back.
        const auto calls = host.fake.calls();
        QCOMPARE(calls.first().method, HostMethod::capabilities);
        QCOMPARE(calls[1].method, HostMethod::focusedWindow);
        QCOMPARE(calls[2].method, HostMethod::clipboardFiles);
        QCOMPARE(calls[2].args, (QVariantMap{{"clear", true}}));
        // The keys are released in reverse order, so that neither stays held down on the host.
        const QList<QVariantMap> keys = {{{"key", "Control"}, {"down", true}},
                                         {{"key", "c"}, {"down", true}},
                                         {{"key", "c"}, {"down", false}},
                                         {{"key", "Control"}, {"down", false}}};
        // The first three calls are the capabilities, the focus and the clearing, so the key
        // presses are calls 3 to 6.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(calls[3 + i].method, HostMethod::key);
            QCOMPARE(calls[3 + i].args, keys[i]);
        }
        const auto clipboardCalls = host.fake.calls(HostMethod::clipboardFiles);
        // One call to clear, one for each poll and one to put the clipboard back, all through the
        // same native method.
        QCOMPARE(clipboardCalls.size(), 1 + Session::grabPolls + 1);
        QCOMPARE(clipboardCalls.back().args, (QVariantMap{{"restore", true}}));
    }

    void terminalWindows_data()
    {
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("terminal");
        QTest::newRow("xterm") << "xterm"
                               << "XTerm" << true;
        QTest::newRow("rxvt-unicode") << "urxvt"
                                      << "URxvt" << true;
        QTest::newRow("GNOME Terminal") << "gnome-terminal-server"
                                        << "Gnome-terminal" << true;
        QTest::newRow("Konsole") << "konsole"
                                 << "konsole" << true;
        QTest::newRow("Xfce Terminal") << "xfce4-terminal"
                                       << "Xfce4-terminal" << true;
        QTest::newRow("Alacritty") << "Alacritty"
                                   << "Alacritty" << true;
        QTest::newRow("kitty") << "kitty"
                               << "kitty" << true;
        QTest::newRow("foot") << "foot"
                              << "foot" << true;
        QTest::newRow("Tilix") << "tilix"
                               << "Tilix" << true;
        QTest::newRow("Terminator") << "terminator"
                                    << "Terminator" << true;
        // Either name is enough. The instance can be chosen by the user, as "work" is here, while
        // the class still tells.
        QTest::newRow("by its class alone") << "work"
                                            << "XTerm" << true;
        QTest::newRow("a file manager") << "nautilus"
                                        << "Org.gnome.Nautilus" << false;
        QTest::newRow("a browser") << "Navigator"
                                   << "firefox" << false;
        // The whole name has to match: "myxterm-notes" contains "xterm" and is still not a
        // terminal.
        QTest::newRow("a name that only contains one") << "myxterm-notes"
                                                       << "Notes" << false;
        // A window without names counts as an ordinary one, so a grab goes ahead there.
        QTest::newRow("nothing") << ""
                                 << "" << false;
    }
    void terminalWindows()
    {
        QFETCH(QString, instance);
        QFETCH(QString, className);
        QFETCH(bool, terminal);
        QCOMPARE(isTerminalWindow(instance, className), terminal);
    }

    // In a terminal the copy shortcut would interrupt the running program: nothing is pressed, the
    // clipboard is left alone, and a viewer that asked hears why.
    void grabLeavesTerminalsAlone_data()
    {
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("offers");
        QTest::addColumn<QString>("answer");
        QTest::newRow("xterm, the viewer hears why")
            << "xterm"
            << "XTerm" << true << R"({"t":"fgrabres","n":0,"reason":"terminal"})";
        // A viewer that did not offer to take reasons gets the same refusal without the extra key,
        // so it sees nothing its protocol does not have.
        QTest::newRow("kitty, a viewer of the plain protocol")
            << "kitty"
            << "kitty" << false << R"({"t":"fgrabres","n":0})";
    }
    void grabLeavesTerminalsAlone()
    {
        QFETCH(QString, instance);
        QFETCH(QString, className);
        QFETCH(bool, offers);
        QFETCH(QString, answer);
        QTemporaryDir selected;
        // Two files are selected, so a grab that wrongly went ahead would have something to report
        // and could not pass for an empty one.
        writeFiles(selected.path(), 2);
        TestHost host;
        host.fake.copy({{"text", QStringLiteral("the user's own text")}});
        host.fake.setSelection({selected.path()});
        host.fake.setFocusedWindow(std::pair{instance, className});
        TestViewer viewer;
        QVERIFY(viewer.openAndGreet(host.port()));
        Messages::AuthOffer offer;
        offer.grabReasons = offers;
        viewer.send(Messages::auth(QStringLiteral("viewer-1"), QStringLiteral("Test Viewer"), DeviceOs::Linux,
                                   QStringLiteral("control"), {}, offer));
        const auto welcome = viewer.next("welcome");
        QVERIFY(welcome);
        // The host confirms the offer in its welcome, and does so just for a viewer that made it.
        QCOMPARE(welcome->contains("grabReasons"), offers);
        // Drops the calls made while the session was set up, so that the counts below belong to
        // the grab.
        host.fake.clearCalls();

        viewer.send(Messages::fgrab());
        const auto res = viewer.next("fgrabres");
        QVERIFY(res);
        QCOMPARE(QString::fromStdString(res->dump()), answer);
        QVERIFY(settled(viewer, 8));
        QCOMPARE(host.fake.count(HostMethod::key), 0);
        QCOMPARE(host.fake.count(HostMethod::clipboardFiles), 0);
        QCOMPARE(host.fake.clipboard(), (QVariantMap{{"text", QStringLiteral("the user's own text")}}));
        QCOMPARE(viewer.count("fstart"), 0);
        // Once another window has the focus, the grab works again.
        host.fake.setFocusedWindow(
            std::pair{QStringLiteral("nautilus"), QStringLiteral("Org.gnome.Nautilus")});
        viewer.send(Messages::fgrab());
        const auto again = viewer.next("fgrabres");
        QVERIFY(again);
        QCOMPARE(intOf(*again, "n"), 2);
    }

    // The host user's clipboard is theirs again once the grab has read the selection.
    void grabPutsTheClipboardBack()
    {
        QTemporaryDir selected;
        writeFiles(selected.path(), 1);
        TestHost host;
        host.fake.copy({{"text", QStringLiteral("copied before the grab")}});
        // The 2 makes the fake find nothing on the first two polls. The files turn up on the
        // third, which gives the three reads expected below.
        host.fake.setSelection({selected.path()}, 2);
        host.fake.setFocusedWindow(
            std::pair{QStringLiteral("nautilus"), QStringLiteral("Org.gnome.Nautilus")});
        TransferManager viewerTransfers;
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        viewer->attachTransfers(&viewerTransfers);
        // Set before the grab is asked for, so that the viewer's side is ready when the files are
        // announced.
        viewerTransfers.expectDesktopSave();
        host.fake.clearCalls();
        viewer->send(Messages::fgrab());
        const auto res = viewer->next("fgrabres");
        QVERIFY(res);
        QCOMPARE(intOf(*res, "n"), 1);
        // Checked as soon as the answer is here, so the clipboard must have been put back before
        // the answer was sent.
        QCOMPARE(host.fake.clipboard(), (QVariantMap{{"text", QStringLiteral("copied before the grab")}}));
        // Put back right after the poll that found the files, before they are sent.
        const auto calls = host.fake.calls();
        QStringList order;
        // Clearing, reading and restoring share one method and are told apart by their arguments.
        // A call with neither flag set is a read, since toBool() of a missing key is false.
        for (const auto& c : calls)
            if (c.method == HostMethod::clipboardFiles)
                order << (c.args.value("clear").toBool()     ? QStringLiteral("clear")
                          : c.args.value("restore").toBool() ? QStringLiteral("restore")
                                                             : QStringLiteral("read"));
        QCOMPARE(order, (QStringList{"clear", "read", "read", "read", "restore"}));
        // The answer comes before the files, so the announcement of the one file has to be waited
        // for.
        QTRY_COMPARE(viewer->count("fstart"), 1);
    }

    void grabOfAFolderSendsAtMost500()
    {
        QTemporaryDir selected;
        writeFiles(selected.filePath(QStringLiteral("big")), 800);
        TestHost host;
        host.fake.setSelection({selected.filePath(QStringLiteral("big"))}, 2);
        TransferManager viewerTransfers;
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        viewer->attachTransfers(&viewerTransfers);
        viewerTransfers.expectDesktopSave();
        viewer->send(Messages::fgrab());
        const auto res = viewer->next("fgrabres");
        QVERIFY(res);
        // 800 files are selected but the answer says 500: the number given is what will be sent,
        // not what was found.
        QCOMPARE(intOf(*res, "n"), Session::maxGrabFiles);
        // A grab while the first one's files are still on their way is ignored.
        viewer->send(Messages::fgrab());
        QTRY_COMPARE_WITH_TIMEOUT(viewer->count("fstart"), 500, 60000);
        QVERIFY(settled(*viewer, 7));
        // all_of is also true for an empty list, so the size check that follows is needed to show
        // that there really were 500 transfers.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(viewerTransfers.transfers().cbegin(),
                                             viewerTransfers.transfers().cend(),
                                             [](const auto& t) { return t->status == TransferStatus::Done; }),
                                 60000);
        QCOMPARE(viewerTransfers.transfers().size(), 500);
        // Still one answer, so the request made while files were on their way was dropped and not
        // kept for later.
        QCOMPARE(viewer->count("fgrabres"), 1);
        for (const auto& f : viewer->received)
            if (Msg::name(f) == "fstart")
                QCOMPARE(textOf(f, "dest"), QStringLiteral("desktop"));
        // Once the grab is over, another one runs.
        host.fake.setSelection({}, 0);
        viewer->send(Messages::fgrab());
        QVERIFY(viewer->next("fgrabres"));
    }

    void disconnectDuringGrab()
    {
        QTemporaryDir selected;
        writeFiles(selected.path(), 3);
        TestHost host;
        // The files would turn up after five empty polls, which leaves time to cut the connection
        // while the host is still polling.
        host.fake.setSelection({selected.path()}, 5);
        auto viewer = host.admit(QStringLiteral("control"));
        QVERIFY(viewer);
        viewer->send(Messages::fgrab());
        // Three calls are the clearing and at least two polls, so the grab is under way when the
        // connection breaks.
        QTRY_VERIFY(host.fake.count(HostMethod::clipboardFiles) >= 3);
        viewer->abort();
        QTRY_VERIFY(!host.server->controller());
        // The grab stops polling once the session is closed, and puts the clipboard back.
        QTRY_VERIFY(!host.fake.calls(HostMethod::clipboardFiles).isEmpty() &&
                    host.fake.calls(HostMethod::clipboardFiles).back().args.value("restore").toBool());
        // Counted after the restore. 600 ms is four polling pauses of 150 ms, so a grab that was
        // still running would raise the number.
        const int polls = host.fake.count(HostMethod::clipboardFiles);
        QTest::qWait(600);
        QCOMPARE(host.fake.count(HostMethod::clipboardFiles), polls);
        QVERIFY(host.transfers.transfers().isEmpty());
        // The server goes on.
        auto next = host.admit(QStringLiteral("control"));
        // A new viewer is admitted, so the broken session has given up its place as controller.
        QVERIFY(next);
    }

    void selectedFiles()
    {
        QTemporaryDir d;
        const QString root = d.path();
        writeFiles(root + QStringLiteral("/a"), 3);
        writeFiles(root + QStringLiteral("/a/deep/deeper"), 2);
        QDir().mkpath(root + QStringLiteral("/unreadable"));
        writeFiles(root + QStringLiteral("/unreadable"), 1);
        // Without the read and execute rights an ordinary user can neither list nor enter the
        // folder; the walk has to pass over it and go on.
        QFile::setPermissions(root + QStringLiteral("/unreadable"), QFileDevice::WriteOwner);
        // A link to a folder above itself: a walk that followed it would go round until the limit
        // was reached.
        QVERIFY(QFile::link(root + QStringLiteral("/a"), root + QStringLiteral("/a/deep/loop")));
        QVERIFY(QFile::link(root + QStringLiteral("/a/f0000.txt"), root + QStringLiteral("/single-link")));
        // Opening the file for writing is enough to create it; it stays empty, and an empty file
        // is collected like any other.
        QFile(root + QStringLiteral("/plain.txt")).open(QIODevice::WriteOnly);

        const QStringList files =
            collectSelectedFiles({root + QStringLiteral("/plain.txt"), root + QStringLiteral("/a"),
                                  root + QStringLiteral("/nowhere"), root + QStringLiteral("/single-link"),
                                  root + QStringLiteral("/unreadable")},
                                 500);
        // The rights are given back before the first check. A failing check leaves the function at
        // once, and the temporary folder could then not be removed.
        QFile::setPermissions(root + QStringLiteral("/unreadable"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The result follows the order of the selection, in which this file comes first.
        QCOMPARE(files.first(), root + QStringLiteral("/plain.txt"));
        QVERIFY(files.contains(root + QStringLiteral("/a/deep/deeper/f0001.txt")));
        QVERIFY(files.contains(root + QStringLiteral("/single-link")));
        // The link back to "a" is not walked again; root can read any folder, so allow its one file.
        const int fromUnreadable = files.contains(root + QStringLiteral("/unreadable/f0000.txt")) ? 1 : 0;
        // One plain file, three in "a", two in the folder below it and one link to a file make 7;
        // the path that does not exist adds nothing. The link counts by its own path although its
        // target is in the list too.
        QCOMPARE(files.size(), 1 + 3 + 2 + 1 + fromUnreadable);
        // The folder holds more than four files, so the walk must stop at the limit it is given.
        QCOMPARE(collectSelectedFiles({root}, 4).size(), 4);
    }
};

// Runs without a display, on a QCoreApplication, whose event loop serves both the host and the
// viewer.
QTEST_GUILESS_MAIN(SessionTest)
#include "test_session.moc"
