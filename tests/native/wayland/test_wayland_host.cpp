// The native host layer's Wayland backend on a real headless compositor (sway) with its own bus, PipeWire
// and desktop portal: consent through the portal, the screen through the portal's PipeWire stream, input
// through sway's virtual pointer and keyboard (its portal has no remote desktop) under the same consent
// (what that input does on sway is checked in test_wlr_virtual_input).

#include "channel/host_channel.h"
#include "core/tavro_host_plugin.h"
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

    void press(const QString& kind, qint64 button, double x, double y)
    {
        call(HostMethod::pointer, QVariantMap{{QStringLiteral("kind"), kind},
                                              {QStringLiteral("button"), button},
                                              {QStringLiteral("x"), x},
                                              {QStringLiteral("y"), y}});
    }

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
        channel.setHandler(nullptr);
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
        const QVariantMap c = caps();
        QCOMPARE(c.value(QStringLiteral("backend")).toString(), QStringLiteral("wayland"));
        QCOMPARE(c.value(QStringLiteral("captureGranted")).toBool(), false);
        QCOMPARE(c.value(QStringLiteral("captureReason")).toString(),
                 QStringLiteral("Screen sharing has not been allowed yet"));
        QCOMPARE(c.value(QStringLiteral("inputGranted")).toBool(), false);
        QCOMPARE(c.value(QStringLiteral("inputReason")).toString(),
                 QStringLiteral("Screen sharing has not been allowed yet"));
        QCOMPARE(latestFrameIsNull(), true);
    }

    void refusedConsentReportsCaptureNotGranted()
    {
        QVERIFY(desktop->setConsent(false));
        QCOMPARE(call(HostMethod::requestPermission,
                      QVariantMap{{QStringLiteral("which"), QStringLiteral("capture")}})
                     .kind,
                 HostReply::Kind::Success);
        QVariantMap c = caps();
        QCOMPARE(c.value(QStringLiteral("captureGranted")).toBool(), false);
        QVERIFY2(c.value(QStringLiteral("captureReason")).toString().contains(QLatin1String("not allowed")),
                 qPrintable(c.value(QStringLiteral("captureReason")).toString()));
        // Input goes with the screen on this desktop: refused with it.
        QCOMPARE(c.value(QStringLiteral("inputGranted")).toBool(), false);
        QVERIFY2(c.value(QStringLiteral("inputReason")).toString().contains(QLatin1String("not allowed")),
                 qPrintable(c.value(QStringLiteral("inputReason")).toString()));
        // Nor does a viewer's start capture without the consent.
        const HostReply start = call(HostMethod::startCapture);
        QCOMPARE(start.kind, HostReply::Kind::Error);
        QCOMPARE(start.code, QStringLiteral("capture"));
        QCOMPARE(latestFrameIsNull(), true);
        QCOMPARE(ScreenConsentStore(consentFile()).token(), QString());
    }

    void allowedConsentGrantsCaptureAndKeepsTheToken()
    {
        QVERIFY(desktop->setConsent(true));
        QCOMPARE(call(HostMethod::requestPermission,
                      QVariantMap{{QStringLiteral("which"), QStringLiteral("capture")}})
                     .kind,
                 HostReply::Kind::Success);
        const QVariantMap c = caps();
        // wlroots without a GPU renders with pixman, whose screen copies have no DMA-BUF, and
        // xdg-desktop-portal-wlr 0.7 then refuses every screen cast.
        if (!c.value(QStringLiteral("captureGranted")).toBool() &&
            desktop->log(QStringLiteral("xdpw"))
                .contains(QLatin1String("unable to receive a valid format"))) {
            noScreenCopy = true;
            QSKIP("xdg-desktop-portal-wlr cannot share a screen that sway renders in software (no DMA-BUF)");
        }
        QVERIFY2(c.value(QStringLiteral("captureGranted")).toBool(),
                 qPrintable(c.value(QStringLiteral("captureReason")).toString()));
        QVERIFY(!c.contains(QStringLiteral("captureReason")));
        QCOMPARE(c.value(QStringLiteral("screenW")).toLongLong(), qint64(screen.width()));
        QCOMPARE(c.value(QStringLiteral("screenH")).toLongLong(), qint64(screen.height()));
        // wlroots' portal has no remote desktop: input goes through sway's virtual devices, granted with the
        // screen.
        QVERIFY2(c.value(QStringLiteral("inputGranted")).toBool(),
                 qPrintable(c.value(QStringLiteral("inputReason")).toString()));
        QVERIFY(!c.contains(QStringLiteral("inputReason")));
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
        QCOMPARE(call(HostMethod::startCapture, QVariantMap{{QStringLiteral("maxWidth"), 640}}).kind,
                 HostReply::Kind::Success);
        client.paint(rrggbb.constData());
        const QColor colour(QStringLiteral("#") + QString::fromLatin1(rrggbb));
        QVERIFY2(waitForColour(colour) > 0, "the client's colour never showed in the host's pictures");
        const QVariantMap frame = frameAfter(lastSeq - 1);
        QCOMPARE(frame.value(QStringLiteral("w")).toLongLong(), 640);
        QCOMPARE(frame.value(QStringLiteral("h")).toLongLong(), 400);
        QCOMPARE(frame.value(QStringLiteral("codec")).toString(), QStringLiteral("jpeg"));
    }

    void anUnchangedScreenSendsNoPictures()
    {
        QCOMPARE(call(HostMethod::startCapture).kind, HostReply::Kind::Success);
        client.paint("804000");
        QVERIFY(waitForColour(QColor(0x80, 0x40, 0x00)) > 0);
        // Let the last change settle, then nothing may come.
        QTest::qWait(500);
        while (!frameAfter(lastSeq).isEmpty())
            lastSeq = frameAfter(lastSeq).value(QStringLiteral("seq")).toLongLong();
        const qint64 before = plugin->captureStats().frames;
        QTest::qWait(1500);
        QCOMPARE(plugin->captureStats().frames, before);
        QVERIFY(frameAfter(lastSeq).isEmpty());
        // A change still shows.
        client.paint("008080");
        QVERIFY(waitForColour(QColor(0x00, 0x80, 0x80)) > 0);
    }

    void h264PicturesComeFromTheSameStream()
    {
        QCOMPARE(
            call(HostMethod::startCapture, QVariantMap{{QStringLiteral("codec"), QStringLiteral("h264")}})
                .kind,
            HostReply::Kind::Success);
        client.paint("400080");
        // An H.264 picture is handed out once: keep the one that came.
        QVariantMap frame;
        QVERIFY(QTest::qWaitFor([&] { return !(frame = frameAfter(0)).isEmpty(); }, 10000));
        QCOMPARE(frame.value(QStringLiteral("codec")).toString(), QStringLiteral("h264"));
        QCOMPARE(frame.value(QStringLiteral("keyframe")).toBool(), true);
        QCOMPARE(frame.value(QStringLiteral("w")).toLongLong(), qint64(screen.width()));
        QVERIFY(!frame.value(QStringLiteral("data")).toByteArray().isEmpty());
        QCOMPARE(call(HostMethod::stopCapture).kind, HostReply::Kind::Success);
    }

    void aLaterStartUsesTheStoredConsent()
    {
        const QString token = ScreenConsentStore(consentFile()).token();
        if (token.isEmpty())
            QSKIP("this portal gives no restore token");
        // A dialog would now refuse: only the token can let the new session in.
        QVERIFY(desktop->setConsent(false));
        newPlugin(consentFile());
        QCOMPARE(caps().value(QStringLiteral("captureGranted")).toBool(), true);
        QCOMPARE(call(HostMethod::startCapture).kind, HostReply::Kind::Success);
        client.paint("c0c000");
        QVERIFY(waitForColour(QColor(0xc0, 0xc0, 0x00)) > 0);
    }

    void aRefusalLetsNoInputThrough()
    {
        // A start without a stored consent, which the dialog refuses.
        QVERIFY(desktop->setConsent(false));
        newPlugin(desktop->path(QStringLiteral("no-consent.ini")));
        QCOMPARE(call(HostMethod::requestPermission,
                      QVariantMap{{QStringLiteral("which"), QStringLiteral("capture")}})
                     .kind,
                 HostReply::Kind::Success);
        const QVariantMap c = caps();
        QCOMPARE(c.value(QStringLiteral("inputGranted")).toBool(), false);
        QVERIFY2(c.value(QStringLiteral("inputReason")).toString().contains(QLatin1String("not allowed")),
                 qPrintable(c.value(QStringLiteral("inputReason")).toString()));
        client.dropReports();
        press(QStringLiteral("down"), 0, 0.5, 0.5);
        press(QStringLiteral("up"), 0, 0.5, 0.5);
        call(HostMethod::text, QVariantMap{{QStringLiteral("text"), QStringLiteral("x")}});
        QCOMPARE(client.nextReport(QStringLiteral("press "), 1500), QString());
        QCOMPARE(client.nextReport(QStringLiteral("key "), 500), QString());
    }

private:
    bool latestFrameIsNull()
    {
        const HostReply r = call(HostMethod::latestFrame, QVariantMap{{QStringLiteral("afterSeq"), 0}});
        return r.kind == HostReply::Kind::Success && !r.value.isValid();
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
