// Sound through real PipeWire daemons started by the test (each with its own runtime folder and one null
// output that is its default): a tone played on the host's output arrives at the viewer's output with its
// frequency and level, the viewer's mute and the host's "Share sound" stop it and let it resume, so does a
// cut link once the viewer is back, a silent output sends nothing, and a machine without PipeWire says so.

#include "../../viewer/host_on_loopback_test.h"
#include "channel/native_sound.h"
#include "host/session.h"
#include "sound/pipewire_sound.h"
#include "sound_daemon.h"
#include "tone_analysis.h"
#include "viewer/opus_frame_decoder.h"
#include "viewer/remote_session.h"

#include <QDir>
#include <QTest>
#include <atomic>
#include <cmath>
#include <numbers>

using namespace tavro;
using namespace tavro::test;

namespace {

constexpr double toneHz = 997.0; // no whole number of periods in a frame: frames cannot hide a fault
constexpr float toneAmplitude = 0.25f;

// A sine on both channels, for a playback's pull (its thread).
struct ToneGenerator {
    std::atomic<bool> on{true};
    double phase = 0;

    NativeSound::Pull pull()
    {
        return [this](float* out, int frames) {
            for (int i = 0; i < frames; ++i) {
                const float s = on ? toneAmplitude * float(std::sin(phase)) : 0.0f;
                out[2 * i] = out[2 * i + 1] = s;
                phase = std::fmod(phase + 2 * std::numbers::pi * toneHz / SoundFormat::rate,
                                  2 * std::numbers::pi);
            }
        };
    }
};

// The packets a capture emits, decoded in order.
struct Listener {
    explicit Listener(std::unique_ptr<SoundCapture> c)
        : capture(std::move(c)), decoder(OpusFrameDecoder::create())
    {
        QObject::connect(capture.get(), &SoundCapture::packet, capture.get(), [this](const SoundPacket& p) {
            ++packets;
            std::vector<float> frame(SoundFormat::frameSamples * SoundFormat::channels);
            decoder->decode(&p.opus, frame.data());
            samples.insert(samples.end(), frame.begin(), frame.end());
        });
    }
    void clear()
    {
        packets = 0;
        samples.clear();
    }
    // The last `frames` frames of 10 ms.
    std::vector<float> last(int frames) const
    {
        const size_t n = std::min(samples.size(), size_t(frames) * SoundFormat::frameSamples * 2);
        return std::vector<float>(samples.end() - std::ptrdiff_t(n), samples.end());
    }

    std::unique_ptr<SoundCapture> capture;
    std::unique_ptr<OpusFrameDecoder> decoder;
    int packets = 0;
    std::vector<float> samples;
};

std::unique_ptr<Listener> listen(NativeSound& sound)
{
    auto c = sound.captureOutput();
    if (!c)
        return nullptr;
    return std::make_unique<Listener>(std::move(c.value()));
}

QString statsText(const SoundStats& s)
{
    return QStringLiteral("(%1 packets, %2 lost, %3 concealed, %4 underruns, buffer %5 ms)")
        .arg(s.packets)
        .arg(s.lost)
        .arg(s.concealed)
        .arg(s.underruns)
        .arg(s.bufferMs);
}

void checkTone(const std::vector<float>& samples, const QString& context = {})
{
    const Tone t = analyseWindows(samples);
    QVERIFY2(std::abs(t.frequencyHz - toneHz) < 1.0,
             qPrintable(QStringLiteral("%1 Hz %2").arg(t.frequencyHz).arg(context)));
    const double expectedDb = Tone::dbOf(toneAmplitude / std::sqrt(2.0));
    QVERIFY2(std::abs(Tone::dbOf(t.rms) - expectedDb) < 1.0,
             qPrintable(QStringLiteral("%1 dBFS, expected %2").arg(Tone::dbOf(t.rms)).arg(expectedDb)));
}

} // namespace

class SoundPipeWireTest : public HostOnLoopbackTest {
    Q_OBJECT

private Q_SLOTS:
    void init() { startHostAndViewer(); }
    void cleanup()
    {
        NativeSound::setShared(nullptr);
        endHostAndViewer();
    }

    void captureCarriesWhatIsPlayedAndNothingWhenSilent()
    {
        SoundDaemon daemon;
        if (!daemon.ok())
            QSKIP(qPrintable(daemon.skipReason()));
        PipeWireSound sound(daemon.socket());
        auto listener = listen(sound);
        QVERIFY(listener);
        // Nothing plays: nothing is sent.
        QTest::qWait(400);
        QCOMPARE(listener->packets, 0);

        ToneGenerator tone;
        auto playing = sound.openPlayback(QStringLiteral("test tone"), tone.pull());
        QVERIFY(playing);
        QVERIFY(QTest::qWaitFor([&] { return listener->packets >= 60; }, 10000));
        checkTone(listener->last(40));

        // Silence again: after the gate's hangover, the capture falls quiet.
        tone.on = false;
        QTest::qWait(300);
        listener->clear();
        QTest::qWait(400);
        QCOMPARE(listener->packets, 0);
    }

    void noPipeWireIsAnError()
    {
        PipeWireSound sound(QDir::temp().filePath(QStringLiteral("no-such-pipewire-socket")));
        const auto capture = sound.captureOutput();
        QVERIFY(!capture);
        QCOMPARE(capture.error().code, QStringLiteral("sound"));
        QVERIFY(!sound.openPlayback(QStringLiteral("x"), [](float*, int) {}));
    }

    // Host and viewer each with a PipeWire of their own, as two machines: the tone played on the host comes
    // out of the viewer's output, and each switch stops it and lets it come back.
    void toneReachesTheViewersOutputAndTheSwitchesStopIt()
    {
        SoundDaemon hostSide, viewerSide;
        if (!hostSide.ok())
            QSKIP(qPrintable(hostSide.skipReason()));
        if (!viewerSide.ok())
            QSKIP(qPrintable(viewerSide.skipReason()));
        PipeWireSound hostSound(hostSide.socket()), viewerSound(viewerSide.socket());
        host->server->setSound(&hostSound);
        NativeSound::setShared(&viewerSound);
        auto heard = listen(viewerSound); // the viewer's output, as its speaker would play it
        QVERIFY(heard);
        ToneGenerator tone;
        auto playing = hostSound.openPlayback(QStringLiteral("test tone"), tone.pull());
        QVERIFY(playing);

        RemoteSessionOptions options;
        options.settings = viewerSettings.get();
        options.timing = quick();
        auto session = sessionTo(host->port(), QStringLiteral("v1"), options);
        session->connectToHost();
        QVERIFY(waitState(*session, SessionState::Streaming));
        QVERIFY(session->sound().agreed());
        QVERIFY(QTest::qWaitFor([&] { return heard->packets >= 80; }, 10000));
        checkTone(heard->last(40));
        const SoundStats stats = session->sound().stats();
        QVERIFY(stats.packets >= 80);
        QCOMPARE(stats.lost, 0);
        QCOMPARE(stats.malformed, 0);

        const auto quietAfter = [&](const std::function<void()>& change) {
            change();
            QTest::qWait(400);
            heard->clear();
            QTest::qWait(400);
            return heard->packets == 0;
        };
        // Resumed once the viewer's output carries the tone again, past its first moments.
        const auto resumes = [&] {
            heard->clear();
            return QTest::qWaitFor([&] { return heard->packets >= 80; }, 5000);
        };
        // The viewer's mute: the host stops capturing, the viewer's output falls silent.
        QVERIFY(quietAfter([&] { session->sound().setOn(false); }));
        QVERIFY(host->server->controller());
        QVERIFY(!host->server->controller()->soundFlowing());
        session->sound().setOn(true);
        QVERIFY(resumes());
        checkTone(heard->last(30), statsText(session->sound().stats()));
        // The host's "Share sound": the viewer hears it is off.
        QVERIFY(quietAfter([&] { QVERIFY(host->settings->setShareSound(false)); }));
        QVERIFY(!session->sound().hostOn());
        QVERIFY(host->settings->setShareSound(true));
        QVERIFY(resumes());
        QVERIFY(session->sound().hostOn());
        checkTone(heard->last(30), statsText(session->sound().stats()));
    }

    // The link is cut while the tone plays: the viewer reconnects and the tone comes back, whole.
    void aCutLinkResumesTheSound()
    {
        SoundDaemon hostSide, viewerSide;
        if (!hostSide.ok())
            QSKIP(qPrintable(hostSide.skipReason()));
        if (!viewerSide.ok())
            QSKIP(qPrintable(viewerSide.skipReason()));
        PipeWireSound hostSound(hostSide.socket()), viewerSound(viewerSide.socket());
        host->server->setSound(&hostSound);
        NativeSound::setShared(&viewerSound);
        auto heard = listen(viewerSound);
        QVERIFY(heard);
        ToneGenerator tone;
        auto playing = hostSound.openPlayback(QStringLiteral("test tone"), tone.pull());
        QVERIFY(playing);
        RemoteSessionOptions options;
        options.settings = viewerSettings.get();
        options.timing = quick();
        auto session = sessionTo(host->port(), QStringLiteral("v2"), options);
        session->connectToHost();
        QVERIFY(waitState(*session, SessionState::Streaming));
        QVERIFY(QTest::qWaitFor([&] { return heard->packets >= 40; }, 10000));

        QVERIFY(host->server->controller());
        QCoro::waitFor(host->server->controller()->close(QStringLiteral("network blip")));
        QVERIFY(waitState(*session, SessionState::Reconnecting));
        QVERIFY(waitState(*session, SessionState::Streaming, 8000));
        QVERIFY(session->sound().agreed());
        QTest::qWait(300);
        heard->clear();
        QVERIFY(QTest::qWaitFor([&] { return heard->packets >= 80; }, 10000));
        checkTone(heard->last(40), statsText(session->sound().stats()));
        QVERIFY(host->server->controller() && host->server->controller()->soundFlowing());
    }
};

QTEST_GUILESS_MAIN(SoundPipeWireTest)
#include "test_sound_pipewire.moc"
