#pragma once

// What "exact" means for a viewer's picture: pixel for pixel the host's screen, read from its X server,
// outside the corner where the pointer is parked (the host draws the pointer in, the X server's picture does
// not hold it); how far a picture is from it (RGB PSNR); and what the changed area costs as lossless WebP.

#include <QImage>
#include <QRect>

namespace tavro::bench {

// The whole screen of the X display `name`, Format_RGB32; null when it cannot be read.
QImage grabScreen(const QByteArray& name);
// Moves the pointer of display `name` to its bottom right corner, and the rectangle it then covers.
QRect parkPointer(const QByteArray& name, QSize screen);
// `shown` equals `screen` outside `ignored` (both RGB32 of one size).
bool samePixels(const QImage& shown, const QImage& screen, QRect ignored);
// RGB PSNR of `shown` against `screen` outside `ignored`, dB; `exactDb` when they are equal.
inline constexpr double exactDb = 99;
double rgbPsnr(const QImage& shown, const QImage& screen, QRect ignored);
// Bytes of `area` of `picture` as lossless WebP at libwebp's default settings.
qint64 webpLosslessBytes(const QImage& picture, QRect area);

} // namespace tavro::bench
