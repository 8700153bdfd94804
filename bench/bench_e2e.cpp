// Two devices on the test LAN (run it with tests/lan/lan run --hosts 2; bench/run does): device A (host 2)
// runs `kelvane-tavro host` with the X11 native layer on a 1920x1080 Xvfb that shows a full-screen animation
// at 60 repaints a second; device B (host 1, this process) views it with a RemoteSession and measures what a
// user gets: frames per second, glass-to-glass latency, input latency, bytes per frame per preset, CPU per
// frame on each side, and the host's CPU with a static screen.
//
// Glass to glass: the animation draws its repaint number as a frame-counter pattern and reports when each
// repaint reached A's X server; B reads the number back from each decoded picture. Both processes run on one
// machine, so they share the monotonic clock.
//
// For comparison, x11vnc serves the same display and animation to a headless VNC client (libvncclient, in
// this process): the rate at which new repaints reach the client's frame buffer and their glass-to-glass
// latency, both read from the same frame-counter pattern.
//
//   bench_e2e                         the measurement (inside the test LAN only)
//   bench_e2e --animate W H FPS       the animation on $DISPLAY; one line "painted N NANOSECONDS" per repaint

#include "core/app_settings.h"
#include "lan_guard.h"
#include "repainting_window.h"
#include "viewer/remote_session.h"
#include "xvfb_server.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <mutex>
#include <rfb/rfbclient.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

// X headers last: their macros break Qt headers included after them.
#include <X11/Xlib.h>

using namespace tavro;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

const QSize screen(1920, 1080);
constexpr int animationFps = 60;
const QString addressA = QStringLiteral("192.168.77.2");

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void print(const char* name, double value, const char* unit)
{
    std::printf("bench: %s = %.2f %s\n", name, value, unit);
    std::fflush(stdout);
}

void printRatio(const char* name, double value, const char* unit, const char* ref, double refValue)
{
    std::printf("bench: %s = %.2f %s (ref %s = %.2f %s, ratio %.2f)\n", name, value, unit, ref, refValue,
                unit, refValue != 0 ? value / refValue : 0.0);
    std::fflush(stdout);
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

double ownCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// User plus system CPU seconds of another process so far; 0 when it cannot be read.
double processCpuSeconds(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    // Fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

int animate(int argc, char** argv)
{
    // Blocked before any thread starts, so that they all leave the signals to sigwait below.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    QCoreApplication app(argc, argv);
    const QSize size(atoi(argv[2]), atoi(argv[3]));
    bench::RepaintingWindow window(qgetenv("DISPLAY"), size);
    if (!window.ok()) {
        std::fprintf(stderr, "bench_e2e: the animation cannot open the display\n");
        return 1;
    }
    window.start(atoi(argv[4]), true, [](int n, Clock::time_point at) {
        std::printf(
            "painted %d %lld\n", n,
            qlonglong(std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count()));
        std::fflush(stdout);
    });
    // Until terminated.
    int signal = 0;
    sigwait(&set, &signal);
    window.stop();
    return 0;
}

// A program in one host of the test LAN, its output collected.
struct LanProcess {
    QProcess process;
    QByteArray output;

    void start(int host, const QString& program, const QStringList& args, const QProcessEnvironment& env)
    {
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(
            qEnvironmentVariable("TAVRO_LAN_SCRIPT"),
            QStringList{QStringLiteral("exec"), QString::number(host), QStringLiteral("--"), program} + args);
    }
    ~LanProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(5000))
                process.kill();
            process.waitForFinished(2000);
        }
    }
};

QCoro::Task<bool> waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > end)
            co_return false;
        co_await QCoro::sleepFor(5ms);
    }
    co_return true;
}

struct Bench {
    QTemporaryDir root;
    std::unique_ptr<tavro::test::XvfbServer> display;
    LanProcess host;
    LanProcess animation;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<RemoteSession> session;

    // Repaint times by marker value, oldest first (the marker wraps).
    std::map<int, std::vector<qint64>> painted;
    QByteArray animationBuffer;
    // Decoded pictures: the marker read and when the decode was done.
    std::vector<std::pair<int, qint64>> decoded;
    bool collecting = false;
    qint64 lastImageKey = 0;
    qint64 jpegBytes = 0;
    qint64 jpegFrames = 0;

    QProcessEnvironment environmentFor(const QString& home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display->name()));
        return env;
    }

    void readAnimation()
    {
        animationBuffer += animation.process.readAllStandardOutput();
        qsizetype end = 0;
        while ((end = animationBuffer.indexOf('\n')) >= 0) {
            const QList<QByteArray> parts = animationBuffer.left(end).split(' ');
            animationBuffer.remove(0, end + 1);
            if (parts.size() == 3 && parts[0] == "painted")
                painted[parts[1].toInt() % (1 << bench::RepaintingWindow::markerBits)].push_back(
                    parts[2].toLongLong());
        }
    }

    // Milliseconds from the repaint a picture showed reaching A's screen to its decode on B.
    std::vector<double> latencies(const std::vector<std::pair<int, qint64>>& pictures) const
    {
        std::vector<double> out;
        for (const auto& [marker, at] : pictures) {
            const auto it = painted.find(marker);
            if (it == painted.end())
                continue;
            // The latest repaint with that number before the decode.
            qint64 best = -1;
            for (qint64 t : it->second)
                if (t <= at)
                    best = std::max(best, t);
            if (best >= 0)
                out.push_back(double(at - best) / 1e6);
        }
        return out;
    }

    QCoro::Task<int> run();
    QCoro::Task<std::vector<double>> inputLatencies(int samples);
};

QCoro::Task<std::vector<double>> Bench::inputLatencies(int samples)
{
    std::vector<double> out;
    Display* d = XOpenDisplay(display->name().constData());
    if (!d) {
        std::fprintf(stderr, "bench_e2e: cannot open A's display %s\n", display->name().constData());
        co_return out;
    }
    const Window rootWindow = DefaultRootWindow(d);
    auto pointerAt = [&]() {
        Window rootFound = None, child = None;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        XQueryPointer(d, rootWindow, &rootFound, &child, &x, &y, &wx, &wy, &mask);
        return QPoint(x, y);
    };
    for (int i = 0; i < samples; ++i) {
        const QPoint target(300 + (i % 2) * 900, 200 + (i % 2) * 600);
        std::atomic<qint64> seenAt{0};
        std::atomic<bool> stop{false};
        // Asks A's X server where the pointer is, as fast as it answers, on its own thread.
        std::thread watcher([&] {
            while (!stop) {
                if ((pointerAt() - target).manhattanLength() <= 1) {
                    seenAt = nowNs();
                    return;
                }
            }
        });
        const qint64 calledAt = nowNs();
        session->pointer(PointerKind::Move, double(target.x()) / (screen.width() - 1),
                         double(target.y()) / (screen.height() - 1));
        co_await waitUntil([&] { return seenAt != 0; }, 2000ms);
        stop = true;
        watcher.join();
        if (seenAt != 0)
            out.push_back(double(seenAt - calledAt) / 1e6);
        co_await QCoro::sleepFor(50ms);
    }
    XCloseDisplay(d);
    co_return out;
}

QCoro::Task<int> Bench::run()
{
    tavro::test::requireTestLan();
    const QString homeA = root.filePath(QStringLiteral("a"));
    const QString homeB = root.filePath(QStringLiteral("b"));
    QDir().mkpath(homeA + QStringLiteral("/.config"));
    QDir().mkpath(homeB + QStringLiteral("/.config"));
    qputenv("HOME", homeB.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (homeB + QStringLiteral("/.config")).toLocal8Bit());
    settings = AppSettings::load();

    const QString lan = qEnvironmentVariable("TAVRO_LAN_SCRIPT");
    display = std::make_unique<tavro::test::XvfbServer>(
        screen, QStringList{},
        QStringList{lan, QStringLiteral("exec"), QStringLiteral("2"), QStringLiteral("--")});
    if (display->name().isEmpty() || !settings) {
        std::fprintf(stderr, "bench_e2e: no Xvfb on device A or no settings for B\n");
        co_return 1;
    }

    QProcessEnvironment envA = environmentFor(homeA);
    envA.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QObject::connect(&host.process, &QProcess::readyReadStandardOutput, &host.process,
                     [this] { host.output += host.process.readAllStandardOutput(); });
    host.start(2, QStringLiteral(TAVRO_PROGRAM_PATH), {QStringLiteral("host")}, envA);
    if (!co_await waitUntil([&] { return host.output.contains("listening on 192.168.77.2"); }, 20000ms)) {
        std::fprintf(stderr, "bench_e2e: the host did not start:\n%s\n", host.output.constData());
        co_return 1;
    }

    QObject::connect(&animation.process, &QProcess::readyReadStandardOutput, &animation.process,
                     [this] { readAnimation(); });
    animation.start(2, QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--animate"), QString::number(screen.width()),
                     QString::number(screen.height()), QString::number(animationFps)},
                    environmentFor(homeA));

    RemoteSession::Options options;
    options.settings = settings.get();
    options.preset = QualityPreset::Balanced;
    // Moves go out on the next event-loop turn instead of being gathered for 16 ms: the input figure is the
    // way from the call to A's X server, not the gathering.
    options.timing.move = 0ms;
    session = std::make_unique<RemoteSession>(addressA, QStringLiteral("Device A"), settings->deviceId(),
                                              settings->deviceName(), RemoteSession::defaultPort, options);
    QObject::connect(session.get(), &RemoteSession::changed, session.get(), [this] {
        const QImage image = session->image();
        if (image.isNull() || image.cacheKey() == lastImageKey)
            return;
        lastImageKey = image.cacheKey();
        if (!collecting)
            return;
        if (const auto marker = bench::RepaintingWindow::readMarker(image, screen))
            decoded.emplace_back(*marker, nowNs());
    });
    QObject::connect(session.get(), &RemoteSession::jpegFrame, session.get(), [this](const QByteArray& jpeg) {
        jpegBytes += jpeg.size();
        ++jpegFrames;
    });
    session->connectToHost();
    if (!co_await waitUntil([&] { return host.output.contains(" - answer \""); }, 20000ms)) {
        std::fprintf(stderr, "bench_e2e: no access request on A:\n%s\n", host.output.constData());
        co_return 1;
    }
    host.process.write("always\n");
    if (!co_await waitUntil([&] { return session->state() == SessionState::Streaming; }, 20000ms)) {
        std::fprintf(stderr, "bench_e2e: B is not streaming: %s\n", qPrintable(session->reason()));
        co_return 1;
    }
    co_await QCoro::sleepFor(3s);

    // The stream at preset Balanced.
    const double measureSeconds = 10;
    const qint64 hostPid = host.process.processId();
    const qint64 framesBefore = session->framesTotal();
    const double hostCpuBefore = processCpuSeconds(hostPid);
    const double ownCpuBefore = ownCpuSeconds();
    collecting = true;
    QElapsedTimer wall;
    wall.start();
    co_await QCoro::sleepFor(std::chrono::milliseconds(qint64(measureSeconds * 1000)));
    collecting = false;
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const qint64 frames = std::max<qint64>(1, session->framesTotal() - framesBefore);
    const double hostCpu = processCpuSeconds(hostPid) - hostCpuBefore;
    const double ownCpu = ownCpuSeconds() - ownCpuBefore;
    const double fps = double(session->framesTotal() - framesBefore) / seconds;
    const double presetFps = Quality::params(QualityPreset::Balanced).fps;
    printRatio("e2e_fps_1920x1080_balanced", fps, "fps", "preset_fps", presetFps);
    const std::vector<double> glass = latencies(decoded);
    // New repaints shown per second (a picture showing the same repaint as the one before does not count),
    // the measure the VNC comparison uses too.
    qint64 distinct = 0;
    for (size_t i = 0; i < decoded.size(); ++i)
        distinct += i == 0 || decoded[i].first != decoded[i - 1].first;
    const double distinctFps = double(distinct) / seconds;
    const double hostCpuPerFrame = hostCpu * 1000 / double(frames);
    printRatio("e2e_glass_to_glass_median", percentile(glass, 0.5), "ms", "target", 60);
    printRatio("e2e_glass_to_glass_p95", percentile(glass, 0.95), "ms", "target", 100);
    print("e2e_glass_to_glass_samples", double(glass.size()), "frames");
    const double interval = 1000.0 / presetFps;
    print("e2e_new_repaints_per_s", distinctFps, "fps");
    printRatio("e2e_host_cpu_per_frame", hostCpuPerFrame, "ms", "frame_interval", interval);
    printRatio("e2e_viewer_cpu_per_frame", ownCpu * 1000 / double(frames), "ms", "frame_interval", interval);

    // Input while the animation runs.
    const std::vector<double> input = co_await inputLatencies(40);
    if (input.empty()) {
        std::printf("bench: e2e_input_latency = not measured (no move reached A's X server within 2 s)\n");
    } else {
        printRatio("e2e_input_latency_median", percentile(input, 0.5), "ms", "target", 5);
        printRatio("e2e_input_latency_p95", percentile(input, 0.95), "ms", "target", 5);
    }
    print("e2e_input_latency_samples", double(input.size()), "of 40 moves");

    // Bytes per frame at each preset, against the raw picture.
    const double rawKiB = double(screen.width()) * screen.height() * 3 / 1024;
    for (const QualityPreset preset :
         {QualityPreset::Smooth, QualityPreset::Balanced, QualityPreset::Sharp}) {
        session->setPreset(preset);
        co_await QCoro::sleepFor(2s);
        const qint64 bytesBefore = jpegBytes;
        const qint64 countBefore = jpegFrames;
        QElapsedTimer presetWall;
        presetWall.start();
        co_await QCoro::sleepFor(4s);
        const qint64 n = std::max<qint64>(1, jpegFrames - countBefore);
        const QByteArray name = "e2e_kib_per_frame_" + Quality::name(preset).toLatin1();
        printRatio(name.constData(), double(jpegBytes - bytesBefore) / 1024 / double(n), "KiB",
                   "raw_rgb_frame", rawKiB);
        const QByteArray fpsName = "e2e_fps_" + Quality::name(preset).toLatin1();
        printRatio(fpsName.constData(),
                   double(jpegFrames - countBefore) / (double(presetWall.nsecsElapsed()) / 1e9), "fps",
                   "preset_fps", Quality::params(preset).fps);
    }

    // A static screen: the animation ends, the host should go quiet.
    animation.process.terminate();
    animation.process.waitForFinished(5000);
    co_await QCoro::sleepFor(3s);
    const qint64 idleFramesBefore = session->framesTotal();
    const double idleCpuBefore = processCpuSeconds(hostPid);
    QElapsedTimer idleWall;
    idleWall.start();
    co_await QCoro::sleepFor(6s);
    const double idleSeconds = double(idleWall.nsecsElapsed()) / 1e9;
    printRatio("e2e_idle_host_cpu", (processCpuSeconds(hostPid) - idleCpuBefore) / idleSeconds * 100, "%",
               "target", 1);
    print("e2e_idle_frames_sent", double(session->framesTotal() - idleFramesBefore), "frames");

    co_await session->close();

    // x11vnc on the same display and animation, watched by a headless VNC client on B.
    animation.process.start();
    LanProcess vnc;
    vnc.start(2, QStringLiteral("x11vnc"),
              {QStringLiteral("-display"), QString::fromLatin1(display->name()), QStringLiteral("-rfbport"),
               QStringLiteral("5900"), QStringLiteral("-listen"), addressA, QStringLiteral("-forever"),
               QStringLiteral("-shared"), QStringLiteral("-nopw"), QStringLiteral("-quiet")},
              environmentFor(homeA));
    // The VNC client: one line "shown MARKER NANOSECONDS" per update that brought a new repaint.
    LanProcess client;
    std::vector<std::pair<int, qint64>> seen;
    bool collectingVnc = false;
    bool clientConnected = false;
    QByteArray clientBuffer;
    QObject::connect(&client.process, &QProcess::readyReadStandardOutput, &client.process, [&] {
        clientBuffer += client.process.readAllStandardOutput();
        qsizetype end = 0;
        while ((end = clientBuffer.indexOf('\n')) >= 0) {
            const QList<QByteArray> parts = clientBuffer.left(end).split(' ');
            clientBuffer.remove(0, end + 1);
            clientConnected = clientConnected || parts[0] == "connected";
            if (collectingVnc && parts.size() == 3 && parts[0] == "shown")
                seen.emplace_back(parts[1].toInt(), parts[2].toLongLong());
        }
    });
    client.start(
        1, QStringLiteral(TAVRO_VNC_CLIENT_PATH),
        {addressA, QStringLiteral("5900"), QString::number(screen.width()), QString::number(screen.height())},
        QProcessEnvironment::systemEnvironment());
    if (!co_await waitUntil([&] { return clientConnected || client.process.state() == QProcess::NotRunning; },
                            15000ms) ||
        client.process.state() == QProcess::NotRunning) {
        std::printf(
            "bench: e2e_x11vnc = not measured (x11vnc did not start or the VNC client could not connect)\n");
    } else {
        // x11vnc takes seconds to send its first whole picture.
        co_await QCoro::sleepFor(8s);
        const double vncCpuBefore = processCpuSeconds(vnc.process.processId());
        collectingVnc = true;
        QElapsedTimer vncWall;
        vncWall.start();
        co_await QCoro::sleepFor(std::chrono::milliseconds(qint64(measureSeconds * 1000)));
        collectingVnc = false;
        const double vncSeconds = double(vncWall.nsecsElapsed()) / 1e9;
        const double vncCpu = processCpuSeconds(vnc.process.processId()) - vncCpuBefore;
        const std::vector<double> vncGlass = latencies(seen);
        printRatio("e2e_x11vnc_new_repaints_per_s", double(seen.size()) / vncSeconds, "fps",
                   "e2e_new_repaints_per_s", distinctFps);
        printRatio("e2e_x11vnc_glass_to_glass_median", percentile(vncGlass, 0.5), "ms",
                   "e2e_glass_to_glass_median", percentile(glass, 0.5));
        printRatio("e2e_x11vnc_glass_to_glass_p95", percentile(vncGlass, 0.95), "ms",
                   "e2e_glass_to_glass_p95", percentile(glass, 0.95));
        printRatio("e2e_x11vnc_cpu_per_new_repaint", vncCpu * 1000 / double(std::max<size_t>(1, seen.size())),
                   "ms", "e2e_host_cpu_per_frame", hostCpuPerFrame);
    }
    animation.process.terminate();
    animation.process.waitForFinished(5000);

    host.process.terminate();
    co_await waitUntil([&] { return host.process.state() == QProcess::NotRunning; }, 10000ms);
    co_return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 5 && qstrcmp(argv[1], "--animate") == 0)
        return animate(argc, argv);
    QCoreApplication app(argc, argv);
    Bench bench;
    int status = 1;
    auto body = [&]() -> QCoro::Task<> {
        status = co_await bench.run();
        QCoreApplication::quit();
    };
    QTimer::singleShot(0, &app, [&] { body(); });
    app.exec();
    return status;
}
