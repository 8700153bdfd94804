#include "x11/cursor_painter.h"

#include <algorithm>

namespace tavro {

void CursorPainter::paint(const XFixesCursorImage& cursor, uint8_t* pixels, int width, int height, int stride,
                          QPoint origin)
{
    const int left = cursor.x - cursor.xhot - origin.x();
    const int top = cursor.y - cursor.yhot - origin.y();
    const int x0 = std::max(0, -left), x1 = std::min<int>(cursor.width, width - left);
    const int y0 = std::max(0, -top), y1 = std::min<int>(cursor.height, height - top);
    for (int cy = y0; cy < y1; ++cy) {
        // Xlib hands the cursor over as one `unsigned long` per pixel, whatever the size of a long.
        const unsigned long* src = cursor.pixels + size_t(cy) * cursor.width;
        uint8_t* dst = pixels + size_t(top + cy) * stride + size_t(left) * 4;
        for (int cx = x0; cx < x1; ++cx) {
            const uint32_t argb = uint32_t(src[cx]);
            const uint32_t alpha = argb >> 24;
            if (alpha == 0)
                continue;
            uint8_t* px = dst + size_t(cx) * 4;
            for (int c = 0; c < 3; ++c) {
                const uint32_t s = (argb >> (8 * c)) & 0xff; // blue, green, red: the picture's byte order
                px[c] = uint8_t(std::min<uint32_t>(255, s + px[c] * (255 - alpha) / 255));
            }
        }
    }
}

} // namespace tavro
