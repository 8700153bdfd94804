/*
 * Reads an X server's screen into a QImage and scores another picture against it, by exact
 * equality, by RGB error and by lossless WebP size. The X functions each open and close their own
 * display connection, so no state is shared between calls. The pointer should be parked before
 * comparing, because the rectangle that yields is what the two comparisons skip.
 */
#include "screen_match.h"

#include <cmath>
#include <webp/encode.h>

// X headers last: their macros break Qt headers included after them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tavro::bench {

QImage grabScreen(const QByteArray& name)
{
    Display* d = XOpenDisplay(name.constData());
    if (!d)
        return {};
    const Window root = DefaultRootWindow(d);
    XWindowAttributes attributes{};
    XGetWindowAttributes(d, root, &attributes);
    // ZPixmap packs whole pixels; only 32-bit ones are copied below, and other depths give a null
    // image.
    XImage* image =
        XGetImage(d, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    QImage out;
    if (image && image->bits_per_pixel == 32) {
        out = QImage(attributes.width, attributes.height, QImage::Format_RGB32);
        for (int y = 0; y < attributes.height; ++y) {
            // Rows are stepped by bytes_per_line, since the server may pad them.
            const auto* from =
                reinterpret_cast<const quint32*>(image->data + qsizetype(y) * image->bytes_per_line);
            auto* to = reinterpret_cast<quint32*>(out.scanLine(y));
            for (int x = 0; x < attributes.width; ++x)
                to[x] = from[x] | 0xff000000u;
        }
    }
    if (image)
        XDestroyImage(image);
    XCloseDisplay(d);
    return out;
}

QRect parkPointer(const QByteArray& name, QSize screen)
{
    if (Display* d = XOpenDisplay(name.constData())) {
        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, screen.width() - 1, screen.height() - 1);
        // Waits until the server has processed the move, so a grab that follows comes after it.
        XSync(d, False);
        XCloseDisplay(d);
    }
    // The largest pointer image drawn around its hot spot.
    return QRect(screen.width() - 64, screen.height() - 64, 64, 64);
}

bool samePixels(const QImage& shown, const QImage& screen, QRect ignored)
{
    // Only the format of `shown` is checked; `screen` must already hold 32-bit pixels. The top
    // byte is masked out below.
    if (shown.size() != screen.size() || shown.format() != QImage::Format_RGB32)
        return false;
    for (int y = 0; y < screen.height(); ++y) {
        const auto* a = reinterpret_cast<const quint32*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const quint32*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            if (((a[x] ^ b[x]) & 0xffffffu) != 0 && !ignored.contains(x, y))
                return false;
    }
    return true;
}

double rgbPsnr(const QImage& shown, const QImage& screen, QRect ignored)
{
    if (shown.size() != screen.size())
        return 0;
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    qint64 samples = 0;
    for (int y = 0; y < screen.height(); ++y) {
        const auto* p = reinterpret_cast<const quint32*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const quint32*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            if (ignored.contains(x, y))
                continue;
            // Visits blue, green and red at shifts 0, 8 and 16, leaving out the unused top byte.
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = int((p[x] >> shift) & 0xff) - int((q[x] >> shift) & 0xff);
                sum += d * d;
            }
            samples += 3;
        }
    }
    // Avoids dividing by zero when nothing differs or `ignored` covers the whole picture.
    if (sum == 0 || samples == 0)
        return exactDb;
    // If every channel is off by 5, the mean square is 25 and the result about 34.15 dB.
    return 10 * std::log10(255.0 * 255.0 / (sum / double(samples)));
}

qint64 webpLosslessBytes(const QImage& picture, QRect area)
{
    const QImage part = picture.copy(area).convertToFormat(QImage::Format_RGB32);
    uint8_t* out = nullptr;
    // Returns 0 on failure, which the caller then gets as the size.
    const size_t size =
        WebPEncodeLosslessBGRA(part.constBits(), part.width(), part.height(), int(part.bytesPerLine()), &out);
    WebPFree(out);
    return qint64(size);
}

} // namespace tavro::bench
