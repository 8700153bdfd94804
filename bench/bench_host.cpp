// bench_host [seconds]: one host session streaming to a viewer in a second process on 127.0.0.1 that
// acknowledges every frame at once. The fake native layer always has a new 200 KB JPEG, so the figures are
// the session's own cost: fetching, framing, sending and pacing.

#include "channel/host_channel.h"
#include "core/app_settings.h"
#include "core/messages.h"
#include "core/msg.h"
#include "fake_native_host.h"
#include "host/host_server.h"
#include "host/native_host.h"
#include "host/session.h"
#include "scripted_approver.h"
#include "transfer/transfer_manager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <sys/resource.h>
#include <turbojpeg.h>
#include <vector>

using namespace tavro;

namespace {

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double processCpuMs()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
           (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
}

double rssMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void print(const char* name, double value, const char* unit)
{
    std::printf("bench: %s = %.3f %s\n", name, value, unit);
}

// A noisy picture compressed to about `target` bytes; also reports how long one encode takes.
QByteArray noiseJpeg(int w, int h, qsizetype target, double* encodeMs)
{
    std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3);
    std::mt19937 rng(7);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        // Smooth gradients with noise on top: compresses like a busy desktop, not like pure noise.
        const size_t px = i / 3;
        const int x = int(px % size_t(w)), y = int(px / size_t(w));
        const int n = int(rng() % 48);
        rgb[i] = static_cast<unsigned char>((x / 3 + n) & 0xFF);
        rgb[i + 1] = static_cast<unsigned char>((y / 2 + n) & 0xFF);
        rgb[i + 2] = static_cast<unsigned char>(((x + y) / 4 + n) & 0xFF);
    }
    tjhandle tj = tjInitCompress();
    auto encode = [&](int quality) {
        unsigned char* out = nullptr;
        unsigned long size = 0;
        tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, TJSAMP_420, quality, 0);
        QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
        tjFree(out);
        return bytes;
    };
    // The highest quality that stays within the target.
    int quality = 95;
    QByteArray best = encode(quality);
    while (best.size() > target && quality > 20)
        best = encode(--quality);
    QElapsedTimer t;
    t.start();
    const int reps = 10;
    for (int r = 0; r < reps; ++r)
        encode(quality);
    *encodeMs = t.nsecsElapsed() / 1e6 / reps;
    tjDestroy(tj);
    return best;
}

// The viewer: authenticates, asks for 60 fps without adaptation and acknowledges every frame at once.
int runViewer(quint16 port)
{
    QWebSocket socket;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket, [&](const QString& text) {
        const auto m = Msg::decode(text);
        if (!m)
            return;
        const std::string t = Msg::name(*m);
        if (t == "hello") {
            socket.sendTextMessage(
                Msg::encode(Messages::auth(QStringLiteral("bench-viewer"), QStringLiteral("Bench"),
                                           DeviceOs::Linux, QStringLiteral("control"), {})));
        } else if (t == "welcome") {
            Json stream = Messages::stream(QualityPreset::Balanced);
            stream["fps"] = 60;
            socket.sendTextMessage(Msg::encode(stream));
        }
    });
    QObject::connect(&socket, &QWebSocket::binaryMessageReceived, &socket, [&](const QByteArray& bytes) {
        if (bytes.size() > 10 && bytes[0] == 1) {
            const quint32 seq = (quint32(quint8(bytes[2])) << 24) | (quint32(quint8(bytes[3])) << 16) |
                                (quint32(quint8(bytes[4])) << 8) | quint32(quint8(bytes[5]));
            socket.sendTextMessage(Msg::encode(Messages::ack(seq)));
        }
    });
    QObject::connect(&socket, &QWebSocket::disconnected, qApp, &QCoreApplication::quit);
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/tavro").arg(port)));
    return QCoreApplication::exec();
}

// The fake native layer, with the time it spends answering counted apart from the session's.
class TimedFake : public FakeNativeHost {
public:
    double handlerCpuMs = 0;
    void handle(const QString& method, const QVariant& argument, Reply reply) override
    {
        const double t0 = threadCpuMs();
        FakeNativeHost::handle(method, argument, std::move(reply));
        handlerCpuMs += threadCpuMs() - t0;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--viewer"))
        return runViewer(quint16(args[2].toUInt()));
    const int seconds = args.size() >= 2 ? std::max(1, args[1].toInt()) : 60;

    QTemporaryDir dir;
    auto settings = AppSettings::load(dir.filePath(QStringLiteral("settings.ini")));
    if (!settings)
        return 1;
    double encodeMs = 0;
    const QByteArray jpeg = noiseJpeg(1280, 720, 200 * 1000, &encodeMs);

    HostChannel channel;
    TimedFake fake;
    fake.setFrameSize(1280, 720);
    fake.setFrameBytes(jpeg);
    channel.setHandler(&fake);
    NativeHost native(channel);
    TransferManager transfers;
    ScriptedApprover approver(AccessDecision::AllowOnce);
    HostServer server(native, transfers, *settings);
    server.setApprover(&approver);
    server.setListenAddress(QHostAddress::LocalHost, 0);
    server.start();
    if (!server.listening())
        return 1;

    QProcess viewer;
    viewer.setProcessChannelMode(QProcess::ForwardedChannels);
    viewer.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--viewer"), QString::number(server.port())});

    struct Mark {
        qint64 seq = 0;
        double wallMs = 0, processMs = 0, threadMs = 0, fakeMs = 0;
    } start, end;
    QElapsedTimer wall;
    wall.start();
    double rssFirst = 0, rssMax = 0, rssLast = 0;
    auto mark = [&] {
        return Mark{fake.lastScreenSeq(), wall.nsecsElapsed() / 1e6, processCpuMs(), threadCpuMs(),
                    fake.handlerCpuMs};
    };

    // One second of warm-up once frames flow, then the measured run with memory sampled every second.
    QTimer sampler;
    int samples = 0;
    QObject::connect(&sampler, &QTimer::timeout, &app, [&] {
        const double rss = rssMiB();
        if (samples++ == 0)
            rssFirst = rss;
        rssMax = std::max(rssMax, rss);
        rssLast = rss;
        if (samples > seconds) {
            end = mark();
            sampler.stop();
            server.stop();
        }
    });
    QTimer warmup;
    warmup.setSingleShot(true);
    QObject::connect(&warmup, &QTimer::timeout, &app, [&] {
        start = mark();
        sampler.start(1000);
    });
    QObject::connect(&fake, &FakeNativeHost::called, &app, [&](const QString& method) {
        if (method == HostMethod::startCapture && !warmup.isActive() && !sampler.isActive() && samples == 0)
            warmup.start(1000);
    });
    QObject::connect(&viewer, &QProcess::finished, &app, &QCoreApplication::quit);
    QTimer::singleShot((seconds + 30) * 1000, &app, &QCoreApplication::quit);
    app.exec();

    const double frames = double(end.seq - start.seq);
    if (frames <= 0) {
        std::printf("bench: host frames = 0 (the viewer never streamed)\n");
        return 1;
    }
    const double secs = (end.wallMs - start.wallMs) / 1000.0;
    const double sessionMs = (end.threadMs - start.threadMs - (end.fakeMs - start.fakeMs)) / frames;
    print("host_frame_size", double(jpeg.size()) / 1000.0, "kB");
    print("host_fps", frames / secs, "fps");
    print("host_throughput", frames * double(jpeg.size()) / secs / (1024.0 * 1024.0), "MiB/s");
    print("host_cpu_per_frame", (end.processMs - start.processMs) / frames, "ms");
    std::printf(
        "bench: host_session_overhead_per_frame = %.3f ms (ref jpeg_encode_1280x720 = %.3f ms, ratio %.3f)\n",
        sessionMs, encodeMs, sessionMs / encodeMs);
    print("host_native_answer_per_frame", (end.fakeMs - start.fakeMs) / frames, "ms");
    print("host_rss_start", rssFirst, "MiB");
    print("host_rss_end", rssLast, "MiB");
    print("host_rss_max", rssMax, "MiB");
    print("host_rss_growth", rssLast - rssFirst, "MiB");
    viewer.waitForFinished(5000);
    return 0;
}
