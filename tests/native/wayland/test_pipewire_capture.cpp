// Screen capture from a PipeWire stream of a real compositor: mutter's own screen cast of its headless
// virtual monitor, read by the capturer that the Wayland backend uses behind the portal, with a Wayland
// client painting known colours. (The portal's consent is tested on sway, in test_wayland_host.)

#include "core/screen_capturer.h"
#include "jpeg_probe.h"
#include "mutter_screen_cast.h"
#include "wayland/pipewire_screen_source.h"
#include "wayland_colour_client.h"
#include "wayland_desktop.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <mutex>
#include <optional>
#include <unistd.h>

using namespace tavro;
using namespace tavro::test;

namespace {
const QSize screen(1280, 800);
} // namespace

// The cases share one desktop, one screen cast, one capturer and one painting client, all made in
// initTestCase(). Each case starts the capturer, has the client paint a colour and looks for it in
// the pictures; cleanup() stops the capturer again. Qt Test runs the slots in the order they are
// declared, and the last case ends the shared cast, so a case added after it would have no stream
// to read.
class PipeWireCaptureTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WaylandDesktop> desktop;
    std::unique_ptr<MutterScreenCast> cast;
    std::unique_ptr<ScreenCapturer> capturer;
    ColourClientProcess client;
    QTemporaryDir clientRuntime;
    // Where waitForColour() reads on from; init() sets it back to 0 before each case and each data
    // row.
    qint64 lastSeq = 0;

    // Starts the capturer; the failure it reports (empty: capture runs).
    QString start(const CaptureParams& params)
    {
        // Answered on the capture thread.
        struct Answer {
            std::mutex mutex;
            std::optional<QString> error;
        };
        // Shared with the callback, since start() may give up waiting and return before the answer
        // comes: a local would then be written after its end.
        auto answer = std::make_shared<Answer>();
        capturer->start(params, [answer](const QString& error) {
            std::lock_guard lock(answer->mutex);
            answer->error = error;
        });
        // Holds the lock only for the look itself, so the capture thread can store its answer
        // between two polls.
        const auto answered = [answer] {
            std::lock_guard lock(answer->mutex);
            return answer->error.has_value();
        };
        // The text is not empty, so a start that never answers fails the callers' comparison with
        // an empty string.
        if (!QTest::qWaitFor(answered, 10000))
            return QStringLiteral("no answer");
        std::lock_guard lock(answer->mutex);
        return *answer->error;
    }
    // Waits for a JPEG picture whose centre has `colour`; its sequence number, or 0.
    qint64 waitForColour(QColor colour, int timeoutMs = 10000)
    {
        return ColourClient::waitForColour(
            [this](qint64 after) -> std::optional<std::pair<qint64, QByteArray>> {
                if (const auto frame = capturer->latestFrame(after))
                    return std::pair(frame->seq, frame->data);
                return std::nullopt;
            },
            lastSeq, colour, timeoutMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        desktop = std::make_unique<WaylandDesktop>(screen, WaylandDesktop::Compositor::Mutter);
        if (!desktop->skipReason().isEmpty())
            QSKIP(qPrintable(QStringLiteral("no headless mutter: ") + desktop->skipReason()));
        cast = std::make_unique<MutterScreenCast>(*desktop);
        QVERIFY2(cast->error().isEmpty(), qPrintable(cast->error()));

        const quint32 node = cast->node();
        WaylandDesktop* d = desktop.get();
        // The factory keeps a plain pointer to the desktop, so the capturer must not outlive it.
        // Each call opens a connection of its own to the same stream node.
        capturer = std::make_unique<ScreenCapturer>([d, node]() -> std::unique_ptr<ScreenSource> {
            const int fd = d->connectPipeWire();
            if (fd < 0)
                return nullptr;
            return PipeWireScreenSource::open(fd, node);
        });

        QVERIFY(client.start(desktop->clientEnvironment(clientRuntime.path())));
    }

    void cleanupTestCase()
    {
        // Users go before what they use: the capturer's factory points at the desktop, and the
        // cast and the client were made from it. After a skipped set-up some of these are still
        // null, which reset() accepts.
        capturer.reset();
        cast.reset();
        client.stop();
        desktop.reset();
    }

    void init() { lastSeq = 0; }
    void cleanup()
    {
        // Runs after a failed check too, so the next case can start with its own parameters.
        if (capturer)
            capturer->stop();
    }

    // A width of 0 asks for the full size. Heights follow the screen's 1280:800 shape: 640 gives
    // 400; 967 would give 604.4, and the picture expected is 966 x 604, both sides even.
    void capturesWhatAWaylandClientPaints_data()
    {
        QTest::addColumn<QByteArray>("rrggbb");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QSize>("size");
        QTest::newRow("green, full size") << QByteArray("00c000") << 0 << screen;
        QTest::newRow("blue, half width") << QByteArray("2040ff") << 640 << QSize(640, 400);
        QTest::newRow("white, odd width") << QByteArray("ffffff") << 967 << QSize(966, 604);
    }
    void capturesWhatAWaylandClientPaints()
    {
        QFETCH(QByteArray, rrggbb);
        QFETCH(int, maxWidth);
        QFETCH(QSize, size);
        CaptureParams params;
        params.maxWidth = maxWidth;
        QCOMPARE(start(params), QString());
        client.paint(rrggbb.constData());
        const QColor colour(QStringLiteral("#") + QString::fromLatin1(rrggbb));
        QVERIFY2(waitForColour(colour) > 0, "the client's colour never showed in the pictures");
        // One less than the number found, so that the matching picture itself still counts as
        // newer.
        const auto frame = capturer->latestFrame(lastSeq - 1);
        QVERIFY(frame);
        QCOMPARE(QSize(frame->width, frame->height), size);
        QCOMPARE(frame->h264, false);
    }

    void anUnchangedScreenMakesNoPictures()
    {
        QCOMPARE(start(CaptureParams()), QString());
        client.paint("804000");
        QVERIFY(waitForColour(QColor(0x80, 0x40, 0x00)) > 0);
        QTest::qWait(500); // the last repaint settles
        const qint64 before = capturer->stats().frames;
        QTest::qWait(1500);
        QCOMPARE(capturer->stats().frames, before);
        // Shows that the count stood still because nothing changed, not because the capture had
        // died.
        client.paint("008080");
        QVERIFY2(waitForColour(QColor(0x00, 0x80, 0x80)) > 0, "a change after a pause did not show");
    }

    void h264PicturesComeFromTheSameStream()
    {
        CaptureParams params;
        params.h264 = true;
        QCOMPARE(start(params), QString());
        client.paint("400080");
        // An H.264 picture is handed out once: keep the one that came.
        std::optional<EncodedFrame> frame;
        QVERIFY(QTest::qWaitFor([&] { return (frame = capturer->latestFrame(0)).has_value(); }, 10000));
        QCOMPARE(frame->h264, true);
        // A decoder can only begin at a keyframe, so the first picture has to be one.
        QCOMPARE(frame->keyframe, true);
        QCOMPARE(QSize(frame->width, frame->height), screen);
        QVERIFY(!frame->data.isEmpty());
    }

    void aStreamThatEndsEndsTheCapture()
    {
        QCOMPARE(start(CaptureParams()), QString());
        client.paint("c0c000");
        // Proves the capture was running before its stream is ended; otherwise the unchanged count
        // below would mean nothing.
        QVERIFY(waitForColour(QColor(0xc0, 0xc0, 0x00)) > 0);
        cast->stop();
        // The running capture ends with its stream: a change makes no picture.
        QTest::qWait(500);
        const qint64 before = capturer->stats().frames;
        client.paint("00c0c0");
        QTest::qWait(1000);
        QCOMPARE(capturer->stats().frames, before);
        // A later start cannot open the ended stream and says so.
        capturer->stop();
        QCOMPARE(start(CaptureParams()), ScreenCapturer::noDisplay);
    }
};

int main(int argc, char** argv)
{
    // With this flag the program is the painting client instead of the test. It is checked before
    // the application object is made, as the client gets the raw arguments and a process can hold
    // only one such object.
    if (argc == 2 && qstrcmp(argv[1], ColourClient::flag) == 0)
        return ColourClient::run(argc, argv);
    QCoreApplication app(argc, argv);
    PipeWireCaptureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_pipewire_capture.moc"
