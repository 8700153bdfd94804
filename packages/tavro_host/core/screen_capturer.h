#pragma once

// Captures the screen (the X display's chosen output, the primary one unless `selectOutput` said otherwise;
// or the Wayland portal's stream) as JPEG pictures on its own thread and keeps the newest one; or, with
// `CaptureParams::h264`, as an H.264 stream whose pictures are made only when they are asked for.
//
// A picture is made only when something changed (window contents, the cursor image or position, the output
// geometry), at once after a pause and then on a cadence of `fps` pictures a second at most (two pictures
// are at least half a 1/fps interval apart); an unchanged screen costs no copy and no encoding. Pictures
// are scaled to `CaptureParams::outputSize` and encoded at the quality in force when they are made.
// Sequence numbers grow by one per picture for the life of the capturer, across stops and starts.
//
// H.264: a picture of the stream is encoded only after `latestFrame` found none waiting (the caller asks only
// when it can send one) or `prepareFrame` asked for one ahead (the caller will soon be able to send one), and
// the encoded picture waits until `latestFrame` takes it: no encoded picture is
// ever replaced or dropped, except by `stop` or by a `start` (a new viewer), which also makes the next
// picture a keyframe, as do `requestKeyframe`, a new size and a change of codec.
//
// Threads: `start`, `update`, `stop` and `requestKeyframe` are called on one thread (the main thread);
// `latestFrame` and `stats` on any. The capture thread runs from the first `start` until destruction; the
// calls here never wait for it or for the display server.

#include "api/capture_params.h"
#include "api/encoded_frame.h"
#include "api/output_choice.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tavro {

class H264Encoder;
class JpegEncoder;
class PictureScaler;
class ScreenSource;

class ScreenCapturer {
public:
    // Called exactly once per `start`, on the capture thread or inside `start`/`stop`: an empty text once
    // capture runs, else the failure's description.
    using Done = std::function<void(const QString& error)>;

    // How often a pointer at rest is looked at: its first move shows within this time, and an unchanged
    // screen costs next to nothing. A pointer that moved, or `pointerActive`, makes it every frame interval
    // for `pointerBusyFor`.
    static constexpr std::chrono::milliseconds restingPointerLook{100};
    static constexpr std::chrono::milliseconds pointerBusyFor{1000};
    // A monitor set by hand can vanish without any event: a chosen monitor is looked up again this often.
    static constexpr std::chrono::milliseconds outputRecheck{1000};

    // The failure of a display that cannot be opened or captured.
    static inline const QString noDisplay = QStringLiteral("No display (Screen Recording not granted?)");

    // Time spent by the capture thread, in thread CPU nanoseconds unless said otherwise.
    struct Stats {
        qint64 frames = 0;
        qint64 grabNs = 0;     // copying the output and drawing the cursor
        qint64 grabWallNs = 0; // the same, in wall time: most of a copy is the server's work
        qint64 scaleNs = 0;
        qint64 encodeNs = 0;
        qint64 pictureWallNs = 0; // copying, scaling and encoding, in wall time
        qint64 threadNs = 0;      // everything the capture thread did, waiting for changes included
    };

    // Opens the screen to capture, on the capture thread, at each start; null when it cannot be captured.
    using Opener = std::function<std::unique_ptr<ScreenSource>()>;

    // `displayName`: the X display to capture; empty means $DISPLAY.
    explicit ScreenCapturer(QByteArray displayName);
    explicit ScreenCapturer(Opener open);
    ~ScreenCapturer();
    ScreenCapturer(const ScreenCapturer&) = delete;
    ScreenCapturer& operator=(const ScreenCapturer&) = delete;

    // Starts capturing with `params`. While capture runs already, applies `params` as `update` does and
    // calls `done` at once; while a start is under way, `done` gets that start's outcome.
    void start(const CaptureParams& params, Done done);
    // Adopts `params` from the next picture on; a new width limit also makes a new picture at once.
    void update(const CaptureParams& params);
    // Stops capturing and forgets the newest picture (a start still under way is reported as done).
    void stop();
    // Says that the pointer is about to move (input from the viewer): its moves show from the first one.
    void pointerActive();

    // Captures `choice` from the next picture on (made at once); kept across stops and starts.
    void selectOutput(const OutputChoice& choice);
    // The rectangle captured now; an empty one while capture does not run.
    ResolvedOutput output() const;

    // Makes the next H.264 picture a keyframe, at once.
    void requestKeyframe();

    // JPEG: the newest picture when its sequence number is greater than `afterSeq`. H.264: the waiting
    // picture, taken (it is returned once); when none waits, the next change is encoded.
    std::optional<EncodedFrame> latestFrame(qint64 afterSeq);
    // H.264: the next change is encoded as if `latestFrame` had found none waiting, without taking one.
    // Nothing when one waits or was asked for already, while capture is not wanted, or for JPEG.
    void prepareFrame();
    Stats stats() const;

private:
    void run();
    // On the capture thread: copies, scales and encodes the screen and publishes the picture.
    void makePicture(ScreenSource& grabber, const CaptureParams& params, bool keyframe);
    // Whether the capture thread may make a picture now (H.264: one was asked for and none waits).
    bool mayMakePicture() const;
    void wake();
    // Waits until the X connection `xfd` (when >= 0) is readable, `wake` was called or `timeout` (when not
    // negative) passed.
    void waitFor(int xfd, std::chrono::nanoseconds timeout);

    const Opener m_open;
    const int m_wakeFd;   // an eventfd that ends the capture thread's wait
    std::thread m_thread; // started by the first `start`; touched only by the thread that calls `start`
    // Used only on the capture thread:
    std::unique_ptr<JpegEncoder> m_encoder;
    std::unique_ptr<H264Encoder> m_h264;
    std::unique_ptr<PictureScaler> m_scaler;

    mutable std::mutex m_mutex;           // guards every field below it
    std::optional<EncodedFrame> m_latest; // H.264: the picture waiting to be taken
    qint64 m_seq = 0;
    CaptureParams m_params;
    bool m_wanted = false;      // between `start` and `stop`, or a failure
    bool m_running = false;     // the capture thread has a working display
    bool m_newPicture = false;  // make a picture at once, changed or not
    bool m_pointerHint = false; // `pointerActive` was called
    bool m_demand = false;      // H.264: a picture was asked for
    bool m_keyframe = false;    // H.264: the next picture is a keyframe
    bool m_quit = false;
    OutputChoice m_choice;
    bool m_choiceChanged = false; // `m_choice` is not yet what the capture thread captures
    ResolvedOutput m_output;      // what the capture thread captures
    std::vector<Done> m_pending;  // starts waiting for the capture thread
    Stats m_stats;
};

} // namespace tavro
