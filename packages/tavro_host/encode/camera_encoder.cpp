/*
 * Turns one raw camera picture into a JPEG of the size the capture parameters ask for. `encode`
 * checks the size, has `toI420` bring the format to 4:2:0 planes, scales them if needed, stretches
 * video-range samples to full range and compresses. The stages hand on `Planes`, which are only
 * pointers into the caller's picture or into buffers this object reuses, so they hold until the
 * next picture and one encoder takes one picture at a time.
 */
#include "encode/camera_encoder.h"

#include <algorithm>
#include <cstring>
#include <libyuv.h>
#include <turbojpeg.h>

namespace tavro {

namespace {

// No camera delivers more; a larger size is a fault of the driver or the JPEG, not a picture to allocate for.
constexpr int kMaxSide = 8192;
// The fast DCT gives up a little accuracy for speed, in decoding as in encoding.
constexpr int kDecodeFlags = TJFLAG_FASTDCT;
constexpr int kEncodeFlags = TJFLAG_FASTDCT;

// Rounds up, so an odd last column or row still gets a chroma sample: 5 gives 3.
int half(int n)
{
    return (n + 1) / 2;
}

// Video-range samples (luma 16..235, chroma 16..240 around 128) to the full range of JPEG files.
struct RangeTables {
    uint8_t luma[256];
    uint8_t chroma[256];
    RangeTables()
    {
        for (int i = 0; i < 256; ++i) {
            // Stretches 219 steps to 255: 16 gives 0, 126 gives 128, 235 gives 255. Samples
            // outside the video range would leave 0..255 and are clamped.
            luma[i] = uint8_t(std::clamp((i - 16) * 255 / 219, 0, 255));
            // Scales the distance from 128, so neutral grey stays exactly 128: 240 gives 255, 16
            // gives 1.
            chroma[i] = uint8_t(std::clamp(128 + (i - 128) * 127 / 112, 0, 255));
        }
    }
};

// `src` and `dst` may be the same plane: each byte is read before its own position is written.
void mapPlane(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width, int height,
              const uint8_t* table)
{
    for (int row = 0; row < height; ++row) {
        const uint8_t* s = src + std::size_t(srcStride) * row;
        uint8_t* d = dst + std::size_t(dstStride) * row;
        for (int x = 0; x < width; ++x)
            d[x] = table[s[x]];
    }
}

// Guards the conversions, which read by stride and height alone and know nothing of the buffer's
// real size. Extra bytes at the end are accepted.
bool fits(const RawPicture& raw, std::size_t needed)
{
    return raw.data && raw.size >= needed;
}

// A warning (a slightly damaged picture, common in the first MJPEG frames) still leaves a usable picture.
bool tjOk(void* handle, int rc)
{
    return rc == 0 || tjGetErrorCode(handle) == TJERR_WARNING;
}

} // namespace

// Either handle may be null when TurboJPEG cannot set it up; `encode` then returns nothing.
CameraEncoder::CameraEncoder() : m_decoder(tjInitDecompress()), m_compressor(tjInitCompress()) {}

CameraEncoder::~CameraEncoder()
{
    if (m_decoder)
        tjDestroy(m_decoder);
    if (m_compressor)
        tjDestroy(m_compressor);
    // TurboJPEG allocates this buffer during compression, so its own function must release it.
    tjFree(m_jpeg);
}

// Lays Y, U and V out in `m_frame` one after another with no row padding; 5x3 takes 15 + 2 * 6 =
// 27 bytes. Each call reuses the buffer, so planes from an earlier call must no longer be needed,
// and `decodeJpeg` relies on V following U directly.
CameraEncoder::Planes CameraEncoder::framePlanes(int width, int height)
{
    const std::size_t ySize = std::size_t(width) * height;
    const std::size_t cSize = std::size_t(half(width)) * half(height);
    m_frame.resize(ySize + 2 * cSize);
    uint8_t* y = m_frame.data();
    return {y, y + ySize, y + ySize + cSize, width, half(width), width, height};
}

// Works in place when the planes are in one of the encoder's buffers; otherwise writes to
// `m_frame`, because the caller's picture must not change.
CameraEncoder::Planes CameraEncoder::expandRange(const Planes& src, bool ownBuffer)
{
    static const RangeTables tables;
    const Planes dst = ownBuffer ? src : framePlanes(src.width, src.height);
    const int cw = half(src.width), ch = half(src.height);
    mapPlane(src.y, src.strideY, dst.y, dst.strideY, src.width, src.height, tables.luma);
    mapPlane(src.u, src.strideUV, dst.u, dst.strideUV, cw, ch, tables.chroma);
    mapPlane(src.v, src.strideUV, dst.v, dst.strideUV, cw, ch, tables.chroma);
    return dst;
}

std::optional<CameraEncoder::Picture> CameraEncoder::encode(const RawPicture& raw,
                                                            const CaptureParams& params)
{
    if (!m_decoder || !m_compressor || !raw.data)
        return std::nullopt;
    QSize source(raw.width, raw.height);
    // The size in the JPEG header counts for MJPEG, not the one given with the picture.
    if (raw.format == PixelFormat::Mjpeg) {
        int subsamp = 0, colorspace = 0;
        int w = 0, h = 0;
        if (tjDecompressHeader3(m_decoder, raw.data, raw.size, &w, &h, &subsamp, &colorspace) != 0)
            return std::nullopt;
        source = QSize(w, h);
    }
    if (source.width() <= 0 || source.height() <= 0 || source.width() > kMaxSide ||
        source.height() > kMaxSide)
        return std::nullopt;
    const QSize out = params.outputSize(source);

    // The output width goes along so that a JPEG can already be shrunk while it is decoded.
    const auto planes = toI420(raw, out.width());
    if (!planes)
        return std::nullopt;
    Planes src = *planes;
    // I420 input is not copied: its planes still point into the caller's data until scaling or
    // range expansion writes new ones.
    bool ownBuffer = raw.format != PixelFormat::I420;
    if (src.width != out.width() || src.height != out.height()) {
        const std::size_t ySize = std::size_t(out.width()) * out.height();
        const std::size_t cSize = std::size_t(half(out.width())) * half(out.height());
        // A buffer apart from `m_frame`, which may hold the source planes being read.
        m_scaled.resize(ySize + 2 * cSize);
        uint8_t* y = m_scaled.data();
        if (libyuv::I420Scale(src.y, src.strideY, src.u, src.strideUV, src.v, src.strideUV, src.width,
                              src.height, y, out.width(), y + ySize, half(out.width()), y + ySize + cSize,
                              half(out.width()), out.width(), out.height(), libyuv::kFilterBox) != 0)
            return std::nullopt;
        src = {y, y + ySize, y + ySize + cSize, out.width(), half(out.width()), out.width(), out.height()};
        ownBuffer = true;
    }
    // JPEG and BGRA pictures are full range already; camera YUV usually is not.
    const bool yuv =
        raw.format == PixelFormat::Yuyv || raw.format == PixelFormat::Nv12 || raw.format == PixelFormat::I420;
    // Comes after scaling, so a shrunk picture has fewer samples to map.
    if (yuv && !raw.fullRange)
        src = expandRange(src, ownBuffer);

    const unsigned char* srcPlanes[3] = {src.y, src.u, src.v};
    const int strides[3] = {src.strideY, src.strideUV, src.strideUV};
    // Passes the known buffer size in; TurboJPEG enlarges `m_jpeg` when the picture needs more and
    // returns the JPEG's length in `size`.
    unsigned long size = m_jpegSize;
    if (tjCompressFromYUVPlanes(m_compressor, srcPlanes, src.width, strides, src.height, TJSAMP_420, &m_jpeg,
                                &size, params.jpegQuality(), kEncodeFlags) != 0)
        return std::nullopt;
    // A short JPEG must not lower the known size: after 50000 and then 30000 bytes, the next call
    // still offers 50000.
    m_jpegSize = std::max(m_jpegSize, size);
    // The byte array is a copy, since the next picture overwrites `m_jpeg`.
    return Picture{src.width, src.height, QByteArray(reinterpret_cast<const char*>(m_jpeg), qsizetype(size))};
}

// Returns nothing when a row is too short for the width or the data too short for the rows. I420
// is used where it lies, the other formats are written to a buffer of the encoder. `wantWidth`
// matters to MJPEG only.
std::optional<CameraEncoder::Planes> CameraEncoder::toI420(const RawPicture& raw, int wantWidth)
{
    const int w = raw.width;
    const int h = raw.height;
    // A negative stride would turn into a huge unsigned number and pass the row checks; as 0 it
    // fails them.
    const std::size_t stride = std::size_t(std::max(raw.stride, 0));
    switch (raw.format) {
    case PixelFormat::Mjpeg:
        return decodeJpeg(raw, wantWidth);
    case PixelFormat::I420: {
        // The chroma rows are taken to be half as long as the luma rows, padding included: 640x480
        // with stride 640 needs 307200 + 2 * 76800 bytes.
        const std::size_t cStride = stride / 2;
        if (stride < std::size_t(w) || cStride < std::size_t(half(w)) ||
            !fits(raw, stride * h + 2 * cStride * half(h)))
            return std::nullopt;
        // Read in place, never written.
        auto* y = const_cast<uint8_t*>(raw.data);
        uint8_t* u = y + stride * h;
        return Planes{y, u, u + cStride * half(h), int(stride), int(cStride), w, h};
    }
    case PixelFormat::Yuyv: {
        if (stride < 2 * std::size_t(w) || !fits(raw, stride * h))
            return std::nullopt;
        Planes p = framePlanes(w, h);
        libyuv::YUY2ToI420(raw.data, int(stride), p.y, p.strideY, p.u, p.strideUV, p.v, p.strideUV, w, h);
        return p;
    }
    case PixelFormat::Nv12: {
        // The interleaved U and V rows follow the luma and have the same stride, with half as many
        // rows.
        if (stride < std::size_t(w) || !fits(raw, stride * h + stride * half(h)))
            return std::nullopt;
        Planes p = framePlanes(w, h);
        libyuv::NV12ToI420(raw.data, int(stride), raw.data + stride * h, int(stride), p.y, p.strideY, p.u,
                           p.strideUV, p.v, p.strideUV, w, h);
        return p;
    }
    case PixelFormat::Bgra: {
        if (stride < 4 * std::size_t(w) || !fits(raw, stride * h))
            return std::nullopt;
        Planes p = framePlanes(w, h);
        // libyuv's "ARGB" is B, G, R, A in memory; "J420" is 4:2:0 with the full range of JPEG files.
        libyuv::ARGBToJ420(raw.data, int(stride), p.y, p.strideY, p.u, p.strideUV, p.v, p.strideUV, w, h);
        return p;
    }
    }
    return std::nullopt;
}

std::optional<CameraEncoder::Planes> CameraEncoder::decodeJpeg(const RawPicture& raw, int wantWidth)
{
    int w = 0, h = 0, subsamp = 0, colorspace = 0;
    if (tjDecompressHeader3(m_decoder, raw.data, raw.size, &w, &h, &subsamp, &colorspace) != 0)
        return std::nullopt;
    // The decoder can scale by 1/2, 1/4 or 1/8 for almost nothing: use the smallest that stays at least as
    // wide as the output, and let the box filter do the rest.
    int denom = 1;
    // Tries the strongest reduction first. For 1920 wide and 640 wanted, 8 gives 240 and 4 gives
    // 480, both too narrow, so 2 is taken with 960. When none fits, the picture is decoded at full
    // size.
    for (int d : {8, 4, 2}) {
        if ((w + d - 1) / d >= wantWidth) {
            denom = d;
            break;
        }
    }
    // Rounded up as TurboJPEG rounds its scaled sizes, so the planes match what it writes.
    const int sw = (w + denom - 1) / denom;
    const int sh = (h + denom - 1) / denom;

    if (subsamp == TJSAMP_420) {
        // The JPEG's own layout is already 4:2:0, so it is decoded straight into the frame.
        Planes p = framePlanes(sw, sh);
        unsigned char* dst[3] = {p.y, p.u, p.v};
        int strides[3] = {p.strideY, p.strideUV, p.strideUV};
        if (!tjOk(m_decoder,
                  tjDecompressToYUVPlanes(m_decoder, raw.data, raw.size, dst, sw, strides, sh, kDecodeFlags)))
            return std::nullopt;
        return p;
    }
    if (subsamp == TJSAMP_422 || subsamp == TJSAMP_444 || subsamp == TJSAMP_GRAY) {
        // Both 4:2:2 and 4:4:4 keep a chroma row for each luma row, so these planes are `sh` high
        // and need a buffer of their own before the reduction to 4:2:0. Grey has no chroma planes
        // at all.
        const int cw = subsamp == TJSAMP_444 ? sw : half(sw);
        const std::size_t ySize = std::size_t(sw) * sh;
        const std::size_t cSize = subsamp == TJSAMP_GRAY ? 0 : std::size_t(cw) * sh;
        m_decoded.resize(ySize + 2 * cSize);
        uint8_t* y = m_decoded.data();
        unsigned char* dst[3] = {y, y + ySize, y + ySize + cSize};
        int strides[3] = {sw, cw, cw};
        if (!tjOk(m_decoder,
                  tjDecompressToYUVPlanes(m_decoder, raw.data, raw.size, dst, sw, strides, sh, kDecodeFlags)))
            return std::nullopt;
        Planes p = framePlanes(sw, sh);
        auto* py = p.y;
        auto* pu = p.u;
        auto* pv = p.v;
        if (subsamp == TJSAMP_GRAY) {
            std::memcpy(py, y, ySize);
            // 128 is neutral chroma; one fill covers U and V because they lie next to each other.
            std::memset(pu, 128, std::size_t(p.strideUV) * half(sh) * 2);
        } else if (subsamp == TJSAMP_422) {
            libyuv::I422ToI420(dst[0], sw, dst[1], cw, dst[2], cw, py, p.strideY, pu, p.strideUV, pv,
                               p.strideUV, sw, sh);
        } else {
            libyuv::I444ToI420(dst[0], sw, dst[1], cw, dst[2], cw, py, p.strideY, pu, p.strideUV, pv,
                               p.strideUV, sw, sh);
        }
        return p;
    }
    // Rare subsamplings (4:4:0, 4:1:1): through BGRA.
    m_decoded.resize(std::size_t(sw) * sh * 4);
    if (!tjOk(m_decoder, tjDecompress2(m_decoder, raw.data, raw.size, m_decoded.data(), sw, sw * 4, sh,
                                       TJPF_BGRA, kDecodeFlags)))
        return std::nullopt;
    Planes p = framePlanes(sw, sh);
    // Full range again, as `encode` expects of an MJPEG picture, whose samples it does not
    // stretch.
    libyuv::ARGBToJ420(m_decoded.data(), sw * 4, p.y, p.strideY, p.u, p.strideUV, p.v, p.strideUV, sw, sh);
    return p;
}

} // namespace tavro
