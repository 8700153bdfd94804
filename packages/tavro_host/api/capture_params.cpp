#include "api/capture_params.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tavro {

CaptureParams CaptureParams::fromArguments(const HostArguments& args)
{
    CaptureParams p;
    p.fps = int(std::clamp<qint64>(args.integer(QStringLiteral("fps"), 30), 1, 60));
    p.quality = double(std::clamp<qint64>(args.integer(QStringLiteral("quality"), 70), 20, 95)) / 100.0;
    p.maxWidth = int(std::clamp<qint64>(args.integer(QStringLiteral("maxWidth"), 1920), INT_MIN, INT_MAX));
    p.h264 = args.text(QStringLiteral("codec")) == QLatin1String("h264");
    p.maxKbps = int(std::clamp<qint64>(args.integer(QStringLiteral("maxKbps"), 0), 0, 2000000));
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
