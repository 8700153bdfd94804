// Large screens: the H.264 capture of a 2560x1440 and a 3840x2160 Xvfb repainting at 60 fps, as Fluid asks
// for it (60 fps, no width limit), each picture taken the moment it is ready; against ffmpeg's x11grab with
// libx264 (ultrafast, zerolatency) capturing the same screen in the same run. Figures: pictures a second and
// CPU per picture of the whole process (capture, conversion, encoding and their threads; the X server's
// copying is left out for both).

#include "core/native_host_layer.h"
#include "core/quality_preset.h"
#include "cpu_time.h"
#include "host_call.h"
#include "repainting_window.h"
#include "xvfb_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

using namespace tavro;

namespace {

// One rate drives the repainting window, our capture and ffmpeg's -framerate, so both sides are
// asked for the same number of pictures.
constexpr int fps = 60;
// Both sides run this long before any count is read, which keeps start-up work out of the figures.
constexpr auto warmUp = std::chrono::milliseconds(1500);
constexpr auto measured = std::chrono::milliseconds(4000);

// The result of one turn of one side. Rates are divided by the time that really passed, not by the
// nominal `measured`.
struct Figures {
    double fps = 0;
    double cpuMsPerPicture = 0;
    double repaintFps = 0; // how often the screen changed meanwhile
};

void printRatio(const QByteArray& name, double value, const char* unit, const QByteArray& ref,
                double refValue)
{
    // The ratio is ours over the reference: 30 fps against 60 prints 0.500. For a cost such as CPU
    // per picture, a ratio below 1 is therefore in our favour. A reference of zero prints 0
    // instead of dividing by it.
    std::printf("bench: %s = %.3g %s (ref %s = %.3g %s, ratio %.3f)\n", name.constData(), value, unit,
                ref.constData(), refValue, unit, refValue > 0 ? value / refValue : 0);
}

void print(const QByteArray& name, double value, const char* unit)
{
    std::printf("bench: %s = %.3g %s\n", name.constData(), value, unit);
}

// Takes every H.264 picture the capture makes for `measured`, after `warmUp`.
std::optional<Figures> measureOurs(NativeHostLayer& plugin, const bench::RepaintingWindow& window)
{
    const int quality = Quality::params(QualityPreset::Fluid).quality;
    if (!test::callHost(plugin.startCapture(fps, 0, quality, {true, 0})).ok())
        return std::nullopt;
    // Carried from the warm-up into the measured span, so the second takeFor asks onward from the
    // last picture taken rather than from the start.
    qint64 seq = 0;
    int taken = 0;
    // Polls until the span has passed. The clock is checked only between calls, so a slow call can
    // overrun the span; the caller measures the real duration for that reason.
    const auto takeFor = [&](std::chrono::milliseconds span) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < span.count()) {
            // Two things can be absent here, the call's result and the picture inside it. Either
            // way the loop pauses and asks again.
            const auto frame = test::callHost(plugin.latestFrame(seq));
            if (frame && frame.value()) {
                seq = frame.value()->seq;
                ++taken;
            } else {
                // Short against the 16.7 ms between pictures at 60 fps, yet enough to keep the
                // loop from spinning, which would be charged to us as process CPU.
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        }
    };
    takeFor(warmUp);
    const int takenBefore = taken, repaintsBefore = window.repaints();
    const double cpuBefore = test::processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    takeFor(measured);
    // Time and CPU are both read before stopCapture, so the shutdown is not counted.
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const double cpu = test::processCpuSeconds() - cpuBefore;
    (void)test::callHost(plugin.stopCapture());
    // The floor of one only guards the CPU division; the rate uses the true count. 240 pictures in
    // 4 s with 1.2 s of CPU give 60 fps and 5 ms each, while no pictures give 0 fps and the whole
    // CPU time as the cost.
    const int pictures = std::max(1, taken - takenBefore);
    return Figures{double(taken - takenBefore) / seconds, cpu * 1e3 / pictures,
                   double(window.repaints() - repaintsBefore) / seconds};
}

// ffmpeg's frame count so far, from its progress report (the last "frame=N" line read).
int lastFrameCount(QProcess& ffmpeg, QByteArray& progress)
{
    // No event loop runs in this program, so the child's output is collected during this wait,
    // which lasts at most 300 ms.
    ffmpeg.waitForReadyRead(300);
    progress += ffmpeg.readAllStandardOutput();
    static const QRegularExpression frameLine(QStringLiteral("frame=(\\d+)"));
    // Stays -1 when no report has been read, which the caller can tell from a genuine "frame=0".
    int frames = -1;
    // The text of earlier calls is searched again, and the last match wins: "frame=90" followed by
    // "frame=96" yields 96.
    auto it = frameLine.globalMatch(QString::fromLatin1(progress));
    while (it.hasNext())
        frames = it.next().captured(1).toInt();
    return frames;
}

std::optional<Figures> measureFfmpeg(const QByteArray& display, QSize size,
                                     const bench::RepaintingWindow& window)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard output must carry nothing but the progress report that lastFrameCount parses, so
    // the log is discarded.
    ffmpeg.setStandardErrorFile(QProcess::nullDevice());
    const QString videoSize = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    // The null muxer throws the encoded stream away, so capture and encoding are paid for but no
    // file is written. "-progress pipe:1" sends the counts to standard output, every 0.1 s.
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"),
                                            QStringLiteral("-nostdin"),
                                            QStringLiteral("-f"),
                                            QStringLiteral("x11grab"),
                                            QStringLiteral("-framerate"),
                                            QString::number(fps),
                                            QStringLiteral("-video_size"),
                                            videoSize,
                                            QStringLiteral("-i"),
                                            QString::fromLatin1(display),
                                            QStringLiteral("-c:v"),
                                            QStringLiteral("libx264"),
                                            QStringLiteral("-preset"),
                                            QStringLiteral("ultrafast"),
                                            QStringLiteral("-tune"),
                                            QStringLiteral("zerolatency"),
                                            QStringLiteral("-progress"),
                                            QStringLiteral("pipe:1"),
                                            QStringLiteral("-stats_period"),
                                            QStringLiteral("0.1"),
                                            QStringLiteral("-f"),
                                            QStringLiteral("null"),
                                            QStringLiteral("-")});
    if (!ffmpeg.waitForStarted(5000)) {
        std::fprintf(stderr, "bench_large: ffmpeg did not start (is it installed?)\n");
        return std::nullopt;
    }
    std::this_thread::sleep_for(warmUp);
    QByteArray progress;
    const int framesBefore = lastFrameCount(ffmpeg, progress);
    // ffmpeg works in a process of its own, so its id is passed here, where measureOurs reads this
    // process.
    const double cpuBefore = test::processCpuSeconds(ffmpeg.processId());
    const int repaintsBefore = window.repaints();
    QElapsedTimer clock;
    clock.start();
    std::this_thread::sleep_for(measured);
    const int framesAfter = lastFrameCount(ffmpeg, progress);
    // Has to come before the kill, while the id still belongs to a running process.
    const double cpu = test::processCpuSeconds(ffmpeg.processId()) - cpuBefore;
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    ffmpeg.kill();
    // kill() does not wait; without this, a dying ffmpeg could still take CPU during our next
    // turn.
    ffmpeg.waitForFinished(5000);
    // Catches both a missing report (-1) and a count that stood still. Past this point `pictures`
    // is at least 1, so the division below needs no floor.
    if (framesBefore < 0 || framesAfter <= framesBefore) {
        std::fprintf(stderr, "bench_large: ffmpeg made no pictures of %s\n", qPrintable(videoSize));
        return std::nullopt;
    }
    const int pictures = framesAfter - framesBefore;
    return Figures{double(pictures) / seconds, cpu * 1e3 / pictures,
                   double(window.repaints() - repaintsBefore) / seconds};
}

// Measures one screen size on an X server of its own. A failed turn is merely left out; the result
// is false when the set-up fails or when either side has no successful turn at all.
bool measure(QSize size)
{
    const QByteArray tag = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
    test::XvfbServer xvfb(size);
    if (xvfb.name().isEmpty()) {
        std::fprintf(stderr, "bench_large: Xvfb of %s did not start\n", tag.constData());
        return false;
    }
    // Declared after xvfb, so the window and the plugin are destroyed before the server they are
    // connected to.
    bench::RepaintingWindow window(xvfb.name(), size);
    auto plugin = NativeHostLayer::create(xvfb.name());
    if (!window.ok() || !plugin) {
        std::fprintf(stderr, "bench_large: no display of %s\n", tag.constData());
        return false;
    }
    window.start(fps);
    // The machine is shared: the two take turns, three times, and the medians are compared.
    std::vector<Figures> ours, theirs;
    for (int turn = 0; turn < 3; ++turn) {
        if (const auto f = measureOurs(*plugin, window))
            ours.push_back(*f);
        if (const auto f = measureFfmpeg(xvfb.name(), size, window))
            theirs.push_back(*f);
    }
    window.stop();
    if (ours.empty() || theirs.empty())
        return false;
    // Takes the runs by value, so sorting leaves the caller's order alone. Each field is sorted
    // separately, so the printed medians may stem from different turns.
    const auto median = [](std::vector<Figures> runs, double Figures::*field) {
        std::sort(runs.begin(), runs.end(),
                  [&](const Figures& a, const Figures& b) { return a.*field < b.*field; });
        // Three runs give index 1, the middle one; two also give index 1, the larger. An empty
        // list would be out of range, which the check above rules out.
        return runs[runs.size() / 2].*field;
    };
    const QByteArray p = "large_" + tag + "_";
    printRatio(p + "h264_fluid_fps", median(ours, &Figures::fps), "fps", p + "ffmpeg_x264_fps",
               median(theirs, &Figures::fps));
    printRatio(p + "h264_fluid_cpu_per_picture", median(ours, &Figures::cpuMsPerPicture), "ms",
               p + "ffmpeg_x264_cpu_per_picture", median(theirs, &Figures::cpuMsPerPicture));
    // Taken from our turns only; it shows how many changes a second there were to capture.
    print(p + "screen_repaint_fps", median(ours, &Figures::repaintFps), "fps");
    // Brings out this size's figures before the next size starts, even when output goes to a pipe.
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool ok = true;
    // measure() stands left of &&, so the second size still runs after the first has failed.
    for (const QSize size : {QSize(2560, 1440), QSize(3840, 2160)})
        ok = measure(size) && ok;
    return ok ? 0 : 1;
}
