#include "viewer/h264_unit_reader.h"

#include <algorithm>
#include <cstring>

namespace tavro {

namespace {

// NAL unit types (H.264 table 7-1).
constexpr int nalSlice = 1;
constexpr int nalIdrSlice = 5;
constexpr int nalSps = 7;
constexpr int nalPps = 8;

// Reads the bits of one NAL unit's payload, leaving out the emulation prevention bytes (00 00 03 -> 00 00).
// Reading past the end gives none.
class BitReader {
public:
    BitReader(const uint8_t* begin, const uint8_t* end) : m_p(begin), m_end(end) {}

    std::optional<uint32_t> bits(int n)
    {
        uint32_t value = 0;
        for (int i = 0; i < n; ++i) {
            if (m_bit == 0 && !nextByte())
                return std::nullopt;
            m_bit = m_bit == 0 ? 8 : m_bit;
            --m_bit;
            value = (value << 1) | ((m_byte >> m_bit) & 1);
        }
        return value;
    }

    // An unsigned Exp-Golomb number; none past the end or beyond 32 bits.
    std::optional<uint32_t> ue()
    {
        int zeros = 0;
        for (;;) {
            const auto bit = bits(1);
            if (!bit)
                return std::nullopt;
            if (*bit)
                break;
            if (++zeros > 31)
                return std::nullopt;
        }
        const auto rest = bits(zeros);
        if (!rest)
            return std::nullopt;
        return uint32_t((uint64_t(1) << zeros) - 1 + *rest);
    }

    // A signed Exp-Golomb number.
    std::optional<int64_t> se()
    {
        const auto code = ue();
        if (!code)
            return std::nullopt;
        return *code % 2 ? int64_t(*code / 2) + 1 : -int64_t(*code / 2);
    }

private:
    bool nextByte()
    {
        if (m_p >= m_end)
            return false;
        if (m_zeros >= 2 && *m_p == 3) {
            m_zeros = 0;
            if (++m_p >= m_end)
                return false;
        }
        m_byte = *m_p++;
        m_zeros = m_byte == 0 ? m_zeros + 1 : 0;
        return true;
    }

    const uint8_t* m_p;
    const uint8_t* m_end;
    uint8_t m_byte = 0;
    int m_bit = 0;   // bits of m_byte not yet read
    int m_zeros = 0; // zero bytes just before m_p
};

// The start of the next NAL unit's header after a 00 00 01 start code at or after `p`, or `end`.
const uint8_t* nextNal(const uint8_t* p, const uint8_t* end)
{
    // Looks for the 01 of a start code (at least one byte must follow it), then at the two bytes before it.
    for (const uint8_t* q = p + 2; q < end - 1;) {
        q = static_cast<const uint8_t*>(memchr(q, 1, size_t(end - 1 - q)));
        if (!q)
            return end;
        if (q[-1] == 0 && q[-2] == 0)
            return q + 1;
        ++q;
    }
    return end;
}

// Profiles whose sequence parameter sets carry chroma format and bit depth (H.264 7.3.2.1.1).
bool hasChromaInfo(uint32_t profile)
{
    switch (profile) {
    case 100:
    case 110:
    case 122:
    case 244:
    case 44:
    case 83:
    case 86:
    case 118:
    case 128:
    case 138:
    case 139:
    case 134:
    case 135:
        return true;
    default:
        return false;
    }
}

} // namespace

H264UnitReader::Unit H264UnitReader::read(QByteArrayView accessUnit)
{
    const auto* end = reinterpret_cast<const uint8_t*>(accessUnit.data()) + accessUnit.size();
    m_read.reset();
    Unit unit;
    // Parameter sets come before the slices of their access unit. Of later slices only the first field is
    // read: whether it begins another picture.
    bool sliceSeen = false;
    for (const uint8_t* nal = nextNal(reinterpret_cast<const uint8_t*>(accessUnit.data()), end); nal < end;) {
        if (++unit.nalUnits > maxNalUnits)
            return unit;
        const uint8_t* next = nextNal(nal, end);
        // The NAL unit ends where the next start code begins (its trailing zero bytes do not matter here).
        const uint8_t* nalEnd = next < end ? next - 3 : end;
        const int type = nal[0] & 0x1f;
        const int refIdc = (nal[0] >> 5) & 3;
        if (type == nalSps && !sliceSeen) {
            readSps(nal + 1, nalEnd);
        } else if (type == nalPps && !sliceSeen) {
            readPps(nal + 1, nalEnd);
        } else if ((type == nalSlice || type == nalIdrSlice) && !sliceSeen) {
            sliceSeen = true;
            unit.pictures = 1;
            unit.keyframe = type == nalIdrSlice;
            m_read = readSlice(nal + 1, nalEnd, type, refIdc);
            if (m_read)
                unit.size = m_read->size;
        } else if (type == nalSlice || type == nalIdrSlice) {
            const auto firstMb = BitReader(nal + 1, nalEnd).ue();
            unit.pictures += firstMb && *firstMb == 0;
        }
        nal = next;
    }
    if (!unit.keyframe && m_read && m_prevRefFrameNum) {
        // A picture is numbered one after the last reference picture, or the same when that one was not a
        // reference (H.264 7.4.3, frame_num); anything else skipped a reference picture.
        const uint32_t mask = (uint32_t(1) << m_read->log2MaxFrameNum) - 1;
        const uint32_t prev = *m_prevRefFrameNum & mask;
        unit.follows = m_read->frameNum == prev || m_read->frameNum == ((prev + 1) & mask);
    }
    return unit;
}

void H264UnitReader::decoded()
{
    if (!m_read)
        m_prevRefFrameNum.reset(); // numbering unknown from here: the next picture cannot be checked
    else if (m_read->idr || m_read->reference)
        m_prevRefFrameNum = m_read->frameNum;
}

void H264UnitReader::reset()
{
    m_prevRefFrameNum.reset();
    m_read.reset();
}

void H264UnitReader::readSps(const uint8_t* begin, const uint8_t* end)
{
    BitReader r(begin, end);
    const auto profile = r.bits(8);
    const auto constraintsAndLevel = r.bits(16);
    const auto id = r.ue();
    if (!profile || !constraintsAndLevel || !id || *id >= m_sps.size())
        return;
    m_sps[*id] = {}; // unreadable from here on until one reads through
    Sps sps;
    uint32_t chromaFormat = 1;
    if (hasChromaInfo(*profile)) {
        const auto format = r.ue();
        if (!format || *format > 3)
            return;
        chromaFormat = *format;
        if (chromaFormat == 3) {
            const auto separate = r.bits(1);
            if (!separate)
                return;
            sps.separateColourPlanes = *separate;
        }
        const auto depthLuma = r.ue(), depthChroma = r.ue(), bypass = r.bits(1), scaling = r.bits(1);
        // Scaling lists would have to be walked to reach the fields after them; no host of ours sends them.
        if (!depthLuma || !depthChroma || !bypass || !scaling || *scaling)
            return;
    }
    const auto log2Minus4 = r.ue();
    const auto pocType = r.ue();
    if (!log2Minus4 || *log2Minus4 > 12 || !pocType || *pocType > 2)
        return;
    if (*pocType == 0 && !r.ue())
        return;
    if (*pocType == 1) {
        const auto alwaysZero = r.bits(1);
        const auto nonRef = r.se(), topToBottom = r.se();
        const auto cycle = r.ue();
        if (!alwaysZero || !nonRef || !topToBottom || !cycle || *cycle > 255)
            return;
        for (uint32_t i = 0; i < *cycle; ++i)
            if (!r.se())
                return;
    }
    const auto refFrames = r.ue(), gapsAllowed = r.bits(1);
    const auto widthMbs = r.ue(), heightUnits = r.ue(), frameMbsOnly = r.bits(1);
    if (!refFrames || !gapsAllowed || !widthMbs || !heightUnits || !frameMbsOnly)
        return;
    if (!*frameMbsOnly && !r.bits(1))
        return;
    const auto direct8x8 = r.bits(1), cropping = r.bits(1);
    if (!direct8x8 || !cropping)
        return;
    // Sizes in 64 bits, held below 2^20 a side: enough to be refused as too large, never to overflow.
    constexpr int64_t cap = int64_t(1) << 20;
    int64_t width = std::min<int64_t>((int64_t(*widthMbs) + 1) * 16, cap);
    int64_t height = std::min<int64_t>((int64_t(*heightUnits) + 1) * 16 * (2 - int64_t(*frameMbsOnly)), cap);
    if (*cropping) {
        const auto left = r.ue(), right = r.ue(), top = r.ue(), bottom = r.ue();
        if (!left || !right || !top || !bottom)
            return;
        // Crop units (H.264 7.4.2.1.1): chroma samples in 4:2:0 and 4:2:2, field pairs without
        // frame_mbs_only.
        const int64_t unitX = chromaFormat == 1 || chromaFormat == 2 ? 2 : 1;
        const int64_t unitY = (chromaFormat == 1 ? 2 : 1) * (2 - int64_t(*frameMbsOnly));
        const int64_t croppedWidth = width - unitX * (int64_t(*left) + *right);
        const int64_t croppedHeight = height - unitY * (int64_t(*top) + *bottom);
        // A crop larger than the picture is the decoder's to refuse; the whole picture is the bound here.
        if (croppedWidth > 0 && croppedHeight > 0) {
            width = croppedWidth;
            height = croppedHeight;
        }
    }
    sps.size = QSize(int(width), int(height));
    sps.log2MaxFrameNum = int(*log2Minus4) + 4;
    m_sps[*id] = sps;
}

void H264UnitReader::readPps(const uint8_t* begin, const uint8_t* end)
{
    BitReader r(begin, end);
    const auto id = r.ue();
    const auto spsId = r.ue();
    if (id && spsId && *id < m_ppsSps.size() && *spsId < m_sps.size())
        m_ppsSps[*id] = int8_t(*spsId);
}

std::optional<H264UnitReader::Slice> H264UnitReader::readSlice(const uint8_t* begin, const uint8_t* end,
                                                               int type, int refIdc) const
{
    BitReader r(begin, end);
    const auto firstMb = r.ue(), sliceType = r.ue(), ppsId = r.ue();
    if (!firstMb || !sliceType || !ppsId || *ppsId >= m_ppsSps.size() || m_ppsSps[*ppsId] < 0)
        return std::nullopt;
    const Sps& sps = m_sps[size_t(m_ppsSps[*ppsId])];
    if (sps.log2MaxFrameNum == 0)
        return std::nullopt;
    if (sps.separateColourPlanes && !r.bits(2))
        return std::nullopt;
    const auto frameNum = r.bits(sps.log2MaxFrameNum);
    if (!frameNum)
        return std::nullopt;
    return Slice{type == nalIdrSlice, refIdc != 0, *frameNum, sps.log2MaxFrameNum, sps.size};
}

} // namespace tavro
