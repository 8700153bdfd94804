/*
 * Runs a viewer session without a window, measures it over a set number of pictures and reports
 * the figures as text or JSON. watch() parses the arguments, resolves the target, connects, and
 * then waits on the session's change signal, while one timer samples round trip and throughput and
 * another watches for a stall. Picture count, bytes and elapsed time are read before
 * settledPicture() waits for a still screen and before the session closes, so neither step alters
 * them. A run that falls short of the requested count prints no figures and returns 1.
 */
#include "cli/commands.h"
#include "core/app_settings.h"
#include "core/json.h"
#include "core/log_categories.h"
#include "core/next_signal.h"
#include "core/outside_text.h"
#include "viewer/remote_session.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace tavro::Commands {

namespace {
// Gives up on a host that stops sending pictures.
constexpr std::chrono::seconds frameTimeout{20};
// A snapshot is taken once the picture has not changed for `snapshotSettle` (the exact tiles of a resting
// screen come within a few hundred milliseconds of its last change), or after `snapshotWait` at most.
constexpr std::chrono::milliseconds snapshotSettle{1000};
constexpr std::chrono::seconds snapshotWait{10};

// Waits until the picture `session` shows rests (see `snapshotSettle`) and returns it.
QCoro::Task<QImage> settledPicture(RemoteSession& session)
{
    // session is held by reference across the suspensions below, so the caller has to keep it
    // alive until this task is done.
    QTimer poll;
    poll.setInterval(50);
    poll.start();
    QElapsedTimer waited, still;
    waited.start();
    still.start();
    // The cache key changes when the image is replaced or modified, so comparing keys finds a new
    // picture without comparing pixels.
    qint64 key = session.image().cacheKey();
    // elapsed() is in milliseconds, so the ten seconds are converted first; their bare count would
    // mean 10 ms. With a last change 400 ms in, the loop ends at about 1400 ms; a screen that
    // changes every 500 ms runs into the limit of 10000 ms. A session that stops streaming ends it
    // too.
    while (still.elapsed() < snapshotSettle.count() &&
           waited.elapsed() < std::chrono::milliseconds(snapshotWait).count() &&
           session.state() == SessionState::Streaming) {
        co_await nextSignal(&poll, &QTimer::timeout);
        if (session.image().cacheKey() != key) {
            key = session.image().cacheKey();
            still.restart();
        }
    }
    co_return session.image();
}
} // namespace

QCoro::Task<int> watch(QStringList args)
{
    const QString name = QStringLiteral("watch");
    if (args.contains(QStringLiteral("--help"))) {
        out()
            << "usage: kelvane-tavro watch ADDRESS[:PORT]|NAME [--frames N] "
               "[--preset auto|smooth|balanced|sharp|fluid] [--codec jpeg|h264] [--snapshot FILE.png] "
               "[--sound FILE.wav] [--json] "
               "[--verbose]\n"
               "Connects to the host's screen (or the remembered device with that NAME or id) as a viewer\n"
               "without a window, receives and decodes N pictures\n"
               "(default 100) and prints the codec, frames per second, round trip, throughput, bytes per\n"
               "frame and decode time. --codec jpeg asks for JPEG pictures only; h264 (the default) offers\n"
               "H.264, which a host that cannot encode it answers with JPEG.\n"
               "--snapshot FILE.png saves the picture as the viewer shows it once it rests after the last\n"
               "frame (exact where the host sent the resting screen losslessly).\n"
               "It also reports the host's sound: packets, lost, concealed, underruns, jitter buffer and\n"
               "latency (meaningful when both ends share a clock); --sound FILE.wav records what arrived.\n"
               "A NAME is checked against its pin as for send.\n"
            << verboseHelp;
        out().flush();
        co_return 0;
    }
    if (args.isEmpty())
        co_return usageError(name, QStringLiteral("expected ADDRESS[:PORT]"));
    QString address;
    quint16 port = 0;
    const bool literal = parseTarget(args[0], address, port);
    qint64 frames = 100;
    QualityPreset preset = QualityPreset::Auto;
    bool json = false;
    QList<VideoCodec> codecs{VideoCodec::H264};
    QString snapshot;
    QString soundFile;
    // An option with a value needs a following argument. As the last word it fails the i + 1 test,
    // falls through to the final branch and is reported as unknown.
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--json")) {
            json = true;
        } else if (args[i] == QLatin1String("--frames") && i + 1 < args.size()) {
            bool ok = false;
            frames = args[++i].toLongLong(&ok);
            if (!ok || frames < 1 || frames > 1000000)
                co_return usageError(name, QStringLiteral("--frames takes a number from 1 to 1000000"));
        } else if (args[i] == QLatin1String("--preset") && i + 1 < args.size()) {
            const QString text = args[++i];
            preset = Quality::parse(text);
            // parse() returns a preset with no sign of failure, so the preset is turned back into
            // text and compared; a difference means that the text was not the name of a preset.
            if (Quality::name(preset) != text)
                co_return usageError(name, QStringLiteral("unknown preset %1").arg(text));
        } else if (args[i] == QLatin1String("--snapshot") && i + 1 < args.size()) {
            snapshot = args[++i];
            if (!snapshot.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
                co_return usageError(name, QStringLiteral("--snapshot takes a file name ending in .png"));
        } else if (args[i] == QLatin1String("--sound") && i + 1 < args.size()) {
            soundFile = args[++i];
        } else if (args[i] == QLatin1String("--codec") && i + 1 < args.size()) {
            const std::optional<VideoCodec> codec = Codec::parse(args[++i]);
            if (!codec)
                co_return usageError(name, QStringLiteral("--codec takes jpeg or h264"));
            // An empty list offers no codec beyond JPEG, which is how "jpeg" is asked for.
            codecs = *codec == VideoCodec::Jpeg ? QList<VideoCodec>() : QList<VideoCodec>{*codec};
        } else {
            co_return usageError(name, QStringLiteral("unknown argument %1").arg(args[i]));
        }
    }
    auto settings = AppSettings::load();
    if (!settings)
        co_return usageError(
            name, QStringLiteral("cannot open the settings store %1").arg(AppSettings::defaultFilePath()));
    QString hostId;
    // Only a target that did not parse as an address is looked up. For a literal address hostId
    // stays empty, so the session is given no host id to expect.
    if (!literal && !findTarget(args[0], *settings, address, port, hostId))
        co_return usageError(
            name, QStringLiteral("neither an IPv4 address with an optional port nor a remembered device: %1")
                      .arg(args[0]));

    qCDebug(Log::cli, "watch: %s:%d%s for %lld pictures, preset %s, %s",
            qUtf8Printable(OutsideText::escaped(address)), int(port), literal ? "" : " (a remembered device)",
            frames, qUtf8Printable(Quality::name(preset)), codecs.isEmpty() ? "JPEG only" : "H.264 offered");
    if (hostId.isEmpty())
        noteAddressOnly(name, address, port);
    RemoteSession::Options options;
    options.expectedHostId = hostId;
    options.preset = preset;
    options.codecs = codecs;
    // A borrowed pointer: settings is declared before session and so is destroyed after it. Keep
    // that order.
    options.settings = settings.get();
    // No speaker here: sound is counted, and recorded when asked.
    options.playSound = false;
    RemoteSession session(address, address, settings->deviceId(), settings->deviceName(), port, options);
    // Recording is set up before the connection, so it is in place when the first sound arrives,
    // and a recording that cannot start ends the command before the host is contacted.
    if (!soundFile.isEmpty()) {
        if (const Result<> recording = session.sound().record(soundFile); !recording)
            co_return usageError(name, recording.error().text());
    }
    session.connectToHost();
    const Result<> ready = co_await session.ready();
    if (!ready) {
        err() << "kelvane-tavro watch: " << OutsideText::escaped(ready.error().text()) << Qt::endl;
        co_return 1;
    }

    qCDebug(Log::cli, "watch: the session is ready; counting pictures");
    QElapsedTimer clock;
    clock.start();
    // Pictures and bytes may have arrived before ready() returned. Both are counted from here,
    // where the clock starts, so that the figures cover the same span.
    const qint64 startFrames = session.framesTotal();
    const qint64 startBytes = session.bytesTotal();
    qint64 rttSum = 0;
    qint64 rttSamples = 0;
    double kbpsSum = 0;
    qint64 kbpsSamples = 0;
    QTimer sampler;
    sampler.setInterval(1000);
    // A round trip of zero is left out of the mean, while throughput is sampled even at zero,
    // hence the two counters.
    QObject::connect(&sampler, &QTimer::timeout, &session, [&] {
        if (session.rttMs() > 0) {
            rttSum += session.rttMs();
            ++rttSamples;
        }
        kbpsSum += session.kbps();
        ++kbpsSamples;
    });
    sampler.start();
    QTimer stall;
    stall.setSingleShot(true);
    stall.setInterval(frameTimeout);
    bool stalled = false;
    QObject::connect(&stall, &QTimer::timeout, &session, [&] { stalled = true; });
    stall.start();
    // A reason while streaming is the host saying why no picture will come.
    while (session.framesTotal() - startFrames < frames && !stalled && session.reason().isEmpty() &&
           session.state() != SessionState::Failed && session.state() != SessionState::Closed) {
        // A wake-up counts as progress only when the total has risen; other changes leave the
        // stall timer running.
        const qint64 before = session.framesTotal();
        co_await nextSignal(&session, &RemoteSession::changed);
        if (session.framesTotal() != before)
            stall.start();
    }
    // Read before the snapshot and the close, whose waiting time would otherwise lower the frame
    // rate.
    const double seconds = clock.nsecsElapsed() / 1e9;
    // Two pictures may be decoded between two turns of the loop above; the command reports the N asked for.
    const qint64 received = std::min(session.framesTotal() - startFrames, frames);
    const qint64 bytes = session.bytesTotal() - startBytes;
    const VideoCodec codec = session.codec();
    // Measured on the decoder thread while the stream ran: decoding and conversion to the shown picture.
    const double decodeMs = session.decodeMs();
    const SoundStats sound = session.sound().stats();
    const bool soundAgreed = session.sound().agreed();
    const QString soundMissing = session.sound().unavailableReason();
    // Stopped before the next wait, so that the time spent on the snapshot or the close adds no
    // samples to the sums.
    sampler.stop();
    QImage picture;
    if (!snapshot.isEmpty() && received >= frames)
        picture = co_await settledPicture(session);
    // Closed only after the picture is taken, as settledPicture() stops waiting once the session
    // is no longer streaming.
    co_await session.close();
    // A run that fell short took no picture; it is left to the next check, which has its own
    // message.
    if (!snapshot.isEmpty() && received >= frames && (picture.isNull() || !picture.save(snapshot, "PNG"))) {
        err() << "kelvane-tavro watch: could not save the picture to " << OutsideText::escaped(snapshot)
              << Qt::endl;
        co_return 1;
    }
    if (received < frames) {
        err() << "kelvane-tavro watch: received " << received << " of " << frames << " frames"
              << (session.reason().isEmpty()
                      ? QString()
                      : QStringLiteral(" (%1)").arg(OutsideText::escaped(session.reason())))
              << Qt::endl;
        co_return 1;
    }
    const double fps = received / seconds;
    // A run too short for the one-second sampler has no samples and falls back to the session's
    // own value. The cast keeps the fraction: 30 and 41 ms give 35.5, where integer division would
    // give 35.
    const double rtt = rttSamples ? double(rttSum) / rttSamples : session.rttMs();
    const double kbps = kbpsSamples ? kbpsSum / kbpsSamples : 0;
    const double bytesPerFrame = received > 0 ? double(bytes) / double(received) : 0;
    if (json) {
        Json j = Json::object();
        j["codec"] = toStd(Codec::name(codec));
        j["frames"] = received;
        j["seconds"] = seconds;
        j["fps"] = fps;
        j["rttMs"] = rtt;
        j["kbps"] = kbps;
        j["bytesPerFrame"] = bytesPerFrame;
        j["decodeMs"] = decodeMs;
        Json s = Json::object();
        s["agreed"] = soundAgreed;
        s["packets"] = sound.packets;
        s["lost"] = sound.lost;
        s["concealed"] = sound.concealed;
        s["underruns"] = sound.underruns;
        s["malformed"] = sound.malformed;
        s["bufferMs"] = sound.bufferMs;
        s["latencyMs"] = sound.latencyMs;
        // The key is left out when there is no reason to report, so a reader of the JSON must not
        // count on it.
        if (!soundMissing.isEmpty())
            s["unavailable"] = toStd(soundMissing);
        j["sound"] = std::move(s);
        out() << toQString(j.dump()) << Qt::endl;
    } else {
        // Each arg() fills the lowest number still in the text, so the calls follow the numbers
        // and not the places: the codec stands first in the line but is %7 and is passed seventh.
        // Renumber the text when the calls change order.
        out() << QStringLiteral("%7: %1 frames in %2 s: %3 fps, round trip %4 ms, %5 kbit/s, %8 bytes per "
                                "frame, decode %6 ms per frame")
                     .arg(received)
                     .arg(seconds, 0, 'f', 2)
                     .arg(fps, 0, 'f', 1)
                     .arg(rtt, 0, 'f', 1)
                     .arg(kbps, 0, 'f', 0)
                     .arg(decodeMs, 0, 'f', 2)
                     .arg(Codec::name(codec))
                     .arg(bytesPerFrame, 0, 'f', 0)
              << Qt::endl;
        // The order matters: without agreement there is nothing to count, and with it a stated
        // reason for missing sound takes the place of the counts.
        if (!soundAgreed)
            out() << "sound: not offered by the host" << Qt::endl;
        else if (!soundMissing.isEmpty())
            out() << "sound: " << OutsideText::escaped(soundMissing) << Qt::endl;
        else
            out() << QStringLiteral("sound: %1 packets, %2 lost, %3 concealed, %4 underruns, %5 malformed, "
                                    "buffer %6 ms, latency %7 ms")
                         .arg(sound.packets)
                         .arg(sound.lost)
                         .arg(sound.concealed)
                         .arg(sound.underruns)
                         .arg(sound.malformed)
                         .arg(sound.bufferMs)
                         .arg(sound.latencyMs, 0, 'f', 1)
                  << Qt::endl;
    }
    co_return 0;
}

} // namespace tavro::Commands
