#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavro {

// One encoded picture of a capture. Once published it is never modified; copies share the encoded bytes.
struct EncodedFrame {
    qint64 seq = 0; // grows by one per published picture for the life of the capturer
    int width = 0;  // pixels
    int height = 0;
    QByteArray data; // one complete JPEG file, or one H.264 access unit when `h264`
    bool h264 = false;
    bool keyframe = false;   // an H.264 picture a decoder can start at
    bool outputLost = false; // screen: the chosen monitor was gone, this shows the primary one
    // With `CaptureParams::pixels`: the exact picture that was encoded, BGRX, `width` * 4 bytes a row.
    std::shared_ptr<const std::vector<uint8_t>> pixels{};
};

} // namespace tavro
