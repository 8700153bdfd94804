#pragma once

// Reads JPEG files in tests: the decoded picture, and the quality the encoder used.

#include <QByteArray>
#include <QImage>
#include <turbojpeg.h>

namespace tavro::test {

// The decoded picture, or a null image when `jpeg` is not a JPEG file.
inline QImage decodeJpeg(const QByteArray& jpeg)
{
    tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.constData());
    QImage image;
    if (tjDecompressHeader3(handle, data, (unsigned long)jpeg.size(), &width, &height, &subsampling,
                            &colorspace) == 0) {
        image = QImage(width, height, QImage::Format_RGB32); // BGRX in memory
        if (tjDecompress2(handle, data, (unsigned long)jpeg.size(), image.bits(), width,
                          int(image.bytesPerLine()), height, TJPF_BGRX, 0) != 0)
            image = QImage();
    }
    tjDestroy(handle);
    return image;
}

// The first (DC) entry of the first quantisation table, or -1. An encoder built on libjpeg scales the
// standard luminance table (DC 16) by 5000/q for quality q < 50 and by 200 - 2q above, so q 20 gives 40,
// q 50 gives 16, q 70 gives 10 and q 95 gives 2.
inline int lumaDcQuantizer(const QByteArray& jpeg)
{
    for (qsizetype i = 2; i + 5 < jpeg.size();) {
        if (uchar(jpeg[i]) != 0xff)
            return -1;
        const uchar marker = uchar(jpeg[i + 1]);
        const int length = (uchar(jpeg[i + 2]) << 8) | uchar(jpeg[i + 3]);
        if (marker == 0xdb) {
            const uchar precisionAndId = uchar(jpeg[i + 4]);
            return (precisionAndId >> 4) == 0 ? uchar(jpeg[i + 5])
                                              : ((uchar(jpeg[i + 5]) << 8) | uchar(jpeg[i + 6]));
        }
        i += 2 + length;
    }
    return -1;
}

} // namespace tavro::test
