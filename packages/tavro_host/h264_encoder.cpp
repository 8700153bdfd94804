#include "h264_encoder.h"

#include <algorithm>
#include <libyuv/convert_from_argb.h>

extern "C" {
#include <x264.h>
}

namespace tavro {

namespace {

// Measured on 1080p screen material against TurboJPEG (see the codec benchmark): ultrafast keeps the encode
// time of a changing screen near JPEG's, where superfast takes a quarter to a half more. Ultrafast leaves out
// 4x4 intra prediction, though, which text needs: without it a keyframe of a desktop is as large as a JPEG
// file; with it a third smaller, for a few ms once. 8x8 inter partitions cut the bytes of small changes such
// as lines of text by a third at next to no cost.
constexpr const char* preset = "ultrafast";

bool valid(const H264Encoder::Params& p)
{
    return p.fps >= 1 && p.fps <= 120 && p.crf >= 0 && p.crf <= 51 && p.maxKbps >= 1 &&
           p.maxKbps <= 2000000 && p.bufferMs >= 0 && p.bufferMs <= 10000;
}

// The rate limit's buffer in kilobits: `bufferMs` of the rate, or one picture interval.
int bufferKbits(const H264Encoder::Params& p)
{
    const int64_t kbits = p.bufferMs > 0 ? int64_t(p.maxKbps) * p.bufferMs / 1000 : p.maxKbps / p.fps;
    return int(std::max<int64_t>(kbits, 1));
}

void applyRate(x264_param_t& x, const H264Encoder::Params& p)
{
    x.rc.f_rf_constant = float(p.crf);
    x.rc.i_vbv_max_bitrate = p.maxKbps;
    x.rc.i_vbv_buffer_size = bufferKbits(p);
}

} // namespace

H264Encoder::H264Encoder() = default;

H264Encoder::~H264Encoder()
{
    close();
}

bool H264Encoder::configure(const Params& params)
{
    if (!valid(params))
        return false;
    if (m_encoder) {
        if (params.fps != m_params.fps || params.intraRefresh != m_params.intraRefresh) {
            close(); // the next picture opens a new stream
        } else if (params != m_params) {
            x264_param_t x;
            x264_encoder_parameters(m_encoder, &x);
            applyRate(x, params);
            if (x264_encoder_reconfig(m_encoder, &x) < 0)
                return false;
        }
    }
    m_params = params;
    return true;
}

bool H264Encoder::open(QSize size, const Params& params)
{
    close();
    x264_param_t x;
    if (x264_param_default_preset(&x, preset, "zerolatency") < 0)
        return false;
    x.i_log_level = X264_LOG_NONE;
    x.i_width = size.width();
    x.i_height = size.height();
    x.i_csp = X264_CSP_I420;
    x.vui.b_fullrange = 1;
    x.vui.i_colmatrix = 6; // SMPTE 170M (BT.601), the matrix libyuv's J420 uses
    x.i_fps_num = uint32_t(params.fps);
    x.i_fps_den = 1;
    x.b_vfr_input = 0;
    // The capture thread's own core: a second thread would compete with capture and the session.
    x.i_threads = 1;
    x.i_keyint_max = X264_KEYINT_MAX_INFINITE;
    x.i_scenecut_threshold = 0;
    x.b_intra_refresh = params.intraRefresh;
    if (params.intraRefresh)
        x.i_keyint_max = params.fps; // the refresh sweeps the picture once a second
    x.analyse.intra = X264_ANALYSE_I4x4;
    x.analyse.inter = X264_ANALYSE_I4x4 | X264_ANALYSE_PSUB16x16;
    x.b_repeat_headers = 1;
    x.b_annexb = 1;
    x.rc.i_rc_method = X264_RC_CRF;
    applyRate(x, params);
    if (x264_param_apply_profile(&x, "baseline") < 0)
        return false;
    m_encoder = x264_encoder_open(&x);
    if (!m_encoder)
        return false;
    m_size = size;
    m_pts = 0;
    return true;
}

void H264Encoder::close()
{
    if (m_encoder)
        x264_encoder_close(m_encoder);
    m_encoder = nullptr;
    m_size = {};
}

std::optional<H264Encoder::Frame> H264Encoder::encode(const uint8_t* bgrx, int width, int height, int stride,
                                                      bool forceKeyframe)
{
    if (!bgrx || width < 2 || height < 2 || width > maxWidth || height > maxHeight || width % 2 ||
        height % 2 || stride < width * 4)
        return std::nullopt;
    const QSize size(width, height);
    if (size != m_size && !open(size, m_params))
        return std::nullopt;

    const size_t lumaSize = size_t(width) * size_t(height);
    const size_t chromaSize = lumaSize / 4;
    m_yuv.resize(lumaSize + 2 * chromaSize);
    uint8_t* y = m_yuv.data();
    uint8_t* u = y + lumaSize;
    uint8_t* v = u + chromaSize;
    libyuv::ARGBToJ420(bgrx, stride, y, width, u, width / 2, v, width / 2, width, height);

    x264_picture_t in, out;
    x264_picture_init(&in);
    in.img.i_csp = X264_CSP_I420;
    in.img.i_plane = 3;
    in.img.plane[0] = y;
    in.img.plane[1] = u;
    in.img.plane[2] = v;
    in.img.i_stride[0] = width;
    in.img.i_stride[1] = in.img.i_stride[2] = width / 2;
    in.i_pts = m_pts++;
    in.i_type = forceKeyframe ? X264_TYPE_IDR : X264_TYPE_AUTO;
    x264_nal_t* nals = nullptr;
    int count = 0;
    const int bytes = x264_encoder_encode(m_encoder, &nals, &count, &in, &out);
    // Without lookahead or B-frames every picture comes out of its own call; anything else is a failure,
    // after which a new stream starts.
    if (bytes <= 0 || count <= 0) {
        close();
        return std::nullopt;
    }
    // x264 keeps the NAL units of one call one after another in memory.
    Frame frame;
    frame.bytes = QByteArray(reinterpret_cast<const char*>(nals[0].p_payload), bytes);
    // An IDR picture, not an intra refresh's recovery point: a decoder can start only at the former.
    frame.keyframe = out.i_type == X264_TYPE_IDR;
    frame.size = size;
    return frame;
}

} // namespace tavro
