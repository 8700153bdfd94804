#include "viewer/h264_decoder.h"

#include <cstring>
#include <libyuv/convert_argb.h>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
}

namespace tavro {

namespace {

const libyuv::YuvConstants* matrixOf(const AVFrame& frame)
{
    const bool full = frame.color_range == AVCOL_RANGE_JPEG || frame.format == AV_PIX_FMT_YUVJ420P;
    const bool bt709 = frame.colorspace == AVCOL_SPC_BT709;
    if (bt709)
        return full ? &libyuv::kYuvF709Constants : &libyuv::kYuvH709Constants;
    return full ? &libyuv::kYuvJPEGConstants : &libyuv::kYuvI601Constants;
}

bool fits(QSize size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= H264Decoder::maxSide &&
           size.height() <= H264Decoder::maxSide &&
           qint64(size.width()) * size.height() <= H264Decoder::maxPixels;
}

// libyuv's ARGB is Qt's RGB32 only where the 32-bit word 0xffRRGGBB is stored blue first.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

} // namespace

H264Decoder::H264Decoder()
{
    // Failures reach the caller as values; libavcodec's own lines about them would only fill stderr with
    // whatever a peer chose to send.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });

    m_packet = av_packet_alloc();
    m_frame = av_frame_alloc();
    if (m_packet && m_frame)
        m_context = openContext();
}

AVCodecContext* H264Decoder::openContext()
{
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!context)
        return nullptr;
    // Each picture out of the call that brings it: no frame threads (they hold pictures back) and no
    // reordering delay (the host sends no B-frames).
    context->flags |= AV_CODEC_FLAG_LOW_DELAY;
    context->thread_count = 1;
    context->max_pixels = maxPixels;
    context->err_recognition = AV_EF_EXPLODE;
    if (avcodec_open2(context, codec, nullptr) < 0)
        avcodec_free_context(&context);
    return context;
}

H264Decoder::~H264Decoder()
{
    avcodec_free_context(&m_context);
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
}

H264Decoder::Result H264Decoder::fail(Error error)
{
    // Whatever the decoder holds may be damaged: start again from the next keyframe, with a new context.
    // Flushing is not enough: after a picture cut short, the next keyframe decoded in the same context came
    // out damaged.
    m_needKeyframe = true;
    m_reader.reset();
    avcodec_free_context(&m_context);
    if (m_packet && m_frame)
        m_context = openContext();
    return {{}, error};
}

H264Decoder::Result H264Decoder::decode(QByteArrayView accessUnit)
{
    if (!m_context || accessUnit.isEmpty())
        return fail(Error::Corrupt);
    if (accessUnit.size() > maxInputBytes)
        return fail(Error::TooLarge);
    const H264UnitReader::Unit unit = m_reader.read(accessUnit);
    if (unit.nalUnits > H264UnitReader::maxNalUnits)
        return fail(Error::TooLarge);
    if (m_needKeyframe && !unit.keyframe)
        return {{}, Error::NeedKeyframe};
    if (unit.size.isValid() && !fits(unit.size))
        return fail(Error::TooLarge);
    // One access unit is one picture: libavcodec would show only one of several, or show one a call late.
    if (!unit.follows || unit.pictures > 1)
        return fail(Error::Corrupt);

    m_input.resize(size_t(accessUnit.size()) + AV_INPUT_BUFFER_PADDING_SIZE);
    memcpy(m_input.data(), accessUnit.data(), size_t(accessUnit.size()));
    memset(m_input.data() + accessUnit.size(), 0, AV_INPUT_BUFFER_PADDING_SIZE);
    m_packet->data = m_input.data();
    m_packet->size = int(accessUnit.size());
    const int sent = avcodec_send_packet(m_context, m_packet);
    av_packet_unref(m_packet);
    if (sent < 0)
        return fail(Error::Corrupt);
    if (avcodec_receive_frame(m_context, m_frame) < 0)
        return fail(Error::Corrupt); // bytes without a picture, or a picture the decoder would not show
    Result result = (m_frame->decode_error_flags || (m_frame->flags & AV_FRAME_FLAG_CORRUPT))
                        ? Result{{}, Error::Corrupt}
                        : convert(*m_frame);
    av_frame_unref(m_frame);
    if (!result.ok())
        return fail(*result.error);
    m_needKeyframe = false;
    m_reader.decoded();
    return result;
}

H264Decoder::Result H264Decoder::convert(const AVFrame& frame) const
{
    if (frame.format != AV_PIX_FMT_YUV420P && frame.format != AV_PIX_FMT_YUVJ420P)
        return {{}, Error::Unsupported};
    if (!fits(QSize(frame.width, frame.height)))
        return {{}, Error::TooLarge};
    QImage picture(frame.width, frame.height, QImage::Format_RGB32);
    if (picture.isNull())
        return {{}, Error::TooLarge};
    if (libyuv::I420ToARGBMatrix(frame.data[0], frame.linesize[0], frame.data[1], frame.linesize[1],
                                 frame.data[2], frame.linesize[2], picture.bits(),
                                 int(picture.bytesPerLine()), matrixOf(frame), frame.width,
                                 frame.height) != 0)
        return {{}, Error::Unsupported};
    return {std::move(picture), std::nullopt};
}

} // namespace tavro
