// The native host layer's Wayland backend through the real desktop portal (xdg-desktop-portal) on headless
// mutter: a test backend of the portal answers the consent dialog as each case tells it and does the work
// through mutter's own screen cast and remote desktop APIs, as a desktop's backend does. Consent, capture of
// a Wayland client's window, pointer, scroll and keys reaching that window, the stored consent, and a viewer
// on loopback controlling the desktop through the host.

#include "core/messages.h"
#include "core/native_host_layer.h"
#include "host_call.h"
#include "jpeg_probe.h"
#include "test_host.h"
#include "wayland/screen_consent_store.h"
#include "wayland_colour_client.h"
#include "wayland_desktop.h"
#include "wayland_host_fixture.h"

#include <QCoreApplication>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

using namespace tavro;
using namespace tavro::test;

namespace {
const QSize screen(1280, 800);
// This test program started with this flag starts a desktop, prints its folder and waits to be killed.
constexpr const char* desktopThenWait = "--desktop-then-wait";

int startDesktopAndWait(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    WaylandDesktop desktop(screen, WaylandDesktop::Compositor::Mutter);
    std::printf("%s\n",
                qPrintable(desktop.skipReason().isEmpty() ? desktop.path(QString())
                                                          : QStringLiteral("skip ") + desktop.skipReason()));
    std::fflush(stdout);
    ::pause();
    return 0;
}

// Whether process `pid` still runs (a zombie does not).
bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(") ");
    return end > 0 && line.mid(end + 2, 1) != "Z";
}
} // namespace

class PortalHostTest : public WaylandHostFixture {
    Q_OBJECT

    bool requestScreen() { return done(plugin->requestPermission(QStringLiteral("capture"))); }

private Q_SLOTS:
    void initTestCase()
    {
        desktop = std::make_unique<WaylandDesktop>(screen, WaylandDesktop::Compositor::MutterPortal);
        if (!desktop->skipReason().isEmpty())
            QSKIP(qPrintable(QStringLiteral("no headless mutter with the desktop portal: ") +
                             desktop->skipReason()));
        newPlugin(consentFile());
        QVERIFY(client.start(desktop->clientEnvironment(clientRuntime.path())));
    }

    void cleanupTestCase()
    {
        plugin.reset();
        client.stop();
        desktop.reset();
    }

    // In test order: a refused consent, an allowed one, what it allows, then the remembered consent.
    void refusedConsentGrantsNeitherScreenNorInput()
    {
        QVERIFY(desktop->setConsent(false));
        const int dialogs = desktop->dialogs();
        QVERIFY(requestScreen());
        QCOMPARE(desktop->dialogs(), dialogs + 1);
        const HostCaps c = caps();
        QCOMPARE(c.canCapture, false);
        QVERIFY2(c.captureReason.contains(QLatin1String("not allowed")), qPrintable(c.captureReason));
        QCOMPARE(c.canInput, false);
        QVERIFY2(c.inputReason.contains(QLatin1String("not allowed")), qPrintable(c.inputReason));
        // A viewer's start asks again, and gets nothing either.
        const NativeHost::Done start = callHost(plugin->startCapture(30, 1920, 70));
        QVERIFY(!start.ok());
        QCOMPARE(start.error().code, QStringLiteral("capture"));
        QCOMPARE(desktop->dialogs(), dialogs + 2);
        QCOMPARE(ScreenConsentStore(consentFile()).token(), QString());
    }

    // The portal's backend fails by itself (as one that cannot capture on this compositor does): nothing is
    // granted, and the reason says the system could not share the screen rather than that it was refused.
    void aFailingPortalIsNotCalledARefusal()
    {
        QVERIFY(desktop->setConsentAnswer(QStringLiteral("fail")));
        QVERIFY(requestScreen());
        const HostCaps c = caps();
        QCOMPARE(c.canCapture, false);
        const QString reason = c.captureReason;
        QVERIFY2(reason.startsWith(QLatin1String("The system could not share the screen: the desktop portal "
                                                 "failed while")),
                 qPrintable(reason));
        QVERIFY2(!reason.contains(QLatin1String("not allowed")), qPrintable(reason));
    }

    void allowedConsentGrantsScreenAndInputInOneDialog()
    {
        QVERIFY(desktop->setConsent(true));
        const int dialogs = desktop->dialogs();
        QVERIFY(requestScreen());
        const HostCaps c = caps();
        QVERIFY2(c.canCapture,
                 qPrintable(c.captureReason + QLatin1Char('\n') + desktop->log(QStringLiteral("portal")) +
                            desktop->log(QStringLiteral("backend"))));
        QVERIFY2(c.canInput, qPrintable(c.inputReason));
        QCOMPARE(c.screenW, screen.width());
        QCOMPARE(c.screenH, screen.height());
        QCOMPARE(desktop->dialogs(), dialogs + 1);
        // Started now, the capture needs no second answer.
        QVERIFY(done(plugin->startCapture(30, 640, 70)));
        QCOMPARE(desktop->dialogs(), dialogs + 1);
        client.paint("00c000");
        QVERIFY2(waitForColour(QColor(0x00, 0xc0, 0x00)) > 0,
                 "the client's colour never showed in the host's pictures");

        // mutter 43 may lose the first click and the first key press of a remote desktop session (its
        // virtual devices are made on first use): these go first, before the cases that check input.
        for (const PointerKind kind : {PointerKind::Down, PointerKind::Up})
            QVERIFY(done(plugin->pointer(kind, RemoteButton::Left, 0.5, 0.5)));
        for (const bool down : {true, false})
            QVERIFY(done(plugin->key(QStringLiteral("Shift"), down)));
        // Late ones must not be taken for the next case's.
        (void)client.nextReport(QStringLiteral("release "), 3000);
        (void)client.nextReport(QStringLiteral("key "), 3000);
        client.dropReports();
    }

    void pointerButtonsReachTheClient_data()
    {
        QTest::addColumn<qint64>("button"); // as the viewer names it
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("qtButton");
        QTest::newRow("left") << qint64(0) << 0.25 << 0.5 << int(Qt::LeftButton);
        QTest::newRow("right") << qint64(1) << 0.75 << 0.25 << int(Qt::RightButton);
        QTest::newRow("middle") << qint64(2) << 0.5 << 0.9 << int(Qt::MiddleButton);
    }
    void pointerButtonsReachTheClient()
    {
        QFETCH(qint64, button);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, qtButton);
        client.dropReports();
        for (const PointerKind kind : {PointerKind::Move, PointerKind::Down, PointerKind::Up})
            QVERIFY(done(plugin->pointer(kind, RemoteButton(button), x, y)));
        const int px = qRound(x * (screen.width() - 1)), py = qRound(y * (screen.height() - 1));
        for (const QString& what : {QStringLiteral("press"), QStringLiteral("release")}) {
            const QStringList report = client.nextReport(what + QLatin1Char(' ')).split(QLatin1Char(' '));
            QVERIFY2(report.size() == 4,
                     qPrintable(what + QStringLiteral(" never reached the client; it saw: ") +
                                client.passedOver.join(QLatin1String(", "))));
            QCOMPARE(report[1].toInt(), qtButton);
            QVERIFY2(std::abs(report[2].toInt() - px) <= 1 && std::abs(report[3].toInt() - py) <= 1,
                     qPrintable(report.join(QLatin1Char(' '))));
        }
    }

    void scrollingReachesTheClient()
    {
        client.dropReports();
        // Towards the end of the content: the client sees the wheel turned towards the user.
        QVERIFY(done(plugin->scroll(0.5, 0.5, 0.0, 120.0)));
        const QStringList report = client.nextReport(QStringLiteral("wheel ")).split(QLatin1Char(' '));
        QVERIFY2(report.size() == 3, "no scrolling reached the client");
        QVERIFY2(report[2].toInt() < 0, qPrintable(report.join(QLatin1Char(' '))));
    }

    void typedTextAndKeysReachTheClient()
    {
        client.dropReports();
        const QString text = QStringLiteral("Hello, Wayland! 42");
        QVERIFY(done(plugin->text(text)));
        QCOMPARE(client.typedText(text.size()), text);
        // Each key was let go: nothing repeats.
        QCOMPARE(client.nextReport(QStringLiteral("key "), 1000), QString());
        // Named keys, and a held modifier: Shift with a key types its capital.
        const std::pair<QString, bool> keys[] = {
            {QStringLiteral("Shift"), true}, {QStringLiteral("q"), true},
            {QStringLiteral("q"), false},    {QStringLiteral("Shift"), false},
            {QStringLiteral("Enter"), true}, {QStringLiteral("Enter"), false}};
        for (const auto& [name, down] : keys)
            QVERIFY(done(plugin->key(name, down)));
        QCOMPARE(client.typedText(2), QStringLiteral("Q\r"));
    }

    void aViewerOnLoopbackSeesAndControlsTheDesktop()
    {
        TestHost host(AccessDecision::AllowOnce, {}, plugin.get());
        auto viewer = std::make_unique<TestViewer>();
        QVERIFY(viewer->openAndGreet(host.port()));
        viewer->auth(QStringLiteral("control"));
        const std::optional<Json> welcome = viewer->next("welcome");
        QVERIFY(welcome);
        QCOMPARE(intOf(*welcome, "screenW"), qint64(screen.width()));
        QCOMPARE(intOf(*welcome, "screenH"), qint64(screen.height()));
        viewer->setAckDelay(0);
        viewer->send(Messages::stream(QualityPreset::Balanced));
        client.paint("2040ff");
        const bool blue = QTest::qWaitFor(
            [&] {
                if (viewer->frames.isEmpty())
                    return false;
                const VideoFrame& f = viewer->frames.last();
                const QImage image = decodeJpeg(QByteArray(f.data.data(), f.data.size()));
                return !image.isNull() &&
                       ColourClient::shows(image.pixel(image.width() / 2, image.height() / 2),
                                           QColor(0x20, 0x40, 0xff));
            },
            10000);
        QVERIFY2(blue, qPrintable(QStringLiteral("%1 pictures came, none showed the client's colour")
                                      .arg(viewer->frames.size())));

        client.dropReports();
        viewer->send(Messages::ptr(PointerKind::Move, RemoteButton::Left, 0.5, 0.5));
        viewer->send(Messages::ptr(PointerKind::Down, RemoteButton::Left, 0.5, 0.5));
        viewer->send(Messages::ptr(PointerKind::Up, RemoteButton::Left, 0.5, 0.5));
        const QStringList press = client.nextReport(QStringLiteral("press ")).split(QLatin1Char(' '));
        QVERIFY2(press.size() == 4, "the viewer's click never reached the client");
        QVERIFY(std::abs(press[2].toInt() - screen.width() / 2) <= 1);
        // A Windows line break is one Return (the client reports Return's text, a carriage return).
        viewer->send(Messages::text(QStringLiteral("o\r\nk")));
        QCOMPARE(client.typedText(3), QStringLiteral("o\rk"));

        // The file grab presses the copy shortcut through the portal's keys. This process has no clipboard
        // of the desktop (the native layer gives the neutral answer: none), so the grab finds no files.
        QCOMPARE(callHost(plugin->clipboardFiles(false)).value(), QStringList());
        client.dropReports();
        viewer->send(Messages::fgrab());
        const QString copy = QStringLiteral("key %1 03").arg(int(Qt::Key_C));
        QCOMPARE(client.nextReport(copy), copy);
        const std::optional<Json> grabbed = viewer->next("fgrabres", 8000);
        QVERIFY(grabbed);
        QCOMPARE(intOf(*grabbed, "n"), qint64(0));

        viewer->close();
        QVERIFY(viewer->waitClosed());
    }

    void aRemoteDesktopConsentIsKeptWhereThePortalCan()
    {
        // Portals before RemoteDesktop version 2 (Debian 12 has 1.16 with version 1) cannot restore a remote
        // desktop session: no token is stored, and a new start asks again. Later ones keep the consent.
        QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                                          QStringLiteral("/org/freedesktop/portal/desktop"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.freedesktop.portal.RemoteDesktop") << QStringLiteral("version");
        const QDBusReply<QDBusVariant> version = desktop->bus().call(get);
        QVERIFY2(version.isValid(), qPrintable(version.error().message()));
        const bool persists = version.value().variant().toUInt() >= 2;

        QCOMPARE(ScreenConsentStore(consentFile()).token().isEmpty(), !persists);
        QVERIFY(desktop->setConsent(persists ? false : true));
        newPlugin(consentFile());
        const int dialogs = desktop->dialogs();
        QCOMPARE(caps().canCapture, persists);
        QVERIFY(requestScreen());
        QCOMPARE(desktop->dialogs(), persists ? dialogs : dialogs + 1);
        const HostCaps c = caps();
        QVERIFY2(c.canCapture, qPrintable(c.captureReason));
        QVERIFY2(c.canInput, qPrintable(c.inputReason));
    }

    void aScreenCastConsentIsRememberedAcrossStarts()
    {
        QVERIFY(desktop->setRemoteDesktop(false));
        const QString file = desktop->path(QStringLiteral("screen-cast-consent.ini"));
        newPlugin(file);
        QVERIFY(desktop->setConsent(true));
        QVERIFY(requestScreen());
        HostCaps c = caps();
        QVERIFY2(c.canCapture, qPrintable(c.captureReason));
        QCOMPARE(c.canInput, false);
        QVERIFY2(c.inputReason.contains(QLatin1String("RemoteDesktop")), qPrintable(c.inputReason));
        // Nor has mutter the virtual devices of wlroots' desktops: the reason names what is missing.
        QVERIFY2(c.inputReason.contains(QLatin1String("zwlr_virtual_pointer_manager_v1")),
                 qPrintable(c.inputReason));
        const QString token = ScreenConsentStore(file).token();
        QVERIFY(!token.isEmpty());
        // The stream of a screen cast alone is captured too.
        QVERIFY(done(plugin->startCapture(30, 1920, 70)));
        client.paint("8000c0");
        QVERIFY(waitForColour(QColor(0x80, 0x00, 0xc0)) > 0);

        // The next start: a dialog would now refuse, so only the stored consent can let it in.
        QVERIFY(desktop->setConsent(false));
        const int dialogs = desktop->dialogs();
        newPlugin(file);
        QCOMPARE(caps().canCapture, true);
        QVERIFY(requestScreen());
        c = caps();
        QVERIFY2(c.canCapture, qPrintable(c.captureReason));
        QCOMPARE(c.screenW, screen.width());
        QVERIFY(done(plugin->startCapture(30, 1920, 70)));
        QCOMPARE(desktop->dialogs(), dialogs);
        lastSeq = 0;
        client.paint("c0c000");
        QVERIFY(waitForColour(QColor(0xc0, 0xc0, 0x00)) > 0);
    }

    void aKilledTestLeavesNoDesktopBehind()
    {
        // A test binary killed outright (as by a time-out) runs no destructor: the desktop's own watchdog
        // must end it.
        QProcess owner;
        owner.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        owner.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(desktopThenWait)});
        QVERIFY(owner.waitForReadyRead(60000));
        const QString dir = QString::fromUtf8(owner.readLine()).trimmed();
        QVERIFY2(!dir.startsWith(QLatin1String("skip ")), qPrintable(dir));
        QFile pidsFile(dir + QStringLiteral("/pids"));
        QVERIFY(pidsFile.open(QIODevice::ReadOnly));
        QList<qint64> pids;
        for (const QByteArray& line : pidsFile.readAll().split('\n'))
            if (const qint64 pid = line.split(' ').value(0).toLongLong(); pid > 0)
                pids.append(pid);
        QVERIFY(pids.size() >= 4); // bus, PipeWire, WirePlumber, mutter
        for (const qint64 pid : pids)
            QVERIFY(running(pid));
        ::kill(pid_t(owner.processId()), SIGKILL);
        QVERIFY(owner.waitForFinished(5000));
        // The watchdog's stop empties the pid list last.
        const bool allGone = QTest::qWaitFor(
            [&] {
                return std::none_of(pids.begin(), pids.end(), [](qint64 pid) { return running(pid); }) &&
                       QFileInfo(pidsFile).size() == 0;
            },
            15000);
        QTest::qWait(200); // the stop's own last step
        QDir(dir).removeRecursively();
        QVERIFY2(allGone, "the desktop outlived the test program that started it");
    }
};

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], ColourClient::flag) == 0)
        return ColourClient::run(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], desktopThenWait) == 0)
        return startDesktopAndWait(argc, argv);
    // The desktop has no X display: one of the machine the test runs on must not stand in for its clipboard.
    qunsetenv("DISPLAY");
    QCoreApplication app(argc, argv);
    PortalHostTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_portal_host.moc"
