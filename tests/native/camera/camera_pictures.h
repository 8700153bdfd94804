/*
 * Builds two-coloured test pictures in memory, in several raw pixel layouts and as JPEG files, and
 * decodes JPEG files again so that a test can check their colours. The raw builders return buffers
 * that own their bytes; the JPEG builder compresses the BGRA one. Decoded pixels are compared with
 * a tolerance, because JPEG and the YUV conversion both round.
 */
#pragma once

// Raw camera pictures made by the tests, and a look inside the JPEG files the streamer makes.

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <cstdint>
#include <turbojpeg.h>
#include <vector>

namespace camera_test {

// Video-range YUV (BT.601) of a few plain colours, as a camera would deliver them.
struct Yuv {
    uint8_t y, u, v;
};
inline constexpr Yuv videoRed{81, 90, 240};
inline constexpr Yuv videoBlue{41, 240, 110};
inline constexpr Yuv videoBlack{16, 128, 128};
inline constexpr Yuv videoWhite{235, 128, 128};

// Left half `left`, right half `right`, so that scaling and cropping mistakes show.
inline QByteArray yuyv(int w, int h, Yuv left, Yuv right, int stride = 0)
{
    // Zero means packed rows of two bytes per pixel. A larger stride leaves zero bytes after each
    // row: 640 pixels at stride 1344 have 64 of them.
    stride = stride ? stride : 2 * w;
    QByteArray bytes(qsizetype(stride) * h, '\0');
    for (int row = 0; row < h; ++row) {
        auto* p = reinterpret_cast<uint8_t*>(bytes.data()) + qsizetype(stride) * row;
        // Each step writes two pixels that share one U and one V, so `w` has to be even. The
        // colour is chosen by the first pixel of the pair.
        for (int x = 0; x < w; x += 2) {
            const Yuv c = x < w / 2 ? left : right;
            p[2 * x] = c.y;
            p[2 * x + 1] = c.u;
            p[2 * x + 2] = c.y;
            p[2 * x + 3] = c.v;
        }
    }
    return bytes;
}

inline QByteArray i420(int w, int h, Yuv left, Yuv right)
{
    // Chroma has half the resolution both ways, rounded up so that odd sizes keep their last
    // column and row: 5 x 3 gives planes of 3 x 2.
    const int cw = (w + 1) / 2, ch = (h + 1) / 2;
    QByteArray bytes(qsizetype(w) * h + 2 * qsizetype(cw) * ch, '\0');
    auto* y = reinterpret_cast<uint8_t*>(bytes.data());
    uint8_t* u = y + w * h;
    uint8_t* v = u + cw * ch;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            y[row * w + x] = (x < w / 2 ? left : right).y;
    for (int row = 0; row < ch; ++row)
        for (int x = 0; x < cw; ++x) {
            // Chroma column x covers luma columns from 2x. At width 640, column 159 maps to 318
            // and is left, column 160 maps to 320 and is right.
            u[row * cw + x] = (2 * x < w / 2 ? left : right).u;
            v[row * cw + x] = (2 * x < w / 2 ? left : right).v;
        }
    return bytes;
}

inline QByteArray nv12(int w, int h, Yuv left, Yuv right)
{
    // One row of interleaved U and V serves two luma rows, and is as long as a luma row when `w`
    // is even.
    QByteArray bytes(qsizetype(w) * h + qsizetype(w) * ((h + 1) / 2), '\0');
    auto* y = reinterpret_cast<uint8_t*>(bytes.data());
    uint8_t* uv = y + w * h;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            y[row * w + x] = (x < w / 2 ? left : right).y;
    for (int row = 0; row < (h + 1) / 2; ++row)
        for (int x = 0; x < w; x += 2) {
            uv[row * w + x] = (x < w / 2 ? left : right).u;
            uv[row * w + x + 1] = (x < w / 2 ? left : right).v;
        }
    return bytes;
}

inline QByteArray bgra(int w, int h, QColor left, QColor right)
{
    QByteArray bytes(qsizetype(w) * h * 4, '\0');
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const QColor c = x < w / 2 ? left : right;
            uint8_t* px = p + (qsizetype(row) * w + x) * 4;
            px[0] = uint8_t(c.blue());
            px[1] = uint8_t(c.green());
            px[2] = uint8_t(c.red());
            px[3] = 255;
        }
    return bytes;
}

// A JPEG file of `w` x `h` with the two colours, at `subsamp`, as an MJPEG camera sends it.
inline QByteArray jpeg(int w, int h, QColor left, QColor right, int subsamp = TJSAMP_422)
{
    const QByteArray pixels = bgra(w, h, left, right);
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(handle, reinterpret_cast<const unsigned char*>(pixels.constData()), w, w * 4,
                               h, TJPF_BGRA, &out, &size, subsamp, 85, 0);
    // The bytes are copied before tjFree() releases the buffer that the library allocated. A
    // failed compression gives an empty array.
    QByteArray bytes =
        rc == 0 ? QByteArray(reinterpret_cast<const char*>(out), qsizetype(size)) : QByteArray();
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

// `file` without its Huffman table segments, as many USB cameras send their pictures.
inline QByteArray withoutHuffmanTables(QByteArray file)
{
    // Skips the two-byte start-of-image marker, which has no length field.
    qsizetype at = 2;
    while (at + 4 <= file.size() && uint8_t(file[at]) == 0xff) {
        const uint8_t marker = uint8_t(file[at + 1]);
        // The length is big-endian and counts its own two bytes but not the marker, hence the `2 +
        // length` below: bytes 01 a2 mean 418, a segment of 420 bytes.
        const int length = (uint8_t(file[at + 2]) << 8) | uint8_t(file[at + 3]);
        if (marker == 0xda) // start of scan: the headers end here
            break;
        // After a removal the next segment has moved to `at`, so the position advances only past
        // segments that are kept.
        if (marker == 0xc4)
            file.remove(at, 2 + length);
        else
            at += 2 + length;
    }
    return file;
}

inline bool hasMarker(const QByteArray& file, uint8_t marker)
{
    return file.contains(QByteArray("\xff") + char(marker));
}

// A decoded JPEG file: its size and RGB pixels.
struct Decoded {
    // Set only when the whole decode succeeded; otherwise it stays the invalid default, so
    // comparing the size also detects a failure. Do this before at(), which does not check its
    // range.
    QSize size;
    std::vector<uint8_t> rgb;
    QColor at(int x, int y) const
    {
        const uint8_t* p = rgb.data() + (qsizetype(y) * size.width() + x) * 3;
        return QColor(p[0], p[1], p[2]);
    }
};

inline Decoded decode(const QByteArray& file)
{
    Decoded d;
    tjhandle handle = tjInitDecompress();
    int w = 0, h = 0, subsamp = 0, cs = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(file.constData());
    if (tjDecompressHeader3(handle, data, file.size(), &w, &h, &subsamp, &cs) == 0) {
        d.rgb.resize(std::size_t(w) * h * 3);
        if (tjDecompress2(handle, data, file.size(), d.rgb.data(), w, w * 3, h, TJPF_RGB, 0) == 0)
            d.size = QSize(w, h);
    }
    tjDestroy(handle);
    return d;
}

inline bool near(QColor a, QColor b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace camera_test
