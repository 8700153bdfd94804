#pragma once

// Encodes BGRX pictures as baseline JPEG files with TurboJPEG (4:2:0). One encoder per thread.

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace tavro {

class JpegEncoder {
public:
    JpegEncoder();
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    // One JPEG file of the `width` x `height` picture at `pixels`, quality 1..100; empty on failure.
    QByteArray encode(const uint8_t* pixels, int width, int height, int stride, int quality);

private:
    void* m_handle;
    std::vector<unsigned char> m_buffer; // reused between pictures of the same size
};

} // namespace tavro
