#pragma once

#include <QtGlobal>

namespace tavro {

// What a RemoteSession measures of its stream: frames and bytes per window (the caller closes each window
// with `roll`, once a second), totals since the session was made, and the protocol round trip from the
// timestamps its "ping" carries and the host's "pong" returns. A plain value; no clock of its own but the
// one the timestamps come from.
class SessionStats {
public:
    // The timestamp for an outgoing "ping": microseconds of the system clock.
    static qint64 pingStamp();

    // One video frame message of `bytes` arrived.
    void countFrame(qsizetype bytes);
    // Ends the window: fps and kbps become its counts, and a new window starts.
    void roll();
    // The host answered the "ping" stamped `stamp`; a stamp from the future counts as 0 ms.
    void pong(qint64 stamp);

    double fps() const { return m_fps; }   // frames in the last closed window
    double kbps() const { return m_kbps; } // kilobits in the last closed window
    int rttMs() const { return m_rttMs; }  // the last round trip; 0 until the first "pong"
    qint64 framesTotal() const { return m_framesTotal; }
    qint64 bytesTotal() const { return m_bytesTotal; }

private:
    double m_fps = 0;
    double m_kbps = 0;
    int m_rttMs = 0;
    qint64 m_framesTotal = 0;
    qint64 m_bytesTotal = 0;
    int m_windowFrames = 0;
    qint64 m_windowBytes = 0;
};

} // namespace tavro
