#include "encode/h264_encoder.h"

#include "api/native_log.h"

#include <algorithm>
#include <cmath>
#include <libyuv/convert_from_argb.h>
#include <thread>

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

// The rate limit's buffer in bytes: `bufferMs` of the rate, or one picture interval.
double bufferBytes(const H264Encoder::Params& p)
{
    const double bytesPerSecond = double(p.maxKbps) * 1000 / 8;
    return p.bufferMs > 0 ? bytesPerSecond * p.bufferMs / 1000 : bytesPerSecond / p.fps;
}

// Bytes that a picture of `bytes` at `quantiserWas` would take at `quantiser`. Detail halves for every 6
// steps; on screen material with much motion the bytes fall more slowly than that at coarse quantisers (block
// types and motion vectors stay), so a coarser quantiser is estimated to halve them only every 8 steps:
// a picture after a drop of the rate limit then keeps to its share rather than exceeding it.
double estimate(double bytes, int quantiserWas, int quantiser)
{
    const double stepsPerHalf = quantiser > quantiserWas ? 8 : 6;
    return bytes * std::exp2(double(quantiserWas - quantiser) / stepsPerHalf);
}

// The first keyframe of a size, with nothing to go by: about what a detailed desktop costs (a 1080p one
// takes 110-260 KiB at quantiser 26), so that a slow link does not get a picture of seconds to start with.
constexpr double firstKeyframeBytesPerPixel = 0.12;
constexpr int firstKeyframeQuantiser = 26;

// Pictures of up to this many pixels are encoded on one thread; larger ones on one thread per this many
// pixels, at most `mostThreads` and never more than half the machine's cores.
constexpr qint64 pixelsPerThread = 2'100'000;
constexpr int mostThreads = 4;

int threadsFor(QSize size)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    const int cores = std::max(1, int(std::thread::hardware_concurrency()) / 2);
    return std::clamp(int((pixels + pixelsPerThread - 1) / pixelsPerThread), 1, std::min(mostThreads, cores));
}

// How much finer than the last one a predicted picture may be, in quantiser steps.
constexpr int mostFinerSteps = 2;

// What the pictures may owe at most, in intervals: a screen whose every picture is larger than the limit,
// even at the coarsest, owes no more, so that the pictures after it come back to quality soon.
constexpr double mostOwedIntervals = 4;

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
    // A new rate or quality needs nothing of x264: the next picture's quantiser is chosen from them.
    if (m_encoder && (params.fps != m_params.fps || params.intraRefresh != m_params.intraRefresh))
        close(); // the next picture opens a new stream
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
    // Sliced threads, as zerolatency means them: the threads share the slices of one picture, so a picture
    // still comes out of its own call, sooner. Up to 1080p the capture thread's own core keeps 60 fps and
    // a second thread would only compete with capture and the session.
    x.i_threads = threadsFor(size);
    x.b_sliced_threads = 1;
    x.i_keyint_max = X264_KEYINT_MAX_INFINITE;
    x.i_scenecut_threshold = 0;
    x.b_intra_refresh = params.intraRefresh;
    if (params.intraRefresh)
        x.i_keyint_max = params.fps; // the refresh sweeps the picture once a second
    x.analyse.intra = X264_ANALYSE_I4x4;
    x.analyse.inter = X264_ANALYSE_I4x4 | X264_ANALYSE_PSUB16x16;
    x.b_repeat_headers = 1;
    x.b_annexb = 1;
    // Constant quantiser, each picture's own given with it. x264 holds a given quantiser within the range of
    // its I, P and B constants, which lie `ip_factor` and `pb_factor` apart: factors this large open the
    // range to all of 0..51. The constant itself is never used (and 0 would mean lossless).
    x.rc.i_rc_method = X264_RC_CQP;
    x.rc.i_qp_constant = 26;
    x.rc.f_ip_factor = 400;
    x.rc.f_pb_factor = 400;
    if (x264_param_apply_profile(&x, "baseline") < 0)
        return false;
    m_encoder = x264_encoder_open(&x);
    if (!m_encoder) {
        qCWarning(Log::nativeEncode, "x264 could not open an encoder for %d x %d", size.width(),
                  size.height());
        return false;
    }
    qCInfo(Log::nativeEncode,
           "H.264 encoder x264 (%s, zerolatency, baseline): %d x %d, %d fps, quality ceiling %d, %d kbit/s, "
           "buffer %d ms, intra refresh %s, %d sliced threads",
           preset, size.width(), size.height(), params.fps, params.crf, params.maxKbps, params.bufferMs,
           params.intraRefresh ? "on" : "off", x.i_threads);
    if (size != m_size)
        m_lastKeyframe = {};
    m_size = size;
    m_pts = 0;
    m_lastPredicted = {};
    return true;
}

void H264Encoder::close()
{
    if (m_encoder)
        x264_encoder_close(m_encoder);
    m_encoder = nullptr;
}

int H264Encoder::chooseQuantiser(bool keyframe, QSize size) const
{
    const double interval = double(m_params.maxKbps) * 1000 / 8 / m_params.fps;
    // What this picture may take: the buffer, less what earlier pictures still owe, and never less than a
    // quarter interval, so that a debt is paid over a few pictures rather than by one unreadable one.
    const double allowed = std::max(interval / 4, bufferBytes(m_params) - m_owed);
    Cost cost = keyframe ? m_lastKeyframe : m_lastPredicted;
    if (keyframe && cost.bytes <= 0)
        cost = {double(size.width()) * size.height() * firstKeyframeBytesPerPixel, firstKeyframeQuantiser};
    int quantiser = m_params.crf;
    // Finer by a few steps a picture at most: a picture finer than the last one redraws the detail the last
    // one left out, which the last one's bytes do not tell.
    if (!keyframe && cost.bytes > 0)
        quantiser = std::max(quantiser, cost.quantiser - mostFinerSteps);
    while (quantiser < 51 && cost.bytes > 0 && estimate(cost.bytes, cost.quantiser, quantiser) > allowed)
        ++quantiser;
    return quantiser;
}

void H264Encoder::account(bool keyframe, int quantiser, qsizetype bytes)
{
    const double interval = double(m_params.maxKbps) * 1000 / 8 / m_params.fps;
    m_owed = std::clamp(m_owed + double(bytes) - interval, 0.0, mostOwedIntervals * interval);
    // The first predicted picture after a keyframe is estimated as the keyframe: after a coarse keyframe
    // (a slow link) the pictures after it refine the whole picture, step by step.
    if (keyframe)
        m_lastKeyframe = m_lastPredicted = {double(bytes), quantiser};
    else
        m_lastPredicted = {double(bytes), quantiser};
}

std::optional<H264Encoder::Frame> H264Encoder::encode(const uint8_t* bgrx, int width, int height, int stride,
                                                      bool forceKeyframe)
{
    if (!bgrx || width < 2 || height < 2 || width > maxWidth || height > maxHeight || width % 2 ||
        height % 2 || stride < width * 4)
        return std::nullopt;
    const QSize size(width, height);
    if ((!m_encoder || size != m_size) && !open(size, m_params))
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
    // The first picture of a stream is a keyframe whether asked for or not.
    const int quantiser = chooseQuantiser(forceKeyframe || m_pts == 0, size);
    in.i_pts = m_pts++;
    in.i_type = forceKeyframe ? X264_TYPE_IDR : X264_TYPE_AUTO;
    in.i_qpplus1 = quantiser + 1;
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
    account(frame.keyframe, quantiser, frame.bytes.size());
    return frame;
}

} // namespace tavro
