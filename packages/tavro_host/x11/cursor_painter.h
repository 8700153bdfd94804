#pragma once

// Draws the X cursor into a captured picture: the X server keeps the cursor out of the pixels it hands out.

#include <QPoint>
#include <cstdint>

// X headers last: their macros break Qt headers included after them.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace tavro {

class CursorPainter {
public:
    // Blends `cursor` (premultiplied ARGB) over the BGRX picture `pixels` of `width` x `height` whose top
    // left corner sits at `origin` on the root window. Parts outside the picture are left out.
    static void paint(const XFixesCursorImage& cursor, uint8_t* pixels, int width, int height, int stride,
                      QPoint origin);
};

} // namespace tavro
