#pragma once

#include "core/video_frame.h"
#include "viewer/tile_overlay.h"

#include <QImage>
#include <QObject>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tavro {

// Decodes the pictures of video frames on one worker thread of its own, strictly one after another in the
// order they were queued, so the event loop never waits for a decode. JPEG frames decode on their own; H.264
// frames (between our own peers) form one stream through an H264Decoder that lives on the worker, so after a
// failed or lost H.264 frame the following ones fail until a keyframe arrives.
//
// `decode` and the destructor are called on the thread that owns the decoder (the main thread). `decoded` is
// emitted on that thread once per queued frame, in queue order, whether the decode succeeded (a picture in
// QImage::Format_RGB32) or failed (a null picture). Destroying the decoder stops the worker after the decode
// in progress, if any; results not yet delivered are dropped.
//
// Between our own peers exact tiles (TileRefinement messages) go through the same queue, so that each is
// applied in its place among the pictures: the worker keeps a TileOverlay, draws the tiles over the H.264
// pictures and emits `refined` once per queued refinement.
class JpegDecoder : public QObject {
    Q_OBJECT
public:
    // Frames and bytes waiting with their JPEG. An honest host keeps two frames in flight; past either bound
    // a frame is queued without its bytes and reported as failed in its turn, so a flooding host can neither
    // grow memory nor build a backlog of work.
    static constexpr int maxQueuedFrames = 16;
    static constexpr qint64 maxQueuedBytes = 128 * 1024 * 1024;
    // An 8K display is the largest picture a host sends; a JPEG claiming more is refused before any buffer
    // is allocated (this bounds one decoded picture to about 133 MB).
    static constexpr qint64 maxPixels = qint64(7680) * 4320;

    explicit JpegDecoder(QObject* parent = nullptr);
    ~JpegDecoder() override;

    // Queues the JPEG of `frame` (shared with the caller, not copied) after every frame queued before.
    // `stream` names the link it came on: exact tiles never outlive their stream.
    void decode(const VideoFrame& frame, quint64 stream = 0);
    // Queues a TileRefinement message (shared, not copied) after everything queued before; past the queue's
    // bounds it is dropped, which loses the tiles of the next picture, never shows a stale one.
    // True when it was queued.
    bool refine(const QByteArray& message, quint64 stream = 0);

    // Frames queued and not yet delivered through `decoded`.
    int pending() const { return m_pending; }
    // Worker time spent decoding and converting, and the frames it was spent on; readable on any thread.
    qint64 decodeNs() const { return m_decodeNs.load(); }
    qint64 decodedFrames() const { return m_decodedFrames.load(); }

    // Decodes one JPEG on the calling thread: a Format_RGB32 picture, or null when the bytes are not a whole,
    // valid JPEG or claim more than `maxPixels`.
    static QImage decodeJpeg(QByteArrayView jpeg);

Q_SIGNALS:
    // `seq` is the frame's sequence number; `picture` is null when the frame did not decode.
    void decoded(quint32 seq, const QImage& picture);
    // Once per queued refinement that was not a damage message: the picture with the tile drawn, null when
    // the tile was refused.
    void refined(const QImage& picture);

private:
    struct Job {
        quint32 seq = 0;
        VideoFrame frame; // empty jpeg: skipped, reported as failed
        bool h264 = false;
        quint64 stream = 0;
        QByteArray refinement; // a TileRefinement message instead of a frame
        bool isRefinement = false;
    };
    // On the worker: applies a refinement; the picture with a tile drawn, else null.
    QImage applyRefinement(const QByteArray& message, bool& tile);
    void run();

    int m_pending = 0; // main thread only
    std::thread m_worker;
    std::mutex m_lock;              // guards m_queue, m_queuedWithBytes, m_queuedBytes and m_stopping
    std::condition_variable m_wake; // signalled when m_queue grows or m_stopping is set
    std::deque<Job> m_queue;        // frames not yet taken by the worker, oldest first
    int m_queuedWithBytes = 0;      // entries of m_queue that hold their JPEG
    qint64 m_queuedBytes = 0;       // the size of those JPEGs
    bool m_stopping = false;
    std::atomic<qint64> m_decodeNs{0};
    std::atomic<qint64> m_decodedFrames{0};
    // Worker only: the tiles over the pictures of `m_stream`, and the last picture delivered.
    TileOverlay m_overlay;
    QImage m_shown;
    quint64 m_stream = 0;
};

} // namespace tavro
