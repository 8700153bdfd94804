#pragma once

// SoundCapture over PipeWire: a capture stream of the default output's monitor. It names no target, so the
// session manager links it to the default output and moves it when the default changes. Samples are cut
// into 10 ms frames and encoded on PipeWire's data thread; the packets wait in a queue that the main thread
// empties (one queued call per batch) and emits in order.

#include "channel/native_sound.h"

#include <QList>
#include <QMutex>
#include <memory>
#include <vector>

struct pw_stream;

namespace tavro {

class OpusFrameEncoder;
class PipeWireLink;

class PipeWireOutputCapture : public SoundCapture {
    Q_OBJECT
public:
    // At most this many packets (half a second) wait for the main thread; older ones are dropped, since a
    // main thread that far behind would only play them late.
    static constexpr int maxWaiting = 50;

    // Null when PipeWire cannot be reached or the stream not made; `why` says why.
    static std::unique_ptr<PipeWireOutputCapture> open(const QString& remote, QString* why);
    ~PipeWireOutputCapture() override;

private:
    struct Listener;
    PipeWireOutputCapture();
    // PipeWire's data thread.
    void process();
    // The main thread.
    void deliver();

    std::unique_ptr<PipeWireLink> m_link;
    std::unique_ptr<Listener> m_listener;
    pw_stream* m_stream = nullptr;
    // PipeWire's data thread only.
    std::unique_ptr<OpusFrameEncoder> m_encoder;
    std::vector<float> m_pending; // samples not yet a whole frame
    quint32 m_nextSeq = 0;
    // Guards m_waiting: filled by the data thread, emptied by the main thread.
    QMutex m_mutex;
    QList<SoundPacket> m_waiting;
};

} // namespace tavro
