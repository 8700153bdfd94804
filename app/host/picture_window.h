#pragma once

// How many pictures may be on the way to one viewer before the next is sent.
//
// A viewer that offers nothing gets the plain rule: at most `plainPictures` unacknowledged. A viewer that
// offers a sized window (agreed in "auth" and "welcome") gets one sized by what the link holds: bytes in
// flight up to the measured throughput times the least round trip, so that a far link is kept busy. Never
// fewer than `plainPictures`, so a link that has not been measured yet still streams; never more pictures
// than one least round trip plus one frame interval take to show, so that what waits on the way stays a
// bounded latency, not a queue.
//
// A sized window grows with what it lets through: another picture is admitted while the bytes in flight
// are below `probeGain` times the link's product, so the throughput measured next can rise above what this
// window allowed; the picture ceiling, not the bytes, bounds it on a link with room.
//
// Plain logic; main thread only.

#include <QtGlobal>
#include <chrono>

namespace tavro {

class PictureWindow {
public:
    // The plain protocol's rule, and the sized window's floor.
    static constexpr int plainPictures = 2;
    // Bytes in flight may reach this many times what the link was measured to hold: a window limits the
    // throughput it measures, so without the margin it could never learn that the link holds more.
    static constexpr int probeGain = 2;

    // What the window is measured against when a picture is about to be sent.
    struct Link {
        double throughputKbps = 0;            // what the acknowledgements amount to; 0: not measured yet
        std::chrono::microseconds leastRtt{}; // the least round trip seen lately; 0: none yet
        int fps = 30;                         // pictures a second asked for
    };

    void setSized(bool sized) { m_sized = sized; }
    bool sized() const { return m_sized; }

    // The most pictures the window ever holds on `link`.
    int pictureCeiling(const Link& link) const;
    // The bytes the link holds: throughput times the least round trip (0 when either is unknown).
    static qint64 linkBytes(const Link& link);
    // True when one more picture may be sent while `pictures` pictures of `bytes` bytes in all are
    // unacknowledged: always below the floor; on a plain window never at or above it.
    bool admits(int pictures, qint64 bytes, const Link& link) const;

private:
    bool m_sized = false;
};

} // namespace tavro
