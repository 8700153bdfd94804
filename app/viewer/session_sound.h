#pragma once

// A viewer session's sound: the host's sound packets (kind 6) played through a playback stream of the
// native layer, and the switches that govern them. The host sends only on links where both agreed in
// "welcome" and while its own switch and this viewer's are on; this viewer's switch ("speaker", the mute)
// is told to the host, which then stops sending, so a muted session costs nothing on the link.
//
// Packets wait in a SoundJitterBuffer and are decoded when the output asks for them, on the native layer's
// sound thread (the Opus decoder and its concealment of lost packets). Without a playback (a session made
// not to play, or no PipeWire here), what arrives is still counted, and recorded when asked.
//
// Main thread, except where said: the playback's thread only calls the pull function made here.

#include "core/json.h"
#include "core/result.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace tavro {

class SessionDispatch;
class SessionLink;
class SoundPlayback;
struct SoundPacket;
struct SoundRecording;

struct SoundStats {
    qint64 packets = 0;   // sound packets received
    qint64 bytes = 0;     // their messages' bytes
    qint64 lost = 0;      // never arrived, or after their turn
    qint64 concealed = 0; // frames the decoder made up for lost packets
    qint64 underruns = 0; // the buffer ran dry while sound was still coming
    qint64 malformed = 0; // packets dropped unread: wrong size or not Opus of 10 ms
    int bufferMs = 0;     // what the jitter buffer holds now
    int targetMs = 0;     // what it holds back before it plays
    // From the host's timestamp to the output (when playing) or to the arrival, the latest packet; meaningful
    // only when both ends read the same monotonic clock (one machine, measurements).
    double latencyMs = 0;
};

class SessionSound {
public:
    // `play`: open a playback stream when the host agrees; `hostName` names the stream and the reasons.
    SessionSound(SessionLink& link, QString hostName, bool play);
    ~SessionSound();

    // Registers the handlers of "sound" and of kind 6; `changed` is called when what the getters say changes.
    void attach(SessionDispatch& dispatch, std::function<void()> changed);
    // A link was welcomed; `agreed`: the host sends sound on it. The buffer starts anew (so do the host's
    // sequence numbers). Sends this viewer's switch when it is off.
    void welcomed(bool agreed);

    // The session ended: playing and recording stop, nothing more is taken until the next welcomed().
    void stop();

    bool agreed() const { return m_agreed; }
    // The host's side: its user's switch, and whether it can capture at all.
    bool hostOn() const { return m_hostOn; }
    // Why sound cannot play, for the control bar ("Sound needs PipeWire on {host}"); empty: nothing stops it.
    QString unavailableReason() const;
    // The speaker switch, for this session and its reconnects; the host is told.
    void setOn(bool on);
    bool on() const { return m_on; }
    // 0..1, applied to what is played.
    void setVolume(double volume);
    double volume() const;
    SoundStats stats() const;
    // Writes what arrives from now on into a WAV file at `path` (lost packets concealed, silent stretches as
    // silence), until the session ends.
    Result<> record(const QString& path);

private:
    struct Shared;
    void onPacket(const QByteArray& bytes);
    void onSwitch(const Json& message);
    void openPlayback();
    void recordPacket(const SoundPacket& packet);

    SessionLink& m_link;
    const QString m_hostName;
    const bool m_play;
    std::function<void()> m_changed;
    bool m_agreed = false;
    bool m_hostOn = true;
    bool m_hostHasNoPipeWire = false;
    bool m_on = true;
    QString m_playbackError; // why this device could not open a playback
    // Counted as packets arrive: packets, lost (gaps of the sequence), malformed, latency to the arrival.
    SoundStats m_arrival;
    bool m_arrivalStarted = false;
    quint32 m_arrivalExpected = 0;
    qint64 m_underrunsBefore = 0; // of the buffers of earlier links
    std::unique_ptr<SoundRecording> m_recording;
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<SoundPlayback> m_playback;
};

} // namespace tavro
