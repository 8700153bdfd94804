#pragma once

// Decodes an H.264 stream, one access unit at a time (Annex-B bytes of one picture, as a host's encoder makes
// them), with libavcodec in low-delay mode: each picture comes back from the call that gave its bytes, as a
// QImage::Format_RGB32 picture converted with the sample range and matrix the stream signals.
//
// Failures are values. Before the first picture and after any failure the decoder waits for a keyframe: a
// picture that is not one is refused without being decoded (NeedKeyframe), so a picture predicted from a
// reference the decoder does not hold is never shown. The caller asks the host for a keyframe at the first
// failure and keeps showing its last good picture until one arrives.
//
// Threads: a decoder belongs to the thread that calls it (the viewer's decoder thread); nothing here locks.

#include "viewer/h264_unit_reader.h"

#include <QByteArrayView>
#include <QImage>
#include <optional>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace tavro {

class H264Decoder {
public:
    // The largest picture accepted, as for JPEG pictures: an 8K display (about 133 MB once decoded).
    static constexpr qint64 maxPixels = qint64(7680) * 4320;
    static constexpr int maxSide = 8192;
    // The most bytes one picture may take. A keyframe of an 8K screen at the best quality stays well below;
    // an honest host's pictures are a few KiB to a few hundred KiB.
    static constexpr qsizetype maxInputBytes = 32 * 1024 * 1024;

    enum class Error {
        NeedKeyframe, // not a keyframe, while the decoder holds no good picture to predict from
        Corrupt,      // not a whole, sound picture: bad bytes, no picture in the bytes, or a picture after a
                      // lost one (its reference is missing)
        TooLarge, // more than `maxInputBytes` or H264UnitReader::maxNalUnits NAL units, or a picture beyond
                  // `maxPixels` or `maxSide`
        Unsupported, // a sample layout other than 8-bit 4:2:0
    };

    struct Result {
        QImage picture; // null when `error` is set
        std::optional<Error> error;
        bool ok() const { return !error; }
    };

    H264Decoder();
    ~H264Decoder();
    H264Decoder(const H264Decoder&) = delete;
    H264Decoder& operator=(const H264Decoder&) = delete;

    // Decodes the next access unit of the stream.
    Result decode(QByteArrayView accessUnit);

private:
    static AVCodecContext* openContext();
    Result fail(Error error);
    Result convert(const AVFrame& frame) const;

    AVCodecContext* m_context = nullptr; // null when libavcodec could not be set up: decodes fail
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    std::vector<uint8_t> m_input; // the access unit with the zeroed tail that libavcodec reads past the end
    H264UnitReader m_reader;
    bool m_needKeyframe = true;
};

} // namespace tavro
