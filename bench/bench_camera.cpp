// The camera pipeline with the test-pattern camera at 1280 x 720 and 30 pictures a second: how many JPEG
// pictures a second come out, and what each costs the processor. The test camera paints its pictures
// itself, which a real camera does not: that share is measured on its own and given as the reference.
//
// Optional argument: seconds to measure (default 10).

#include "camera/camera_streamer.h"
#include "camera/test_pattern_camera_source.h"
#include "cpu_time.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace tavro;
using Clock = std::chrono::steady_clock;

using tavro::test::processCpuSeconds;

namespace {

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// CPU milliseconds the test camera spends painting one picture, pictures taken as fast as it gives them.
double patternCpuMsPerPicture(int pictures)
{
    TestPatternCameraSource::Options options;
    options.fps = 240;
    TestPatternCameraSource source(options);
    CameraOpenResult opened = source.open(source.devices().front(), 1280);
    if (!opened.stream)
        return 0;
    const double cpuBefore = processCpuSeconds();
    QString error;
    std::size_t bytes = 0;
    for (int i = 0; i < pictures; ++i)
        opened.stream->next([&](const RawPicture& picture) { bytes += picture.size; }, error);
    return bytes ? (processCpuSeconds() - cpuBefore) * 1000 / pictures : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 600) : 10;

    CameraStreamer streamer(std::make_unique<TestPatternCameraSource>());
    CaptureParams params;
    params.fps = 30;
    params.quality = 0.70;
    params.maxWidth = 1280;
    if (const auto failure = streamer.start(TestPatternCameraSource::cameraId, params)) {
        std::fprintf(stderr, "bench_camera: %s\n", qPrintable(*failure));
        return 1;
    }
    // Warm up: buffers grown, first pictures out.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto first = streamer.latestFrame();
    if (!first) {
        std::fprintf(stderr, "bench_camera: no picture after 0.5 s\n");
        return 1;
    }

    const qint64 seqBefore = streamer.latestFrame()->seq;
    const double cpuBefore = processCpuSeconds();
    const auto start = Clock::now();
    std::size_t bytes = 0;
    qint64 seen = seqBefore;
    // Polled the way the host session asks for pictures; each new picture counted once.
    while (secondsSince(start) < seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (const auto frame = streamer.latestFrame(seen)) {
            seen = frame->seq;
            bytes += std::size_t(frame->data.size());
        }
    }
    const double wall = secondsSince(start);
    const double cpu = processCpuSeconds() - cpuBefore;
    const qint64 frames = std::max<qint64>(1, seen - seqBefore);
    streamer.stop();

    const double fps = double(seen - seqBefore) / wall;
    const double cpuMsPerFrame = cpu * 1000 / double(frames);
    const double patternMs = patternCpuMsPerPicture(120);
    std::printf("bench: camera_fps = %.1f fps\n", fps);
    std::printf(
        "bench: camera_cpu_per_frame = %.2f ms (ref test_pattern_paint_cpu_per_frame = %.2f ms, ratio "
        "%.2f)\n",
        cpuMsPerFrame, patternMs, patternMs > 0 ? cpuMsPerFrame / patternMs : 0.0);
    std::printf("bench: camera_cpu_share = %.1f %%\n", cpu / wall * 100);
    std::printf("bench: camera_cpu_share_without_pattern = %.1f %%\n",
                std::max(0.0, cpuMsPerFrame - patternMs) * fps / 10);
    std::printf("bench: camera_jpeg_size = %.0f KB\n", double(bytes) / double(frames) / 1024);
    return 0;
}
