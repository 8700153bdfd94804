/*
 * Plays and records the sound a host sends, and keeps statistics on it. On the main thread,
 * onPacket() checks and counts each packet, hands it to the recording and pushes it into a jitter
 * buffer; the playback's thread takes it out again in Shared::pull(), which decodes it and applies
 * the volume. The two threads meet only in Shared, under its mutex. After attach(), packets and
 * switch messages are ignored until welcomed() reports that sound was agreed, and again after
 * stop().
 */
#include "viewer/session_sound.h"

#include "channel/native_sound.h"
#include "core/log_categories.h"
#include "core/message_readers.h"
#include "core/messages.h"
#include "core/outside_text.h"
#include "core/sound_packet.h"
#include "core/wire_constants.h"
#include "core/wire_names.h"
#include "viewer/opus_frame_decoder.h"
#include "viewer/session_dispatch.h"
#include "viewer/session_link.h"
#include "viewer/sound_jitter_buffer.h"
#include "viewer/sound_wav_file.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <array>
#include <chrono>

namespace tavro {

namespace {
constexpr int frameFloats = SoundFormat::frameSamples * SoundFormat::channels;
constexpr double msPerFrame = 1000.0 * SoundFormat::frameSamples / SoundFormat::rate;
// A silent stretch longer than this is recorded as this much silence: a recording stays bounded by time.
constexpr qint64 maxRecordedGapFrames = 100 * 60;

// A steady clock, so setting the system time does not make the latency figures jump.
qint64 monotonicMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

// What the main thread and the playback's thread share.
struct SessionSound::Shared {
    QMutex mutex; // guards everything below
    SoundJitterBuffer buffer;
    // May be null: pull() then plays silence instead of failing.
    std::unique_ptr<OpusFrameDecoder> decoder = OpusFrameDecoder::create();
    std::array<float, frameFloats> frame{};   // the frame being played
    // Counted per channel. Starting at the end marks `frame` as used up, so the first pull fetches
    // a new one.
    int framePos = SoundFormat::frameSamples; // samples of `frame` already pulled
    qint64 concealed = 0;
    double latencyMs = 0;
    float volume = 1.0f;
    const SoundPlayback* playback = nullptr; // for its delay; set and cleared by the main thread

    // The playback's thread.
    void pull(float* out, int frames)
    {
        // Held for the whole pull, so code on the main thread must keep its own locked sections
        // short or the sound stutters.
        QMutexLocker lock(&mutex);
        // The playback may ask for any number of samples, whatever the size of a decoded frame.
        // With 100 samples left in `frame` and 250 asked for, the first pass copies 100 and later
        // passes take the other 150 from newly fetched frames.
        for (int done = 0; done < frames;) {
            if (framePos == SoundFormat::frameSamples) {
                const SoundJitterBuffer::Next next = buffer.next();
                if (next.turn == SoundJitterBuffer::Turn::Play && decoder) {
                    decoder->decode(&next.packet.opus, frame.data());
                    const double ahead = (frames - done) * 1000.0 / SoundFormat::rate;
                    latencyMs = (monotonicMicros() - next.packet.timestampUs) / 1000.0 + ahead +
                                (playback ? playback->outputDelayMs() : 0);
                } else if (next.turn == SoundJitterBuffer::Turn::Conceal && decoder) {
                    decoder->decode(nullptr, frame.data());
                    ++concealed;
                } else {
                    // Nothing to play, or no decoder: the output must still be filled, and `frame`
                    // holds old sound.
                    frame.fill(0.0f);
                }
                framePos = 0;
            }
            // At least 1 here, since a used-up frame was just replaced, so the loop always
            // advances.
            const int take = std::min(frames - done, SoundFormat::frameSamples - framePos);
            const float* from = frame.data() + framePos * SoundFormat::channels;
            std::transform(from, from + take * SoundFormat::channels, out + done * SoundFormat::channels,
                           [this](float s) { return s * volume; });
            framePos += take;
            done += take;
        }
    }
};

// What a recording keeps between packets; main thread.
struct SoundRecording {
    std::unique_ptr<SoundWavFile> file;
    // Separate from the playback's decoder: Opus decoding carries state from frame to frame, so
    // two streams of calls cannot share one.
    std::unique_ptr<OpusFrameDecoder> decoder;
    // While false, the next packet is written without comparing it to an earlier one.
    bool started = false;
    quint32 expected = 0;
    qint64 lastTimestampUs = 0;
};

SessionSound::SessionSound(SessionLink& link, QString hostName, bool play)
    : m_link(link), m_hostName(std::move(hostName)), m_play(play), m_shared(std::make_shared<Shared>())
{
}

// Defined here because destroying a SoundRecording needs its complete type.
SessionSound::~SessionSound() = default;

// Clears the shared pointer first, so that no pull uses a playback being destroyed. The mutex is
// released before the reset: a pull waiting for it could otherwise never finish, and the join
// would hang.
void SessionSound::stop()
{
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->playback = nullptr;
    }
    // Joins the playback's thread: no pull runs after this.
    m_playback.reset();
    m_recording.reset();
    m_agreed = false;
}

// The handlers capture `this`, so `dispatch` must not deliver messages after this object is gone.
void SessionSound::attach(SessionDispatch& dispatch, std::function<void()> changed)
{
    m_changed = std::move(changed);
    dispatch.on(WireName::sound, [this](const Json& message) { onSwitch(message); });
    dispatch.onKind(Wire::soundKind, [this](const QByteArray& bytes) { onPacket(bytes); });
}

// Starts afresh for a new link, whose sequence numbers have nothing to do with the last one's. The
// playback, the recording and the arrival counters carry on.
void SessionSound::welcomed(bool agreed)
{
    m_agreed = agreed;
    m_hostOn = true;
    m_hostHasNoPipeWire = false;
    {
        QMutexLocker lock(&m_shared->mutex);
        // The new buffer counts from zero, so the old count is saved before it is replaced.
        m_underrunsBefore += m_shared->buffer.underruns();
        m_shared->buffer = SoundJitterBuffer();
    }
    m_arrivalStarted = false;
    // Time between two links is not filled with silence: the next packet follows directly in the
    // file.
    if (m_recording)
        m_recording->started = false;
    // A link is taken to start with sound on, so only "off" has to be told.
    if (agreed && !m_on)
        m_link.send(Messages::soundSwitch(false));
    // A failed opening is not tried again at later welcomes, because its error stays set.
    if (agreed && m_play && !m_playback && m_playbackError.isEmpty())
        openPlayback();
}

void SessionSound::openPlayback()
{
    // The callback holds its own reference to Shared rather than `this`, so the data lives as long
    // as the callback does.
    auto opened = NativeSound::shared().openPlayback(
        QCoreApplication::translate("SessionSound", "Sound of %1").arg(m_hostName),
        [shared = m_shared](float* out, int frames) { shared->pull(out, frames); });
    if (!opened) {
        m_playbackError = opened.error().text();
        qCInfo(Log::viewer, "no sound from %s: %s", qUtf8Printable(OutsideText::escaped(m_hostName)),
               qUtf8Printable(OutsideText::escaped(m_playbackError)));
        return;
    }
    m_playback = std::move(opened.value());
    // Pulls may already be running; until this is set they count no output delay.
    QMutexLocker lock(&m_shared->mutex);
    m_shared->playback = m_playback.get();
}

QString SessionSound::unavailableReason() const
{
    if (m_hostHasNoPipeWire)
        return QCoreApplication::translate("SessionSound", "Sound needs PipeWire on %1").arg(m_hostName);
    if (m_agreed && m_play && !m_playbackError.isEmpty())
        return QCoreApplication::translate("SessionSound", "Sound needs PipeWire on %1")
            .arg(QCoreApplication::translate("SessionSound", "this device"));
    return {};
}

// Before sound is agreed the choice is only stored, and welcomed() passes it on.
void SessionSound::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    if (m_agreed)
        m_link.send(Messages::soundSwitch(on));
    if (m_changed)
        m_changed();
}

void SessionSound::setVolume(double volume)
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->volume = float(std::clamp(volume, 0.0, 1.0));
}

double SessionSound::volume() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->volume;
}

// The arrival counters belong to the main thread and need no lock. With a playback, the latency
// measured on arrival is replaced by the one measured when a frame was played.
SoundStats SessionSound::stats() const
{
    SoundStats s = m_arrival;
    QMutexLocker lock(&m_shared->mutex);
    if (m_playback) {
        const SoundJitterBuffer& b = m_shared->buffer;
        s.concealed = m_shared->concealed;
        s.underruns = m_underrunsBefore + b.underruns();
        s.bufferMs = int(b.depth() * msPerFrame);
        s.targetMs = int(b.target() * msPerFrame);
        s.latencyMs = m_shared->latencyMs;
    }
    return s;
}

// The new file is created first, so a failure leaves a running recording as it was; success
// replaces it.
Result<> SessionSound::record(const QString& path)
{
    auto file = SoundWavFile::create(path);
    if (!file)
        return file.error();
    m_recording = std::make_unique<SoundRecording>();
    m_recording->file = std::move(file.value());
    m_recording->decoder = OpusFrameDecoder::create();
    return {};
}

void SessionSound::onSwitch(const Json& message)
{
    const auto s = Readers::soundSwitch(message);
    if (!s || !m_agreed)
        return;
    m_hostOn = s->on;
    // The reason counts only with "off", so a later "on" clears it.
    m_hostHasNoPipeWire = !s->on && s->reason == QLatin1String(Messages::soundReasonNoPipeWire);
    if (m_changed)
        m_changed();
}

void SessionSound::onPacket(const QByteArray& bytes)
{
    if (!m_agreed)
        return;
    std::optional<SoundPacket> packet = SoundPacket::decode(bytes);
    if (!packet || !OpusFrameDecoder::isFrame(packet->opus)) {
        ++m_arrival.malformed;
        return;
    }
    ++m_arrival.packets;
    m_arrival.bytes += bytes.size();
    // The signed difference tells early from late. Expecting 7 and getting 10 gives 3, counted as
    // lost, and 11 is expected next. If 8 then arrives, the gap is -3: nothing is added and 11
    // stays expected. A jump beyond the resync distance counts no loss but moves the expectation.
    const qint32 gap = m_arrivalStarted ? qint32(packet->seq - m_arrivalExpected) : 0;
    if (gap > 0 && gap <= SoundJitterBuffer::resyncDistance)
        m_arrival.lost += gap;
    if (!m_arrivalStarted || gap >= 0) {
        m_arrivalExpected = packet->seq + 1;
        m_arrivalStarted = true;
    }
    m_arrival.latencyMs = (monotonicMicros() - packet->timestampUs) / 1000.0;
    if (m_recording)
        recordPacket(*packet);
    // Without a playback nothing would take packets out of the buffer. The packet is moved away
    // here, so the recording has to read it before.
    if (m_playback) {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->buffer.push(std::move(*packet));
    }
}

void SessionSound::recordPacket(const SoundPacket& packet)
{
    SoundRecording& r = *m_recording;
    if (!r.decoder)
        return;
    std::array<float, frameFloats> frame{};
    if (r.started) {
        const qint32 gap = qint32(packet.seq - r.expected);
        // Late or too far ahead: nothing is filled in, and this packet is written as if it were
        // the first.
        if (gap < 0 || gap > SoundJitterBuffer::resyncDistance) {
            r.started = false;
        } else {
            for (qint32 i = 0; i < gap; ++i) { // lost: concealed, as a player would
                r.decoder->decode(nullptr, frame.data());
                r.file->write(frame.data(), SoundFormat::frameSamples);
            }
            // A silent stretch on the host: the same time of silence here.
            const qint64 silentFrames = std::min<qint64>(
                (packet.timestampUs - r.lastTimestampUs + 5000) / 10000 - 1 - gap, maxRecordedGapFrames);
            // Clears what concealment left in `frame`. The count above rounds to whole 10 ms
            // frames, then takes off this packet and the concealed ones: 50000 µs after the last
            // packet with a gap of 1, 55000 / 10000 gives 5, less 2 leaves 3 silent frames. Zero
            // or less writes none, and the cap of 6000 is one minute.
            frame.fill(0.0f);
            for (qint64 i = 0; i < silentFrames; ++i)
                r.file->write(frame.data(), SoundFormat::frameSamples);
        }
    }
    r.started = true;
    r.decoder->decode(&packet.opus, frame.data());
    r.file->write(frame.data(), SoundFormat::frameSamples);
    r.expected = packet.seq + 1;
    r.lastTimestampUs = packet.timestampUs;
}

} // namespace tavro
