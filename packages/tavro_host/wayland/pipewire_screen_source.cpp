/*
 * Receives a screen stream from PipeWire and turns its buffers into packed BGRX pictures with the
 * cursor blended in. Opening connects to one node and runs the loop until the first pixels arrive.
 * After that the callbacks run inside `takeChanges`: an agreed format sets the size and asks for
 * buffers and cursor metadata, and a new buffer updates `m_frame` and the cursor state. `grab`
 * copies `m_frame` to `m_picture` and draws the cursor there, so the frame itself stays free of
 * it. A lost stream or an unusable format sets `m_failed`, which nothing here sets back.
 */
#include "wayland/pipewire_screen_source.h"

#include "api/native_log.h"
#include "core/outside_text.h"

#include <cstring>
#include <libyuv/convert_argb.h>
#include <pipewire/pipewire.h>
#include <poll.h>
#include <spa/buffer/meta.h>
#include <spa/debug/types.h>
#include <spa/param/video/format-utils.h>
#include <spa/param/video/type-info.h>
#include <spa/pod/builder.h>
#include <unistd.h>

namespace tavro {

namespace {
constexpr int bytesPerPixel = 4;
// Pictures larger than this (per side) are refused: a bound on what one buffer makes us allocate.
constexpr int maxSide = 16384;

// Two headers plus `side` x `side` pixels of 4 bytes: a side of 64 needs 16384 bytes of pixels
// besides the headers. `formatChanged` narrows the result to int, which holds it for sides up to
// `maxCursorSide`.
size_t cursorMetaSize(int side)
{
    return sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap) + size_t(side) * size_t(side) * bytesPerPixel;
}
} // namespace

// Kept on the heap for the source's lifetime: the stream links `hook` into its listener list and
// holds a pointer to `events`, so neither may move or go away while registered.
struct StreamListener {
    spa_hook hook{};
    pw_stream_events events{};
};

// Static functions, because PipeWire's C interface takes plain function pointers; `data` is the
// source that `open` registered. Being nested gives them access to the private members.
struct PipeWireScreenSource::Callbacks {
    static void stateChanged(void* data, pw_stream_state, pw_stream_state state, const char* error)
    {
        auto* self = static_cast<PipeWireScreenSource*>(data);
        qCInfo(Log::nativeWayland, "screen stream %s", pw_stream_state_as_string(state));
        // A lost connection counts as a failure just as an error does, and it may come without a
        // text. The flag ends the wait in `open`, or later makes `valid` false.
        if (state == PW_STREAM_STATE_ERROR || state == PW_STREAM_STATE_UNCONNECTED) {
            if (error)
                qCInfo(Log::nativeWayland, "screen stream ended: %s",
                       qPrintable(OutsideText::escaped(QString::fromUtf8(error))));
            self->m_failed = true;
        }
    }

    static void paramChanged(void* data, uint32_t id, const spa_pod* param)
    {
        auto* self = static_cast<PipeWireScreenSource*>(data);
        // Other parameters are reported here too, and a null `param` means that the format was
        // taken away; the picture state stays as it is in both cases.
        if (id != SPA_PARAM_Format || !param)
            return;
        spa_video_info_raw info{};
        uint32_t mediaType = 0, mediaSubtype = 0;
        if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_video ||
            mediaSubtype != SPA_MEDIA_SUBTYPE_raw || spa_format_video_raw_parse(param, &info) < 0) {
            qCWarning(Log::nativeWayland, "screen stream offered a format that is not raw video");
            self->m_failed = true;
            return;
        }
        qCInfo(Log::nativeWayland, "screen stream format %s, %u x %u",
               spa_debug_type_find_short_name(spa_type_video_format, info.format), info.size.width,
               info.size.height);
        // A side too large for int turns negative here, and `formatChanged` refuses it as smaller
        // than 1.
        self->formatChanged(info.format, QSize(int(info.size.width), int(info.size.height)));
    }

    static void process(void* data) { static_cast<PipeWireScreenSource*>(data)->process(); }
};

PipeWireScreenSource::PipeWireScreenSource() : m_listener(std::make_unique<StreamListener>()) {}

std::unique_ptr<PipeWireScreenSource> PipeWireScreenSource::open(int pipewireFd, uint32_t node)
{
    pw_init(nullptr, nullptr);
    // From here an early return drops `source`, and the destructor frees only the parts made so
    // far, as the others are still null. The descriptor must be closed by hand until
    // `pw_context_connect_fd` has it.
    std::unique_ptr<PipeWireScreenSource> source(new PipeWireScreenSource);
    PipeWireScreenSource& s = *source;
    s.m_loop = pw_loop_new(nullptr);
    if (!s.m_loop) {
        close(pipewireFd);
        return nullptr;
    }
    // Ties the loop to this thread. The destructor leaves the loop again, so the source has to be
    // destroyed on the same thread.
    pw_loop_enter(s.m_loop);
    s.m_context = pw_context_new(s.m_loop, nullptr, 0);
    if (!s.m_context) {
        close(pipewireFd);
        return nullptr;
    }
    s.m_core = pw_context_connect_fd(s.m_context, pipewireFd, nullptr, 0); // takes the descriptor
    if (!s.m_core)
        return nullptr;
    // Only the granted node, never another source that the session manager would link instead when it is
    // gone: that could be a screen the user did not allow. The node is named by its id (what the portal
    // gives), in the connect call: "target.object" would be read as an object serial first, and ids are
    // reused, so a number there can name another object or none.
    s.m_stream =
        pw_stream_new(s.m_core, "kelvane-tavro screen",
                      pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                        PW_KEY_MEDIA_ROLE, "Screen", "node.dont-reconnect", "true", nullptr));
    if (!s.m_stream)
        return nullptr;
    s.m_listener->events.version = PW_VERSION_STREAM_EVENTS;
    s.m_listener->events.state_changed = &Callbacks::stateChanged;
    s.m_listener->events.param_changed = &Callbacks::paramChanged;
    s.m_listener->events.process = &Callbacks::process;
    // Registered before connecting, so that no state or format event is missed.
    pw_stream_add_listener(s.m_stream, &s.m_listener->hook, &s.m_listener->events, &s);

    // Formats we can hand to the encoders without more than a channel swap; no modifiers, so that the
    // compositor sends memory buffers, not DMA-BUF.
    uint8_t buffer[1024];
    // The pod is written into the stack buffer and `params` points into it, so it is valid only
    // within this function.
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    spa_rectangle defSize{1920, 1080}, minSize{1, 1}, maxSize{uint32_t(maxSide), uint32_t(maxSide)};
    spa_fraction defRate{60, 1}, minRate{0, 1}, maxRate{360, 1};
    // A choice lists its default first and then the alternatives, so BGRx stands twice and the
    // count is 5 for four formats. The ranges go default, minimum, maximum. The minimum rate of
    // 0/1 admits streams without a fixed frame rate.
    const spa_pod* params[1] = {static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
        SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw),
        SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA,
                               SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&defSize, &minSize, &maxSize),
        SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&defRate, &minRate, &maxRate)))};
    // MAP_BUFFERS makes PipeWire map the memory, so that `process` finds a readable pointer in
    // `data`; AUTOCONNECT asks for the link to `node`.
    if (pw_stream_connect(s.m_stream, PW_DIRECTION_INPUT, node,
                          pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS), params,
                          1) < 0)
        return nullptr;

    // The capture thread is not running its loop yet: wait here for the first picture.
    for (int waited = 0; waited < firstPictureTimeoutMs && !s.m_failed && s.m_frame.empty();) {
        pollfd pfd{pw_loop_get_fd(s.m_loop), POLLIN, 0};
        constexpr int step = 50;
        poll(&pfd, 1, step);
        waited += step;
        // The callbacks that set `m_failed` and fill `m_frame` run inside this call. It need not
        // wait itself, as `poll` has done so.
        pw_loop_iterate(s.m_loop, 0);
    }
    if (s.m_failed || s.m_frame.empty())
        return nullptr;
    return source;
}

PipeWireScreenSource::~PipeWireScreenSource()
{
    if (m_stream) {
        // The hook goes first: destroying the stream changes its state, and `stateChanged` must
        // not be called on an object being destroyed. The rest is the reverse of `open`, since the
        // stream uses the core, the core the context and the context the loop.
        spa_hook_remove(&m_listener->hook);
        pw_stream_destroy(m_stream);
    }
    if (m_core)
        pw_core_disconnect(m_core);
    if (m_context)
        pw_context_destroy(m_context);
    if (m_loop) {
        pw_loop_leave(m_loop);
        pw_loop_destroy(m_loop);
    }
}

int PipeWireScreenSource::fd() const
{
    return pw_loop_get_fd(m_loop);
}

bool PipeWireScreenSource::takeChanges()
{
    // One round can leave more events ready, so go on until a round handles none; otherwise they
    // would wait for the next call.
    while (pw_loop_iterate(m_loop, 0) > 0) {
    }
    // Reads and clears in one step, so the changes of several buffers are reported once.
    return std::exchange(m_changed, false);
}

void PipeWireScreenSource::formatChanged(uint32_t format, QSize size)
{
    // Checked here although `open` offered the same limits, because the size comes from the other
    // side. Within them a row is at most 16384 x 4 = 65536 bytes, so the int row arithmetic in
    // `process` cannot overflow.
    if (size.width() < 1 || size.height() < 1 || size.width() > maxSide || size.height() > maxSide) {
        qCWarning(Log::nativeWayland, "screen stream of %d x %d refused", size.width(), size.height());
        m_failed = true;
        return;
    }
    m_swapRedBlue = format == SPA_VIDEO_FORMAT_RGBx || format == SPA_VIDEO_FORMAT_RGBA;
    // `m_frame` holds BGRX whatever the stream sends, so a new format of the same size can leave
    // the old frame in place.
    if (size != m_size) {
        m_size = size;
        m_frame.clear(); // filled by the next buffer
    }
    uint8_t buffer[1024];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    // Four buffers by default, 2 to 16 allowed; the data types are a bit set with one bit per type
    // number, here plain and descriptor-backed memory. The cursor metadata has room for a 64 x 64
    // image by default, and for sides from 1 to `maxCursorSide`.
    const spa_pod* params[2] = {
        static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &b, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
            SPA_POD_CHOICE_RANGE_Int(4, 2, 16), SPA_PARAM_BUFFERS_dataType,
            SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd)))),
        static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &b, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Cursor),
            SPA_PARAM_META_size,
            SPA_POD_CHOICE_RANGE_Int(int(cursorMetaSize(64)), int(cursorMetaSize(1)),
                                     int(cursorMetaSize(maxCursorSide))))),
    };
    pw_stream_update_params(m_stream, params, 2);
}

void PipeWireScreenSource::process()
{
    // Only the newest buffer matters; older ones go back at once.
    pw_buffer* newest = nullptr;
    while (pw_buffer* next = pw_stream_dequeue_buffer(m_stream)) {
        if (newest)
            pw_stream_queue_buffer(m_stream, newest);
        newest = next;
    }
    if (!newest)
        return;
    spa_buffer* buffer = newest->buffer;
    // Read before the pixels are checked, since a buffer can bring a cursor update without a
    // usable picture.
    if (auto* cursor = static_cast<const spa_meta_cursor*>(
            spa_buffer_find_meta_data(buffer, SPA_META_Cursor, sizeof(spa_meta_cursor)))) {
        const spa_meta* meta = spa_buffer_find_meta(buffer, SPA_META_Cursor);
        readCursor(cursor, meta ? meta->size : 0);
    }
    const spa_data& d = buffer->datas[0];
    // If any of this fails, the last frame stays as it is and the buffer is just handed back.
    const bool hasPixels = buffer->n_datas > 0 && d.data && d.chunk && d.chunk->size > 0 &&
                           !(d.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED) && m_size.isValid();
    if (hasPixels) {
        const int w = m_size.width(), h = m_size.height();
        // A stride of zero or less is read as packed rows.
        const int srcStride = d.chunk->stride > 0 ? d.chunk->stride : w * bytesPerPixel;
        // The last row needs only its pixels, not its padding: 1918 x 1080 with a stride of 7680
        // needs 7680 x 1079 + 7672 = 8294392 bytes after the offset. 64-bit sums keep large
        // offsets and strides from wrapping past the check against `maxsize`.
        const uint64_t needed =
            uint64_t(d.chunk->offset) + uint64_t(srcStride) * uint64_t(h - 1) + uint64_t(w) * bytesPerPixel;
        if (srcStride >= w * bytesPerPixel && needed <= d.maxsize) {
            const uint8_t* src = static_cast<const uint8_t*>(d.data) + d.chunk->offset;
            const size_t rowBytes = size_t(w) * bytesPerPixel;
            const bool sized = m_frame.size() == rowBytes * size_t(h);
            if (!sized)
                m_frame.assign(rowBytes * size_t(h), 0);
            // With a swap `m_frame` holds converted bytes that cannot be compared with the source
            // rows, so such a buffer counts as a change. So does the first one of a new size.
            bool same = sized && !m_swapRedBlue;
            for (int y = 0; y < h; ++y) {
                uint8_t* dst = m_frame.data() + size_t(y) * rowBytes;
                const uint8_t* row = src + size_t(y) * size_t(srcStride);
                if (m_swapRedBlue) {
                    // libyuv names formats by their little-endian word: its ABGR is R, G, B, A in
                    // memory and its ARGB is B, G, R, A.
                    libyuv::ABGRToARGB(row, srcStride, dst, int(rowBytes), w, 1);
                    continue;
                }
                // Rows are compared only until the first difference. Those above it are already
                // equal, and the rest are copied without a look.
                if (same && std::memcmp(dst, row, rowBytes) == 0)
                    continue;
                same = false;
                std::memcpy(dst, row, rowBytes);
            }
            // Or-ed in, so that a change noted by `readCursor` or by an earlier buffer is not
            // lost.
            m_changed |= !same;
        }
    }
    // Returned only now, because the pixels and the cursor metadata read above lie in the buffer's
    // memory. A return added before this line would leave the stream one buffer short.
    pw_stream_queue_buffer(m_stream, newest);
}

void PipeWireScreenSource::readCursor(const void* meta, uint32_t metaSize)
{
    const auto* cursor = static_cast<const spa_meta_cursor*>(meta);
    if (!spa_meta_cursor_is_valid(cursor))
        return;
    const QPoint at(cursor->position.x, cursor->position.y);
    const QPoint hotspot(cursor->hotspot.x, cursor->hotspot.y);
    // `position` is where the hotspot lies, so the image's corner is the difference: a pointer at
    // (100, 50) with hotspot (4, 2) puts it at (96, 48).
    if (at - hotspot != m_cursorAt)
        m_changed = true;
    m_hotspot = hotspot;
    m_cursorAt = at - hotspot;
    // An offset of 0 means that no bitmap came along. The second test makes sure that the bitmap's
    // header lies inside the metadata before it is read.
    if (cursor->bitmap_offset < sizeof(spa_meta_cursor) ||
        uint64_t(cursor->bitmap_offset) + sizeof(spa_meta_bitmap) > metaSize)
        return; // the same image as before
    const auto* bitmap =
        reinterpret_cast<const spa_meta_bitmap*>(static_cast<const uint8_t*>(meta) + cursor->bitmap_offset);
    if (bitmap->format == 0)
        return;
    m_changed = true;
    const int w = int(bitmap->size.width), h = int(bitmap->size.height);
    // Where the last pixel ends, from the start of the metadata. A 24 x 24 image with stride 96
    // takes 96 x 23 + 96 = 2304 bytes after the two offsets.
    const uint64_t end = uint64_t(cursor->bitmap_offset) + bitmap->offset +
                         uint64_t(bitmap->stride) * uint64_t(std::max(h - 1, 0)) +
                         uint64_t(w) * bytesPerPixel;
    const bool rgba = bitmap->format == SPA_VIDEO_FORMAT_RGBA;
    // The order matters: the side limits come before `w * bytesPerPixel`, so the product is formed
    // only for widths up to 256. A negative stride fails too, being less than a row.
    if (bitmap->offset < sizeof(spa_meta_bitmap) || w < 1 || h < 1 || w > maxCursorSide ||
        h > maxCursorSide || bitmap->stride < w * bytesPerPixel || end > metaSize ||
        (!rgba && bitmap->format != SPA_VIDEO_FORMAT_BGRA)) {
        m_cursorVisible = false; // invisible, or an image we do not draw
        return;
    }
    const uint8_t* src = reinterpret_cast<const uint8_t*>(bitmap) + bitmap->offset;
    m_cursorSize = QSize(w, h);
    m_cursor.resize(size_t(w) * size_t(h) * bytesPerPixel);
    if (rgba)
        libyuv::ABGRToARGB(src, bitmap->stride, m_cursor.data(), w * bytesPerPixel, w, h);
    else
        libyuv::ARGBCopy(src, bitmap->stride, m_cursor.data(), w * bytesPerPixel, w, h);
    m_cursorVisible = true;
}

bool PipeWireScreenSource::grab()
{
    // Empty after a change of size, until pixels of the new size arrive.
    if (m_frame.empty())
        return false;
    // A copy, because `process` compares new rows with `m_frame`, and a cursor that moves alone
    // needs the clean pixels from under its old place.
    m_picture = m_frame;
    if (m_cursorVisible)
        drawCursor();
    return true;
}

void PipeWireScreenSource::drawCursor()
{
    // Premultiplied alpha, as cursor images are made.
    const int x0 = std::max(0, m_cursorAt.x()), y0 = std::max(0, m_cursorAt.y());
    // Clipped to the picture: an image 24 wide at x = -3 is drawn in columns 0 to 20, starting
    // with its own column 3. One that lies wholly outside gives an empty range.
    const int x1 = std::min(m_size.width(), m_cursorAt.x() + m_cursorSize.width());
    const int y1 = std::min(m_size.height(), m_cursorAt.y() + m_cursorSize.height());
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* c = m_cursor.data() + (size_t(y - m_cursorAt.y()) * size_t(m_cursorSize.width()) +
                                                  size_t(x - m_cursorAt.x())) *
                                                     bytesPerPixel;
            uint8_t* p = m_picture.data() + (size_t(y) * size_t(m_size.width()) + size_t(x)) * bytesPerPixel;
            // The cursor's colour is already multiplied by its alpha, so only the picture is
            // scaled. Colour 100 with alpha 128 over 200 gives 100 + (200 x 127 + 127) / 255 =
            // 200. The 127 rounds, and the cap catches colours larger than their alpha allows.
            const unsigned inverse = 255 - c[3];
            for (int i = 0; i < 3; ++i)
                p[i] = uint8_t(std::min(255u, c[i] + (p[i] * inverse + 127) / 255));
        }
    }
}

} // namespace tavro
