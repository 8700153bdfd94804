/*
 * Orders sound packets by sequence number and answers each request for a frame with play, conceal
 * or wait. push files arrivals and notices a restarted sequence or an underrun, while next moves
 * m_expected on by a turn. Both adjust m_target: push raises it after an underrun, next lowers it
 * after a long stretch without one.
 */
#include "viewer/sound_jitter_buffer.h"

#include <algorithm>
#include <cstdlib>

namespace tavro {

void SoundJitterBuffer::push(SoundPacket packet)
{
    ++m_received;
    // The unsigned difference read as signed tells early from late: packet 2 with 5 expected gives
    // -3.
    const qint32 distance = qint32(packet.seq - m_expected);
    if (!m_started || std::abs(qint64(distance)) > resyncDistance) {
        m_packets.clear();
        m_started = true;
        m_playing = false;
        m_dry = false;
        m_expected = packet.seq;
    } else if (distance < 0 || m_packets.count(packet.seq)) {
        if (distance < 0)
            ++m_lost; // its turn has passed: it was concealed
        return;
    }
    // m_expected stands still while dry, so equality means that no packet is missing in between.
    if (m_dry && packet.seq == m_expected && packet.timestampUs - m_lastTimestampUs <= contiguousUs) {
        ++m_underruns;
        m_target = std::min(maxTarget, m_target + 1);
        m_framesSinceUnderrun = 0;
    }
    m_dry = false;
    m_packets.emplace(packet.seq, std::move(packet));
}

SoundJitterBuffer::Next SoundJitterBuffer::next()
{
    if (!m_playing) {
        if (m_packets.empty() || depth() < m_target)
            return {};
        m_playing = true;
        m_expected = m_packets.begin()->first;
    }
    if (m_packets.empty()) {
        m_playing = false;
        m_dry = true;
        return {};
    }
    // With a target of 2, a depth of 6 drops packets until 5 remain; m_expected also steps over
    // gaps on the way.
    while (depth() > m_target + maxExcess) {
        const auto oldest = m_packets.find(m_expected);
        if (oldest != m_packets.end()) {
            m_packets.erase(oldest);
            ++m_dropped;
        }
        ++m_expected;
    }
    if (++m_framesSinceUnderrun >= shrinkAfterFrames) {
        m_framesSinceUnderrun = 0;
        m_target = std::max(minTarget, m_target - 1);
    }
    auto it = m_packets.find(m_expected);
    ++m_expected;
    if (it == m_packets.end()) {
        ++m_lost;
        return {Turn::Conceal, {}};
    }
    Next n{Turn::Play, std::move(it->second)};
    m_packets.erase(it);
    m_lastTimestampUs = n.packet.timestampUs;
    return n;
}

} // namespace tavro
