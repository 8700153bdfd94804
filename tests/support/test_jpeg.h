#pragma once

// Test pictures: real JPEG files made with TurboJPEG from a solid colour.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <turbojpeg.h>

inline QByteArray makeJpeg(const QImage& source, int quality = 80)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    tjhandle h = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(h, image.constBits(), image.width(), int(image.bytesPerLine()), image.height(),
                               TJPF_RGB, &out, &size, TJSAMP_420, quality, 0);
    QByteArray bytes = rc == 0 ? QByteArray(reinterpret_cast<const char*>(out), int(size)) : QByteArray();
    tjFree(out);
    tjDestroy(h);
    return bytes;
}

inline QByteArray makeJpeg(int width, int height, QColor color, int quality = 80)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(color);
    return makeJpeg(image, quality);
}

// Whether `a` and `b` are the same colour within JPEG's error.
inline bool nearColor(QRgb a, QColor b, int tolerance = 12)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}
