#pragma once

// A 32-bit BGRX picture in a shared memory segment that the X server fills (MIT-SHM).
//
// The segment is created readable and writable by this user only (0600) and marked for removal as soon as
// the server has attached it, on every path, so it disappears with the last user even after a crash.

#include "x11/x_connection.h"

#include <cstdint>
#include <memory>

// X headers last: their macros break Qt headers included after them.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

namespace tavro {

class ShmImage {
public:
    // A `width` x `height` image for the default visual of `connection`'s screen; null when the server
    // cannot share memory with us or its pixels are not 32-bit BGRX.
    static std::unique_ptr<ShmImage> create(XConnection& connection, int width, int height);
    ~ShmImage();
    ShmImage(const ShmImage&) = delete;
    ShmImage& operator=(const ShmImage&) = delete;

    // Copies the root window's pixels at (x, y) into the image: one round trip. False on failure (for
    // instance when the rectangle no longer lies inside the screen).
    bool grab(int x, int y);

    uint8_t* pixels() const { return reinterpret_cast<uint8_t*>(m_image->data); }
    int width() const { return m_image->width; }
    int height() const { return m_image->height; }
    int stride() const { return m_image->bytes_per_line; }

private:
    explicit ShmImage(XConnection& connection);

    XConnection& m_connection;
    XImage* m_image = nullptr;
    XShmSegmentInfo m_segment{};
    bool m_attached = false;
};

} // namespace tavro
