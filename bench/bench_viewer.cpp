// The viewer's side of streaming: a host (HostServer with the fake native layer, in a child process of its
// own) serves the same 1920x1080 screenshot-like JPEG at quality 70 as fast as the viewer acknowledges, and a
// RemoteSession on 127.0.0.1 decodes and acknowledges. Prints the delivered frames per second, the decode
// time of one frame, the viewer process's CPU time per frame, and how late a 1 ms timer fires on the viewer's
// event loop while it streams.

#include "core/messages.h"
#include "cpu_time.h"
#include "test_host.h"
#include "viewer/jpeg_decoder.h"
#include "viewer/remote_session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <turbojpeg.h>

using namespace tavro;
using namespace std::chrono_literals;

using tavro::test::processCpuSeconds;

namespace {

// The picture, the size check after each decode and the host's frame size all take these two, so
// the three agree. The layout below is in fixed pixels for 1920x1080 and does not follow a change
// here.
constexpr int width = 1920;
constexpr int height = 1080;
constexpr int jpegQuality = 70;
// Both run from the first moment of streaming: measuring opens at 1500 ms and closes at 1500 +
// 6000 = 7500 ms.
constexpr int warmupMs = 1500;
constexpr int measureMs = 6000;

// A desktop as people share it: a gradient wallpaper, windows with title bars, toolbars, a sidebar, text in
// several sizes, a table, a chart, a photo-like area and a dock of icons.
QImage screenshotLikePicture()
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A fixed seed draws the same words, numbers and noise in every run, which keeps the frame
    // comparable between runs. An extra draw anywhere shifts all the random content after it.
    QRandomGenerator rng(20240611);

    QLinearGradient wallpaper(0, 0, width, height);
    wallpaper.setColorAt(0, QColor(32, 58, 112));
    wallpaper.setColorAt(0.6, QColor(98, 64, 140));
    wallpaper.setColorAt(1, QColor(230, 140, 90));
    p.fillRect(image.rect(), wallpaper);

    static const char* words[] = {"remote",  "session", "picture",  "frame",   "decode",   "window",
                                  "network", "latency", "the",      "a",       "of",       "and",
                                  "viewer",  "host",    "settings", "quality", "transfer", "file",
                                  "camera",  "screen",  "input",    "pointer", "keyboard"};
    auto sentence = [&](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QString::fromLatin1(words[rng.bounded(int(std::size(words)))]) + u' ';
        return s;
    };

    // Draws in painting order, shadow first, then body, title bar, buttons and title. The title
    // bar is 36 px high, which is why the contents drawn later start at top + 36. The title's font
    // and pen stay set on the painter, so callers choose their own afterwards.
    auto window = [&](QRect r, const QString& title) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(r.translated(6, 8), 10, 10);
        p.setBrush(QColor(250, 250, 252));
        p.drawRoundedRect(r, 10, 10);
        QLinearGradient bar(r.topLeft(), r.topLeft() + QPoint(0, 36));
        bar.setColorAt(0, QColor(236, 236, 240));
        bar.setColorAt(1, QColor(214, 214, 220));
        p.setBrush(bar);
        p.drawRoundedRect(QRect(r.left(), r.top(), r.width(), 36), 10, 10);
        const QColor lights[] = {QColor(255, 95, 86), QColor(255, 189, 46), QColor(39, 201, 63)};
        // The centres lie 20 px apart, at 18, 38 and 58 px from the left edge.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(lights[i]);
            p.drawEllipse(QPoint(r.left() + 18 + i * 20, r.top() + 18), 6, 6);
        }
        p.setPen(QColor(60, 60, 66));
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10, QFont::DemiBold));
        p.drawText(QRect(r.left(), r.top(), r.width(), 36), Qt::AlignCenter, title);
    };

    // Editor window with a sidebar and paragraphs.
    const QRect editor(60, 50, 1120, 760);
    window(editor, QStringLiteral("notes.txt — Editor"));
    p.fillRect(QRect(editor.left(), editor.top() + 36, 240, editor.height() - 36), QColor(238, 240, 246));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    for (int i = 0; i < 28; ++i) {
        const int y = editor.top() + 50 + i * 24;
        // Row 5 is the selected one. Its band goes down before the text and icon, which would
        // otherwise be covered; with y = 50 + 50 + 5 * 24 = 220 it spans 216 to 237.
        if (i == 5)
            p.fillRect(QRect(editor.left() + 8, y - 4, 224, 22), QColor(58, 120, 230));
        p.setPen(i == 5 ? Qt::white : QColor(40, 40, 48));
        p.drawText(editor.left() + 36, y + 12, sentence(2));
        p.setBrush(QColor::fromHsv(i * 37 % 360, 160, 220));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRect(editor.left() + 14, y + 1, 14, 14), 3, 3);
    }
    for (int i = 0; i < 40; ++i) {
        const int y = editor.top() + 64 + i * 17;
        p.setPen(i % 9 == 0 ? QColor(20, 80, 160) : QColor(30, 30, 36));
        p.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), i % 9 == 0 ? 12 : 10,
                        i % 9 == 0 ? QFont::Bold : QFont::Normal));
        p.drawText(editor.left() + 260, y, sentence(6 + rng.bounded(8)));
    }

    // Spreadsheet-like table with a bar chart.
    const QRect sheet(900, 380, 960, 620);
    window(sheet, QStringLiteral("figures — Sheet"));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // Six columns of 90 px from an offset of 10 end at 550, which leaves room for the chart that
    // starts at 570. Row 0 holds the headings Q1 to Q6 and draws no random number.
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 6; ++col) {
            const QRect cell(sheet.left() + 10 + col * 90, sheet.top() + 46 + row * 22, 90, 22);
            p.fillRect(cell, row == 0 ? QColor(225, 230, 240)
                                      : (row % 2 ? QColor(255, 255, 255) : QColor(246, 247, 250)));
            p.setPen(QColor(210, 212, 220));
            p.drawRect(cell);
            p.setPen(QColor(30, 30, 36));
            p.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignRight,
                       row == 0 ? QStringLiteral("Q%1").arg(col + 1)
                                : QString::number(rng.bounded(100000) / 100.0, 'f', 2));
        }
    for (int i = 0; i < 12; ++i) {
        const int h = 40 + rng.bounded(220);
        QLinearGradient bar(0, sheet.bottom() - 30 - h, 0, sheet.bottom() - 30);
        bar.setColorAt(0, QColor(80, 170, 250));
        bar.setColorAt(1, QColor(30, 90, 200));
        p.fillRect(QRect(sheet.left() + 570 + i * 30, sheet.bottom() - 30 - h, 22, h), bar);
    }

    // A photo-like area: smooth shapes and fine noise.
    const QRect photo(1240, 60, 620, 290);
    window(photo, QStringLiteral("holiday.jpg"));
    // Starts below the title bar so that the title stays visible.
    for (int y = photo.top() + 36; y < photo.bottom(); ++y)
        for (int x = photo.left(); x < photo.right(); ++x) {
            const double u = (x - photo.left()) / double(photo.width());
            const double v = (y - photo.top()) / double(photo.height());
            // One noise value from 0 to 17 goes to all three channels, so the grain changes
            // brightness more than hue. Such fine detail is what JPEG compresses badly, unlike the
            // flat windows.
            const int n = rng.bounded(18);
            // Written straight into the image and not through the painter, over the body that
            // window() has just drawn. With these amplitudes the clamp is only a guard: red peaks
            // at 120 + 100 + 17 = 237 and blue at 170 + 60 + 17 = 247.
            image.setPixel(x, y,
                           qRgb(std::clamp(int(120 + 100 * std::sin(6 * u + 2 * v)) + n, 0, 255),
                                std::clamp(int(140 + 80 * std::cos(5 * v - 3 * u)) + n, 0, 255),
                                std::clamp(int(170 + 60 * std::sin(9 * u * v)) + n, 0, 255)));
        }

    // Dock with icons.
    p.setPen(Qt::NoPen);
    // Partly transparent, so the dock blends with whatever is already painted there and has to
    // come after the windows and wallpaper.
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawRoundedRect(QRect(560, 1020, 800, 56), 16, 16);
    for (int i = 0; i < 12; ++i) {
        QRadialGradient icon(QPointF(600 + i * 64, 1040), 26);
        icon.setColorAt(0, QColor::fromHsv(i * 29 % 360, 120, 255));
        icon.setColorAt(1, QColor::fromHsv(i * 29 % 360, 230, 170));
        p.setBrush(icon);
        p.drawRoundedRect(QRect(578 + i * 64, 1026, 44, 44), 10, 10);
    }
    // Painting has to be finished before the image is handed to the caller.
    p.end();
    return image;
}

// Compresses with 4:2:0 chroma subsampling and returns the bytes, or an empty array if the
// compression fails.
QByteArray encodeJpeg(const QImage& image, int quality)
{
    // Three bytes per pixel in the order R, G, B, to match TJPF_RGB below. QImage may pad its
    // rows, so the call passes bytesPerLine as the pitch and not width * 3.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    tjhandle h = tjInitCompress();
    // Null with size 0 makes TurboJPEG allocate the output itself. That buffer must go back
    // through tjFree, after the bytes have been copied out.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(h, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(),
                               TJPF_RGB, &out, &size, TJSAMP_420, quality, 0);
    QByteArray bytes = rc == 0 ? QByteArray(reinterpret_cast<const char*>(out), int(size)) : QByteArray();
    tjFree(out);
    tjDestroy(h);
    return bytes;
}

// Sorts its own copy, so the caller's list keeps its order. An even count gives the upper of the
// two middle values: 40 samples give v[20]. An empty list gives 0.
double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void print(const char* name, double value, const char* unit)
{
    std::printf("bench: %s = %.2f %s\n", name, value, unit);
    std::fflush(stdout);
}

// The host process: serves the given JPEG as every frame, admits the bench viewer, prints its port.
int runHost(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    TestHost host(AccessDecision::AllowOnce);
    host.fake.setFrameSize(width, height);
    host.fake.setFrameBytes(file.readAll());
    // The parent waits for this line to learn the port. Its stdout is a pipe here and therefore
    // buffered, so without the flush the line would stay in this process and the parent would time
    // out.
    std::printf("port %d\n", host.port());
    std::fflush(stdout);
    // Nothing here ends the loop; the parent kills this process when it is done.
    return app.exec();
}

} // namespace

// Prepares the frame and times decoding by itself, then starts the host and lets signals and
// timers do the rest inside app.exec(). The lambdas share main's locals by reference, which works
// because those outlive the event loop.
int main(int argc, char** argv)
{
    // Comes before any application object is made, since runHost creates its own and a process can
    // have only one.
    if (argc >= 3 && qstrcmp(argv[1], "--host") == 0)
        return runHost(argc, argv);

    // Has to be set before QGuiApplication is constructed, which picks the platform plugin then. A
    // value from the caller wins; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QImage picture = screenshotLikePicture();
    // "--picture FILE" also writes the picture, to look at.
    if (argc >= 3 && qstrcmp(argv[1], "--picture") == 0)
        picture.save(QString::fromLocal8Bit(argv[2]));
    const QByteArray jpeg = encodeJpeg(picture, jpegQuality);
    QTemporaryDir dir;
    const QString jpegPath = dir.filePath(QStringLiteral("frame.jpg"));
    QFile out(jpegPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(jpeg) != jpeg.size())
        return 1;
    // Closing flushes QFile's buffer, so the host process reads a complete file.
    out.close();
    print("viewer_frame_size", jpeg.size() / 1024.0, "KiB");

    // Decoding alone, on this thread.
    QList<double> decodeMs;
    for (int i = 0; i < 40; ++i) {
        QElapsedTimer t;
        t.start();
        const QImage decoded = JpegDecoder::decodeJpeg(jpeg);
        // Taken before the size check, so that only the decoding is timed.
        decodeMs.append(t.nsecsElapsed() / 1e6);
        if (decoded.size() != QSize(width, height))
            return 1;
    }
    print("viewer_decode_time", median(decodeMs), "ms/frame");

    // Start the host in its own process so that its work does not count as the viewer's.
    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--host"), jpegPath});
    quint16 port = 0;
    // Each pass waits up to 10 s for output. The loop ends with port still 0 if the host stays
    // silent or exits early, for example when it cannot open the JPEG.
    while (port == 0 && host.waitForReadyRead(10000)) {
        const QByteArray line = host.readLine().trimmed();
        if (line.startsWith("port "))
            port = quint16(line.mid(5).toUInt());
    }
    if (port == 0) {
        std::fprintf(stderr, "bench_viewer: the host process did not start\n");
        return 1;
    }

    RemoteSession session(QStringLiteral("127.0.0.1"), QStringLiteral("Bench host"),
                          QStringLiteral("bench-viewer"), QStringLiteral("Bench viewer"), port);
    qint64 decoded = 0;
    qint64 lastKey = 0;
    QObject::connect(&session, &RemoteSession::changed, &app, [&] {
        // The signal also reports changes other than a new picture, such as the session's state.
        // The cache key differs for each new image, so a frame is counted once however often the
        // signal comes.
        if (!session.image().isNull() && session.image().cacheKey() != lastKey) {
            lastKey = session.image().cacheKey();
            ++decoded;
        }
    });

    // Event-loop lateness: how far past its due time each expiry of a 1 ms timer comes.
    QList<double> lateness;
    bool measuring = false;
    QElapsedTimer loopClock;
    qint64 lastTick = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, &app, [&] {
        const qint64 now = loopClock.nsecsElapsed();
        // Lateness is the gap since the previous tick less the 1 ms interval: 3.4 ms apart counts
        // as 2.4 ms, 0.9 ms as 0. The first tick has no predecessor and is skipped.
        if (measuring && lastTick)
            lateness.append(std::max(0.0, (now - lastTick) / 1e6 - 1.0));
        lastTick = now;
    });

    qint64 framesAtStart = 0;
    double cpuAtStart = 0;
    QElapsedTimer wall;
    int exitCode = 0;
    bool started = false;
    QObject::connect(&session, &RemoteSession::changed, &app, [&] {
        // The signal keeps coming during the stream; the flag lets only the first one in the
        // Streaming state send the request and arm the two timers.
        if (started || session.state() != SessionState::Streaming)
            return;
        started = true;
        // Ask for the most the host gives (60 fps requested, ticks at 120 per second): the viewer's decoding
        // and acknowledging is then what limits the rate.
        Json request = Messages::stream(QualityPreset::Auto);
        request["fps"] = 60;
        request["auto"] = false;
        session.sendJson(request);
        QTimer::singleShot(warmupMs, &app, [&] {
            // Keeps the starting values of the running totals, so that the frames and CPU time of
            // connecting and warming up drop out by subtraction.
            framesAtStart = decoded;
            cpuAtStart = processCpuSeconds();
            wall.start();
            loopClock.start();
            lastTick = 0;
            measuring = true;
            tick.start();
        });
        QTimer::singleShot(warmupMs + measureMs, &app, [&] {
            measuring = false;
            tick.stop();
            // Uses the time that really passed, since a busy event loop may fire either timer
            // late. As an example, 360 frames and 1.8 s of CPU in 6 s give 60 fps, 5 ms per frame
            // and 30 %.
            const double seconds = wall.nsecsElapsed() / 1e9;
            const qint64 frames = decoded - framesAtStart;
            const double cpu = processCpuSeconds() - cpuAtStart;
            print("viewer_delivered_fps", frames / seconds, "fps");
            print("viewer_cpu_per_frame", frames ? cpu * 1000 / frames : 0, "ms/frame");
            print("viewer_cpu_share", cpu / seconds * 100, "% of one core");
            QList<double> sorted = lateness;
            std::sort(sorted.begin(), sorted.end());
            print("viewer_loop_lateness_median", median(lateness), "ms");
            // With 6000 samples this is sorted[5940]. The product is rounded down, so the index
            // stays below the size even for a single sample.
            print("viewer_loop_lateness_p99", sorted.isEmpty() ? 0 : sorted[int(sorted.size() * 0.99)], "ms");
            print("viewer_loop_lateness_worst", sorted.isEmpty() ? 0 : sorted.last(), "ms");
            exitCode = frames > 0 ? 0 : 1;
            app.quit();
        });
    });
    // Gives up if measuring has not begun after 15 s. The clock is valid from the end of the
    // warm-up on, so a run under way or finished is left alone; streaming must therefore start
    // within about 13.5 s.
    QTimer::singleShot(15000, &app, [&] {
        if (!measuring && !wall.isValid()) {
            std::fprintf(stderr, "bench_viewer: no stream (%s)\n", qPrintable(session.reason()));
            exitCode = 1;
            app.quit();
        }
    });
    // Connects only now, with all the handlers in place, so that no state change is missed.
    session.connectToHost();
    app.exec();
    session.dispose();
    host.kill();
    host.waitForFinished(3000);
    return exitCode;
}
