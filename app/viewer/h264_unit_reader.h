#pragma once

// Reads what the headers of each access unit of an H.264 stream say, before any of it is decoded: whether it
// starts the stream anew (an IDR picture), the picture size its sequence parameters give, and whether a
// reference picture before it is missing.
//
// The last is why this exists: libavcodec conceals a gap in the numbering of reference pictures (frame_num)
// without saying so, and every picture after it is then predicted from a wrong one until the next keyframe.
// The size lets a decoder refuse a picture that is too large before anything is allocated for it.
//
// Counts the NAL units of each access unit and stops past maxNalUnits. Reads only the sequence and picture
// parameter sets and the first slice header of each access unit, a few bytes each, and the first field of
// any later slice. Where the stream cannot be followed (a picture whose
// parameter sets never came, parameter sets it cannot read, a picture after such a one), it says nothing
// against the picture.
//
// Threads: belongs to the thread that calls it, with the decoder it serves.

#include <QByteArrayView>
#include <QSize>
#include <array>
#include <cstdint>
#include <optional>

namespace tavro {

class H264UnitReader {
public:
    struct Unit {
        bool keyframe = false; // holds an IDR picture: the stream can start here
        bool follows = true;   // false: a reference picture between the last decoded one and this is missing
        QSize size;            // the picture's size (after cropping); invalid when unknown
        int pictures = 0;      // pictures begun in the unit (slices starting at the first macroblock): one
        // NAL units in the unit, counted up to maxNalUnits + 1: more than maxNalUnits means too many.
        int nalUnits = 0;
    };

    // libavcodec allocates a few KiB per NAL unit whatever its size, so an access unit of empty ones costs
    // far more memory than its bytes. x264 with sliced threads writes one slice per thread plus its parameter
    // sets and SEI; one slice per macroblock row of an 8K picture would be 270.
    static constexpr int maxNalUnits = 1024;

    H264UnitReader() { m_ppsSps.fill(-1); }

    // Reads `accessUnit` (Annex-B bytes of one picture) against the last picture marked `decoded`.
    Unit read(QByteArrayView accessUnit);

    // The unit last read was decoded: pictures after it are numbered on from it.
    void decoded();

    // Forgets the numbering (after a failure, when the decoder starts again from a keyframe).
    void reset();

private:
    struct Sps {
        int log2MaxFrameNum = 0; // 0: not seen or not readable
        bool separateColourPlanes = false;
        QSize size;
    };
    struct Slice {
        bool idr = false;
        bool reference = false;
        uint32_t frameNum = 0;
        int log2MaxFrameNum = 0;
        QSize size;
    };

    void readSps(const uint8_t* begin, const uint8_t* end);
    void readPps(const uint8_t* begin, const uint8_t* end);
    std::optional<Slice> readSlice(const uint8_t* begin, const uint8_t* end, int type, int refIdc) const;

    std::array<Sps, 32> m_sps{};
    std::array<int8_t, 256> m_ppsSps; // the SPS each PPS names, -1 when not seen
    std::optional<Slice> m_read;      // the first slice of the unit last read
    std::optional<uint32_t> m_prevRefFrameNum;
};

} // namespace tavro
