/*
 * Plays the samples that `pull` supplies on the default output. `open` stores `pull`, makes the
 * link and the stream and starts the thread last, so the callback finds everything in place.
 * `process` then runs on PipeWire's data thread for each buffer: it has `pull` fill it, queues it
 * and measures the delay. That delay is passed to `outputDelayMs` through an atomic, so readers
 * need no lock.
 */
#include "sound/pipewire_playback.h"

#include "api/native_log.h"
#include "core/outside_text.h"
#include "sound/pipewire_link.h"

#include <algorithm>
#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

namespace tavro {

// Registered with the stream by address, so it has to stay alive until the stream is destroyed.
struct PipeWirePlayback::Listener {
    spa_hook hook{};
    pw_stream_events events{};
};

PipeWirePlayback::PipeWirePlayback() : m_listener(std::make_unique<Listener>()) {}

std::unique_ptr<PipeWirePlayback> PipeWirePlayback::open(const QString& remote, const QString& name,
                                                         NativeSound::Pull pull, QString* why)
{
    std::unique_ptr<PipeWirePlayback> p(new PipeWirePlayback);
    p->m_pull = std::move(pull);
    p->m_link = PipeWireLink::open(QStringLiteral("tavro-sound-out"), remote, why);
    if (!p->m_link)
        return nullptr;
    const QByteArray streamName = name.toUtf8();
    p->m_stream = pw_stream_new(p->m_link->core(), streamName.constData(),
                                pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY,
                                                  "Playback", PW_KEY_MEDIA_ROLE, "Music", PW_KEY_NODE_LATENCY,
                                                  "256/48000", nullptr));
    if (!p->m_stream) {
        *why = QStringLiteral("PipeWire made no playback stream");
        return nullptr;
    }
    // The table was zeroed, so events other than `process` have no handler and are skipped.
    p->m_listener->events.version = PW_VERSION_STREAM_EVENTS;
    p->m_listener->events.process = [](void* self) { static_cast<PipeWirePlayback*>(self)->process(); };
    pw_stream_add_listener(p->m_stream, &p->m_listener->hook, &p->m_listener->events, p.get());
    uint8_t buffer[512];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    spa_audio_info_raw info{};
    info.format = SPA_AUDIO_FORMAT_F32;
    info.rate = SoundFormat::rate;
    info.channels = SoundFormat::channels;
    info.position[0] = SPA_AUDIO_CHANNEL_FL;
    info.position[1] = SPA_AUDIO_CHANNEL_FR;
    const spa_pod* params[1] = {spa_format_audio_raw_build(&b, SPA_PARAM_EnumFormat, &info)};
    if (pw_stream_connect(p->m_stream, PW_DIRECTION_OUTPUT, PW_ID_ANY,
                          pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                          PW_STREAM_FLAG_RT_PROCESS),
                          params, 1) < 0) {
        *why = QStringLiteral("the playback stream did not connect");
        return nullptr;
    }
    if (!p->m_link->start()) {
        *why = QStringLiteral("the sound thread did not start");
        return nullptr;
    }
    qCInfo(Log::nativeSound, "playing \"%s\" on the default output",
           qUtf8Printable(OutsideText::escaped(name)));
    return p;
}

PipeWirePlayback::~PipeWirePlayback()
{
    if (m_stream) {
        m_link->lock();
        pw_stream_destroy(m_stream);
        m_link->unlock();
    }
    // Ends the link's threads before `m_pull` and the listener are destroyed; by declaration order
    // the link would go after them.
    m_link.reset();
}

void PipeWirePlayback::process()
{
    pw_buffer* b = pw_stream_dequeue_buffer(m_stream);
    if (!b)
        return;
    spa_data& d = b->buffer->datas[0];
    if (!d.data) {
        // A buffer without mapped memory is still returned, or the stream would run out of
        // buffers.
        pw_stream_queue_buffer(m_stream, b);
        return;
    }
    constexpr uint32_t stride = sizeof(float) * SoundFormat::channels;
    // The buffer's capacity is the upper limit and `requested` can only lower it; 0 means no wish,
    // so the buffer is filled. At 8 bytes a stereo frame, 8192 bytes hold 1024 frames; a request
    // for 256 makes it 256, or 2048 bytes.
    uint32_t frames = d.maxsize / stride;
    if (b->requested)
        frames = std::min<uint32_t>(frames, uint32_t(b->requested));
    m_pull(static_cast<float*>(d.data), int(frames));
    // The chunk tells PipeWire which bytes hold sound, so it must be set before queueing.
    d.chunk->offset = 0;
    d.chunk->stride = stride;
    d.chunk->size = frames * stride;
    pw_stream_queue_buffer(m_stream, b);

    pw_time t{};
    // The delay counts ticks of `rate` seconds: 512 ticks of 1/48000 are about 10.7 ms. A zero
    // denominator means no clock yet, and the last value stays.
    if (pw_stream_get_time_n(m_stream, &t, sizeof t) == 0 && t.rate.denom)
        m_delayMs.store(double(t.delay) * t.rate.num * 1000.0 / t.rate.denom);
}

} // namespace tavro
