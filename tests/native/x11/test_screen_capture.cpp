// Screen capture through the host channel: what the pictures show, and when new ones are made.

#include "core/native_host_layer.h"
#include "host_call.h"
#include "jpeg_probe.h"
#include "test_window.h"
#include "viewer/h264_decoder.h"
#include "xvfb_server.h"

#include <QElapsedTimer>
#include <QTest>
#include <cstdlib>
#include <memory>

using namespace tavro;
using namespace tavro::test;

namespace {
const QSize screen(1280, 800);
// Eight bars across the screen; the lower half shows them in reverse order.
const unsigned long bars[8] = {0xffffff, 0xffff00, 0x00ffff, 0x00ff00,
                               0xff00ff, 0xff0000, 0x0000ff, 0x000000};
// JPEG at quality 70 keeps the inside of a flat area within this distance per channel.
constexpr int tolerance = 24;

bool near(QRgb pixel, unsigned long rgb)
{
    return std::abs(qRed(pixel) - int((rgb >> 16) & 0xff)) <= tolerance &&
           std::abs(qGreen(pixel) - int((rgb >> 8) & 0xff)) <= tolerance &&
           std::abs(qBlue(pixel) - int(rgb & 0xff)) <= tolerance;
}
} // namespace

class TestScreenCapture : public QObject {
    Q_OBJECT

private:
    using Frame = std::optional<CapturedFrame>;
    struct Params {
        int fps = 30;
        int maxWidth = 1920;
        NativeHost::Encoding encoding = {};
    };
    bool startCapture(const Params& p)
    {
        return callHost(plugin->startCapture(p.fps, p.maxWidth, 70, p.encoding)).ok();
    }

    // The newest picture newer than `afterSeq`, or none.
    Frame latest(qint64 afterSeq = 0) { return callHost(plugin->latestFrame(afterSeq)).value(); }

    void start(const Params& params, Frame& frame)
    {
        QVERIFY(startCapture(params));
        QVERIFY(take(frame));
    }

    // Waits for a picture newer than `afterSeq` and asks for it once: an H.264 picture is handed out once.
    bool take(Frame& frame, qint64 afterSeq = 0, int timeoutMs = 5000)
    {
        return QTest::qWaitFor(
            [&] {
                frame = latest(afterSeq);
                return frame.has_value();
            },
            timeoutMs);
    }

    // Waits until no new picture has come for `quietMs`, and gives the newest.
    void settle(Frame& frame, int quietMs = 200)
    {
        for (int i = 0; i < 50; ++i) {
            QTest::qWait(quietMs);
            const Frame newer = latest(frame->seq);
            if (!newer)
                return;
            frame = newer;
        }
        QFAIL("the screen never settled");
    }

    static qint64 seqOf(const Frame& frame) { return frame->seq; }
    static QImage imageOf(const Frame& frame) { return decodeJpeg(frame->data); }

    std::unique_ptr<XvfbServer> xvfb;
    std::unique_ptr<NativeHostLayer> plugin;
    std::unique_ptr<TestWindow> background;

private Q_SLOTS:
    void initTestCase()
    {
        xvfb = std::make_unique<XvfbServer>(screen);
        QVERIFY2(!xvfb->name().isEmpty(), "Xvfb did not start");
        plugin = NativeHostLayer::create(xvfb->name());
        QVERIFY(plugin);
        background = std::make_unique<TestWindow>(xvfb->name(), QRect(QPoint(0, 0), screen), 0x000000);
        QVERIFY(background->ok());
    }

    void init()
    {
        QVERIFY(callHost(plugin->stopCapture()).ok());
        background->fill(QRect(QPoint(0, 0), screen), 0x000000);
        background->warpPointer({screen.width() - 1, screen.height() - 1});
    }

    void cleanupTestCase()
    {
        plugin.reset();
        background.reset();
        xvfb.reset();
    }

    void capturesTheScreenAtTheRequestedWidth_data()
    {
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1920: the screen's own size") << 1920 << screen;
        QTest::newRow("no limit") << 0 << screen;
        QTest::newRow("wider than the screen") << 4000 << screen;
        QTest::newRow("half") << 640 << QSize(640, 400);
        QTest::newRow("odd width rounds down to even") << 967 << QSize(966, 604);
        QTest::newRow("tiny") << 3 << QSize(2, 2);
    }
    void capturesTheScreenAtTheRequestedWidth()
    {
        QFETCH(int, maxWidth);
        QFETCH(QSize, size);
        const int barWidth = screen.width() / 8;
        for (int i = 0; i < 8; ++i) {
            background->fill({i * barWidth, 0, barWidth, screen.height() / 2}, bars[i]);
            background->fill({i * barWidth, screen.height() / 2, barWidth, screen.height() / 2}, bars[7 - i]);
        }
        Frame frame;
        start({30, maxWidth}, frame);
        QVERIFY(frame);
        settle(frame);

        QCOMPARE(frame->w, size.width());
        QCOMPARE(frame->h, size.height());
        const QImage image = imageOf(frame);
        QCOMPARE(image.size(), size);
        if (size.width() < 16)
            return; // too small to hold the bars
        const double scale = double(size.width()) / screen.width();
        for (int i = 0; i < 8; ++i) {
            const int x = int((i * barWidth + barWidth / 2) * scale);
            const QRgb top = image.pixel(x, int(screen.height() / 4 * scale));
            const QRgb bottom = image.pixel(x, int(screen.height() * 3 / 4 * scale));
            QVERIFY2(near(top, bars[i]), qPrintable(QStringLiteral("bar %1 top %2").arg(i).arg(top, 0, 16)));
            QVERIFY2(near(bottom, bars[7 - i]),
                     qPrintable(QStringLiteral("bar %1 bottom %2").arg(i).arg(bottom, 0, 16)));
        }
    }

    void drawsTheCursorIn()
    {
        background->fill(QRect(QPoint(0, 0), screen), 0xffffff);
        const QPoint at(400, 300);
        background->warpPointer(at);
        Frame frame;
        start({30, 0}, frame);
        QVERIFY(frame);
        settle(frame);
        const QImage image = imageOf(frame);
        const auto darkPixelsAround = [&image](QPoint p) {
            int dark = 0;
            for (int y = p.y() - 12; y <= p.y() + 12; ++y)
                for (int x = p.x() - 12; x <= p.x() + 12; ++x)
                    dark += qGray(image.pixel(x, y)) < 100;
            return dark;
        };
        QVERIFY(darkPixelsAround(at) > 10);
        QCOMPARE(darkPixelsAround({800, 300}), 0);

        // The cursor follows the pointer into the next picture.
        background->warpPointer({800, 300});
        Frame moved;
        QTRY_VERIFY((moved = latest(seqOf(frame))).has_value());
        settle(moved);
        const QImage after = imageOf(moved);
        int darkAtNew = 0, darkAtOld = 0;
        for (int y = -12; y <= 12; ++y)
            for (int x = -12; x <= 12; ++x) {
                darkAtNew += qGray(after.pixel(800 + x, 300 + y)) < 100;
                darkAtOld += qGray(after.pixel(at.x() + x, at.y() + y)) < 100;
            }
        QVERIFY(darkAtNew > 10);
        QCOMPARE(darkAtOld, 0);
    }

    void makesPicturesOnlyWhenTheScreenChanges()
    {
        Frame frame;
        start({30, 640}, frame);
        QVERIFY(frame);
        settle(frame);
        const qint64 framesBefore = plugin->captureStats().frames;
        QTest::qWait(500); // fifteen frame intervals of an unchanged screen
        QVERIFY(!latest(seqOf(frame)));
        QCOMPARE(plugin->captureStats().frames, framesBefore);

        background->fill({10, 10, 20, 20}, 0xff0000);
        Frame drawn;
        QTRY_VERIFY((drawn = latest(seqOf(frame))).has_value());
        settle(drawn);

        background->warpPointer({200, 200}); // the cursor alone is a change
        Frame pointed;
        QTRY_VERIFY((pointed = latest(seqOf(drawn))).has_value());
        QVERIFY(seqOf(pointed) > seqOf(drawn));
    }

    void aMovedWindowShowsWithinTwoFrameIntervals()
    {
        const int fps = 15;
        const int twoIntervalsMs = 2 * 1000 / fps;
        TestWindow red(xvfb->name(), {100, 100, 80, 80}, 0xff0000);
        QVERIFY(red.ok());
        Frame frame;
        start({fps, 640}, frame);
        QVERIFY(frame);
        for (int step = 1; step <= 4; ++step) {
            settle(frame, 100);
            QTest::qWait(step * 11); // somewhere within a frame interval
            const QPoint topLeft(100 + step * 200, 100 + step * 100);
            QElapsedTimer clock;
            clock.start();
            red.moveTo(topLeft);
            Frame moved;
            while (!(moved = latest(seqOf(frame))).has_value() && clock.elapsed() < 5000)
                QTest::qWait(1);
            const qint64 ms = clock.elapsed();
            QVERIFY2(ms <= twoIntervalsMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));
            // The picture shows the window at its new place (the picture is half the screen's size).
            const QImage image = imageOf(moved);
            QVERIFY(near(image.pixel((topLeft.x() + 40) / 2, (topLeft.y() + 40) / 2), 0xff0000));
            frame = moved;
        }
    }

    void stopForgetsThePictureAndSequenceNumbersGoOn()
    {
        Frame frame;
        start({}, frame);
        QVERIFY(frame);
        settle(frame);
        QVERIFY(callHost(plugin->stopCapture()).ok());
        QVERIFY(!latest());
        QTest::qWait(100);
        QVERIFY(!latest());

        Frame again;
        start({}, again);
        QVERIFY(again);
        QCOMPARE(seqOf(again), seqOf(frame) + 1);
    }

    void startWhileRunningAppliesTheNewParameters()
    {
        Frame frame;
        start({30, 640}, frame);
        QVERIFY(frame);
        settle(frame);
        QCOMPARE(frame->w, 640);
        // Replied at once, and a new width gives a new picture even of an unchanged screen.
        QVERIFY(startCapture({30, 320}));
        Frame narrow;
        QTRY_VERIFY((narrow = latest(seqOf(frame))).has_value());
        QCOMPARE(narrow->w, 320);
        QCOMPARE(narrow->h, 200);
        QCOMPARE(seqOf(narrow), seqOf(frame) + 1);
    }

    void h264PicturesAreMadeWhenAskedForAndFormOneStream()
    {
        const Params h264{30, 640, {true, 0}};
        Frame first;
        start(h264, first);
        QVERIFY(first->h264);
        QVERIFY(first->keyframe);
        H264Decoder decoder;
        const auto decode = [&decoder](const Frame& frame) { return decoder.decode(frame->data).picture; };
        QCOMPARE(decode(first).size(), QSize(640, 400));

        // The screen changes while nobody asks: nothing is encoded, nothing is thrown away.
        const qint64 framesBefore = plugin->captureStats().frames;
        for (int i = 0; i < 5; ++i) {
            background->fill({10 + i * 40, 10, 30, 30}, 0xff0000);
            QTest::qWait(60);
        }
        QCOMPARE(plugin->captureStats().frames, framesBefore);

        // Asked for, the changes come as the next picture of the stream, once.
        Frame next;
        QVERIFY(take(next, seqOf(first)));
        QCOMPARE(seqOf(next), seqOf(first) + 1);
        QVERIFY(!next->keyframe);
        const QImage changed = decode(next);
        QVERIFY(near(changed.pixel((10 + 4 * 40 + 15) / 2, 25 / 2), 0xff0000));
        QVERIFY(!latest(seqOf(next)));

        // A keyframe on request, of an unchanged screen.
        QVERIFY(callHost(plugin->requestKeyframe()).ok());
        Frame key;
        QVERIFY(take(key, seqOf(next)));
        QVERIFY(key->keyframe);
        QVERIFY(!decode(key).isNull());

        // A new viewer (a start while running) starts with a keyframe too.
        background->fill({300, 300, 30, 30}, 0x00ff00);
        QVERIFY(startCapture(h264));
        Frame takeOver;
        QVERIFY(take(takeOver, seqOf(key)));
        QVERIFY(takeOver->keyframe);

        // Back to JPEG: pictures as before.
        QVERIFY(startCapture({30, 640}));
        Frame jpeg;
        QVERIFY(take(jpeg, seqOf(takeOver)));
        QVERIFY(!jpeg->h264);
        QCOMPARE(imageOf(jpeg).size(), QSize(640, 400));
    }

    // A picture prepared ahead is encoded while nobody takes it, then handed out by the first ask, once;
    // a second prepare while it waits encodes nothing more, and the stream stays one stream.
    void h264PictureMadeAheadWaitsToBeTaken()
    {
        const Params h264{30, 640, {true, 0}};
        Frame first;
        start(h264, first);
        H264Decoder decoder;
        QVERIFY(!decoder.decode(first->data).picture.isNull());
        const qint64 framesBefore = plugin->captureStats().frames;
        background->fill({40, 40, 60, 60}, 0x00ffff);
        QVERIFY(callHost(plugin->prepareFrame()).ok());
        QTRY_COMPARE(plugin->captureStats().frames, framesBefore + 1);
        background->fill({200, 40, 60, 60}, 0xffff00);
        QVERIFY(callHost(plugin->prepareFrame()).ok());
        QTest::qWait(300);
        QCOMPARE(plugin->captureStats().frames, framesBefore + 1);

        const Frame ahead = latest(seqOf(first));
        QVERIFY(ahead);
        QCOMPARE(seqOf(ahead), seqOf(first) + 1);
        QVERIFY(!ahead->keyframe);
        const QImage picture = decoder.decode(ahead->data).picture;
        QVERIFY(near(picture.pixel(35, 35), 0x00ffff));
        // The second change was never encoded: it comes with the next picture asked for.
        Frame next;
        QVERIFY(take(next, seqOf(ahead)));
        QCOMPARE(seqOf(next), seqOf(ahead) + 1);
        QVERIFY(near(decoder.decode(next->data).picture.pixel(115, 35), 0xffff00));

        // JPEG has nothing to prepare: pictures come as before.
        QVERIFY(startCapture({30, 640}));
        QVERIFY(callHost(plugin->prepareFrame()).ok());
        Frame jpeg;
        QVERIFY(take(jpeg, seqOf(next)));
        QVERIFY(!jpeg->h264);
    }

    void capabilitiesSayH264() { QVERIFY(callHost(plugin->capabilities()).value().canH264); }
};

QTEST_GUILESS_MAIN(TestScreenCapture)
#include "test_screen_capture.moc"
