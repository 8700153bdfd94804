// Two devices on the test LAN (run it with tests/lan/lan run --hosts 2; bench/run does): device A (host 2)
// runs `kelvane-tavro host` with the X11 native layer on a 1920x1080 Xvfb that shows a full-screen animation
// at 60 repaints a second; device B (host 1, this process) views it with a RemoteSession and measures what a
// user gets: frames per second, glass-to-glass latency, input latency, bytes per frame, CPU per frame on
// each side, the quality of the pictures received and the host's CPU with a static screen.
//
// Every figure is taken for each codec the viewer can ask for (JPEG, and H.264 where this build's viewer
// offers it), on an unshaped link and then on links shaped by a token bucket on both devices' eth0. On the
// same display and animation and the same links, x11vnc and TigerVNC's scraping server serve a headless VNC
// client (bench_vnc_client, on B). A second scenario, desktop work, paints a terminal-sized window gaining a
// line ten times a second and measures the bytes each change costs.
//
// Glass to glass: the animation draws its repaint number as a frame-counter pattern and reports when each
// repaint reached A's X server; B reads the number back from each decoded picture. Both processes run on one
// machine, so they share the monotonic clock. Quality: the animation is the same picture for the same
// number, so B paints what A's screen showed and compares it (SSIM of the luma) with what it received.
// Bytes: what arrived on B's eth0, so that every codec and server is counted the same way.
//
//   bench_e2e                         the measurement (inside the test LAN only)
//   bench_e2e --animate W H FPS       the animation on $DISPLAY; one line "painted N NANOSECONDS" per repaint
//   bench_e2e --terminal W H [MODE]   desktop work on $DISPLAY; one line "changed N NANOSECONDS [rest]" per
//                                     change, "rest" when the screen then rests; MODE "bursts": ten lines a
//                                     second for a second, then two seconds of rest; "colour": a screenful of
//                                     coloured text, a new one every two seconds
//
// TAVRO_BENCH_LINKS chooses the links, blank or comma separated: "unshaped" or a rate in Mbit/s (default
// "unshaped 100 40 10"). The extra figures (input latency, presets, idle) and desktop work run on the first.

#include "core/app_settings.h"
#include "core/video_codec.h"
#include "cpu_time.h"
#include "encode/jpeg_encoder.h"
#include "lan_guard.h"
#include "picture_quality.h"
#include "repainting_window.h"
#include "screen_match.h"
#include "terminal_work.h"
#include "viewer/remote_session.h"
#include "xvfb_server.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

// X headers last: their macros break Qt headers included after them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace tavro;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using tavro::test::processCpuSeconds;
using tavro::test::threadCpuSeconds;

namespace {

const QSize screen(1920, 1080);
constexpr int animationFps = 60;
const QString addressA = QStringLiteral("192.168.77.2");
// Where desktop work's terminal sits (the title bar above it).
const QRect terminalArea(300, 200, 800, 540);
constexpr int terminalTitle = 24;
constexpr auto terminalInterval = 100ms;
constexpr double measureSeconds = 10;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// SSIM differs in the third decimal and ratios against targets can be as small as 1/50; everything else
// reads well with two.
int decimalsOf(const char* unit)
{
    return qstrcmp(unit, "SSIM") == 0 || qstrcmp(unit, "x") == 0 ? 4 : 2;
}

void print(const QByteArray& name, double value, const char* unit)
{
    std::printf("bench: %s = %.*f %s\n", name.constData(), decimalsOf(unit), value, unit);
    std::fflush(stdout);
}

void printRatio(const QByteArray& name, double value, const char* unit, const QByteArray& ref,
                double refValue)
{
    const int decimals = decimalsOf(unit);
    std::printf("bench: %s = %.*f %s (ref %s = %.*f %s, ratio %.*f)\n", name.constData(), decimals, value,
                unit, ref.constData(), decimals, refValue, unit, decimals,
                refValue != 0 ? value / refValue : 0.0);
    std::fflush(stdout);
}

// A ratio row for the reference when there is one, else a plain row.
void printAgainst(const QByteArray& name, double value, const char* unit, const QByteArray& ref,
                  std::optional<double> refValue)
{
    if (refValue)
        printRatio(name, value, unit, ref, *refValue);
    else
        print(name, value, unit);
}

void notMeasured(const QByteArray& name, const char* why)
{
    std::printf("bench: %s = not measured (%s)\n", name.constData(), why);
    std::fflush(stdout);
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Bytes received so far on this device's eth0 (/proc/net is this process's network namespace: B's).
qint64 receivedBytes()
{
    QFile f(QStringLiteral("/proc/net/dev"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("eth0:"))
            return trimmed.mid(5).simplified().split(' ').value(0).toLongLong();
    }
    return 0;
}

// A link between the two devices: unshaped (0) or a token bucket of `mbit` Mbit/s on both eth0.
struct Link {
    int mbit = 0;
    QByteArray name() const { return mbit == 0 ? QByteArray("unshaped") : QByteArray::number(mbit) + "mbit"; }
};

std::optional<std::vector<Link>> linksFromEnvironment()
{
    const QString text = qEnvironmentVariable("TAVRO_BENCH_LINKS", QStringLiteral("unshaped 100 40 10"));
    std::vector<Link> links;
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("unshaped")) {
            links.push_back({0});
            continue;
        }
        bool ok = false;
        const int mbit = word.toInt(&ok);
        if (!ok || mbit < 1 || mbit > 10000)
            return std::nullopt;
        links.push_back({mbit});
    }
    if (links.empty())
        return std::nullopt;
    return links;
}

// The viewer's codec choice: an offer of exactly the codec wanted (none for JPEG, which every viewer gets
// without asking); false for a name that is no codec.
bool chooseCodec(RemoteSession::Options& options, const QString& codec)
{
    const std::optional<VideoCodec> wanted = Codec::parse(codec);
    if (!wanted)
        return false;
    options.codecs.clear();
    if (*wanted != VideoCodec::Jpeg)
        options.codecs.push_back(*wanted);
    return true;
}

QString codecInUse(const RemoteSession& session)
{
    return Codec::name(session.codec());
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

// A terminal of coloured text, as `ls --color` shows it: one-pixel strokes of red, green, blue, magenta and
// yellow words on black, the case where 4:2:0 loses most. `n` chooses the words.
QImage colourText(QImage desktop, QRect window, int n)
{
    QRandomGenerator random(quint32(n) * 7919u + 3u);
    const quint32 colours[] = {0xffe05050u, 0xff50e050u, 0xff5080ffu, 0xffe050e0u, 0xffe0e050u, 0xffd0d0d0u};
    for (int y = window.top(); y <= window.bottom(); ++y)
        std::fill_n(reinterpret_cast<quint32*>(desktop.scanLine(y)) + window.x(), window.width(),
                    0xff000000u);
    for (int line = window.top() + 4; line + 12 < window.bottom(); line += 16) {
        int x = window.left() + 4;
        while (x + 60 < window.right()) {
            const int letters = 2 + int(random.bounded(9));
            const quint32 colour = colours[random.bounded(6)];
            for (int l = 0; l < letters; ++l, x += 8)
                for (int stroke = 0; stroke < 6; ++stroke) {
                    const int sx = x + int(random.bounded(6)), sy = line + int(random.bounded(12));
                    desktop.setPixel(sx, sy, colour);
                    desktop.setPixel(sx, sy + 1, colour);
                }
            x += 8;
        }
    }
    return desktop;
}

// Desktop work on $DISPLAY: the animation's first picture as a still desktop, and a terminal on it that
// gains a line every 100 ms (or as MODE says). Only the terminal's pixels are sent to the X server on each
// change.
int terminal(int argc, char** argv)
{
    const QByteArray mode = argc >= 5 ? QByteArray(argv[4]) : QByteArray();
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    QCoreApplication app(argc, argv);
    const QSize size(atoi(argv[2]), atoi(argv[3]));
    const bench::RepaintingWindow still(QByteArray(), size);
    bench::TerminalWork work(still.frame(0), terminalArea);
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "bench_e2e: desktop work cannot open the display\n");
        return 1;
    }
    std::atomic<bool> running{true};
    std::thread painter([&] {
        const int s = DefaultScreen(d);
        const Window window = XCreateSimpleWindow(d, RootWindow(d, s), 0, 0, unsigned(size.width()),
                                                  unsigned(size.height()), 0, 0, 0);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        XChangeWindowAttributes(d, window, CWOverrideRedirect, &attributes);
        XMapRaised(d, window);
        GC gc = XCreateGC(d, window, 0, nullptr);
        auto put = [&](const QImage& picture, QRect area) {
            XImage* image = XCreateImage(d, DefaultVisual(d, s), unsigned(DefaultDepth(d, s)), ZPixmap, 0,
                                         reinterpret_cast<char*>(const_cast<uchar*>(picture.constBits())),
                                         unsigned(picture.width()), unsigned(picture.height()), 32,
                                         int(picture.bytesPerLine()));
            XPutImage(d, window, gc, image, area.x(), area.y(), area.x(), area.y(), unsigned(area.width()),
                      unsigned(area.height()));
            image->data = nullptr; // the pixels belong to the QImage
            XDestroyImage(image);
            XSync(d, False);
        };
        put(still.frame(0), QRect(QPoint(0, 0), size));
        auto next = Clock::now();
        for (int n = 0; running; ++n) {
            const bool colour = mode == "colour";
            const bool rest = colour || (mode == "bursts" && n % 10 == 9);
            put(colour ? colourText(still.frame(0), terminalArea, n) : work.next(),
                terminalArea.adjusted(0, -terminalTitle, 0, 0));
            std::printf("changed %d %lld%s\n", n, qlonglong(nowNs()), rest ? " rest" : "");
            std::fflush(stdout);
            next += rest ? (colour ? 2000ms : 2100ms) : terminalInterval;
            while (running && Clock::now() < next)
                std::this_thread::sleep_for(std::min<Clock::duration>(50ms, next - Clock::now()));
        }
        XFreeGC(d, gc);
        XDestroyWindow(d, window);
    });
    int signal = 0;
    sigwait(&set, &signal);
    running = false;
    painter.join();
    XCloseDisplay(d);
    return 0;
}

// What a stream of this program delivered over one measurement.
struct StreamFigures {
    double fps = 0;         // frames decoded per second
    double distinctFps = 0; // new repaints shown per second
    double glassMedian = 0;
    double glassP95 = 0;
    double kibPerFrame = 0;
    double hostCpuPerFrame = 0;
    double quality = 0; // SSIM against the painted source
};

// What a VNC server delivered to the VNC client over one measurement.
struct VncFigures {
    double distinctFps = 0;
    double glassMedian = 0;
    double quality = 0; // 0: no picture kept
};

struct Bench {
    QTemporaryDir root;
    std::unique_ptr<tavro::test::XvfbServer> display;
    LanProcess host;
    LanProcess animation;
    QString homeA;
    std::unique_ptr<AppSettings> settings;
    // B again as a device that never paired with A, for the plain link: a pinned host is never reached
    // without TLS.
    std::unique_ptr<AppSettings> plainSettings;
    std::unique_ptr<RemoteSession> session;
    // The animation's pictures, for the quality figures (never shown).
    const bench::RepaintingWindow reference{QByteArray(), screen};
    double turbojpegMs = 0;
    qsizetype promptsAnswered = 0;

    // Repaint times by marker value, oldest first (the marker wraps).
    std::map<int, std::vector<qint64>> painted;
    // When each change of desktop work reached A's screen, and the changes after which it rests.
    std::vector<qint64> changes;
    std::vector<qint64> rests;
    QByteArray animationBuffer;
    // Decoded pictures: the marker read and when the decode was done.
    std::vector<std::pair<int, qint64>> decoded;
    // Some decoded pictures with their marker, for the quality figure.
    std::vector<std::pair<int, QImage>> kept;
    qint64 lastKeptNs = 0;
    bool collecting = false;
    qint64 lastImageKey = 0;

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
            else if (parts.size() >= 3 && parts[0] == "changed")
                changes.push_back(parts[2].toLongLong());
            if (parts.size() == 4 && parts[0] == "changed" && parts[3] == "rest")
                rests.push_back(parts[2].toLongLong());
        }
    }

    // `mode`: desktop work's MODE (see --terminal), when `desktopWork`.
    void startAnimation(bool desktopWork, const QString& mode = {})
    {
        QStringList args = desktopWork
                               ? QStringList{QStringLiteral("--terminal"), QString::number(screen.width()),
                                             QString::number(screen.height())}
                               : QStringList{QStringLiteral("--animate"), QString::number(screen.width()),
                                             QString::number(screen.height()), QString::number(animationFps)};
        if (desktopWork && !mode.isEmpty())
            args << mode;
        animationBuffer.clear();
        animation.start(2, QCoreApplication::applicationFilePath(), args, environmentFor(homeA));
    }

    void stopAnimation()
    {
        animation.process.terminate();
        animation.process.waitForFinished(5000);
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

    // SSIM of a received picture against the repaint its marker names, below the marker (which the source
    // picture does not hold), the source scaled to the picture's size.
    double qualityOf(int marker, const QImage& picture) const
    {
        if (picture.isNull())
            return 0;
        QImage source = reference.frame(marker);
        if (picture.size() != source.size())
            source = source.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const int top =
            (bench::RepaintingWindow::markerBlock * picture.height() + screen.height() - 1) / screen.height();
        const QRect below(0, top, picture.width(), picture.height() - top);
        return bench::ssim(source.copy(below), picture.copy(below).convertToFormat(QImage::Format_RGB32));
    }

    // The median quality of pictures (a picture captured while a repaint was under way may mismatch).
    double medianQuality(const std::vector<std::pair<int, QImage>>& pictures) const
    {
        std::vector<double> values;
        for (const auto& [marker, picture] : pictures)
            values.push_back(qualityOf(marker, picture));
        return percentile(values, 0.5);
    }

    void answerPrompts()
    {
        const qsizetype asked = host.output.count(" - answer \"");
        for (; promptsAnswered < asked; ++promptsAnswered)
            host.process.write("always\n");
    }

    QCoro::Task<int> run();
    QCoro::Task<bool> openSession(RemoteSession::Options options);
    QCoro::Task<> closeSession();
    QCoro::Task<std::vector<double>> inputLatencies(int samples);
    QCoro::Task<std::optional<StreamFigures>> measureStream(const Link& net, const QString& codec,
                                                            QualityPreset preset, bool extras,
                                                            const StreamFigures* jpeg, bool tls = true,
                                                            bool exactTiles = true);
    QCoro::Task<> measureExtras(const QByteArray& prefix);
    QCoro::Task<std::optional<VncFigures>> measureVnc(const Link& net, const QString& server, quint16 port,
                                                      const StreamFigures* ours);
    QCoro::Task<std::optional<double>> measureDesktopWork(const Link& net, const QString& codec,
                                                          std::optional<double> jpegKib);
    QCoro::Task<> measureExactRest(const Link& net, const QByteArray& scenario, QualityPreset preset);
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

// Thirty pictures of the animation encoded by TurboJPEG at Balanced quality on this thread, the median CPU
// time of one: what the host's JPEG encoding costs on this machine during this run.
double turbojpegEncodeMs(const bench::RepaintingWindow& reference)
{
    JpegEncoder encoder;
    std::vector<double> times;
    for (int i = 0; i < 30; ++i) {
        const QImage picture = reference.frame(2 * i);
        const double t0 = threadCpuSeconds();
        const QByteArray jpeg =
            encoder.encode(picture.constBits(), picture.width(), picture.height(),
                           int(picture.bytesPerLine()), Quality::params(QualityPreset::Balanced).quality);
        times.push_back((threadCpuSeconds() - t0) * 1e3);
        if (jpeg.isEmpty())
            return 0;
    }
    return percentile(times, 0.5);
}

// Shapes both devices' eth0 (through the LAN script, which enters each device): a token bucket of the
// link's rate, or none.
bool shape(const Link& net)
{
    for (const int device : {1, 2}) {
        QStringList args{QStringLiteral("exec"), QString::number(device), QStringLiteral("--"),
                         QStringLiteral("tc"), QStringLiteral("qdisc")};
        if (net.mbit == 0)
            args += {QStringLiteral("del"), QStringLiteral("dev"), QStringLiteral("eth0"),
                     QStringLiteral("root")};
        else
            args += {QStringLiteral("replace"),
                     QStringLiteral("dev"),
                     QStringLiteral("eth0"),
                     QStringLiteral("root"),
                     QStringLiteral("tbf"),
                     QStringLiteral("rate"),
                     QStringLiteral("%1mbit").arg(net.mbit),
                     QStringLiteral("burst"),
                     QStringLiteral("64kb"),
                     QStringLiteral("latency"),
                     QStringLiteral("40ms")};
        QProcess tc;
        tc.setProcessChannelMode(QProcess::MergedChannels);
        tc.start(qEnvironmentVariable("TAVRO_LAN_SCRIPT"), args);
        const bool done = tc.waitForFinished(10000) && tc.exitStatus() == QProcess::NormalExit;
        // Deleting where there is no token bucket fails, and leaves what is wanted: none.
        if (net.mbit != 0 && (!done || tc.exitCode() != 0)) {
            std::fprintf(stderr, "bench_e2e: cannot shape device %d's link: %s\n", device,
                         tc.readAll().constData());
            return false;
        }
    }
    return true;
}

QCoro::Task<bool> Bench::openSession(RemoteSession::Options options)
{
    if (!options.settings)
        options.settings = settings.get();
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
        const auto marker = bench::RepaintingWindow::readMarker(image, screen);
        if (!marker)
            return;
        const qint64 now = nowNs();
        decoded.emplace_back(*marker, now);
        // About a dozen pictures over a measurement.
        if (now - lastKeptNs >= qint64(measureSeconds * 1e9 / 12)) {
            kept.emplace_back(*marker, image);
            lastKeptNs = now;
        }
    });
    session->connectToHost();
    if (!co_await waitUntil(
            [&] {
                answerPrompts();
                return session->state() == SessionState::Streaming ||
                       session->state() == SessionState::Failed;
            },
            30000ms) ||
        session->state() != SessionState::Streaming) {
        std::fprintf(stderr, "bench_e2e: B is not streaming: %s\n%s\n", qPrintable(session->reason()),
                     host.output.right(2000).constData());
        co_await closeSession();
        co_return false;
    }
    co_return true;
}

QCoro::Task<> Bench::closeSession()
{
    if (session)
        co_await session->close();
    session.reset();
}

QCoro::Task<std::optional<StreamFigures>> Bench::measureStream(const Link& net, const QString& codec,
                                                               QualityPreset preset, bool extras,
                                                               const StreamFigures* jpeg, bool tls,
                                                               bool exactTiles)
{
    const QByteArray prefix = "e2e_" + net.name() + "_" + codec.toLatin1() + (tls ? "_" : "_plain_") +
                              (exactTiles ? "" : "no_tiles_") + Quality::name(preset).toLatin1() + "_";
    RemoteSession::Options options;
    options.preset = preset;
    options.tls = tls;
    options.exactTiles = exactTiles;
    options.settings = tls ? settings.get() : plainSettings.get();
    if (!chooseCodec(options, codec)) {
        notMeasured(prefix + "fps", "no such codec");
        co_return std::nullopt;
    }
    if (!co_await openSession(options)) {
        notMeasured(prefix + "fps", "B could not stream from A");
        co_return std::nullopt;
    }
    if (codecInUse(*session) != codec) {
        notMeasured(prefix + "fps", "the host did not pick this codec");
        co_await closeSession();
        co_return std::nullopt;
    }
    co_await QCoro::sleepFor(3s);

    const qint64 hostPid = host.process.processId();
    const qint64 framesBefore = session->framesTotal();
    const qint64 bytesBefore = receivedBytes();
    const double hostCpuBefore = processCpuSeconds(hostPid);
    const double ownCpuBefore = processCpuSeconds();
    decoded.clear();
    kept.clear();
    lastKeptNs = 0;
    collecting = true;
    QElapsedTimer wall;
    wall.start();
    co_await QCoro::sleepFor(std::chrono::milliseconds(qint64(measureSeconds * 1000)));
    collecting = false;
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const qint64 frames = std::max<qint64>(1, session->framesTotal() - framesBefore);
    const double hostCpu = processCpuSeconds(hostPid) - hostCpuBefore;
    const double ownCpu = processCpuSeconds() - ownCpuBefore;
    const std::vector<double> glass = latencies(decoded);
    // New repaints shown per second (a picture showing the same repaint as the one before does not count),
    // the measure the VNC comparison uses too.
    qint64 distinct = 0;
    for (size_t i = 0; i < decoded.size(); ++i)
        distinct += i == 0 || decoded[i].first != decoded[i - 1].first;

    StreamFigures f;
    f.fps = double(session->framesTotal() - framesBefore) / seconds;
    f.distinctFps = double(distinct) / seconds;
    f.glassMedian = percentile(glass, 0.5);
    f.glassP95 = percentile(glass, 0.95);
    f.kibPerFrame = double(receivedBytes() - bytesBefore) / 1024 / double(frames);
    f.hostCpuPerFrame = hostCpu * 1000 / double(frames);
    f.quality = medianQuality(kept);
    kept.clear();

    const double presetFps = Quality::params(preset).fps;
    const double interval = 1000.0 / presetFps;
    // The JPEG reference is always Balanced, whatever this stream's preset.
    const QByteArray j = jpeg ? "e2e_" + net.name() + "_jpeg_balanced_" : "";
    auto ref = [&](double StreamFigures::*field) -> std::optional<double> {
        return jpeg ? std::optional<double>(jpeg->*field) : std::nullopt;
    };
    printRatio(prefix + "fps", f.fps, "fps", "preset_fps", presetFps);
    printAgainst(prefix + "new_repaints_per_s", f.distinctFps, "fps", j + "new_repaints_per_s",
                 ref(&StreamFigures::distinctFps));
    printAgainst(prefix + "glass_to_glass_median", f.glassMedian, "ms", j + "glass_to_glass_median",
                 ref(&StreamFigures::glassMedian));
    printAgainst(prefix + "glass_to_glass_p95", f.glassP95, "ms", j + "glass_to_glass_p95",
                 ref(&StreamFigures::glassP95));
    print(prefix + "glass_to_glass_samples", double(glass.size()), "frames");
    if (jpeg)
        printRatio(prefix + "kib_per_frame", f.kibPerFrame, "KiB", j + "kib_per_frame", jpeg->kibPerFrame);
    else
        printRatio(prefix + "kib_per_frame", f.kibPerFrame, "KiB", "raw_rgb_frame",
                   double(screen.width()) * screen.height() * 3 / 1024);
    printRatio(prefix + "host_cpu_per_frame", f.hostCpuPerFrame, "ms", "e2e_turbojpeg_encode_ms",
               turbojpegMs);
    printRatio(prefix + "viewer_cpu_per_frame", ownCpu * 1000 / double(frames), "ms", "frame_interval",
               interval);
    printAgainst(prefix + "quality", f.quality, "SSIM", j + "quality", ref(&StreamFigures::quality));
    print(prefix + "decode_ms", session->decodeMs(), "ms");

    if (extras)
        co_await measureExtras(prefix);
    co_await closeSession();
    co_return f;
}

// Input latency, bytes per frame at each preset and the idle host, on the open session.
QCoro::Task<> Bench::measureExtras(const QByteArray& prefix)
{
    // Input while the animation runs.
    const std::vector<double> input = co_await inputLatencies(40);
    if (input.empty()) {
        notMeasured(prefix + "input_latency", "no move reached A's X server within 2 s");
    } else {
        printRatio(prefix + "input_latency_median", percentile(input, 0.5), "ms", "target", 5);
        printRatio(prefix + "input_latency_p95", percentile(input, 0.95), "ms", "target", 5);
    }
    print(prefix + "input_latency_samples", double(input.size()), "of 40 moves");

    // Bytes per frame at each preset, against the raw picture.
    const double rawKiB = double(screen.width()) * screen.height() * 3 / 1024;
    const QualityPreset initial = session->preset();
    for (const QualityPreset preset :
         {QualityPreset::Smooth, QualityPreset::Balanced, QualityPreset::Sharp}) {
        session->setPreset(preset);
        co_await QCoro::sleepFor(2s);
        const qint64 bytesBefore = receivedBytes();
        const qint64 framesBefore = session->framesTotal();
        QElapsedTimer presetWall;
        presetWall.start();
        co_await QCoro::sleepFor(4s);
        const qint64 n = std::max<qint64>(1, session->framesTotal() - framesBefore);
        const QByteArray name = Quality::name(preset).toLatin1();
        printRatio(prefix + "preset_" + name + "_kib_per_frame",
                   double(receivedBytes() - bytesBefore) / 1024 / double(n), "KiB", "raw_rgb_frame", rawKiB);
        printRatio(prefix + "preset_" + name + "_fps",
                   double(session->framesTotal() - framesBefore) / (double(presetWall.nsecsElapsed()) / 1e9),
                   "fps", "preset_fps", Quality::params(preset).fps);
    }
    session->setPreset(initial);

    // A static screen: the animation ends, the host should go quiet.
    stopAnimation();
    co_await QCoro::sleepFor(3s);
    const qint64 hostPid = host.process.processId();
    const qint64 idleFramesBefore = session->framesTotal();
    const double idleCpuBefore = processCpuSeconds(hostPid);
    QElapsedTimer idleWall;
    idleWall.start();
    co_await QCoro::sleepFor(6s);
    const double idleSeconds = double(idleWall.nsecsElapsed()) / 1e9;
    printRatio(prefix + "idle_host_cpu", (processCpuSeconds(hostPid) - idleCpuBefore) / idleSeconds * 100,
               "%", "target", 1);
    print(prefix + "idle_frames_sent", double(session->framesTotal() - idleFramesBefore), "frames");
    startAnimation(false);
    co_await QCoro::sleepFor(1s);
}

QCoro::Task<std::optional<VncFigures>> Bench::measureVnc(const Link& net, const QString& server, quint16 port,
                                                         const StreamFigures* ours)
{
    const QByteArray prefix = "e2e_" + net.name() + "_" + server.toLatin1() + "_";
    const QByteArray oursPrefix = "e2e_" + net.name() + "_jpeg_balanced_";
    const QString name = QString::fromLatin1(display->name());
    LanProcess vnc;
    if (server == QLatin1String("x11vnc"))
        vnc.start(2, QStringLiteral("x11vnc"),
                  {QStringLiteral("-display"), name, QStringLiteral("-rfbport"), QString::number(port),
                   QStringLiteral("-listen"), addressA, QStringLiteral("-forever"), QStringLiteral("-shared"),
                   QStringLiteral("-nopw"), QStringLiteral("-quiet")},
                  environmentFor(homeA));
    else
        vnc.start(2, QStringLiteral("X0tigervnc"),
                  {QStringLiteral("-display"), name, QStringLiteral("-rfbport"), QString::number(port),
                   QStringLiteral("-interface"), addressA, QStringLiteral("-SecurityTypes"),
                   QStringLiteral("None"), QStringLiteral("-AlwaysShared"), QStringLiteral("-Log"),
                   QStringLiteral("*:stderr:0")},
                  environmentFor(homeA));
    // The VNC client: one line "shown MARKER NANOSECONDS" per update that brought a new repaint.
    const QString pictures = root.filePath(QString::fromLatin1(prefix));
    QDir().mkpath(pictures);
    // What the client's output fills; declared before it, so that they outlive its last output.
    std::vector<std::pair<int, qint64>> seen;
    bool collectingVnc = false;
    bool clientConnected = false;
    QByteArray clientBuffer;
    LanProcess client;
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
    client.start(1, QStringLiteral(TAVRO_VNC_CLIENT_PATH),
                 {addressA, QString::number(port), QString::number(screen.width()),
                  QString::number(screen.height()), pictures},
                 QProcessEnvironment::systemEnvironment());
    if (!co_await waitUntil([&] { return clientConnected || client.process.state() == QProcess::NotRunning; },
                            15000ms) ||
        client.process.state() == QProcess::NotRunning) {
        notMeasured(prefix + "new_repaints_per_s",
                    "the server did not start or the VNC client could not connect");
        co_return std::nullopt;
    }
    // x11vnc takes seconds to send its first whole picture.
    co_await QCoro::sleepFor(8s);
    const double vncCpuBefore = processCpuSeconds(vnc.process.processId());
    const qint64 bytesBefore = receivedBytes();
    const qint64 startNs = nowNs();
    collectingVnc = true;
    co_await QCoro::sleepFor(std::chrono::milliseconds(qint64(measureSeconds * 1000)));
    collectingVnc = false;
    const qint64 endNs = nowNs();
    const double vncSeconds = double(endNs - startNs) / 1e9;
    const double vncCpu = processCpuSeconds(vnc.process.processId()) - vncCpuBefore;
    const double repaints = double(std::max<size_t>(1, seen.size()));
    const std::vector<double> vncGlass = latencies(seen);

    // The pictures the client kept during the measurement.
    std::vector<std::pair<int, QImage>> keptVnc;
    for (const QString& file : QDir(pictures).entryList({QStringLiteral("*.rgb32")}, QDir::Files)) {
        const QStringList parts = QFileInfo(file).completeBaseName().split(QLatin1Char('_'));
        const qint64 at = parts.value(0).toLongLong();
        if (parts.size() != 2 || at < startNs || at > endNs)
            continue;
        QFile f(QDir(pictures).filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.readAll();
        QImage picture(screen, QImage::Format_RGB32);
        if (bytes.size() != picture.sizeInBytes())
            continue;
        std::memcpy(picture.bits(), bytes.constData(), size_t(bytes.size()));
        keptVnc.emplace_back(parts.value(1).toInt(), std::move(picture));
    }

    VncFigures f;
    f.distinctFps = double(seen.size()) / vncSeconds;
    f.glassMedian = percentile(vncGlass, 0.5);
    f.quality = medianQuality(keptVnc);
    auto ref = [&](double StreamFigures::*field) -> std::optional<double> {
        return ours ? std::optional<double>(ours->*field) : std::nullopt;
    };
    printAgainst(prefix + "new_repaints_per_s", f.distinctFps, "fps", oursPrefix + "new_repaints_per_s",
                 ref(&StreamFigures::distinctFps));
    printAgainst(prefix + "glass_to_glass_median", f.glassMedian, "ms", oursPrefix + "glass_to_glass_median",
                 ref(&StreamFigures::glassMedian));
    printAgainst(prefix + "glass_to_glass_p95", percentile(vncGlass, 0.95), "ms",
                 oursPrefix + "glass_to_glass_p95", ref(&StreamFigures::glassP95));
    printAgainst(prefix + "kib_per_new_repaint", double(receivedBytes() - bytesBefore) / 1024 / repaints,
                 "KiB", oursPrefix + "kib_per_frame", ref(&StreamFigures::kibPerFrame));
    printAgainst(prefix + "cpu_per_new_repaint", vncCpu * 1000 / repaints, "ms",
                 oursPrefix + "host_cpu_per_frame", ref(&StreamFigures::hostCpuPerFrame));
    if (keptVnc.empty())
        notMeasured(prefix + "quality", "the VNC client kept no picture during the measurement");
    else
        printAgainst(prefix + "quality", f.quality, "SSIM", oursPrefix + "quality",
                     ref(&StreamFigures::quality));
    co_return f;
}

// Bytes per change of desktop work (running on A) for one codec; KiB.
QCoro::Task<std::optional<double>> Bench::measureDesktopWork(const Link& net, const QString& codec,
                                                             std::optional<double> jpegKib)
{
    const QByteArray prefix = "e2e_" + net.name() + "_desktop_work_" + codec.toLatin1() + "_";
    RemoteSession::Options options;
    options.preset = QualityPreset::Balanced;
    if (!chooseCodec(options, codec)) {
        notMeasured(prefix + "kib_per_change", "no such codec");
        co_return std::nullopt;
    }
    if (!co_await openSession(options)) {
        notMeasured(prefix + "kib_per_change", "B could not stream from A");
        co_return std::nullopt;
    }
    if (codecInUse(*session) != codec) {
        notMeasured(prefix + "kib_per_change", "the host did not pick this codec");
        co_await closeSession();
        co_return std::nullopt;
    }
    co_await QCoro::sleepFor(2s);
    const size_t changesBefore = changes.size();
    const qint64 bytesBefore = receivedBytes();
    const qint64 framesBefore = session->framesTotal();
    co_await QCoro::sleepFor(6s);
    const double changed = double(std::max<size_t>(1, changes.size() - changesBefore));
    const double kib = double(receivedBytes() - bytesBefore) / 1024 / changed;
    printAgainst(prefix + "kib_per_change", kib, "KiB",
                 "e2e_" + net.name() + "_desktop_work_jpeg_kib_per_change", jpegKib);
    print(prefix + "frames_per_change", double(session->framesTotal() - framesBefore) / changed, "frames");
    co_await closeSession();
    co_return kib;
}

// A screen that rests after changing (`scenario`: desktop work's MODE): how long after the last change
// until B's picture is A's screen exactly (median of the rests seen), what the exact tiles cost against
// lossless WebP of the terminal's area, and the RGB PSNR of what B shows at rest with the tiles and without
// them (the latter is also what every picture in motion shows).
QCoro::Task<> Bench::measureExactRest(const Link& net, const QByteArray& scenario, QualityPreset preset)
{
    const QByteArray prefix =
        "e2e_" + net.name() + "_exact_" + scenario + "_" + Quality::name(preset).toLatin1() + "_";
    const QRect area = terminalArea.adjusted(0, -terminalTitle, 0, 0);
    constexpr int rounds = 5;
    constexpr auto exactLimit = 1800ms;
    for (int pass = 0; pass < 2; ++pass) {
        const bool tiles = pass == 0;
        RemoteSession::Options options;
        options.preset = preset;
        options.exactTiles = tiles;
        if (!chooseCodec(options, QStringLiteral("h264"))) {
            notMeasured(prefix + "ms_to_exact", "no H.264 in this build");
            co_return;
        }
        const bool opened = co_await openSession(options);
        if (!opened) {
            notMeasured(prefix + "ms_to_exact", "B could not stream H.264 from A");
            co_return;
        }
        const QRect pointer = bench::parkPointer(display->name(), screen);
        co_await QCoro::sleepFor(2500ms);
        std::vector<double> toExact, psnr, tileRatio;
        int missed = 0;
        for (int round = 0; round < rounds; ++round) {
            const size_t seen = rests.size();
            const bool changed = co_await waitUntil([&] { return rests.size() > seen; }, 5000ms);
            if (!changed)
                break;
            const qint64 lastChange = rests.back();
            const qint64 bytesBefore = session->refinementBytes();
            const QImage truth = bench::grabScreen(display->name());
            if (truth.isNull())
                break;
            const bool exact = co_await waitUntil(
                [&] { return bench::samePixels(session->image(), truth, pointer); }, exactLimit);
            if (exact)
                toExact.push_back(double(nowNs() - lastChange) / 1e6);
            else
                ++missed;
            if (!tiles || !exact)
                co_await QCoro::sleepFor(std::chrono::milliseconds(exactLimit) / 2);
            psnr.push_back(bench::rgbPsnr(session->image(), truth, pointer));
            co_await QCoro::sleepFor(100ms); // the last tiles' bytes counted
            if (tiles)
                tileRatio.push_back(double(session->refinementBytes() - bytesBefore) /
                                    double(std::max<qint64>(1, bench::webpLosslessBytes(truth, area))));
        }
        if (tiles) {
            if (toExact.empty())
                notMeasured(prefix + "ms_to_exact_median", "no rest became exact within 1.8 s");
            else
                printRatio(prefix + "ms_to_exact_median", percentile(toExact, 0.5), "ms", "target", 300);
            print(prefix + "rests_exact", double(toExact.size()), "rests");
            print(prefix + "rests_not_exact", double(missed), "rests");
            if (!tileRatio.empty())
                printRatio(prefix + "tile_bytes_over_webp_lossless", percentile(tileRatio, 0.5), "x",
                           "target", 1.5);
            print(prefix + "rgb_psnr_at_rest", percentile(psnr, 0.5), "dB");
        } else {
            print(prefix + "rgb_psnr_without_tiles", percentile(psnr, 0.5), "dB");
        }
        co_await closeSession();
    }
}

QCoro::Task<int> Bench::run()
{
    tavro::test::requireTestLan();
    const auto links = linksFromEnvironment();
    if (!links) {
        std::fprintf(stderr,
                     "bench_e2e: TAVRO_BENCH_LINKS holds \"unshaped\" or rates in Mbit/s (1..10000)\n");
        co_return 2;
    }
    homeA = root.filePath(QStringLiteral("a"));
    const QString homeB = root.filePath(QStringLiteral("b"));
    QDir().mkpath(homeA + QStringLiteral("/.config"));
    QDir().mkpath(homeB + QStringLiteral("/.config"));
    qputenv("HOME", homeB.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (homeB + QStringLiteral("/.config")).toLocal8Bit());
    settings = AppSettings::load();
    plainSettings = AppSettings::load(root.filePath(QStringLiteral("c/settings.ini")));

    const QString lan = qEnvironmentVariable("TAVRO_LAN_SCRIPT");
    display = std::make_unique<tavro::test::XvfbServer>(
        screen, QStringList{},
        QStringList{lan, QStringLiteral("exec"), QStringLiteral("2"), QStringLiteral("--")});
    if (display->name().isEmpty() || !settings || !plainSettings) {
        std::fprintf(stderr, "bench_e2e: no Xvfb on device A or no settings for B\n");
        co_return 1;
    }

    turbojpegMs = turbojpegEncodeMs(reference);
    print("e2e_turbojpeg_encode_ms", turbojpegMs, "ms");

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
    startAnimation(false);

    const QString jpeg = QStringLiteral("jpeg"), h264 = QStringLiteral("h264");
    for (size_t i = 0; i < links->size(); ++i) {
        const Link& net = (*links)[i];
        const QByteArray l = "e2e_" + net.name() + "_";
        const bool first = i == 0;
        if (!shape(net))
            co_return 1;
        std::printf("bench_e2e: link %s\n", net.name().constData());
        std::fflush(stdout);
        const auto ofJpeg = co_await measureStream(net, jpeg, QualityPreset::Balanced, first, nullptr);
        const auto ofH264 =
            co_await measureStream(net, h264, QualityPreset::Balanced, first, ofJpeg ? &*ofJpeg : nullptr);
        // Fluid on every link: Balanced stops at 30 fps, so on a link where a VNC server passes 15 only the
        // 60 fps preset can show what the fast path can do.
        const auto ofFluid =
            co_await measureStream(net, h264, QualityPreset::Fluid, false, ofJpeg ? &*ofJpeg : nullptr);
        // Every row above is encrypted, as two copies of this program always are; once without TLS, to see
        // what it costs.
        std::optional<StreamFigures> ofPlain;
        if (first)
            ofPlain = co_await measureStream(net, h264, QualityPreset::Balanced, false, nullptr, false);
        if (ofPlain && ofH264) {
            const QByteArray b = l + "h264_balanced_";
            printRatio(b + "fps_tls_over_plain", ofH264->fps / ofPlain->fps, "x", "parity", 1);
            printRatio(b + "glass_to_glass_median_tls_over_plain", ofH264->glassMedian / ofPlain->glassMedian,
                       "x", "parity", 1);
            printRatio(b + "host_cpu_per_frame_tls_over_plain",
                       ofH264->hostCpuPerFrame / ofPlain->hostCpuPerFrame, "x", "parity", 1);
        }
        const auto ofX11vnc =
            co_await measureVnc(net, QStringLiteral("x11vnc"), 5900, ofJpeg ? &*ofJpeg : nullptr);
        const auto ofTiger =
            co_await measureVnc(net, QStringLiteral("tigervnc"), 5901, ofJpeg ? &*ofJpeg : nullptr);

        // The better VNC server of this link, by new repaints shown per second.
        std::optional<VncFigures> bestVnc = ofX11vnc;
        if (ofTiger && (!bestVnc || ofTiger->distinctFps > bestVnc->distinctFps))
            bestVnc = ofTiger;
        if (bestVnc) {
            print(l + "best_vnc_new_repaints_per_s", bestVnc->distinctFps, "fps");
            if (ofJpeg)
                printRatio(l + "jpeg_balanced_new_repaints_per_s_over_best_vnc",
                           ofJpeg->distinctFps / bestVnc->distinctFps, "x", "parity", 1);
        }

        // The targets of the fast path, as ratios against the target (at least 1 meets a floor, at most 1
        // meets a ceiling).
        const QByteArray t = "e2e_target_" + net.name() + "_";
        const auto linkTargets = [&](const QByteArray& name, const StreamFigures& f) {
            if (bestVnc)
                printRatio(t + name + "_new_repaints_per_s_over_best_vnc",
                           f.distinctFps / bestVnc->distinctFps, "x", "target", 2.0);
            if (ofJpeg)
                printRatio(t + name + "_quality", f.quality, "SSIM", l + "jpeg_balanced_quality",
                           ofJpeg->quality);
            if (net.mbit != 0) {
                printRatio(t + name + "_fps", f.fps, "fps", "target", 30);
                printRatio(t + name + "_glass_to_glass_median", f.glassMedian, "ms", "target",
                           net.mbit <= 10 ? 80 : 60);
                if (net.mbit > 10)
                    printRatio(t + name + "_glass_to_glass_p95", f.glassP95, "ms", "target", 100);
            }
        };
        if (ofH264)
            linkTargets("h264", *ofH264);
        if (ofFluid) {
            linkTargets("h264_fluid", *ofFluid);
            if (net.mbit == 0) {
                printRatio(t + "h264_fluid_fps_unshaped", ofFluid->fps, "fps", "target", 55);
                printRatio(t + "h264_fluid_glass_to_glass_p95_unshaped", ofFluid->glassP95, "ms", "target",
                           50);
                printRatio(t + "h264_fluid_host_cpu_over_turbojpeg", ofFluid->hostCpuPerFrame / turbojpegMs,
                           "x", "target", 1.3);
            }
        }

        if (first && ofH264) {
            // The animation with exact tiles agreed (every row above) and without them, in the same run.
            const auto plainH264 =
                co_await measureStream(net, h264, QualityPreset::Balanced, false, nullptr, true, false);
            if (plainH264) {
                const QByteArray b = l + "h264_balanced_";
                printRatio(b + "fps_tiles_over_no_tiles", ofH264->fps / plainH264->fps, "x", "parity", 1);
                printRatio(b + "glass_to_glass_median_tiles_over_no_tiles",
                           ofH264->glassMedian / plainH264->glassMedian, "x", "parity", 1);
            }
        }
        if (first || net.mbit == 40) {
            stopAnimation();
            for (const char* mode : {"colour", "bursts"}) {
                startAnimation(true, QString::fromLatin1(mode));
                co_await QCoro::sleepFor(1s);
                co_await measureExactRest(net, mode, QualityPreset::Balanced);
                if (QByteArray(mode) == "colour")
                    co_await measureExactRest(net, mode, QualityPreset::Sharp);
                stopAnimation();
            }
            startAnimation(false);
            co_await QCoro::sleepFor(1s);
        }

        if (first) {
            stopAnimation();
            startAnimation(true);
            const auto workJpeg = co_await measureDesktopWork(net, jpeg, std::nullopt);
            const auto workH264 = co_await measureDesktopWork(net, h264, workJpeg);
            if (workJpeg && workH264)
                printRatio(t + "desktop_work_h264_bytes_over_jpeg_balanced", *workH264 / *workJpeg, "x",
                           "target", 0.02);
            stopAnimation();
            startAnimation(false);
            co_await QCoro::sleepFor(1s);
        }
    }
    shape(Link{0});
    stopAnimation();
    host.process.terminate();
    co_await waitUntil([&] { return host.process.state() == QProcess::NotRunning; }, 10000ms);
    co_return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 5 && qstrcmp(argv[1], "--animate") == 0)
        return animate(argc, argv);
    if (argc >= 4 && qstrcmp(argv[1], "--terminal") == 0)
        return terminal(argc, argv);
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
