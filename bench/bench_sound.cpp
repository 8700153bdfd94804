// The host's sound to a viewer, measured: a host and a viewer in this process, each with a PipeWire of its
// own (tests/support/sound-session: null outputs, no hardware), the real host server and viewer session over
// a WebSocket on 127.0.0.1. The host plays silence, then a click train, then a tone into its output; what
// the viewer's output plays is captured from its monitor. Both sides read the one monotonic clock.
// Figures: latency from the host's output to the viewer's output (median, p95), underruns, bit rate while
// playing and while silent, the tone's frequency and level as heard, CPU of the whole process (both sides
// and the two listening captures) per second.
// Optional argument: seconds of clicks (default 20).

#include "channel/native_sound.h"
#include "cpu_time.h"
#include "sound/pipewire_sound.h"
#include "sound_daemon.h"
#include "test_host.h"
#include "tone_analysis.h"
#include "viewer/opus_frame_decoder.h"
#include "viewer/remote_session.h"

#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <numbers>

using namespace tavro;

namespace {

void print(const char* name, double value, const char* unit)
{
    std::printf("bench: %s = %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

enum class Signal { Silence, Clicks, Tone };

struct Generator {
    std::atomic<Signal> signal{Signal::Silence};
    qint64 n = 0;

    NativeSound::Pull pull()
    {
        return [this](float* out, int frames) {
            for (int i = 0; i < frames; ++i, ++n) {
                float s = 0;
                const double t = double(n) / SoundFormat::rate;
                if (signal == Signal::Tone)
                    s = 0.25f * float(std::sin(2 * std::numbers::pi * 997.0 * t));
                // A 2 ms burst every 250 ms.
                else if (signal == Signal::Clicks && n % 12000 < 96)
                    s = 0.8f * float(std::sin(2 * std::numbers::pi * 2000.0 * t));
                out[2 * i] = out[2 * i + 1] = s;
            }
        };
    }
};

// An output's monitor, decoded: its samples and the moments clicks began there.
struct Listener {
    explicit Listener(std::unique_ptr<SoundCapture> c)
        : capture(std::move(c)), decoder(OpusFrameDecoder::create())
    {
        QObject::connect(capture.get(), &SoundCapture::packet, capture.get(), [this](const SoundPacket& p) {
            std::vector<float> frame(SoundFormat::frameSamples * 2);
            decoder->decode(&p.opus, frame.data());
            for (int i = 0; i < SoundFormat::frameSamples; ++i) {
                const float s = std::fabs(frame[2 * i]);
                // The first loud sample after 10 ms without one (the codec smears a click's start over a
                // few milliseconds, alike on both sides).
                if (s > 0.2f && sinceLoud > 480)
                    onsets.push_back(p.timestampUs + qint64(i) * 1000000 / SoundFormat::rate);
                sinceLoud = s > 0.2f ? 0 : sinceLoud + 1;
            }
            samples.insert(samples.end(), frame.begin(), frame.end());
        });
    }
    std::unique_ptr<SoundCapture> capture;
    std::unique_ptr<OpusFrameDecoder> decoder;
    int sinceLoud = 1 << 30;
    std::vector<qint64> onsets;
    std::vector<float> samples;
};

std::unique_ptr<Listener> listen(NativeSound& sound)
{
    auto c = sound.captureOutput();
    return c ? std::make_unique<Listener>(std::move(c.value())) : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    // The daemons' script lives in the sources; ctest tells the tests where, this program knows it.
    if (qEnvironmentVariableIsEmpty("TAVRO_SOURCE_DIR"))
        qputenv("TAVRO_SOURCE_DIR", TAVRO_SOURCE_ROOT);
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(2, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    test::SoundDaemon hostSide, viewerSide;
    if (!hostSide.ok() || !viewerSide.ok()) {
        std::fprintf(stderr, "bench_sound skipped: %s\n",
                     qPrintable(hostSide.ok() ? viewerSide.skipReason() : hostSide.skipReason()));
        return 77;
    }
    PipeWireSound hostSound(hostSide.socket()), viewerSound(viewerSide.socket());
    NativeSound::setShared(&viewerSound);
    int status = 0;
    {
        TestHost host;
        host.server->setSound(&hostSound);
        Generator generator;
        auto playing = hostSound.openPlayback(QStringLiteral("bench signal"), generator.pull());
        auto atHost = listen(hostSound);
        auto atViewer = listen(viewerSound);
        if (!playing || !atHost || !atViewer) {
            std::fprintf(stderr, "bench_sound: PipeWire streams did not open\n");
            return 1;
        }
        RemoteSessionOptions options;
        RemoteSession session(QStringLiteral("127.0.0.1"), QStringLiteral("Bench Host"), QStringLiteral("v"),
                              QStringLiteral("Viewer"), host.port(), options);
        session.connectToHost();
        if (!QTest::qWaitFor([&] { return session.state() == SessionState::Streaming; }, 10000)) {
            std::fprintf(stderr, "bench_sound: the session did not start\n");
            return 1;
        }
        QTest::qWait(500);

        SoundStats before = session.sound().stats();
        QTest::qWait(3000);
        SoundStats after = session.sound().stats();
        print("sound_silent_kbps", double(after.bytes - before.bytes) * 8 / 3 / 1000, "kbit/s");

        generator.signal = Signal::Clicks;
        QTest::qWait(1000); // the first stretch settles the buffer
        atHost->onsets.clear();
        atViewer->onsets.clear();
        before = session.sound().stats();
        const double cpuBefore = test::processCpuSeconds();
        QTest::qWait(seconds * 1000);
        const double cpu = test::processCpuSeconds() - cpuBefore;
        after = session.sound().stats();
        std::vector<double> latencies;
        for (qint64 h : atHost->onsets) {
            const auto v = std::find_if(atViewer->onsets.begin(), atViewer->onsets.end(),
                                        [&](qint64 t) { return t > h && t < h + 200000; });
            if (v != atViewer->onsets.end())
                latencies.push_back(double(*v - h) / 1000.0);
        }
        print("sound_clicks_at_host", double(atHost->onsets.size()), "clicks");
        print("sound_clicks_matched", double(latencies.size()), "clicks");
        print("sound_latency_median", percentile(latencies, 0.5), "ms");
        print("sound_latency_p95", percentile(latencies, 0.95), "ms");
        print("sound_underruns", double(after.underruns - before.underruns), "underruns");
        print("sound_lost", double(after.lost - before.lost), "packets");
        print("sound_clicks_kbps", double(after.bytes - before.bytes) * 8 / seconds / 1000, "kbit/s");
        print("sound_buffer", after.bufferMs, "ms");
        print("sound_process_cpu", 100.0 * cpu / seconds, "% of a core");

        generator.signal = Signal::Tone;
        QTest::qWait(1000);
        atViewer->samples.clear();
        before = session.sound().stats();
        QTest::qWait(2000);
        after = session.sound().stats();
        print("sound_tone_kbps", double(after.bytes - before.bytes) * 8 / 2 / 1000, "kbit/s");
        const test::Tone tone = test::analyse(atViewer->samples);
        print("sound_tone_frequency", tone.frequencyHz, "Hz");
        print("sound_tone_level_error", test::Tone::dbOf(tone.rms) - test::Tone::dbOf(0.25 / std::sqrt(2.0)),
              "dB");
        if (latencies.empty())
            status = 1;
    }
    NativeSound::setShared(nullptr);
    return status;
}
