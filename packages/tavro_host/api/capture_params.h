#pragma once

// The parameters of a capture (screen or camera): frame rate, JPEG quality and largest width.

#include "api/host_arguments.h"

#include <QSize>

namespace tavro {

struct CaptureParams {
    int fps = 30;          // frames per second, 1..60; a capture makes at most one picture per 1/fps second
    double quality = 0.70; // JPEG quality, 0.20..0.95
    int maxWidth = 1920;   // largest picture width in pixels; 0 or less: no limit
    bool h264 = false;     // screen only: H.264 pictures, made one at a time as they are taken
    int maxKbps = 0;       // H.264 rate limit in kilobits a second; 0: `defaultMaxKbps`

    // An H.264 rate limit that no link of ours reaches: quality alone (the CRF) then sets the size.
    static constexpr int defaultMaxKbps = 200000;

    // From a "startCapture", "updateParams" or "startCamera" argument: "fps" (30) clamped to 1..60,
    // "quality" (70) clamped to 20..95 and divided by 100, "maxWidth" (1920) as given, "codec" "h264" (else
    // JPEG), "maxKbps" (0) clamped to 0..2000000.
    static CaptureParams fromArguments(const HostArguments& args);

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
