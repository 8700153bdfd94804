// Monitor choice through the host channel on a screen of two monitors side by side: what "outputs" lists,
// what each choice captures, where the pointer lands, and the fall-back when a chosen monitor goes away.

#include "channel/host_channel.h"
#include "core/tavro_host_plugin.h"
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
const QSize screen(3840, 1080);
const QRect left(0, 0, 1920, 1080);
const QRect right(1920, 0, 1920, 1080);
constexpr unsigned long leftColour = 0xff0000;
constexpr unsigned long rightColour = 0x0000ff;
constexpr int tolerance = 24;

bool near(QRgb pixel, unsigned long rgb)
{
    return std::abs(qRed(pixel) - int((rgb >> 16) & 0xff)) <= tolerance &&
           std::abs(qGreen(pixel) - int((rgb >> 8) & 0xff)) <= tolerance &&
           std::abs(qBlue(pixel) - int(rgb & 0xff)) <= tolerance;
}

QString geometry(QRect r)
{
    return QStringLiteral("%1/500x%2/280+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}
} // namespace

class TestMonitorChoice : public QObject {
    Q_OBJECT

private:
    HostReply call(const QString& method, const QVariant& argument = {})
    {
        return callHost(channel, method, argument);
    }

    bool xrandr(const QStringList& arguments)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(xvfb->name()));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xrandr"), arguments);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // Waits for a picture newer than `afterSeq` that passes `accept`.
    QVariantMap frameWhere(qint64 afterSeq, const std::function<bool(const QVariantMap&)>& accept)
    {
        QVariantMap found;
        (void)QTest::qWaitFor(
            [&] {
                const QVariantMap f =
                    call(HostMethod::latestFrame, QVariantMap{{QStringLiteral("afterSeq"), afterSeq}})
                        .value.toMap();
                if (!f.isEmpty() && accept(f))
                    found = f;
                return !found.isEmpty();
            },
            5000);
        return found;
    }

    static int widthOf(const QVariantMap& f) { return f.value(QStringLiteral("w")).toInt(); }

    std::unique_ptr<XvfbServer> xvfb;
    std::unique_ptr<TavroHostPlugin> plugin;
    std::unique_ptr<TestWindow> background;
    HostChannel channel;

private Q_SLOTS:
    void initTestCase()
    {
        xvfb = std::make_unique<XvfbServer>(screen);
        QVERIFY2(!xvfb->name().isEmpty(), "Xvfb did not start");
        // The screen's one output becomes the left monitor; the right one is a monitor of no output.
        QVERIFY2(xrandr({QStringLiteral("--setmonitor"), QStringLiteral("LEFT"), geometry(left),
                         QStringLiteral("screen")}),
                 "xrandr --setmonitor failed (is x11-xserver-utils installed?)");
        QVERIFY(xrandr({QStringLiteral("--setmonitor"), QStringLiteral("RIGHT"), geometry(right),
                        QStringLiteral("none")}));
        plugin = TavroHostPlugin::create(xvfb->name());
        QVERIFY(plugin);
        channel.setHandler(plugin.get());
        background = std::make_unique<TestWindow>(xvfb->name(), QRect(QPoint(0, 0), screen), 0x000000);
        QVERIFY(background->ok());
        background->fill(left, leftColour);
        background->fill(right, rightColour);
    }

    void init() { QCOMPARE(call(HostMethod::stopCapture).kind, HostReply::Kind::Success); }

    void cleanupTestCase()
    {
        channel.setHandler(nullptr);
        plugin.reset();
        background.reset();
        xvfb.reset();
    }

    void listsTheMonitors()
    {
        const HostReply reply = call(HostMethod::outputs);
        QCOMPARE(reply.kind, HostReply::Kind::Success);
        const QVariantList list = reply.value.toList();
        QCOMPARE(list.size(), 2);
        QMap<QString, QRect> rects;
        int primaries = 0;
        for (const QVariant& v : list) {
            const QVariantMap m = v.toMap();
            rects.insert(m.value(QStringLiteral("name")).toString(),
                         QRect(m.value(QStringLiteral("x")).toInt(), m.value(QStringLiteral("y")).toInt(),
                               m.value(QStringLiteral("w")).toInt(), m.value(QStringLiteral("h")).toInt()));
            primaries += m.value(QStringLiteral("primary")).toBool();
        }
        QCOMPARE(rects.value(QStringLiteral("LEFT")), left);
        QCOMPARE(rects.value(QStringLiteral("RIGHT")), right);
        QCOMPARE(primaries, 1);
    }

    void eachChoiceShowsItsOwnPixels_data()
    {
        QTest::addColumn<QVariantMap>("choice");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("leftColumns"); // columns of the picture that must show the left colour
        QTest::addColumn<QList<int>>("rightColumns");
        QTest::newRow("default: the primary, left")
            << QVariantMap() << 1920 << QList<int>{10, 1900} << QList<int>{};
        QTest::newRow("left by name") << QVariantMap{{QStringLiteral("name"), QStringLiteral("LEFT")}} << 1920
                                      << QList<int>{10, 1900} << QList<int>{};
        QTest::newRow("right by name") << QVariantMap{{QStringLiteral("name"), QStringLiteral("RIGHT")}}
                                       << 1920 << QList<int>{} << QList<int>{10, 1900};
        QTest::newRow("all monitors") << QVariantMap{{QStringLiteral("all"), true}} << 3840
                                      << QList<int>{10, 1900} << QList<int>{1940, 3830};
    }
    void eachChoiceShowsItsOwnPixels()
    {
        QFETCH(QVariantMap, choice);
        QFETCH(int, width);
        QFETCH(QList<int>, leftColumns);
        QFETCH(QList<int>, rightColumns);
        background->warpPointer({screen.width() - 1, screen.height() - 1});
        QCOMPARE(call(HostMethod::selectOutput, choice).kind, HostReply::Kind::Success);
        QCOMPARE(call(HostMethod::startCapture, QVariantMap{{QStringLiteral("maxWidth"), 0}}).kind,
                 HostReply::Kind::Success);
        const QVariantMap frame = frameWhere(0, [&](const QVariantMap& f) { return widthOf(f) == width; });
        QVERIFY2(!frame.isEmpty(), "no picture of the chosen output's width");
        QCOMPARE(frame.value(QStringLiteral("h")).toInt(), 1080);
        QVERIFY(!frame.contains(QStringLiteral("outputLost")));
        const QImage image = decodeJpeg(frame.value(QStringLiteral("data")).toByteArray());
        for (int x : leftColumns)
            QVERIFY2(near(image.pixel(x, 540), leftColour), qPrintable(QString::number(x)));
        for (int x : rightColumns)
            QVERIFY2(near(image.pixel(x, 540), rightColour), qPrintable(QString::number(x)));
    }

    void switchingWhileCapturingShowsTheNewOutput()
    {
        QCOMPARE(call(HostMethod::startCapture, QVariantMap{{QStringLiteral("maxWidth"), 0}}).kind,
                 HostReply::Kind::Success);
        const QVariantMap first = frameWhere(0, [](const QVariantMap&) { return true; });
        QVERIFY(!first.isEmpty());
        QCOMPARE(
            call(HostMethod::selectOutput, QVariantMap{{QStringLiteral("name"), QStringLiteral("RIGHT")}})
                .kind,
            HostReply::Kind::Success);
        const QVariantMap after =
            frameWhere(first.value(QStringLiteral("seq")).toLongLong(), [](const QVariantMap& f) {
                const QImage image = decodeJpeg(f.value(QStringLiteral("data")).toByteArray());
                return near(image.pixel(960, 540), rightColour);
            });
        QVERIFY2(!after.isEmpty(), "the right monitor never showed");
    }

    void pointerLandsOnTheChosenOutput_data()
    {
        QTest::addColumn<QVariantMap>("choice");
        QTest::addColumn<QPoint>("centre");
        QTest::newRow("primary") << QVariantMap() << QPoint(960, 540);
        QTest::newRow("right") << QVariantMap{{QStringLiteral("name"), QStringLiteral("RIGHT")}}
                               << QPoint(2880, 540);
        QTest::newRow("all") << QVariantMap{{QStringLiteral("all"), true}} << QPoint(1920, 540);
    }
    void pointerLandsOnTheChosenOutput()
    {
        QFETCH(QVariantMap, choice);
        QFETCH(QPoint, centre);
        QCOMPARE(call(HostMethod::selectOutput, choice).kind, HostReply::Kind::Success);
        QCOMPARE(call(HostMethod::startCapture, QVariantMap{{QStringLiteral("maxWidth"), 0}}).kind,
                 HostReply::Kind::Success);
        const int width = choice.contains(QStringLiteral("all")) ? 3840 : 1920;
        QVERIFY(!frameWhere(0, [&](const QVariantMap& f) { return widthOf(f) == width; }).isEmpty());
        QCOMPARE(
            call(HostMethod::pointer, QVariantMap{{QStringLiteral("x"), 0.5}, {QStringLiteral("y"), 0.5}})
                .kind,
            HostReply::Kind::Success);
        QTRY_COMPARE(background->pointer(), centre);
        QCOMPARE(
            call(HostMethod::pointer, QVariantMap{{QStringLiteral("x"), 0.0}, {QStringLiteral("y"), 1.0}})
                .kind,
            HostReply::Kind::Success);
        QTRY_COMPARE(background->pointer(), QPoint(centre.x() - width / 2, 1079));
    }

    void aViewerLeavingBringsBackThePrimary()
    {
        QCOMPARE(call(HostMethod::selectOutput, QVariantMap{{QStringLiteral("all"), true}}).kind,
                 HostReply::Kind::Success);
        QCOMPARE(call(HostMethod::resetInput).kind, HostReply::Kind::Success);
        QCOMPARE(call(HostMethod::startCapture, QVariantMap{{QStringLiteral("maxWidth"), 0}}).kind,
                 HostReply::Kind::Success);
        QVERIFY(!frameWhere(0, [](const QVariantMap& f) { return widthOf(f) == 1920; }).isEmpty());
    }

    // Last: it removes a monitor.
    void aLostMonitorFallsBackToThePrimary()
    {
        QCOMPARE(
            call(HostMethod::selectOutput, QVariantMap{{QStringLiteral("name"), QStringLiteral("RIGHT")}})
                .kind,
            HostReply::Kind::Success);
        QCOMPARE(call(HostMethod::startCapture, QVariantMap{{QStringLiteral("maxWidth"), 0}}).kind,
                 HostReply::Kind::Success);
        const QVariantMap before = frameWhere(0, [](const QVariantMap& f) {
            return near(decodeJpeg(f.value(QStringLiteral("data")).toByteArray()).pixel(960, 540),
                        rightColour);
        });
        QVERIFY(!before.isEmpty());
        QVERIFY(xrandr({QStringLiteral("--delmonitor"), QStringLiteral("RIGHT")}));
        // No event tells of a monitor removed by hand: the capturer finds out within a recheck.
        background->fill({0, 0, 100, 100}, 0x00ff00);
        const QVariantMap after =
            frameWhere(before.value(QStringLiteral("seq")).toLongLong(),
                       [](const QVariantMap& f) { return f.contains(QStringLiteral("outputLost")); });
        QVERIFY2(!after.isEmpty(), "the lost monitor was never reported");
        QCOMPARE(after.value(QStringLiteral("outputLost")), QVariant(true));
        const QImage image = decodeJpeg(after.value(QStringLiteral("data")).toByteArray());
        QVERIFY(near(image.pixel(960, 540), leftColour));
        QCOMPARE(call(HostMethod::outputs).value.toList().size(), 1);
        // Pointing now lands on what is shown.
        QCOMPARE(
            call(HostMethod::pointer, QVariantMap{{QStringLiteral("x"), 0.5}, {QStringLiteral("y"), 0.5}})
                .kind,
            HostReply::Kind::Success);
        QTRY_COMPARE(background->pointer(), QPoint(960, 540));
    }
};

QTEST_GUILESS_MAIN(TestMonitorChoice)
#include "test_monitor_choice.moc"
