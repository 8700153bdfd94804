/*
 * Resamples a 4-byte-per-pixel picture with libyuv's box filter, or passes the caller's own
 * pointer through when no resizing is needed.
 */
#include "encode/picture_scaler.h"

#include <libyuv/scale_argb.h>

namespace tavro {

PictureScaler::Picture PictureScaler::scale(const uint8_t* pixels, int stride, QSize source, QSize out)
{
    if (out == source)
        return {pixels, stride};
    m_scaled.resize(size_t(out.width()) * size_t(out.height()) * 4);
    libyuv::ARGBScale(pixels, stride, source.width(), source.height(), m_scaled.data(), out.width() * 4,
                      out.width(), out.height(), libyuv::kFilterBox);
    // Rows are packed without padding, so 1280 pixels give a stride of 5120.
    return {m_scaled.data(), out.width() * 4};
}

} // namespace tavro
