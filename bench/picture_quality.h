#pragma once

// How close a received picture is to the one painted: mean SSIM of the luma.

#include <QImage>

namespace tavro::bench {

// Mean SSIM of the luma (BT.601 weights) of `b` against `a` over 8x8 windows every 4 pixels; 0 when the
// sizes differ or a picture is null.
double ssim(const QImage& a, const QImage& b);

} // namespace tavro::bench
