// RemoteSession against the real HostServer (with the fake native layer) on 127.0.0.1: the whole
// conversation in each mode, pictures, input, take-overs, refusals, pairing and a host that restarts.

#include "host/session.h"
#include "host_on_loopback_test.h"
#include "result_printing.h"
#include "viewer/jpeg_decoder.h"

#include <QSignalSpy>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <qcoro/qcorotask.h>
#include <sys/socket.h>

using namespace tavro;
using namespace tavro::test;
using namespace std::chrono_literals;

// Drives viewer sessions over loopback sockets and checks both ends: what the session reports, and
// which calls reached host->fake. Where a test needs a special host, it prepares the fake, the
// approver or the settings before connectToHost, because the host acts on them while the session
// is being set up. Effects that cross the connection are polled with the QTRY macros or waitState,
// while things that must not happen get a fixed wait and then a plain check. Dropped links are
// made from the host side, by closing the controller or destroying the server; an orderly stop()
// is a different case and ends the session.
class RemoteSessionHostTest : public HostOnLoopbackTest {
    Q_OBJECT

    std::unique_ptr<RemoteSession> makeSession(const QString& id = QStringLiteral("viewer-1"),
                                               RemoteSessionOptions options = {})
    {
        // A scale of 1.0 is taken to mean that the caller set no timing. The whole timing struct
        // is then replaced, so a test that changes another timing field must change the scale too,
        // or its value is lost.
        if (options.timing.reconnectScale == 1.0)
            options.timing = quick();
        // Sessions share viewerSettings unless told otherwise, so a pairing key stored by one
        // session is there for the next one in the same test.
        if (!options.settings)
            options.settings = viewerSettings.get();
        return sessionTo(host->port(), id, options);
    }

private Q_SLOTS:
    // Qt Test runs init and cleanup around every test function and every data row, so call counts
    // and prompts start afresh each time. Sessions are locals of the test function and are gone
    // before cleanup runs.
    void init() { startHostAndViewer(); }
    void cleanup() { endHostAndViewer(); }

    // Follows a choice in both directions: selectMonitor goes to the host, and monitorShown
    // changes once the host's answer is back, which is why it is polled after each selection.
    void monitorChoiceFromViewerToHostAndBack()
    {
        const QList<MonitorInfo> monitors{{QStringLiteral("LEFT"), QRect(0, 0, 1920, 1080), true},
                                          {QStringLiteral("RIGHT"), QRect(1920, 0, 1920, 1080), false}};
        host->fake.setOutputs(monitors);
        auto s = makeSession();
        QSignalSpy lost(s.get(), &RemoteSession::monitorLost);
        s->connectToHost();
        // waitFor runs an event loop until ready() has a result, which lets the sockets work
        // meanwhile. An empty Result<> is success; a refusal would arrive here as an Error.
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        QCOMPARE(s->monitors(), monitors);
        QCOMPARE(s->monitorShown(), std::optional<QString>(QStringLiteral("LEFT")));

        s->selectMonitor(QStringLiteral("RIGHT"));
        QTRY_COMPARE(s->monitorShown(), std::optional<QString>(QStringLiteral("RIGHT")));
        // No name means all monitors at once: the native layer gets {"all": true} instead of a
        // name, and the viewer reports nullopt as the monitor shown.
        s->selectMonitor(std::nullopt);
        QTRY_COMPARE(s->monitorShown(), std::nullopt);
        QCOMPARE(host->fake.calls(HostMethod::selectOutput).last().args,
                 (QVariantMap{{QStringLiteral("all"), true}}));

        // The host loses the monitor shown: the viewer hears which, and what it shows now.
        s->selectMonitor(QStringLiteral("RIGHT"));
        QTRY_COMPARE(s->monitorShown(), std::optional<QString>(QStringLiteral("RIGHT")));
        // The shorter list has to be in place before loseOutput, so that LEFT is the one monitor
        // the host can fall back to when it looks for a replacement.
        host->fake.setOutputs({monitors.first()});
        host->fake.loseOutput();
        QTRY_COMPARE(lost.size(), 1);
        // The signal carries the lost monitor first and its replacement second. The session's own
        // state is then read without further waiting, so it must agree with the signal by this
        // time.
        QCOMPARE(lost.first().at(0).toString(), QStringLiteral("RIGHT"));
        QCOMPARE(lost.first().at(1).toString(), QStringLiteral("LEFT"));
        QCOMPARE(s->monitorShown(), std::optional<QString>(QStringLiteral("LEFT")));
        QCOMPARE(s->monitors().size(), 1);
    }

    // Monitors plugged in or out during the session reach the viewer's list without a reconnect; the one
    // shown stays shown.
    void monitorsChangedOnTheHostReachTheViewer()
    {
        const MonitorInfo left{QStringLiteral("LEFT"), QRect(0, 0, 1920, 1080), true};
        const MonitorInfo right{QStringLiteral("RIGHT"), QRect(1920, 0, 1280, 1024), false};
        host->fake.setOutputs({left});
        auto s = makeSession();
        QSignalSpy lost(s.get(), &RemoteSession::monitorLost);
        QSignalSpy reconnects(s.get(), &RemoteSession::reconnectScheduled);
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        QCOMPARE(s->monitors(), QList<MonitorInfo>{left});

        host->fake.setOutputs({left, right});
        // Six seconds instead of the five that QTRY_COMPARE allows by default, to leave the host
        // time to notice the change and pass it on.
        QTRY_COMPARE_WITH_TIMEOUT(s->monitors(), (QList<MonitorInfo>{left, right}), 6000);
        QCOMPARE(s->monitorShown(), std::optional<QString>(QStringLiteral("LEFT")));

        host->fake.setOutputs({left});
        QTRY_COMPARE_WITH_TIMEOUT(s->monitors(), QList<MonitorInfo>{left}, 6000);
        QCOMPARE(s->monitorShown(), std::optional<QString>(QStringLiteral("LEFT")));
        // RIGHT was removed while LEFT was shown, so the list shrinks without a monitorLost. That
        // signal is kept for losing the monitor on screen, as in the test before.
        QCOMPARE(lost.size(), 0);
        QCOMPARE(reconnects.size(), 0);
    }

    // The host's screen capture did not start: a viewer that agreed hears why, and the page says it; one
    // that did not offer hears nothing beyond the plain protocol.
    void aCaptureThatDidNotStartIsExplained_data()
    {
        QTest::addColumn<bool>("offers");
        QTest::newRow("offered") << true;
        QTest::newRow("plain") << false;
    }
    void aCaptureThatDidNotStartIsExplained()
    {
        QFETCH(bool, offers);
        // Set before connecting, because the host starts the capture as part of setting up the
        // session. The host puts its own name and a short sentence in front of this text, as the
        // expected string below shows.
        host->fake.failStartCapture(QStringLiteral("The system could not share the screen: no DMA-BUF"));
        RemoteSessionOptions options;
        options.captureErrors = offers;
        auto s = makeSession(QStringLiteral("viewer-1"), options);
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        const QString why = QStringLiteral(
            "Test Host could not share its screen: The system could not share the screen: no DMA-BUF");
        if (offers) {
            QTRY_COMPARE(s->reason(), why);
        } else {
            // The absence of a message cannot be polled for: the reason is empty from the start,
            // so a QTRY check would pass at once. The wait gives a wrongly sent message time to
            // arrive.
            QTest::qWait(500);
            QCOMPARE(s->reason(), QString());
        }
        // Streaming says that the session is set up, not that pictures flow: here it holds with no
        // frame at all.
        QCOMPARE(s->state(), SessionState::Streaming);
        QCOMPARE(s->framesTotal(), 0);
    }

    // Without the monitors option the viewer keeps an empty list and its selectMonitor has no
    // effect on the host. The count of outputs calls shows that the host does not even ask its
    // native layer for the list.
    void aViewerThatDoesNotOfferMonitorsSeesNone()
    {
        host->fake.setOutputs({{QStringLiteral("LEFT"), QRect(0, 0, 1920, 1080), true},
                               {QStringLiteral("RIGHT"), QRect(1920, 0, 1920, 1080), false}});
        RemoteSessionOptions options;
        options.monitors = false;
        auto s = makeSession(QStringLiteral("viewer-1"), options);
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        QVERIFY(s->monitors().isEmpty());
        s->selectMonitor(QStringLiteral("RIGHT"));
        QTest::qWait(200);
        QCOMPARE(host->fake.count(HostMethod::outputs), 0);
        QCOMPARE(host->fake.count(HostMethod::selectOutput), 0);
    }

    // The choice belongs to the session, not to one connection: after a drop the viewer has to
    // send it again, or the user would find another monitor on screen.
    void aReconnectAsksForTheChosenMonitorAgain()
    {
        host->fake.setOutputs({{QStringLiteral("LEFT"), QRect(0, 0, 1920, 1080), true},
                               {QStringLiteral("RIGHT"), QRect(1920, 0, 1920, 1080), false}});
        auto s = makeSession();
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        s->selectMonitor(QStringLiteral("RIGHT"));
        // The first selection must have reached the host before the link is cut. Otherwise it
        // could be lost with the connection, and the count of 2 below would never be reached.
        QTRY_COMPARE(host->fake.count(HostMethod::selectOutput), 1);
        QCoro::waitFor(host->server->controller()->close(QStringLiteral("network blip")));
        // Reconnecting is awaited first because the session may still be Streaming from before the
        // close, and the next wait could then pass without any reconnect.
        QVERIFY(waitState(*s, SessionState::Reconnecting));
        QVERIFY(waitState(*s, SessionState::Streaming, 8000));
        QTRY_COMPARE(host->fake.count(HostMethod::selectOutput), 2);
        QCOMPARE(host->fake.calls(HostMethod::selectOutput).last().args,
                 (QVariantMap{{QStringLiteral("name"), QStringLiteral("RIGHT")}}));
        QTRY_COMPARE(s->monitorShown(), std::optional<QString>(QStringLiteral("RIGHT")));
    }

    // Input events and acknowledgements are small: Nagle's algorithm would hold them behind unacknowledged
    // data.
    void viewerSocketSendsWithoutDelay_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("plain") << false;
        QTest::newRow("TLS") << true;
    }
    void viewerSocketSendsWithoutDelay()
    {
        QFETCH(bool, tls);
        RemoteSessionOptions options;
        options.tls = tls;
        auto s = makeSession(QStringLiteral("viewer-1"), options);
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        // QSslSocket derives from QAbstractSocket through QTcpSocket, so this one lookup finds the
        // socket in both rows. The cast below then proves that the TLS row really uses TLS.
        const auto* transport = s->findChild<QAbstractSocket*>();
        QVERIFY(transport);
        QCOMPARE(qobject_cast<const QSslSocket*>(transport) != nullptr, tls);
        int value = 0;
        socklen_t size = sizeof value;
        // Asks the kernel for the option on the live descriptor instead of trusting a value kept
        // by Qt. Any nonzero value means that it is on, so the check does not insist on 1.
        QCOMPARE(::getsockopt(int(transport->socketDescriptor()), IPPROTO_TCP, TCP_NODELAY, &value, &size),
                 0);
        QVERIFY(value != 0);
        QCoro::waitFor(s->close());
    }

    // Covers the life of a screen session in order: the capture starts with the default settings,
    // numbered pictures arrive and are decoded, statistics settle, and close() ends the capture on
    // the host.
    void screenSessionStreamsDecodesAndAcknowledges()
    {
        host->fake.setFrameSize(640, 360);
        auto s = makeSession();
        QList<quint32> numbers;
        // Connected before connectToHost so that no early picture is missed. The fake puts a
        // number into its pictures, and numberOf reads it back from the JPEG bytes as the viewer
        // received them.
        connect(s.get(), &RemoteSession::jpegFrame, this, [&](const QByteArray& jpeg) {
            if (const auto n = FakeNativeHost::numberOf(jpeg))
                numbers.append(*n);
        });
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        QVERIFY(s->canCapture());
        QTRY_VERIFY(host->fake.capturing());
        const auto start = host->fake.calls(QStringLiteral("startCapture"));
        QCOMPARE(start.size(), 1);
        QCOMPARE(start.first().args.value(QStringLiteral("fps")).toInt(), 30);
        QCOMPARE(start.first().args.value(QStringLiteral("maxWidth")).toInt(), 1920);

        // The host sends at most two pictures ahead of the acknowledgements: many pictures means the viewer
        // acknowledged them, and the numbers only grow.
        QTRY_VERIFY_WITH_TIMEOUT(s->framesTotal() >= 40, 10000);
        QVERIFY(numbers.size() >= 40);
        // Gaps are allowed, since the host may skip pictures while it waits for acknowledgements;
        // a repeated or older number is a failure. For example 3, 4, 7 passes and 3, 4, 4 does
        // not.
        for (qsizetype i = 1; i < numbers.size(); ++i)
            QVERIFY2(numbers[i] > numbers[i - 1],
                     qPrintable(QStringLiteral("%1 after %2").arg(numbers[i]).arg(numbers[i - 1])));
        // The size comes from the decoded image, so it shows that the JPEG was decoded and not
        // only counted.
        QCOMPARE(s->image().size(), QSize(640, 360));

        // Statistics: about 30 frames per second were asked for; the host ticks at 60 per second.
        QTRY_VERIFY_WITH_TIMEOUT(s->fps() >= 15, 3000);
        // The bounds are wide on purpose: half of the requested 30 at the bottom, for slow
        // machines, and a little over the 60 ticks at the top.
        QVERIFY2(s->fps() <= 65, qPrintable(QString::number(s->fps())));
        // Kilobytes become kilobits by the factor 8: at 30 frames per second the rate must exceed
        // 30 * 8 * 0.5 = 120 kbit/s.
        QVERIFY(s->kbps() > s->fps() * 8 * 0.5); // every frame is a real JPEG of more than 0.5 KB
        QTRY_VERIFY_WITH_TIMEOUT(host->fake.count(QStringLiteral("latestFrame")) > 0, 1000);
        QVERIFY(s->rttMs() >= 0 && s->rttMs() < 200);

        // Closing stops the capture on the host.
        QCoro::waitFor(s->close());
        QCOMPARE(s->state(), SessionState::Closed);
        // The viewer is Closed as soon as close() finishes, but the host learns of it over the
        // network, so the end of the capture is polled. The controller is looked at only after
        // that.
        QTRY_VERIFY(!host->fake.capturing());
        QVERIFY(!host->server->controller());
    }

    // A new preset in mid-session makes the host call startCapture a second time with the new
    // values, on the same connection. Sharp asks for 20 frames per second, where the default
    // session above asks for 30.
    void presetChangeReachesTheNativeLayer()
    {
        auto s = makeSession();
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Streaming));
        // Waits for the first capture so that the second call can only come from setPreset.
        QTRY_COMPARE(host->fake.count(QStringLiteral("startCapture")), 1);
        s->setPreset(QualityPreset::Sharp);
        QTRY_COMPARE(host->fake.count(QStringLiteral("startCapture")), 2);
        const auto call = host->fake.calls(QStringLiteral("startCapture")).last();
        QCOMPARE(call.args.value(QStringLiteral("fps")).toInt(), 20);
        QCOMPARE(call.args.value(QStringLiteral("quality")).toInt(), 88);
        QCOMPARE(call.args.value(QStringLiteral("maxWidth")).toInt(), 0);
    }

    // Pointer moves may be merged, but clicks, keys, text and scrolling must all arrive, and a
    // pending move must go out before the button press. Otherwise the click would land at the old
    // position.
    void inputReachesTheNativeLayerCoalesced()
    {
        auto s = makeSession();
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Streaming));
        // Both moves are made without returning to the event loop, so the later one replaces the
        // earlier: only (0.25, 0.75) reaches the host.
        s->pointer(PointerKind::Move, 0.1, 0.1);
        s->pointer(PointerKind::Move, 0.25, 0.75);
        s->pointer(PointerKind::Down, 0.25, 0.75);
        s->pointer(PointerKind::Up, 0.25, 0.75);
        s->key(QStringLiteral("Enter"), true);
        s->key(QStringLiteral("Enter"), false);
        // The accented letter takes two bytes in UTF-8, so this also checks that text survives
        // encoding and decoding.
        s->text(QStringLiteral("héllo"));
        s->scroll(0.5, 0.5, 0, 240);
        // The scroll was sent last and the connection keeps the order, so once it has arrived the
        // earlier events can be counted without waiting.
        QTRY_COMPARE(host->fake.count(QStringLiteral("scroll")), 1);
        const auto pointer = host->fake.calls(QStringLiteral("pointer"));
        QCOMPARE(pointer.size(), 3); // the two moves became one
        QCOMPARE(pointer[0].args.value(QStringLiteral("kind")).toString(), QStringLiteral("move"));
        QCOMPARE(pointer[0].args.value(QStringLiteral("x")).toDouble(), 0.25);
        QCOMPARE(pointer[0].args.value(QStringLiteral("y")).toDouble(), 0.75);
        QCOMPARE(pointer[1].args.value(QStringLiteral("kind")).toString(), QStringLiteral("down"));
        QCOMPARE(pointer[2].args.value(QStringLiteral("kind")).toString(), QStringLiteral("up"));
        QCOMPARE(host->fake.count(QStringLiteral("key")), 2);
        QCOMPARE(
            host->fake.calls(QStringLiteral("text")).first().args.value(QStringLiteral("text")).toString(),
            QStringLiteral("héllo"));
        QCOMPARE(
            host->fake.calls(QStringLiteral("scroll")).first().args.value(QStringLiteral("dy")).toDouble(),
            240.0);
    }

    // The rule is the same for screen and camera, that the newcomer wins; only the text shown to
    // the displaced viewer differs.
    void takeOvers_data()
    {
        QTest::addColumn<bool>("camera");
        QTest::addColumn<QString>("reason");
        QTest::newRow("screen") << false << "Another device took over this session";
        QTest::newRow("camera") << true << "Another device opened this camera";
    }
    void takeOvers()
    {
        QFETCH(bool, camera);
        QFETCH(QString, reason);
        RemoteSessionOptions o;
        o.cameraMode = camera;
        o.timing = quick();
        auto first = makeSession(QStringLiteral("viewer-1"), o);
        first->connectToHost();
        QVERIFY(waitState(*first, SessionState::Streaming));
        auto second = makeSession(QStringLiteral("viewer-2"), o);
        second->connectToHost();
        QVERIFY(waitState(*second, SessionState::Streaming));
        // The displaced session must end as Failed, not Reconnecting: if it came back by itself,
        // the two viewers would push each other out in turn.
        QVERIFY(waitState(*first, SessionState::Failed));
        QCOMPARE(first->reason(), reason);
        // The one sent away does not come back.
        QTest::qWait(500);
        QCOMPARE(first->state(), SessionState::Failed);
        QCOMPARE(second->state(), SessionState::Streaming);
    }

    // A camera session picks a camera without being told: the host offers one, and the session
    // starts it by its id. Quality 72 belongs to the Balanced preset set here.
    void cameraSessionAndItsEndings()
    {
        RemoteSessionOptions o;
        o.cameraMode = true;
        o.preset = QualityPreset::Balanced;
        o.timing = quick();
        auto s = makeSession(QStringLiteral("viewer-1"), o);
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Streaming));
        QCOMPARE(s->cameras().size(), 1);
        QCOMPARE(s->camera()->id, QStringLiteral("cam-1"));
        QTRY_VERIFY(host->fake.cameraRunning());
        const auto start = host->fake.calls(QStringLiteral("startCamera")).first();
        QCOMPARE(start.args.value(QStringLiteral("id")).toString(), QStringLiteral("cam-1"));
        QCOMPARE(start.args.value(QStringLiteral("quality")).toInt(), 72);
        QTRY_VERIFY(s->framesTotal() >= 3);
        QVERIFY(s->canCamera());

        QCoro::waitFor(host->server->stopCameraSharing());
        // Ending the sharing is a decision on the host, so the session fails with a reason to show
        // and does not try to reconnect.
        QVERIFY(waitState(*s, SessionState::Failed));
        QCOMPARE(s->reason(), QStringLiteral("Test Host stopped sharing its camera"));
        QTRY_VERIFY(!host->fake.cameraRunning());
    }

    // A camera that fails to start does not end the session. The error becomes the reason while
    // the state remains Streaming, and the viewer asks for the camera once more by itself.
    void cameraErrorShowsAndRetriesOnce()
    {
        host->fake.failStartCamera(QStringLiteral("Camera busy"));
        RemoteSessionOptions o;
        o.cameraMode = true;
        o.timing = quick();
        auto s = makeSession(QStringLiteral("viewer-1"), o);
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Streaming));
        QTRY_COMPARE(s->reason(), QStringLiteral("Camera busy"));
        QCOMPARE(s->state(), SessionState::Streaming);
        // The automatic retry after the camera error; this time the camera starts and pictures clear the
        // text.
        host->fake.failStartCamera(QString());
        // One failed start plus one retry makes 2. The failure has to be lifted before the retry
        // comes, or the second start would fail as well.
        QTRY_COMPARE(host->fake.count(QStringLiteral("startCamera")), 2);
        QTRY_VERIFY(s->framesTotal() > 0);
        QVERIFY(s->reason().isEmpty());
    }

    // One refusal comes from a host setting and one from the user's answer to the prompt. The
    // viewer must treat both as final and show the matching text.
    void refusals_data()
    {
        QTest::addColumn<bool>("camera");
        QTest::addColumn<QString>("reason");
        QTest::newRow("camera sharing off") << true << "Camera access is turned off on Test Host";
        QTest::newRow("user denies") << false << "Test Host did not allow this device";
    }
    void refusals()
    {
        QFETCH(bool, camera);
        QFETCH(QString, reason);
        if (camera)
            host->settings->setAllowCamera(false);
        else
            host->approver.setAutoAnswer(AccessDecision::Deny);
        RemoteSessionOptions o;
        o.cameraMode = camera;
        o.timing = quick();
        auto s = makeSession(QStringLiteral("viewer-1"), o);
        s->connectToHost();
        // ready() also finishes when the session fails, and its Error holds the same text that the
        // user sees, so no separate wait for the state is needed.
        QCOMPARE(QCoro::waitFor(s->ready()), Error(reason));
        QCOMPARE(s->state(), SessionState::Failed);
        // Leaves time for a reconnect to show itself: a refused viewer that kept trying would
        // prompt the host's user again and again.
        QTest::qWait(400);
        QCOMPARE(s->state(), SessionState::Failed);
    }

    // Goes through three cases that share one host: an unknown viewer that is approved for good,
    // the same viewer returning with its key, and a device that claims the same id without the
    // key.
    void pairingWithTheRealHost()
    {
        // Unknown viewer: the host asks its user, the viewer says it is waiting.
        host->approver.setAutoAnswer(std::nullopt);
        auto s = makeSession();
        QSignalSpy asked(&host->approver, &ScriptedApprover::wasAsked);
        s->connectToHost();
        QVERIFY(asked.wait(3000));
        // The prompt opens on the host first and the viewer is told afterwards, so this is polled
        // even though wasAsked has already fired.
        QTRY_VERIFY(s->waitingForApproval());
        QCOMPARE(s->state(), SessionState::Connecting);
        // The first argument of wasAsked is the number of the request, which answer() needs to
        // find the open prompt.
        QVERIFY(host->approver.answer(asked.first().first().toULongLong(), AccessDecision::AlwaysAllow));
        QVERIFY(waitState(*s, SessionState::Streaming));
        QVERIFY(!s->waitingForApproval());
        // AlwaysAllow leaves the same key on both sides: the viewer files it under the host's
        // device id, the host under the viewer's id. If the two differed, the next connection
        // would be asked about again.
        QVERIFY(!viewerSettings->pairingKey(host->settings->deviceId()).isEmpty());
        QCOMPARE(host->settings->trustedDevice(QStringLiteral("viewer-1"))->key,
                 viewerSettings->pairingKey(host->settings->deviceId()));
        // Ends the first session, so the stored key is what the next one has to rely on.
        s.reset();

        // Paired: admitted without a prompt, and the page never shows the waiting hint.
        auto again = makeSession();
        // The waiting hint could come and go between two polls, so it is sampled at every changed
        // signal and remembered.
        bool sawWaiting = false;
        connect(again.get(), &RemoteSession::changed, this,
                [&] { sawWaiting |= again->waitingForApproval(); });
        again->connectToHost();
        QVERIFY(waitState(*again, SessionState::Streaming));
        QCOMPARE(host->approver.asked.size(), 1);
        QTest::qWait(300);
        QVERIFY(!sawWaiting);

        // Another device with the same id but without the key is asked about again.
        QTemporaryDir otherDir;
        auto otherSettings = AppSettings::load(otherDir.filePath(QStringLiteral("other.ini")));
        RemoteSessionOptions o;
        o.timing = quick();
        // The session gets a plain pointer, so otherSettings has to outlive it. It is declared
        // before impostor and is therefore destroyed after it.
        o.settings = otherSettings.get();
        auto impostor = makeSession(QStringLiteral("viewer-1"), o);
        impostor->connectToHost();
        QTRY_COMPARE(host->approver.asked.size(), 2);
        // An open prompt for the second device must not disturb the one already admitted.
        QCOMPARE(again->state(), SessionState::Streaming);
    }

    // AllowOnce gives the viewer a key that lives in memory only. It covers reconnects while the
    // host goes on hosting, but it is never written to the settings and ends with the hosting.
    void allowOnceSurvivesABlipButIsNotStored()
    {
        host->approver.setAutoAnswer(AccessDecision::AllowOnce);
        auto s = makeSession();
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Streaming));
        QCOMPARE(host->approver.asked.size(), 1);
        QVERIFY(viewerSettings->pairingKey(host->settings->deviceId()).isEmpty());

        // The link drops while hosting goes on; the reconnect proves itself with the once key and is not
        // asked about again.
        host->approver.setAutoAnswer(std::nullopt);
        // Checked first because the next line dereferences the controller.
        QVERIFY(host->server->controller());
        QCoro::waitFor(host->server->controller()->close(QStringLiteral("network blip")));
        QVERIFY(waitState(*s, SessionState::Reconnecting));
        QVERIFY(waitState(*s, SessionState::Streaming, 8000));
        // Automatic answers are off by now, so a second prompt would have left the viewer waiting.
        // The count confirms that there was none.
        QCOMPARE(host->approver.asked.size(), 1);
        QVERIFY(viewerSettings->pairingKey(host->settings->deviceId()).isEmpty());

        // Hosting stopped and started again: the session ends, and on Retry the once key is void, so the user
        // is asked again.
        QCoro::waitFor(host->server->stop());
        QVERIFY(waitState(*s, SessionState::Failed));
        // The session still points at its old port, so the host must listen there again before
        // Retry, which is a second connectToHost on the same session.
        host->server->setListenAddress(QHostAddress::LocalHost, s->port());
        host->server->start();
        s->connectToHost();
        QTRY_COMPARE_WITH_TIMEOUT(host->approver.asked.size(), 2, 8000);
        QTRY_VERIFY(s->waitingForApproval());
    }

    // Turning hosting off (or quitting) is on purpose: the viewer says so at once instead of retrying a host
    // that is gone, and Retry finds it once it hosts again. (Camera sharing has a switch of its own.)
    void hostThatStopsEndsTheSession()
    {
        RemoteSessionOptions o;
        o.timing = quick();
        auto s = makeSession(QStringLiteral("viewer-1"), o);
        QSignalSpy scheduled(s.get(), &RemoteSession::reconnectScheduled);
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Streaming));
        QTRY_VERIFY(s->framesTotal() > 0);
        // Kept for the restart: the session reconnects to the port it was given at the start.
        const quint16 port = s->port();

        QCoro::waitFor(host->server->stop());
        QVERIFY(waitState(*s, SessionState::Failed));
        QCOMPARE(s->reason(), QStringLiteral("Test Host stopped hosting"));
        QTest::qWait(500); // a reconnect would have been scheduled by now (300 ms scaled)
        QCOMPARE(s->state(), SessionState::Failed);
        QVERIFY(scheduled.isEmpty());

        host->server->setListenAddress(QHostAddress::LocalHost, port);
        host->server->start();
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Streaming, 8000));
        // A fresh reading after the restart, so that pictures from before the stop cannot satisfy
        // the next check.
        const qint64 frames = s->framesTotal();
        QTRY_VERIFY(s->framesTotal() > frames);
    }

    // A host that went away without saying so (its program ended abruptly) and came back on the same port.
    void reconnectsAfterHostRestart()
    {
        host->fake.setFrameSize(320, 240);
        auto s = makeSession();
        QSignalSpy scheduled(s.get(), &RemoteSession::reconnectScheduled);
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Streaming));
        QTRY_VERIFY(s->framesTotal() > 0);
        const quint16 port = s->port();
        // Builds a new server on the old port around the same native layer, transfers and
        // settings, so pairings stored in the settings carry over. Timings, approver and address
        // are set before start(). The result is false if the server is not listening.
        const auto restart = [&] {
            host->server = std::make_unique<HostServer>(host->native, host->transfers, *host->settings);
            HostServer::Timings timings;
            timings.promptWindow = {};
            host->server->setTimings(timings);
            host->server->setApprover(&host->approver);
            host->server->setListenAddress(QHostAddress::LocalHost, port);
            host->server->start();
            return host->server->listening();
        };

        for (int round = 1; round <= 2; ++round) {
            // Destroying the server without stop() means the viewer is not told that hosting
            // ended, so it treats the loss as a dropped link.
            host->server.reset();
            QVERIFY(waitState(*s, SessionState::Reconnecting));
            // The spy counts over the whole test. Round 1 needs 2 scheduled attempts; the drop at
            // the end of the round adds at least one, giving 3, and round 2 then needs 5.
            QTRY_VERIFY(scheduled.size() >= 3 * round - 1); // refused attempts while the host is away
            QVERIFY(restart());
            QVERIFY(waitState(*s, SessionState::Streaming, 8000));
            const qint64 frames = s->framesTotal();
            QTRY_VERIFY(s->framesTotal() > frames);
            // "welcome" reset the counter: the next drop starts again at 300 ms.
            const qsizetype before = scheduled.size();
            host->server.reset();
            QTRY_VERIFY(scheduled.size() > before);
            // The entry at index before is the first one after this drop: attempt 1 with a delay
            // of 300. A counter that had not been reset would show a higher attempt number.
            QCOMPARE(scheduled.at(before), (QVariantList{1, 300}));
            QVERIFY(restart());
            QVERIFY(waitState(*s, SessionState::Streaming, 8000));
        }
    }

    // A files-only session reaches Streaming like the others but starts no capture and does not
    // become the controller, so it leaves that place free for a screen viewer.
    void filesOnlySessionGetsNoPictures()
    {
        RemoteSessionOptions o;
        o.filesOnly = true;
        o.timing = quick();
        auto s = makeSession(QStringLiteral("viewer-1"), o);
        s->connectToHost();
        QVERIFY(waitState(*s, SessionState::Streaming));
        QTest::qWait(300);
        QCOMPARE(host->fake.count(QStringLiteral("startCapture")), 0);
        QCOMPARE(s->framesTotal(), 0);
        QVERIFY(!host->server->controller());
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(RemoteSessionHostTest)
#include "test_remote_session_host.moc"
