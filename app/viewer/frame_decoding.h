#pragma once

#include "core/video_frame.h"

#include <QImage>
#include <QObject>
#include <chrono>
#include <deque>
#include <memory>

namespace tavro {

class JpegDecoder;
class SessionLink;

// The pictures of a RemoteSession's stream. Every video frame is decoded on the JpegDecoder's worker thread
// in arrival order and acknowledged ("ack") once its decode finished or failed, on the link it came on only:
// a new host session may have sent a picture with the same sequence number. A failed H.264 frame keeps the
// last good picture and asks for a keyframe, at most once per 250 ms.
//
// Called on the session's thread; `pictureChanged` is emitted there. `link` must outlive the decoding.
class FrameDecoding : public QObject {
    Q_OBJECT
public:
    explicit FrameDecoding(SessionLink& link, QObject* parent = nullptr);
    ~FrameDecoding() override;

    // Queues `frame`, which came on the current link; it is the latest frame from now on.
    void decode(VideoFrame frame);
    // Queues a TileRefinement message that came on the current link (only when exact tiles were agreed):
    // a drawn tile changes the picture, and each tile taken or refused is counted to the host ("tileack").
    void refine(const QByteArray& message);
    // Tiles drawn on the current link.
    int tilesDrawn() const { return m_tilesDrawn; }
    // The bytes of every TileRefinement message queued since the decoding was made.
    qint64 refinementBytes() const { return m_refinementBytes; }
    // Stops the worker after its current decode and drops the results not delivered, the picture and the
    // latest frame. Nothing is decoded afterwards.
    void dispose();

    // The latest decoded picture (Format_RGB32); null before the first.
    QImage image() const { return m_image; }
    // The bytes of the latest frame, before decoding; valid until the next frame is queued.
    QByteArrayView lastFrame() const { return m_lastFrame.data; }
    // The mean time the worker took per picture, in milliseconds; 0 before the first or after dispose.
    double decodeMs() const;

Q_SIGNALS:
    void pictureChanged();

private:
    void onDecoded(quint32 seq, const QImage& picture);
    void onRefined(const QImage& picture);
    void requestKeyframe();

    SessionLink& m_link;
    std::unique_ptr<JpegDecoder> m_decoder;
    // The link generation and codec of each frame in the decoder, oldest first.
    struct Decoding {
        quint64 generation = 0;
        bool h264 = false;
    };
    std::deque<Decoding> m_decoding;
    std::deque<quint64> m_refining; // the link generation of each tile in the decoder, oldest first
    quint64 m_tileGeneration = 0;   // the link `m_tilesTaken` and `m_tilesDrawn` count on
    qint64 m_tilesTaken = 0;
    int m_tilesDrawn = 0;
    qint64 m_refinementBytes = 0;
    QImage m_image;
    VideoFrame m_lastFrame;
    std::chrono::steady_clock::time_point m_lastKeyframeRequest{};
};

} // namespace tavro
