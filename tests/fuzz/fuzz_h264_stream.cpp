// An H.264 stream from a host as the viewer decodes it: access units one after another, each read by the
// unit reader (parameter sets, slice headers, missing references) and then decoded. The input is a sequence
// of access units, each after its length (four bytes, big-endian).

#include "viewer/h264_decoder.h"

#include <QByteArrayView>
#include <QtEndian>
#include <cstdint>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    H264Decoder decoder;
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    while (end - p >= 4) {
        const qsizetype length =
            qsizetype(std::min<quint64>(qFromBigEndian<quint32>(p), quint64(end - p - 4)));
        const H264Decoder::Result result =
            decoder.decode(QByteArrayView(reinterpret_cast<const char*>(p + 4), length));
        if (result.ok())
            (void)result.picture.pixel(0, 0);
        p += 4 + length;
    }
    return 0;
}
