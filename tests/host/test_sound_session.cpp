// The host's sound for a viewer that offered to play it, over a real WebSocket on loopback with a fake
// sound channel: agreed only then, packets numbered in order, each switch closing the capture and opening
// it again, a host without PipeWire saying so, and a plain viewer getting none of it.

#include "core/message_readers.h"
#include "core/messages.h"
#include "core/msg.h"
#include "core/sound_packet.h"
#include "core/wire_constants.h"
#include "fake_native_sound.h"
#include "host/session.h"
#include "test_host.h"
#include "test_viewer.h"

#include <QTest>

using namespace tavro;

namespace {

std::optional<Json> welcomeOf(TestViewer& viewer, quint16 port, bool offer,
                              const QString& mode = QStringLiteral("control"))
{
    if (!viewer.openAndGreet(port))
        return std::nullopt;
    Messages::AuthOffer o;
    o.sound = offer;
    viewer.send(Messages::auth(QStringLiteral("viewer-1"), QStringLiteral("Test Viewer"), DeviceOs::Linux,
                               mode, {}, o));
    return viewer.next("welcome");
}

QList<SoundPacket> soundPackets(const TestViewer& viewer)
{
    QList<SoundPacket> out;
    for (const QByteArray& b : viewer.otherBinary)
        if (!b.isEmpty() && quint8(b[0]) == Wire::soundKind)
            if (auto p = SoundPacket::decode(b))
                out.append(*p);
    return out;
}

// Everything the viewer sent so far has been handled, and what the host answered has arrived.
bool settled(TestViewer& viewer, qint64 ts)
{
    viewer.send(Messages::ping(ts));
    const auto pong = viewer.next("pong");
    QTest::qWait(100);
    return pong.has_value();
}

const QByteArray opus = QByteArrayLiteral("\x08opus-bytes");

} // namespace

class SoundSessionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        host = std::make_unique<TestHost>();
        sound = std::make_unique<FakeNativeSound>();
        host->server->setSound(sound.get());
    }
    void cleanup()
    {
        host.reset();
        sound.reset();
    }

    void agreedOnlyWhenOfferedAndControlling_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("agreed");
        QTest::newRow("offered") << true << QStringLiteral("control") << true;
        QTest::newRow("plain viewer") << false << QStringLiteral("control") << false;
        QTest::newRow("camera") << true << QStringLiteral("camera") << false;
        QTest::newRow("files only") << true << QStringLiteral("files") << false;
    }
    void agreedOnlyWhenOfferedAndControlling()
    {
        QFETCH(bool, offered);
        QFETCH(QString, mode);
        QFETCH(bool, agreed);
        TestViewer viewer;
        const auto welcome = welcomeOf(viewer, host->port(), offered, mode);
        QVERIFY(welcome);
        // Without an agreement "welcome" is exactly the plain protocol's.
        Messages::Welcome expected{1280, 800, true, true, true, std::nullopt, {}, textOf(*welcome, "onceKey"),
                                   {}};
        if (mode == QLatin1String("camera"))
            expected.cameras = QList<CameraInfo>{};
        expected.sound = agreed;
        if (mode == QLatin1String("camera"))
            QVERIFY(!welcome->contains("sound"));
        else
            QCOMPARE(Msg::encode(*welcome), Msg::encode(Messages::welcome(expected)));
        QVERIFY(settled(viewer, 3));
        QCOMPARE(sound->capturing(), agreed);
        // What the computer plays reaches only a viewer that agreed.
        sound->play(opus, 1234);
        QVERIFY(settled(viewer, 4));
        QCOMPARE(soundPackets(viewer).size(), agreed ? 1 : 0);
        QCOMPARE(viewer.count("sound"), 0);
        if (!agreed)
            QCOMPARE(sound->capturesOpened, 0);
    }

    void packetsArriveInOrderWithTheirTimestamps()
    {
        TestViewer viewer;
        QVERIFY(welcomeOf(viewer, host->port(), true));
        QVERIFY(QTest::qWaitFor([&] { return sound->capturing(); }, 2000));
        for (int i = 0; i < 5; ++i)
            QVERIFY(sound->play(opus + char('0' + i), 1000 + 10000 * i));
        QVERIFY(QTest::qWaitFor([&] { return soundPackets(viewer).size() == 5; }, 3000));
        const auto packets = soundPackets(viewer);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(packets[i].seq, quint32(i));
            QCOMPARE(packets[i].timestampUs, 1000 + 10000 * i);
            QCOMPARE(packets[i].opus, opus + char('0' + i));
        }
        QCOMPARE(host->server->controller()->soundPacketsSent(), 5);
    }

    // The viewer's switch and the host user's "Share sound" each close the capture (nothing is captured,
    // nothing sent) and open it again; the numbers go on where they were, so the viewer sees no loss.
    void eitherSwitchStopsTheSoundAndResumesIt_data()
    {
        QTest::addColumn<bool>("viewerSwitch");
        QTest::newRow("viewer's switch") << true;
        QTest::newRow("host's Settings") << false;
    }
    void eitherSwitchStopsTheSoundAndResumesIt()
    {
        QFETCH(bool, viewerSwitch);
        TestViewer viewer;
        QVERIFY(welcomeOf(viewer, host->port(), true));
        QVERIFY(QTest::qWaitFor([&] { return sound->capturing(); }, 2000));
        QVERIFY(sound->play(opus));
        const auto turn = [&](bool on) {
            if (viewerSwitch)
                viewer.send(Messages::soundSwitch(on));
            else
                QVERIFY(host->settings->setShareSound(on));
        };
        turn(false);
        QVERIFY(QTest::qWaitFor([&] { return !sound->capturing(); }, 2000));
        QVERIFY(!sound->play(opus));
        if (!viewerSwitch) {
            const auto off = viewer.next("sound");
            QVERIFY(off);
            QCOMPARE(Msg::encode(*off), QStringLiteral(R"({"t":"sound","on":false})"));
        }
        turn(true);
        QVERIFY(QTest::qWaitFor([&] { return sound->capturing(); }, 2000));
        QCOMPARE(sound->capturesOpened, 2);
        if (!viewerSwitch) {
            const auto on = viewer.next("sound");
            QVERIFY(on);
            QCOMPARE(Msg::encode(*on), QStringLiteral(R"({"t":"sound","on":true})"));
        }
        QVERIFY(sound->play(opus));
        QVERIFY(QTest::qWaitFor([&] { return soundPackets(viewer).size() == 2; }, 3000));
        QCOMPARE(soundPackets(viewer).last().seq, quint32(1));
    }

    void switchedOffBeforeTheSessionCapturesNothing()
    {
        QVERIFY(host->settings->setShareSound(false));
        TestViewer viewer;
        const auto welcome = welcomeOf(viewer, host->port(), true);
        QVERIFY(welcome);
        QVERIFY(Readers::welcome(*welcome)->sound);
        const auto off = viewer.next("sound");
        QVERIFY(off);
        QCOMPARE(Msg::encode(*off), QStringLiteral(R"({"t":"sound","on":false})"));
        QVERIFY(settled(viewer, 5));
        QCOMPARE(sound->capturesOpened, 0);
    }

    void aHostWithoutPipeWireSaysSoOnce()
    {
        sound->available = false;
        TestViewer viewer;
        QVERIFY(welcomeOf(viewer, host->port(), true));
        const auto off = viewer.next("sound");
        QVERIFY(off);
        QCOMPARE(Msg::encode(*off), QStringLiteral(R"({"t":"sound","on":false,"reason":"nopipewire"})"));
        // Switching does not try again in this session, nor tell the viewer anything new.
        viewer.send(Messages::soundSwitch(false));
        viewer.send(Messages::soundSwitch(true));
        QVERIFY(host->settings->setShareSound(false));
        QVERIFY(host->settings->setShareSound(true));
        QVERIFY(settled(viewer, 6));
        QCOMPARE(viewer.count("sound"), 1);
        QCOMPARE(sound->capturesOpened, 0);
    }

    void theSessionsEndClosesTheCapture()
    {
        {
            TestViewer viewer;
            QVERIFY(welcomeOf(viewer, host->port(), true));
            QVERIFY(QTest::qWaitFor([&] { return sound->capturing(); }, 2000));
            viewer.close();
            QVERIFY(viewer.waitClosed());
        }
        QVERIFY(QTest::qWaitFor([&] { return !sound->capturing(); }, 3000));
    }

private:
    std::unique_ptr<TestHost> host;
    std::unique_ptr<FakeNativeSound> sound;
};

QTEST_GUILESS_MAIN(SoundSessionTest)
#include "test_sound_session.moc"
