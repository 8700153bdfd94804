#pragma once

// Scales a screen picture (4 bytes a pixel, BGRX) to the size it is encoded at, as the capture does before
// either encoder sees it.
//
// The filter is box-shaped (each output pixel the mean of the source pixels it covers): text stays legible
// and the picture of a still screen is the same every time, so the encoder sees no change where none was.
//
// Threads: one scaler belongs to the thread that calls it; its buffer is reused while the size stays.

#include <QSize>
#include <cstdint>
#include <vector>

namespace tavro {

class PictureScaler {
public:
    struct Picture {
        const uint8_t* pixels = nullptr;
        int stride = 0; // bytes a row
    };

    // `pixels` of `source` size (`stride` bytes a row) at `out` size: the source itself when the sizes are
    // equal, else this scaler's buffer, valid until the next call.
    Picture scale(const uint8_t* pixels, int stride, QSize source, QSize out);

private:
    std::vector<uint8_t> m_scaled;
};

} // namespace tavro
