// A binary message from a host as the viewer reads it: the frame header, then the picture it carries.

#include "core/video_frame.h"
#include "viewer/jpeg_decoder.h"

#include <QByteArray>
#include <cstdint>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<VideoFrame> frame = VideoFrame::decode(bytes);
    if (frame)
        (void)JpegDecoder::decodeJpeg(frame->data);
    return 0;
}
