// Monitor choice through the host channel on a screen of two monitors side by side: what "outputs" lists,
// what each choice captures, where the pointer lands, and the fall-back when a chosen monitor goes away.

#include "core/native_host_layer.h"
#include "host_call.h"
#include "jpeg_probe.h"
#include "test_window.h"
#include "xvfb_server.h"

#include <QProcess>
#include <QTest>
#include <memory>

using namespace tavro;
using namespace tavro::test;

namespace {
// Runs a host layer against an Xvfb screen that xrandr splits into two monitors, each painted in
// its own flat colour, so the width and colour of a captured picture tell which output it came
// from. The server, the host layer and the painted window are built once and shared by the tests.
// A test typically selects an output, starts capture, then polls for a picture that fits before it
// checks pixels or the pointer.
const QSize screen(3840, 1080);
const QRect left(0, 0, 1920, 1080);
const QRect right(1920, 0, 1920, 1080);
constexpr unsigned long leftColour = 0xff0000;
constexpr unsigned long rightColour = 0x0000ff;
// Allowed error per channel, for JPEG loss. Pure red and pure blue differ by 255 in two channels,
// so it cannot confuse the monitors.
constexpr int tolerance = 24;

// Compares channel by channel: for 0xff0000 it accepts red from 231 to 255, and green and blue up
// to 24.
bool near(QRgb pixel, unsigned long rgb)
{
    return std::abs(qRed(pixel) - int((rgb >> 16) & 0xff)) <= tolerance &&
           std::abs(qGreen(pixel) - int((rgb >> 8) & 0xff)) <= tolerance &&
           std::abs(qBlue(pixel) - int(rgb & 0xff)) <= tolerance;
}

// Builds the form xrandr --setmonitor expects, pixels/millimetres for each side and then the
// offset: `right` gives 1920/500x1080/280+1920+0.
QString geometry(QRect r)
{
    return QStringLiteral("%1/500x%2/280+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}
} // namespace

// Qt Test runs the slots in the order declared, so the test that deletes RIGHT must stay behind
// those that need two monitors.
class TestMonitorChoice : public QObject {
    Q_OBJECT

private:
    bool done(QCoro::Task<NativeHost::Done> call) { return callHost(std::move(call)).ok(); }
    // The whole screen with `all`, else the monitor `name` (empty: the primary one).
    bool select(bool all, const QString& name = {})
    {
        // An empty name is still passed as a present optional; only nullopt means the whole
        // screen.
        return done(plugin->selectOutput(all ? std::nullopt : std::optional(name)));
    }
    // 30 frames a second at quality 70. Width limit 0 means no scaling, so picture columns equal
    // pixels of the chosen output.
    bool startWhole() { return done(plugin->startCapture(30, 0, 70)); }

    bool xrandr(const QStringList& arguments)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Only the child's environment is changed, so xrandr talks to the test server and not to
        // the display of whoever runs the tests.
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(xvfb->name()));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xrandr"), arguments);
        // A program that cannot start, runs past ten seconds, crashes or returns non-zero counts
        // as failure.
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // Waits for a picture newer than `afterSeq` that passes `accept`.
    std::optional<CapturedFrame> frameWhere(qint64 afterSeq,
                                            const std::function<bool(const CapturedFrame&)>& accept)
    {
        // Stays empty if nothing fits within five seconds, so callers can test the result
        // directly. `afterSeq` does not move on, and rejected pictures are simply polled past.
        std::optional<CapturedFrame> found;
        (void)QTest::qWaitFor(
            [&] {
                const std::optional<CapturedFrame> f = callHost(plugin->latestFrame(afterSeq)).value();
                if (f && accept(*f))
                    found = f;
                return found.has_value();
            },
            5000);
        return found;
    }

    static int widthOf(const CapturedFrame& f) { return f.w; }

    std::unique_ptr<XvfbServer> xvfb;
    std::unique_ptr<NativeHostLayer> plugin;
    std::unique_ptr<TestWindow> background;

private Q_SLOTS:
    void initTestCase()
    {
        xvfb = std::make_unique<XvfbServer>(screen);
        QVERIFY2(!xvfb->name().isEmpty(), "Xvfb did not start");
        // The screen's one output becomes the left monitor; the right one is a monitor of no output.
        QVERIFY2(xrandr({QStringLiteral("--setmonitor"), QStringLiteral("LEFT"), geometry(left),
                         QStringLiteral("screen")}),
                 "xrandr --setmonitor failed (is x11-xserver-utils installed?)");
        // Both monitors are defined before the host layer is created.
        QVERIFY(xrandr({QStringLiteral("--setmonitor"), QStringLiteral("RIGHT"), geometry(right),
                        QStringLiteral("none")}));
        plugin = NativeHostLayer::create(xvfb->name());
        QVERIFY(plugin);
        background = std::make_unique<TestWindow>(xvfb->name(), QRect(QPoint(0, 0), screen), 0x000000);
        QVERIFY(background->ok());
        background->fill(left, leftColour);
        background->fill(right, rightColour);
    }

    // Runs before each test and must succeed even when no capture is running, as before the first
    // one.
    void init() { QVERIFY(done(plugin->stopCapture())); }

    void cleanupTestCase()
    {
        // The host layer and the window use the server's display, so the server goes last.
        plugin.reset();
        background.reset();
        xvfb.reset();
    }

    void listsTheMonitors()
    {
        const auto reply = callHost(plugin->outputs());
        QVERIFY(reply.ok());
        const QList<MonitorInfo> list = reply.value();
        QCOMPARE(list.size(), 2);
        // Keyed by name, so the test does not depend on the order of the list. A missing name
        // gives a null rectangle and fails the comparison.
        QMap<QString, QRect> rects;
        int primaries = 0;
        for (const MonitorInfo& m : list) {
            rects.insert(m.name, m.rect);
            primaries += m.primary;
        }
        QCOMPARE(rects.value(QStringLiteral("LEFT")), left);
        QCOMPARE(rects.value(QStringLiteral("RIGHT")), right);
        QCOMPARE(primaries, 1);
    }

    void eachChoiceShowsItsOwnPixels_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("leftColumns"); // columns of the picture that must show the left colour
        QTest::addColumn<QList<int>>("rightColumns");
        QTest::newRow("default: the primary, left")
            << false << QString() << 1920 << QList<int>{10, 1900} << QList<int>{};
        QTest::newRow("left by name")
            << false << QStringLiteral("LEFT") << 1920 << QList<int>{10, 1900} << QList<int>{};
        QTest::newRow("right by name")
            << false << QStringLiteral("RIGHT") << 1920 << QList<int>{} << QList<int>{10, 1900};
        QTest::newRow("all monitors")
            << true << QString() << 3840 << QList<int>{10, 1900} << QList<int>{1940, 3830};
    }
    void eachChoiceShowsItsOwnPixels()
    {
        QFETCH(bool, all);
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(QList<int>, leftColumns);
        QFETCH(QList<int>, rightColumns);
        // Parks the pointer in the bottom right corner, so a drawn cursor stays clear of the
        // sampled row 540.
        background->warpPointer({screen.width() - 1, screen.height() - 1});
        QVERIFY(select(all, name));
        QVERIFY(startWhole());
        // Width separates one monitor from the whole screen; left and right are equally wide, so
        // the colour checks below tell them apart.
        const auto frame = frameWhere(0, [&](const CapturedFrame& f) { return widthOf(f) == width; });
        QVERIFY2(frame, "no picture of the chosen output's width");
        QCOMPARE(frame->h, 1080);
        QVERIFY(!frame->outputLost);
        const QImage image = decodeJpeg(frame->data);
        for (int x : leftColumns)
            QVERIFY2(near(image.pixel(x, 540), leftColour), qPrintable(QString::number(x)));
        for (int x : rightColumns)
            QVERIFY2(near(image.pixel(x, 540), rightColour), qPrintable(QString::number(x)));
    }

    void switchingWhileCapturingShowsTheNewOutput()
    {
        QVERIFY(startWhole());
        const auto first = frameWhere(0, [](const CapturedFrame&) { return true; });
        QVERIFY(first);
        QVERIFY(select(false, QStringLiteral("RIGHT")));
        // Column 960 is red in a picture of the whole screen or of LEFT, so blue there means RIGHT
        // alone is shown.
        const auto after = frameWhere(first->seq, [](const CapturedFrame& f) {
            const QImage image = decodeJpeg(f.data);
            return near(image.pixel(960, 540), rightColour);
        });
        QVERIFY2(after, "the right monitor never showed");
    }

    void pointerLandsOnTheChosenOutput_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("name");
        // In screen coordinates, not relative to the monitor: for RIGHT, 1920 + 1920 / 2 = 2880.
        QTest::addColumn<QPoint>("centre");
        QTest::newRow("primary") << false << QString() << QPoint(960, 540);
        QTest::newRow("right") << false << QStringLiteral("RIGHT") << QPoint(2880, 540);
        QTest::newRow("all") << true << QString() << QPoint(1920, 540);
    }
    void pointerLandsOnTheChosenOutput()
    {
        QFETCH(bool, all);
        QFETCH(QString, name);
        QFETCH(QPoint, centre);
        QVERIFY(select(all, name));
        QVERIFY(startWhole());
        const int width = all ? 3840 : 1920;
        QVERIFY(frameWhere(0, [&](const CapturedFrame& f) { return widthOf(f) == width; }));
        QVERIFY(done(plugin->pointer(PointerKind::Move, RemoteButton::Left, 0.5, 0.5)));
        QTRY_COMPARE(background->pointer(), centre);
        // The bottom left corner: for RIGHT, x is 2880 - 960 = 1920. A fraction of 1.0 must land
        // on the last row, 1079, not one past it.
        QVERIFY(done(plugin->pointer(PointerKind::Move, RemoteButton::Left, 0.0, 1.0)));
        QTRY_COMPARE(background->pointer(), QPoint(centre.x() - width / 2, 1079));
    }

    void aViewerLeavingBringsBackThePrimary()
    {
        QVERIFY(select(true));
        // Without this reset the choice of all monitors would give pictures 3840 wide.
        QVERIFY(done(plugin->resetInput()));
        QVERIFY(startWhole());
        QVERIFY(frameWhere(0, [](const CapturedFrame& f) { return widthOf(f) == 1920; }));
    }

    // Last: it removes a monitor.
    void aLostMonitorFallsBackToThePrimary()
    {
        QVERIFY(select(false, QStringLiteral("RIGHT")));
        QVERIFY(startWhole());
        // Proves RIGHT was really being captured before it is removed, and gives the sequence
        // number to look beyond.
        const auto before = frameWhere(
            0, [](const CapturedFrame& f) { return near(decodeJpeg(f.data).pixel(960, 540), rightColour); });
        QVERIFY(before);
        QVERIFY(xrandr({QStringLiteral("--delmonitor"), QStringLiteral("RIGHT")}));
        // No event tells of a monitor removed by hand: the capturer finds out within a recheck.
        background->fill({0, 0, 100, 100}, 0x00ff00);
        const auto after = frameWhere(before->seq, [](const CapturedFrame& f) { return f.outputLost; });
        QVERIFY2(after, "the lost monitor was never reported");
        QVERIFY(after->outputLost);
        // The picture that reports the loss must already show the primary. The green patch covers
        // only the top left corner, so the centre is still red.
        const QImage image = decodeJpeg(after->data);
        QVERIFY(near(image.pixel(960, 540), leftColour));
        QCOMPARE(callHost(plugin->outputs()).value().size(), 1);
        // Pointing now lands on what is shown.
        QVERIFY(done(plugin->pointer(PointerKind::Move, RemoteButton::Left, 0.5, 0.5)));
        // The centre of the removed monitor would have been x = 2880.
        QTRY_COMPARE(background->pointer(), QPoint(960, 540));
    }
};

// Uses QCoreApplication, so the test process needs no display of its own.
QTEST_GUILESS_MAIN(TestMonitorChoice)
#include "test_monitor_choice.moc"
