// Screen capture and input on a private Xvfb: what capture and encoding cost, and how fast input lands. Then
// the same capture of a headless Wayland desktop (mutter's screen cast, read as the portal's stream is) with
// a Wayland client repainting the whole screen every frame, at 1280 x 800 and 1920 x 1080, and static.

#include "core/native_host_layer.h"
#include "cpu_time.h"
#include "host_call.h"
#include "mutter_screen_cast.h"
#include "wayland/pipewire_screen_source.h"
#include "xvfb_server.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QRasterWindow>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <optional>

// X headers last: their macros break Qt headers included after them.
#include "repainting_window.h"
#include "test_window.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <turbojpeg.h>
#include <unistd.h>
#include <vector>

using namespace tavro;

using tavro::test::processCpuSeconds;

namespace {
const QSize screen(1920, 1080);
constexpr int fps = 60;
constexpr int quality = 70;

void line(const char* name, double value, const char* unit)
{
    std::printf("bench: %s = %.3g %s\n", name, value, unit);
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

template <typename T> T call(QCoro::Task<T> task)
{
    return test::callHost(std::move(task));
}

struct Run {
    double fps = 0;
    double repaintFps = 0;          // how often the screen changed meanwhile
    ScreenCapturer::Stats perFrame; // nanoseconds per frame
};

// Captures the repainting screen for `ms` after a warm-up and gives the rate and the cost per picture.
Run measureCapture(NativeHostLayer& plugin, const bench::RepaintingWindow& window, int maxWidth, int ms)
{
    call(plugin.startCapture(fps, maxWidth, quality));
    sleepMs(300);
    const ScreenCapturer::Stats a = plugin.captureStats();
    const int repaintsBefore = window.repaints();
    Run run;
    QElapsedTimer clock;
    clock.start();
    sleepMs(ms);
    const ScreenCapturer::Stats b = plugin.captureStats();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    run.repaintFps = (window.repaints() - repaintsBefore) / seconds;
    call(plugin.stopCapture());
    const qint64 frames = std::max<qint64>(1, b.frames - a.frames);
    run.fps = double(b.frames - a.frames) / seconds;
    run.perFrame.grabNs = (b.grabNs - a.grabNs) / frames;
    run.perFrame.grabWallNs = (b.grabWallNs - a.grabWallNs) / frames;
    run.perFrame.scaleNs = (b.scaleNs - a.scaleNs) / frames;
    run.perFrame.encodeNs = (b.encodeNs - a.encodeNs) / frames;
    run.perFrame.pictureWallNs = (b.pictureWallNs - a.pictureWallNs) / frames;
    return run;
}

// Single-thread TurboJPEG on the same pictures with the same settings: the most capture can reach.
double referenceEncodeFps(const bench::RepaintingWindow& window, int ms)
{
    std::vector<QImage> frames;
    for (int n = 0; n < 30; ++n)
        frames.push_back(window.frame(n * 7));
    tjhandle handle = tjInitCompress();
    std::vector<unsigned char> buffer(tjBufSize(screen.width(), screen.height(), TJSAMP_420));
    int encoded = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        const QImage& f = frames[size_t(encoded) % frames.size()];
        unsigned char* out = buffer.data();
        unsigned long size = buffer.size();
        tjCompress2(handle, f.constBits(), f.width(), int(f.bytesPerLine()), f.height(), TJPF_BGRX, &out,
                    &size, TJSAMP_420, quality, TJFLAG_NOREALLOC | TJFLAG_FASTDCT);
        ++encoded;
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    tjDestroy(handle);
    return encoded / seconds;
}

// From a "pointer" call to the X server reporting the pointer there, in milliseconds; the median of many.
double inputLatencyMedianMs(NativeHost& native, test::TestWindow& observer)
{
    std::vector<double> samples;
    for (int i = 0; i < 300; ++i) {
        const double x = (i % 2 ? 0.25 : 0.75) + (i % 50) * 0.001;
        const QPoint expected(int(x * screen.width()), int(0.5 * screen.height()));
        QElapsedTimer clock;
        clock.start();
        call(native.pointer(PointerKind::Move, RemoteButton::Left, x, 0.5));
        while (observer.pointer() != expected && clock.elapsed() < 1000) {
        }
        samples.push_back(double(clock.nsecsElapsed()) / 1e6);
        sleepMs(2);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

const char* const repaintClient = "--repaint-client";

// A Wayland client that repaints its full-screen window every frame (moving bars) until a line on standard
// input makes it stop.
class BarsWindow : public QRasterWindow {
public:
    bool running = true;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int bar = std::max(1, width() / 16);
        for (int i = 0; i < 17; ++i)
            p.fillRect((i * bar + m_shift) % (17 * bar) - bar, 0, bar, height(),
                       QColor::fromHsv((i * 21 + m_shift) % 360, 200, 220));
        m_shift += 7;
        if (running)
            update(); // the next frame, paced by the compositor
    }

private:
    int m_shift = 0;
};

int runRepaintClient(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    BarsWindow window;
    window.showFullScreen();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &window, [&window] {
        char buffer[64];
        (void)!read(STDIN_FILENO, buffer, sizeof buffer);
        window.running = false;
    });
    return app.exec();
}

struct WaylandRun {
    double fps = 0;
    double cpuPerFrameMs = 0; // copying, scaling and encoding, thread CPU
    double idleThreadCpu = 0; // % of a core with a static screen
    double idleFrames = 0;
};

// The capture of a headless mutter of `size` with the repainting client, then static. Null (with the reason
// on stderr) when the desktop cannot start here.
std::optional<WaylandRun> measureWayland(QSize size)
{
    test::WaylandDesktop desktop(size, test::WaylandDesktop::Compositor::Mutter);
    if (!desktop.skipReason().isEmpty()) {
        std::fprintf(stderr, "bench_capture: no headless Wayland desktop: %s\n",
                     qPrintable(desktop.skipReason()));
        return std::nullopt;
    }
    test::MutterScreenCast cast(desktop);
    if (!cast.error().isEmpty()) {
        std::fprintf(stderr, "bench_capture: no screen cast: %s\n", qPrintable(cast.error()));
        return std::nullopt;
    }
    QTemporaryDir runtime;
    QProcess client;
    client.setProcessEnvironment(desktop.clientEnvironment(runtime.path()));
    client.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(repaintClient)});
    client.waitForStarted();
    sleepMs(1000);

    const quint32 node = cast.node();
    ScreenCapturer capturer([&desktop, node]() -> std::unique_ptr<ScreenSource> {
        const int fd = desktop.connectPipeWire();
        return fd < 0 ? nullptr : PipeWireScreenSource::open(fd, node);
    });
    std::atomic<bool> started = false;
    std::atomic<bool> failed = false;
    CaptureParams params;
    params.fps = fps;
    params.quality = quality / 100.0;
    params.maxWidth = 0;
    capturer.start(params, [&](const QString& error) {
        failed = !error.isEmpty();
        started = true;
    });
    for (int i = 0; i < 100 && !started; ++i)
        sleepMs(100);
    std::optional<WaylandRun> run;
    if (started && !failed) {
        run.emplace();
        sleepMs(500);
        const ScreenCapturer::Stats a = capturer.stats();
        QElapsedTimer clock;
        clock.start();
        sleepMs(3000);
        const ScreenCapturer::Stats b = capturer.stats();
        const qint64 frames = std::max<qint64>(1, b.frames - a.frames);
        run->fps = double(b.frames - a.frames) / (double(clock.nsecsElapsed()) / 1e9);
        run->cpuPerFrameMs =
            double((b.grabNs - a.grabNs) + (b.scaleNs - a.scaleNs) + (b.encodeNs - a.encodeNs)) / frames /
            1e6;

        client.write("stop\n");
        client.waitForBytesWritten(1000);
        sleepMs(1000);
        const ScreenCapturer::Stats c = capturer.stats();
        clock.restart();
        sleepMs(5000);
        const ScreenCapturer::Stats d = capturer.stats();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        run->idleThreadCpu = double(d.threadNs - c.threadNs) / 1e9 / seconds * 100;
        run->idleFrames = double(d.frames - c.frames);
    } else {
        std::fprintf(stderr, "bench_capture: the Wayland capture did not start\n");
    }
    capturer.stop();
    client.kill();
    client.waitForFinished();
    return run;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], repaintClient) == 0)
        return runRepaintClient(argc, argv);
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("TAVRO_SOURCE_DIR"))
        qputenv("TAVRO_SOURCE_DIR", TAVRO_SOURCE_ROOT);
    test::XvfbServer xvfb(screen);
    if (xvfb.name().isEmpty()) {
        std::fprintf(stderr, "bench_capture: Xvfb did not start\n");
        return 1;
    }
    bench::RepaintingWindow window(xvfb.name(), screen);
    auto plugin = NativeHostLayer::create(xvfb.name());
    if (!window.ok() || !plugin) {
        std::fprintf(stderr, "bench_capture: no display\n");
        return 1;
    }

    window.start(fps);
    sleepMs(300);
    // The machine is shared: capture and the reference take turns, and the medians are compared.
    std::vector<Run> runs;
    std::vector<double> references;
    for (int turn = 0; turn < 5; ++turn) {
        runs.push_back(measureCapture(*plugin, window, 1920, 2000));
        // While the screen still repaints, so that the limit sees the same load on the machine.
        references.push_back(referenceEncodeFps(window, 1500));
    }
    const Run scaled = measureCapture(*plugin, window, 1280, 3000);
    window.stop();
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.fps < b.fps; });
    std::sort(references.begin(), references.end());
    const Run& full = runs[runs.size() / 2];
    const double reference = references[references.size() / 2];

    std::printf("bench: capture_fps = %.1f fps (ref jpeg_encode_1thread_fps = %.1f fps, ratio %.2f)\n",
                full.fps, reference, full.fps / reference);
    line("capture_screen_repaint_fps", full.repaintFps, "fps");
    line("capture_grab_cpu_per_frame", double(full.perFrame.grabNs) / 1e6, "ms");
    line("capture_grab_wall_per_frame", double(full.perFrame.grabWallNs) / 1e6, "ms");
    line("capture_scale_cpu_per_frame", double(full.perFrame.scaleNs) / 1e6, "ms");
    line("capture_encode_cpu_per_frame", double(full.perFrame.encodeNs) / 1e6, "ms");
    line("capture_picture_wall_per_frame", double(full.perFrame.pictureWallNs) / 1e6, "ms");
    line("capture_1280_fps", scaled.fps, "fps");
    line("capture_1280_scale_cpu_per_frame", double(scaled.perFrame.scaleNs) / 1e6, "ms");
    line("capture_1280_encode_cpu_per_frame", double(scaled.perFrame.encodeNs) / 1e6, "ms");

    // A static screen: the capture thread only looks at the pointer now and then.
    call(plugin->startCapture(fps, 1920, quality));
    sleepMs(1000);
    const ScreenCapturer::Stats before = plugin->captureStats();
    const double processBefore = processCpuSeconds();
    QElapsedTimer idle;
    idle.start();
    sleepMs(5000);
    const double seconds = double(idle.nsecsElapsed()) / 1e9;
    const ScreenCapturer::Stats after = plugin->captureStats();
    line("capture_idle_thread_cpu", double(after.threadNs - before.threadNs) / 1e9 / seconds * 100,
         "% of a core");
    line("capture_idle_process_cpu", (processCpuSeconds() - processBefore) / seconds * 100, "% of a core");
    line("capture_idle_frames", double(after.frames - before.frames), "frames");
    call(plugin->stopCapture());

    test::TestWindow observer(xvfb.name(), QRect(0, 0, 10, 10), 0);
    line("input_latency_median", inputLatencyMedianMs(*plugin, observer), "ms");

    // The X11 figure the Wayland ones compare with: the full-size picture's CPU (copy, scale, encode).
    const double x11CpuPerFrameMs =
        double(full.perFrame.grabNs + full.perFrame.scaleNs + full.perFrame.encodeNs) / 1e6;
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        const std::optional<WaylandRun> w = measureWayland(size);
        if (!w)
            continue;
        const QByteArray tag = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
        std::printf("bench: wayland_capture_fps_%s = %.1f fps\n", tag.constData(), w->fps);
        std::printf(
            "bench: wayland_capture_cpu_per_frame_%s = %.3g ms (ref capture_cpu_per_frame_x11_1920x1080 = "
            "%.3g ms, ratio %.2f)\n",
            tag.constData(), w->cpuPerFrameMs, x11CpuPerFrameMs, w->cpuPerFrameMs / x11CpuPerFrameMs);
        std::printf("bench: wayland_capture_idle_thread_cpu_%s = %.3g %% of a core\n", tag.constData(),
                    w->idleThreadCpu);
        std::printf("bench: wayland_capture_idle_frames_%s = %.3g frames\n", tag.constData(), w->idleFrames);
    }
    return 0;
}
