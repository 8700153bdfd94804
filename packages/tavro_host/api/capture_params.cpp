#include "api/capture_params.h"

#include <algorithm>
#include <cmath>

namespace tavro {

CaptureParams CaptureParams::from(int fps, int quality, int maxWidth, bool h264, int maxKbps)
{
    CaptureParams p;
    p.fps = std::clamp(fps, 1, 60);
    p.quality = double(std::clamp(quality, 20, 95)) / 100.0;
    p.maxWidth = maxWidth;
    p.h264 = h264;
    p.maxKbps = std::clamp(maxKbps, 0, 2000000);
    return p;
}

QSize CaptureParams::outputSize(QSize source) const
{
    double w = source.width();
    double h = source.height();
    if (maxWidth > 0 && w > maxWidth) {
        h = h * maxWidth / w;
        w = maxWidth;
    }
    // A picture needs both sides; a tiny width limit would otherwise round a side to nothing.
    const auto even = [](double v) { return std::max(2, int(std::lround(v)) & ~1); };
    return {even(w), even(h)};
}

int CaptureParams::h264Crf() const
{
    // Matched by eye and SSIM on screen material: JPEG 70 looks like CRF 28, each 10 of JPEG about 3 of CRF.
    return std::clamp(int(std::lround(51 - 0.33 * jpegQuality())), 18, 45);
}

int CaptureParams::jpegQuality() const
{
    return std::clamp(int(std::lround(quality * 100)), 20, 95);
}

} // namespace tavro
