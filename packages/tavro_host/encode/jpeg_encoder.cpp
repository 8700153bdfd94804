/*
 * Compresses one BGRX picture per call into a JPEG byte array, using a single TurboJPEG handle and
 * a work buffer that are both kept between calls.
 */
#include "encode/jpeg_encoder.h"

#include "api/native_log.h"

#include <turbojpeg.h>

namespace tavro {

JpegEncoder::JpegEncoder() : m_handle(tjInitCompress())
{
    if (!m_handle)
        qCWarning(Log::nativeEncode, "TurboJPEG could not make an encoder: %s", tjGetErrorStr());
}

JpegEncoder::~JpegEncoder()
{
    if (m_handle)
        tjDestroy(m_handle);
}

QByteArray JpegEncoder::encode(const uint8_t* pixels, int width, int height, int stride, int quality)
{
    if (!m_handle || width <= 0 || height <= 0)
        return {};
    const unsigned long bound = tjBufSize(width, height, TJSAMP_420);
    // The buffer only ever grows, so a smaller picture after a larger one needs no allocation.
    if (m_buffer.size() < bound)
        m_buffer.resize(bound);
    unsigned char* out = m_buffer.data();
    // Goes in as the buffer's capacity and comes back as the file's length; with TJFLAG_NOREALLOC
    // TurboJPEG must not replace the buffer.
    unsigned long size = bound;
    // The worst-case buffer is reused; the published file is a copy of the few bytes actually written.
    if (tjCompress2(m_handle, pixels, width, stride, height, TJPF_BGRX, &out, &size, TJSAMP_420, quality,
                    TJFLAG_NOREALLOC | TJFLAG_FASTDCT) != 0)
        return {};
    return QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
}

} // namespace tavro
