#pragma once

// Encodes BGRX screen pictures (as the X11 grabber gives them) into an H.264 stream with x264, for a viewer
// that shows every picture the moment it is decoded.
//
// The stream: Annex-B byte stream; constrained baseline (CAVLC, no B-frames), one reference picture, no
// lookahead, so that each picture handed in comes out at once as one access unit and a decoder returns it at
// once. Planar 4:2:0 in the full sample range (BT.601 matrix, as JPEG files use), flagged in the sequence
// parameters so that the decoder converts back with the same range. Every keyframe is an IDR picture carrying
// the sequence and picture parameters, so decoding can start at any keyframe.
//
// Keyframes come only at the first picture, at a picture whose size differs from the last one, after a change
// of frame rate or intra refresh, and on request (`forceKeyframe`); an unchanged or slowly changing screen
// never gets one on its own. With `intraRefresh` a moving column of intra blocks also sweeps the whole
// picture once a second, at a few KiB more per picture: damage then fades without a keyframe's spike, for
// decoders that resume at such a sweep (the viewer's decoder still waits for a keyframe after a failure).
//
// Rate: `crf` is the quantiser aimed at while the rate limit allows (the quality ceiling); the rate limit
// (`maxKbps` over a buffer of `bufferMs`) caps what a run of pictures may spend, raising the quantiser as
// needed, so that a congested link gets smaller pictures rather than fewer. Every picture counts as one
// interval of 1/`fps` second for the limit, whatever time really passed: the caller encodes only when the
// link can take a picture, so an interval is what one picture may use.
//
// The limit is kept here, not by x264: each picture gets one constant quantiser, chosen from what the last
// picture of its kind cost at its quantiser (bytes halve for every 6 steps). x264's own rate control (CRF
// with VBV) first makes a half-size copy of every picture and searches motion in it to predict its cost: on
// 1080p screen material that is a third of all the encoder's work (46 against 31 million instructions a
// picture). A picture much larger than the last one of its kind (a new window over the whole screen) can
// exceed its share once; what it took beyond is owed, and the pictures after it pay it back. A keyframe too
// large for the link at the quality ceiling comes coarse, and the pictures after it refine it a few steps at
// a time.
//
// Threads: one encoder belongs to the thread that calls it (the capture and encode thread). Pictures larger
// than 1080p are cut into slices that x264's own threads encode at once (sliced threads: each picture still
// comes out of its own call); smaller ones are encoded on the calling thread alone. Each call costs only
// CPU.

#include <QByteArray>
#include <QSize>
#include <cstdint>
#include <optional>
#include <vector>

struct x264_t;

namespace tavro {

class H264Encoder {
public:
    struct Params {
        int fps = 30;        // 1..120: pictures a second, the interval the rate limit is spread over
        int crf = 26;        // 0..51, lower is better: the quality ceiling (the lowest quantiser used)
        int maxKbps = 20000; // 1..2000000: the rate limit, in kilobits a second
        int bufferMs = 0;    // 0..10000: what the limit may be exceeded by at once, in ms of `maxKbps`;
                             // 0: one 1/fps interval
        bool intraRefresh = false;

        bool operator==(const Params&) const = default;
    };

    // One encoded picture.
    struct Frame {
        QByteArray bytes;      // one access unit, Annex-B (start codes before every NAL unit)
        bool keyframe = false; // an IDR picture: a decoder can start here
        QSize size;
    };

    // The largest picture encoded: the largest display a host shares (8K).
    static constexpr int maxWidth = 8192;
    static constexpr int maxHeight = 8192;

    H264Encoder();
    ~H264Encoder();
    H264Encoder(const H264Encoder&) = delete;
    H264Encoder& operator=(const H264Encoder&) = delete;

    // Adopts `params` for the next picture. A change of quality or rate limit keeps the stream going (no
    // keyframe); a change of frame rate or intra refresh starts a new stream with a keyframe. False, with
    // nothing changed, when a value is out of range or x264 refuses it.
    bool configure(const Params& params);
    const Params& params() const { return m_params; }

    // The picture of `width` x `height` pixels at `bgrx` (4 bytes a pixel, blue first, `stride` bytes a
    // row), encoded as the next picture of the stream, a keyframe when `forceKeyframe` or when the stream
    // starts (first picture, new size, new frame rate). Width and height must be even and at most the
    // maxima. None when the picture is refused or x264 fails; the next picture is then a keyframe.
    std::optional<Frame> encode(const uint8_t* bgrx, int width, int height, int stride, bool forceKeyframe);

private:
    bool open(QSize size, const Params& params);
    void close();
    int chooseQuantiser(bool keyframe, QSize size) const;
    void account(bool keyframe, int quantiser, qsizetype bytes);

    // What a picture cost at the quantiser it had: the estimate for the next one of its kind.
    struct Cost {
        double bytes = 0; // 0: none encoded yet
        int quantiser = 0;
    };

    x264_t* m_encoder = nullptr;
    Params m_params;
    QSize m_size;               // the size the open encoder was made for
    int64_t m_pts = 0;          // pictures encoded since the encoder was opened
    std::vector<uint8_t> m_yuv; // the picture as 4:2:0 planes, reused while the size stays
    Cost m_lastPredicted;       // the last predicted picture, or the keyframe after which none came yet
    Cost m_lastKeyframe;        // the last keyframe, of any stream of this size
    double m_owed = 0;          // bytes spent beyond the rate limit, still to be paid back
};

} // namespace tavro
