/*
 * Scores how alike two pictures are by reducing both to 8-bit luma and averaging the structural
 * similarity of overlapping windows. Both luma arrays are indexed with one width, so the size
 * check has to come before them.
 */
#include "picture_quality.h"

#include <cstdint>
#include <vector>

namespace tavro::bench {

namespace {

std::vector<uint8_t> luma(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<uint8_t> y(size_t(rgb.width()) * size_t(rgb.height()));
    for (int row = 0; row < rgb.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(rgb.constScanLine(row));
        // The weights add up to 256, so white gives (65280 + 128) >> 8 = 255 and the result fits a
        // byte.
        for (int x = 0; x < rgb.width(); ++x)
            y[size_t(row) * size_t(rgb.width()) + size_t(x)] =
                uint8_t((77 * qRed(p[x]) + 150 * qGreen(p[x]) + 29 * qBlue(p[x]) + 128) >> 8);
    }
    return y;
}

} // namespace

double ssim(const QImage& a, const QImage& b)
{
    // At least 8 pixels each way guarantees one window, so the final division is never by zero.
    if (a.size() != b.size() || a.isNull() || a.width() < 8 || a.height() < 8)
        return 0;
    const std::vector<uint8_t> ya = luma(a), yb = luma(b);
    const int w = a.width(), h = a.height();
    const double c1 = 6.5025, c2 = 58.5225;
    double sum = 0;
    int windows = 0;
    // Pixels past the last full window are left out: at width 10 only x = 0 fits, and columns 8
    // and 9 don't count.
    for (int y = 0; y + 8 <= h; y += 4) {
        for (int x = 0; x + 8 <= w; x += 4) {
            double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
            for (int j = 0; j < 8; ++j) {
                for (int i = 0; i < 8; ++i) {
                    const double pa = ya[size_t(y + j) * size_t(w) + size_t(x + i)];
                    const double pb = yb[size_t(y + j) * size_t(w) + size_t(x + i)];
                    sa += pa;
                    sb += pb;
                    saa += pa * pa;
                    sbb += pb * pb;
                    sab += pa * pb;
                }
            }
            const double ma = sa / 64, mb = sb / 64;
            const double va = saa / 64 - ma * ma, vb = sbb / 64 - mb * mb, cov = sab / 64 - ma * mb;
            // c1 and c2 keep the divisor above zero; two black windows score exactly 1.
            sum += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
            ++windows;
        }
    }
    return sum / windows;
}

} // namespace tavro::bench
