#pragma once

// The packets of sound between their arrival and their turn to play, one 10 ms frame each, in sequence.
// It holds back `target` packets before it starts (and after it ran dry), so that a packet a little late
// still comes in time; it grows that target by one when it ran dry while sound was still coming (an
// underrun: the next packet carried on where the last one ended), and shrinks it by one after a long stretch
// without one. A silent host sends nothing: running dry then is no underrun, since the next packet starts a
// new stretch of sound (its timestamp jumps).
//
// Not thread-safe; its owner locks.

#include "core/sound_packet.h"

#include <map>

namespace tavro {

class SoundJitterBuffer {
public:
    static constexpr int minTarget = 1;
    static constexpr int startTarget = 2; // 20 ms: a loopback or LAN link's jitter
    static constexpr int maxTarget = 12;  // 120 ms: beyond that sound would lag the picture visibly
    // More than this many packets beyond the target are played late, so the oldest is dropped instead.
    static constexpr int maxExcess = 3;
    // Frames played without an underrun before the target shrinks by one: 10 s.
    static constexpr int shrinkAfterFrames = 1000;
    // A packet this far from the one expected (either way) starts the sequence again: the sender restarted
    // (a new link), and its numbers start anew.
    static constexpr int resyncDistance = 200;
    // Two packets whose timestamps lie at most this far apart belong to one stretch of sound.
    static constexpr qint64 contiguousUs = 15000;

    enum class Turn {
        Play,    // `packet` is the one to play
        Conceal, // its packet is missing while later ones are here: the decoder makes one up
        Wait,    // nothing to play (silence, buffering, or dry)
    };
    struct Next {
        Turn turn = Turn::Wait;
        SoundPacket packet;
    };

    void push(SoundPacket packet);
    // The next 10 ms frame's turn; called once for each frame the output plays.
    Next next();

    int depth() const { return int(m_packets.size()); }
    int target() const { return m_target; }
    qint64 underruns() const { return m_underruns; }
    qint64 lost() const { return m_lost; }       // concealed, or arrived after their turn
    qint64 dropped() const { return m_dropped; } // played too late to keep, dropped to catch up
    qint64 received() const { return m_received; }

private:
    bool before(quint32 a, quint32 b) const { return qint32(a - b) < 0; }

    // Keyed by sequence, all from m_expected on. Sequence numbers wrap after 2^32 packets (16 months of
    // sound); a wrap while buffering only starts that one stretch at the wrong packet.
    std::map<quint32, SoundPacket> m_packets;
    bool m_started = false;
    bool m_playing = false;
    bool m_dry = false; // ran dry since the last frame played
    quint32 m_expected = 0;
    qint64 m_lastTimestampUs = 0;
    int m_target = startTarget;
    int m_framesSinceUnderrun = 0;
    qint64 m_underruns = 0;
    qint64 m_lost = 0;
    qint64 m_dropped = 0;
    qint64 m_received = 0;
};

} // namespace tavro
