/*
 * Records what the default output plays and hands it on as numbered, timed Opus packets. `open`
 * makes the encoder, the link and the stream, and starts the thread last. From then on `process`
 * runs on PipeWire's data thread, cuts the samples into frames, encodes them and appends the
 * packets to `m_waiting` under `m_mutex`. A queued call to `deliver` empties that list and emits
 * the packets on this object's own thread.
 */
#include "sound/pipewire_output_capture.h"

#include "api/native_log.h"
#include "sound/opus_frame_encoder.h"
#include "sound/pipewire_link.h"

#include <QMutexLocker>
#include <chrono>
#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

namespace tavro {

namespace {
// A steady clock, so packet times never jump when the system's time is set; only differences
// between them mean anything.
qint64 monotonicMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

// The stream keeps pointers to both members, so they must outlive it: the destructor destroys the
// stream in its body, before the members go.
struct PipeWireOutputCapture::Listener {
    spa_hook hook{};
    pw_stream_events events{};
};

PipeWireOutputCapture::PipeWireOutputCapture() : m_listener(std::make_unique<Listener>()) {}

std::unique_ptr<PipeWireOutputCapture> PipeWireOutputCapture::open(const QString& remote, QString* why)
{
    std::unique_ptr<PipeWireOutputCapture> c(new PipeWireOutputCapture);
    c->m_encoder = OpusFrameEncoder::create();
    if (!c->m_encoder) {
        *why = QStringLiteral("the Opus encoder refused its settings");
        return nullptr;
    }
    c->m_link = PipeWireLink::open(QStringLiteral("tavro-sound-in"), remote, why);
    if (!c->m_link)
        return nullptr;
    // A small quantum keeps the capture's share of the delay near 5 ms.
    c->m_stream =
        pw_stream_new(c->m_link->core(), "kelvane-tavro sound",
                      pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Capture",
                                        PW_KEY_MEDIA_ROLE, "Music", PW_KEY_STREAM_CAPTURE_SINK, "true",
                                        PW_KEY_NODE_LATENCY, "256/48000", nullptr));
    if (!c->m_stream) {
        *why = QStringLiteral("PipeWire made no capture stream");
        return nullptr;
    }
    c->m_listener->events.version = PW_VERSION_STREAM_EVENTS;
    c->m_listener->events.process = [](void* self) { static_cast<PipeWireOutputCapture*>(self)->process(); };
    pw_stream_add_listener(c->m_stream, &c->m_listener->hook, &c->m_listener->events, c.get());
    uint8_t buffer[512];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    spa_audio_info_raw info{};
    // One fixed format is offered, so `process` can read the buffers as interleaved floats without
    // checking or converting.
    info.format = SPA_AUDIO_FORMAT_F32;
    info.rate = SoundFormat::rate;
    info.channels = SoundFormat::channels;
    info.position[0] = SPA_AUDIO_CHANNEL_FL;
    info.position[1] = SPA_AUDIO_CHANNEL_FR;
    const spa_pod* params[1] = {spa_format_audio_raw_build(&b, SPA_PARAM_EnumFormat, &info)};
    if (pw_stream_connect(c->m_stream, PW_DIRECTION_INPUT, PW_ID_ANY,
                          pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                          PW_STREAM_FLAG_RT_PROCESS),
                          params, 1) < 0) {
        *why = QStringLiteral("the capture stream did not connect");
        return nullptr;
    }
    if (!c->m_link->start()) {
        *why = QStringLiteral("the sound thread did not start");
        return nullptr;
    }
    qCInfo(Log::nativeSound, "capturing the default output, Opus %d kbit/s in 10 ms frames",
           OpusFrameEncoder::bitrate / 1000);
    return c;
}

PipeWireOutputCapture::~PipeWireOutputCapture()
{
    if (m_stream) {
        m_link->lock();
        pw_stream_destroy(m_stream);
        m_link->unlock();
    }
    // `m_link` is declared first and would otherwise be destroyed last; the reset ends its threads
    // while the encoder and the queue still exist.
    m_link.reset();
}

void PipeWireOutputCapture::process()
{
    pw_buffer* b = pw_stream_dequeue_buffer(m_stream);
    if (!b)
        return;
    const spa_data& d = b->buffer->datas[0];
    if (d.data && d.chunk) {
        const auto* samples =
            reinterpret_cast<const float*>(static_cast<const char*>(d.data) + d.chunk->offset);
        // Chunk offset and size are in bytes, hence the offset on a char pointer and the division
        // here.
        const size_t count = d.chunk->size / sizeof(float);
        m_pending.insert(m_pending.end(), samples, samples + count);
    }
    // The samples are copied by now, so the buffer goes back before the slower encoding.
    pw_stream_queue_buffer(m_stream, b);

    constexpr size_t frame = SoundFormat::frameSamples * SoundFormat::channels;
    const qint64 now = monotonicMicros();
    QList<SoundPacket> made;
    size_t used = 0;
    // With 10 ms stereo frames at 48 kHz a frame is 960 floats. Two buffers of 512 floats give
    // none on the first call, then one from 1024, with 64 left for the next call.
    for (; m_pending.size() - used >= frame; used += frame) {
        // A frame without a packet takes no sequence number, so silence leaves no gap in the
        // numbers, only in the times. Packets dropped from `m_waiting` do leave one.
        auto opus = m_encoder->encode(m_pending.data() + used);
        if (!opus)
            continue;
        // The frame's first sample was played this long before the newest one arrived.
        const qint64 age =
            qint64(m_pending.size() - used) / SoundFormat::channels * 1000000 / SoundFormat::rate;
        made.append(SoundPacket{m_nextSeq++, now - age, std::move(*opus)});
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(used));
    if (made.isEmpty())
        return;
    bool first = false;
    {
        QMutexLocker lock(&m_mutex);
        // A list that is not empty already has a `deliver` call on its way, which will take this
        // batch too.
        first = m_waiting.isEmpty();
        m_waiting.append(made);
        // The oldest go first: 52 waiting packets lose the 2 at the front.
        if (m_waiting.size() > maxWaiting)
            m_waiting.remove(0, m_waiting.size() - maxWaiting);
    }
    if (first)
        QMetaObject::invokeMethod(this, &PipeWireOutputCapture::deliver, Qt::QueuedConnection);
}

void PipeWireOutputCapture::deliver()
{
    QList<SoundPacket> ready;
    {
        QMutexLocker lock(&m_mutex);
        // Swapping keeps the lock short, so slots connected to `packet` run without holding up the
        // data thread.
        ready.swap(m_waiting);
    }
    for (const SoundPacket& p : ready)
        Q_EMIT packet(p);
}

} // namespace tavro
