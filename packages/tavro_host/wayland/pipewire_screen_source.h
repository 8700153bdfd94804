#pragma once

// The Wayland side of screen capture: the video stream that the desktop portal opened for us, read from
// PipeWire in memory buffers (the compositor copies into shared memory; DMA-BUF is not offered), with the
// cursor drawn in from the stream's cursor metadata when the portal sends it apart from the pixels.
//
// The PipeWire loop is driven by the capture thread itself: `fd` is the loop's descriptor and `takeChanges`
// runs what waits on it, so the stream's callbacks run on the capture thread and nothing here needs a lock.
// The compositor sends a buffer only when the screen changed; a buffer whose pixels equal the last ones (some
// compositors send on a timer) is not counted as a change.
//
// Used only by the capture thread that opened it.

#include "api/screen_source.h"

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

struct pw_context;
struct pw_core;
struct pw_loop;
struct pw_stream;

namespace tavro {

class PipeWireScreenSource : public ScreenSource {
public:
    // How long `open` waits for the stream to agree on a format and bring the first picture.
    static constexpr int firstPictureTimeoutMs = 5000;
    // Cursor images larger than this (per side) are not drawn: a bound on what the compositor can make us
    // copy for a cursor.
    static constexpr int maxCursorSide = 256;

    // Connects to the PipeWire remote `pipewireFd` (taken over: closed on every path) and reads node
    // `node`. Null when the connection or the stream fails, or no picture comes within the timeout.
    static std::unique_ptr<PipeWireScreenSource> open(int pipewireFd, uint32_t node);
    ~PipeWireScreenSource() override;
    PipeWireScreenSource(const PipeWireScreenSource&) = delete;
    PipeWireScreenSource& operator=(const PipeWireScreenSource&) = delete;

    int fd() const override;
    bool takeChanges() override;
    bool pointerMoved() override { return false; } // the stream says when the cursor moves
    bool grab() override;
    bool valid() const override { return !m_failed; }

    const uint8_t* pixels() const override { return m_picture.data(); }
    int width() const override { return m_size.width(); }
    int height() const override { return m_size.height(); }
    int stride() const override { return m_size.width() * 4; }

    struct Callbacks; // the stream's C callbacks, which call the private members below

private:
    PipeWireScreenSource();
    void process();
    void formatChanged(uint32_t format, QSize size);
    void readCursor(const void* meta, uint32_t metaSize);
    void drawCursor();

    pw_loop* m_loop = nullptr;
    pw_context* m_context = nullptr;
    pw_core* m_core = nullptr;
    pw_stream* m_stream = nullptr;
    std::unique_ptr<struct StreamListener> m_listener;

    bool m_failed = false;
    bool m_changed = false;
    bool m_swapRedBlue = false;     // the stream's pixels are RGBx/RGBA
    QSize m_size;                   // of the stream's pictures
    std::vector<uint8_t> m_frame;   // the newest pixels, BGRX, packed
    std::vector<uint8_t> m_picture; // `m_frame` with the cursor drawn in

    bool m_cursorVisible = false;
    QPoint m_cursorAt; // top left corner of the cursor image on the picture
    QPoint m_hotspot;
    QSize m_cursorSize;
    std::vector<uint8_t> m_cursor; // premultiplied BGRA, packed
};

} // namespace tavro
