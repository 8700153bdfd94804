#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavro {

// One encoded picture from the native layer. `data` shares the native layer's buffer (never modified once
// published), so passing a frame on does not copy the picture.
struct CapturedFrame {
    qint64 seq = 0; // grows by one per captured picture, never reset while the program runs
    int w = 0;      // picture size in pixels
    int h = 0;
    QByteArray data;         // one complete JPEG file, or one H.264 access unit when `h264`
    bool h264 = false;       // the native layer said "codec" "h264"
    bool keyframe = false;   // an H.264 picture a decoder can start at
    bool outputLost = false; // the monitor chosen is gone: this is the primary one
    // When the encoding asked for `pixels`: the exact picture that was encoded, BGRX, `w` * 4 bytes a row;
    // null otherwise. Shared, never modified.
    std::shared_ptr<const std::vector<uint8_t>> pixels{};
};

} // namespace tavro
