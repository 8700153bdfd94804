// The native host layer's Wayland backend on a real headless compositor (sway) with its own bus, PipeWire
// and desktop portal: consent through the portal, the screen through the portal's PipeWire stream, input
// through sway's virtual pointer and keyboard (its portal has no remote desktop) under the same consent
// (what that input does on sway is checked in test_wlr_virtual_input).

#include "core/native_host_layer.h"
#include "host_call.h"
#include "jpeg_probe.h"
#include "wayland/screen_consent_store.h"
#include "wayland_colour_client.h"
#include "wayland_desktop.h"
#include "wayland_host_fixture.h"

#include <QGuiApplication>
#include <QTest>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace tavro;
using namespace tavro::test;

namespace {
const QSize screen(1280, 800);
} // namespace

class WaylandHostTest : public WaylandHostFixture {
    Q_OBJECT

    bool noScreenCopy = false; // the portal cannot share the screen on this machine (see below)

    void press(PointerKind kind, RemoteButton button, double x, double y)
    {
        QVERIFY(done(plugin->pointer(kind, button, x, y)));
    }
    bool askForScreen() { return done(plugin->requestPermission(QStringLiteral("capture"))); }

private Q_SLOTS:
    void initTestCase()
    {
        desktop = std::make_unique<WaylandDesktop>(screen);
        if (!desktop->skipReason().isEmpty())
            QSKIP(qPrintable(QStringLiteral("no headless Wayland desktop: ") + desktop->skipReason()));
        newPlugin(consentFile());
        QVERIFY(plugin);
        QVERIFY(client.start(desktop->clientEnvironment(clientRuntime.path())));
    }

    void cleanupTestCase()
    {
        plugin.reset();
        client.stop();
        desktop.reset();
    }

    void init()
    {
        const QByteArray name = QTest::currentTestFunction();
        if (noScreenCopy && name != "beforeConsentNothingIsGranted" &&
            name != "refusedConsentReportsCaptureNotGranted" && name != "aRefusalLetsNoInputThrough")
            QSKIP("the portal cannot share this machine's screen (see "
                  "allowedConsentGrantsCaptureAndKeepsTheToken)");
    }

    // In test order: before any consent, a refused one, then an allowed one.
    void beforeConsentNothingIsGranted()
    {
        const HostCaps c = caps();
        QCOMPARE(c.backend, QStringLiteral("wayland"));
        QCOMPARE(c.canCapture, false);
        QCOMPARE(c.captureReason, QStringLiteral("Screen sharing has not been allowed yet"));
        QCOMPARE(c.canInput, false);
        QCOMPARE(c.inputReason, QStringLiteral("Screen sharing has not been allowed yet"));
        QCOMPARE(latestFrameIsNull(), true);
    }

    void refusedConsentReportsCaptureNotGranted()
    {
        QVERIFY(desktop->setConsent(false));
        QVERIFY(askForScreen());
        HostCaps c = caps();
        QCOMPARE(c.canCapture, false);
        QVERIFY2(c.captureReason.contains(QLatin1String("not allowed")), qPrintable(c.captureReason));
        // Input goes with the screen on this desktop: refused with it.
        QCOMPARE(c.canInput, false);
        QVERIFY2(c.inputReason.contains(QLatin1String("not allowed")), qPrintable(c.inputReason));
        // Nor does a viewer's start capture without the consent.
        const NativeHost::Done start = callHost(plugin->startCapture(30, 1920, 70));
        QVERIFY(!start.ok());
        QCOMPARE(start.error().code, QStringLiteral("capture"));
        QCOMPARE(latestFrameIsNull(), true);
        QCOMPARE(ScreenConsentStore(consentFile()).token(), QString());
    }

    void allowedConsentGrantsCaptureAndKeepsTheToken()
    {
        QVERIFY(desktop->setConsent(true));
        QVERIFY(askForScreen());
        const HostCaps c = caps();
        // wlroots without a GPU renders with pixman, whose screen copies have no DMA-BUF, and
        // xdg-desktop-portal-wlr 0.7 then refuses every screen cast.
        if (!c.canCapture && desktop->log(QStringLiteral("xdpw"))
                                 .contains(QLatin1String("unable to receive a valid format"))) {
            noScreenCopy = true;
            QSKIP("xdg-desktop-portal-wlr cannot share a screen that sway renders in software (no DMA-BUF)");
        }
        QVERIFY2(c.canCapture, qPrintable(c.captureReason));
        QVERIFY(c.captureReason.isEmpty());
        QCOMPARE(c.screenW, screen.width());
        QCOMPARE(c.screenH, screen.height());
        // wlroots' portal has no remote desktop: input goes through sway's virtual devices, granted with the
        // screen.
        QVERIFY2(c.canInput, qPrintable(c.inputReason));
        QVERIFY(c.inputReason.isEmpty());
    }

    void capturesWhatAWaylandClientPaints_data()
    {
        QTest::addColumn<QByteArray>("rrggbb");
        QTest::newRow("green") << QByteArray("00c000");
        QTest::newRow("blue") << QByteArray("2040ff");
        QTest::newRow("white") << QByteArray("ffffff");
    }
    void capturesWhatAWaylandClientPaints()
    {
        QFETCH(QByteArray, rrggbb);
        QVERIFY(done(plugin->startCapture(30, 640, 70)));
        client.paint(rrggbb.constData());
        const QColor colour(QStringLiteral("#") + QString::fromLatin1(rrggbb));
        QVERIFY2(waitForColour(colour) > 0, "the client's colour never showed in the host's pictures");
        const std::optional<CapturedFrame> frame = frameAfter(lastSeq - 1);
        QVERIFY(frame);
        QCOMPARE(frame->w, 640);
        QCOMPARE(frame->h, 400);
        QVERIFY(!frame->h264);
    }

    void anUnchangedScreenSendsNoPictures()
    {
        QVERIFY(done(plugin->startCapture(30, 1920, 70)));
        client.paint("804000");
        QVERIFY(waitForColour(QColor(0x80, 0x40, 0x00)) > 0);
        // Let the last change settle, then nothing may come.
        QTest::qWait(500);
        while (const std::optional<CapturedFrame> newer = frameAfter(lastSeq))
            lastSeq = newer->seq;
        const qint64 before = plugin->captureStats().frames;
        QTest::qWait(1500);
        QCOMPARE(plugin->captureStats().frames, before);
        QVERIFY(!frameAfter(lastSeq));
        // A change still shows.
        client.paint("008080");
        QVERIFY(waitForColour(QColor(0x00, 0x80, 0x80)) > 0);
    }

    void h264PicturesComeFromTheSameStream()
    {
        QVERIFY(done(plugin->startCapture(30, 1920, 70, {true, 0})));
        client.paint("400080");
        // An H.264 picture is handed out once: keep the one that came.
        std::optional<CapturedFrame> frame;
        QVERIFY(QTest::qWaitFor([&] { return (frame = frameAfter(0)).has_value(); }, 10000));
        QVERIFY(frame->h264);
        QCOMPARE(frame->keyframe, true);
        QCOMPARE(frame->w, screen.width());
        QVERIFY(!frame->data.isEmpty());
        QVERIFY(done(plugin->stopCapture()));
    }

    void aLaterStartUsesTheStoredConsent()
    {
        const QString token = ScreenConsentStore(consentFile()).token();
        if (token.isEmpty())
            QSKIP("this portal gives no restore token");
        // A dialog would now refuse: only the token can let the new session in.
        QVERIFY(desktop->setConsent(false));
        newPlugin(consentFile());
        QCOMPARE(caps().canCapture, true);
        QVERIFY(done(plugin->startCapture(30, 1920, 70)));
        client.paint("c0c000");
        QVERIFY(waitForColour(QColor(0xc0, 0xc0, 0x00)) > 0);
    }

    void aRefusalLetsNoInputThrough()
    {
        // A start without a stored consent, which the dialog refuses.
        QVERIFY(desktop->setConsent(false));
        newPlugin(desktop->path(QStringLiteral("no-consent.ini")));
        QVERIFY(askForScreen());
        const HostCaps c = caps();
        QCOMPARE(c.canInput, false);
        QVERIFY2(c.inputReason.contains(QLatin1String("not allowed")), qPrintable(c.inputReason));
        client.dropReports();
        press(PointerKind::Down, RemoteButton::Left, 0.5, 0.5);
        press(PointerKind::Up, RemoteButton::Left, 0.5, 0.5);
        QVERIFY(done(plugin->text(QStringLiteral("x"))));
        QCOMPARE(client.nextReport(QStringLiteral("press "), 1500), QString());
        QCOMPARE(client.nextReport(QStringLiteral("key "), 500), QString());
    }

private:
    bool latestFrameIsNull()
    {
        const auto r = callHost(plugin->latestFrame(0));
        return r.ok() && !r.value();
    }
};

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], ColourClient::flag) == 0)
        return ColourClient::run(argc, argv);
    QCoreApplication app(argc, argv);
    WaylandHostTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_wayland_host.moc"
