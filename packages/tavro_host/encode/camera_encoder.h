#pragma once

// Turns one raw camera picture into a JPEG file no wider than the capture's width limit, at its quality.
//
// Every layout is brought to planar 4:2:0 with the full sample range that JPEG files use (libyuv, or
// TurboJPEG's decoder for MJPEG, which decodes straight to planes and, when the picture is to be made smaller
// anyway, at a reduced scale), scaled with a box filter (libyuv) and encoded from the planes (TurboJPEG), so
// there is no RGB step. MJPEG pictures are decoded and encoded again rather than passed through: the viewer's
// quality choice then holds for cameras too, and camera JPEGs that leave out their Huffman tables reach other
// programs as complete files.
//
// One encoder per thread; it keeps its buffers between pictures.

#include "api/camera_source.h"
#include "api/capture_params.h"

#include <QByteArray>
#include <optional>
#include <vector>

namespace tavro {

class CameraEncoder {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        QByteArray jpeg;
    };

    CameraEncoder();
    ~CameraEncoder();
    CameraEncoder(const CameraEncoder&) = delete;
    CameraEncoder& operator=(const CameraEncoder&) = delete;

    // The picture of `raw` at `params.outputSize` and `params.jpegQuality`, or none when `raw` does not hold
    // a picture of its declared layout (too small a buffer, a corrupt JPEG, impossible sizes).
    std::optional<Picture> encode(const RawPicture& raw, const CaptureParams& params);

private:
    struct Planes {
        uint8_t* y = nullptr; // written only when the planes are the encoder's own buffers
        uint8_t* u = nullptr;
        uint8_t* v = nullptr;
        int strideY = 0;
        int strideUV = 0;
        int width = 0;
        int height = 0;
    };

    // `raw` as 4:2:0 planes, in `m_frame` or in place; `wantWidth` lets an MJPEG picture decode smaller.
    std::optional<Planes> toI420(const RawPicture& raw, int wantWidth);
    std::optional<Planes> decodeJpeg(const RawPicture& raw, int wantWidth);
    Planes framePlanes(int width, int height);
    // `src` stretched from video range to full range, in place when `src` is one of the encoder's buffers.
    Planes expandRange(const Planes& src, bool ownBuffer);

    void* m_decoder;
    void* m_compressor;
    std::vector<uint8_t> m_frame;    // the picture as 4:2:0 planes at its own size
    std::vector<uint8_t> m_decoded;  // an MJPEG picture in its own subsampling, before conversion
    std::vector<uint8_t> m_scaled;   // 4:2:0 planes at the output size
    unsigned char* m_jpeg = nullptr; // TurboJPEG's output buffer, grown by it and reused
    unsigned long m_jpegSize = 0;
};

} // namespace tavro
