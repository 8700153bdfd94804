#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace tavro {

// One encoded picture from the native layer. `data` shares the native layer's buffer (never modified once
// published), so passing a frame on does not copy the picture.
struct CapturedFrame {
    qint64 seq = 0; // grows by one per captured picture, never reset while the program runs
    int w = 0;      // picture size in pixels
    int h = 0;
    QByteArray data; // one complete JPEG file
};

} // namespace tavro
