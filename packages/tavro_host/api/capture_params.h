#pragma once

// The parameters of a capture (screen or camera): frame rate, JPEG quality and largest width.

#include <QSize>

namespace tavro {

struct CaptureParams {
    int fps = 30;          // frames per second, 1..60; a capture makes at most one picture per 1/fps second
    double quality = 0.70; // JPEG quality, 0.20..0.95
    int maxWidth = 1920;   // largest picture width in pixels; 0 or less: no limit
    bool h264 = false;     // screen only: H.264 pictures, made one at a time as they are taken
    int maxKbps = 0;       // H.264 rate limit in kilobits a second; 0: `defaultMaxKbps`
    bool pixels = false;   // H.264: each picture also carries a copy of the pixels it was encoded from

    // An H.264 rate limit that no link of ours reaches: quality alone (the CRF) then sets the size.
    static constexpr int defaultMaxKbps = 200000;

    // From the arguments of the host channel's "startCapture", "updateParams" or "startCamera": `fps`
    // clamped to 1..60, `quality` clamped to 20..95 and divided by 100, `maxWidth` as given, `maxKbps`
    // clamped to 0..2000000.
    static CaptureParams from(int fps, int quality, int maxWidth, bool h264 = false, int maxKbps = 0);

    // The size of the encoded picture for a source of `source` pixels: at most `maxWidth` wide with the
    // aspect ratio kept (never wider than the source), each side rounded to the nearest integer and made
    // even by clearing its lowest bit, and at least 2.
    QSize outputSize(QSize source) const;

    // The TurboJPEG quality, 20..95.
    int jpegQuality() const;
    // The x264 quality for the same quality: the CRF (lower is better), 18..45.
    int h264Crf() const;

    bool operator==(const CaptureParams&) const = default;
};

} // namespace tavro
