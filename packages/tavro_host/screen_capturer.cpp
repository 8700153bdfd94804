/*
 * Captures a display on one worker thread and keeps only the newest picture as a JPEG. Callers
 * change the wanted state, parameters and flags under `m_mutex` and then signal an eventfd; `run`
 * copies that state once per pass and does the slow X, scaling and encoding work without the lock.
 * Screen changes, pointer movement and a new width limit all lead to `makePicture`, paced to the
 * requested frame rate. Readers poll `latestFrame` with the last sequence number they saw.
 */
#include "screen_capturer.h"

#include "jpeg_encoder.h"

#include <chrono>
#include <libyuv/scale_argb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

// X headers last: their macros break Qt headers included after them.
#include "x_screen_grabber.h"

namespace tavro {

namespace {
using Clock = std::chrono::steady_clock;

qint64 threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

qint64 wallNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Called with `m_mutex` released, so a callback may call back into the capturer without deadlock.
void finish(std::vector<ScreenCapturer::Done> dones, const QString& error)
{
    for (auto& done : dones)
        done(error);
}
} // namespace

ScreenCapturer::ScreenCapturer(QByteArray displayName)
    : m_displayName(std::move(displayName)), m_wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      m_encoder(std::make_unique<JpegEncoder>())
{
}

ScreenCapturer::~ScreenCapturer()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    wake();
    // The join comes before the close because `run` polls the descriptor until it ends.
    if (m_thread.joinable())
        m_thread.join();
    if (m_wakeFd >= 0)
        close(m_wakeFd);
}

void ScreenCapturer::start(const CaptureParams& params, Done done)
{
    {
        std::unique_lock lock(m_mutex);
        if (m_wanted && m_running) {
            // `update` takes the same mutex, so it must be released first.
            lock.unlock();
            update(params);
            done({});
            return;
        }
        m_params = params;
        m_wanted = true;
        m_pending.push_back(std::move(done));
    }
    // The thread is made at the first start and outlives `stop`, parked until the next wake.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
    wake();
}

void ScreenCapturer::update(const CaptureParams& params)
{
    {
        std::lock_guard lock(m_mutex);
        // Only a new width limit forces a picture from an unchanged screen; other parameters apply
        // from the next picture on.
        if (params.maxWidth != m_params.maxWidth)
            m_newPicture = true;
        m_params = params;
    }
    wake();
}

void ScreenCapturer::stop()
{
    std::vector<Done> pending;
    {
        std::lock_guard lock(m_mutex);
        m_wanted = false;
        m_latest.reset();
        // Starts still waiting for an answer are completed here without an error, outside the
        // lock.
        pending.swap(m_pending);
    }
    wake();
    finish(std::move(pending), {});
}

std::optional<EncodedFrame> ScreenCapturer::latestFrame(qint64 afterSeq) const
{
    std::lock_guard lock(m_mutex);
    if (m_latest && m_latest->seq > afterSeq)
        return m_latest; // shares the JPEG bytes
    return std::nullopt;
}

ScreenCapturer::Stats ScreenCapturer::stats() const
{
    std::lock_guard lock(m_mutex);
    return m_stats;
}

void ScreenCapturer::wake()
{
    // The eventfd adds up wakes until it is read, so one sent before the thread begins to wait
    // still ends that wait at once.
    const uint64_t one = 1;
    if (m_wakeFd >= 0)
        (void)!write(m_wakeFd, &one, sizeof one);
}

// A negative `xfd` leaves the X connection out, and a negative timeout waits until a wake.
void ScreenCapturer::waitFor(int xfd, std::chrono::nanoseconds timeout)
{
    pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {xfd, POLLIN, 0}};
    const timespec ts{time_t(timeout.count() / 1000000000), long(timeout.count() % 1000000000)};
    ppoll(fds, xfd >= 0 ? 2 : 1, timeout.count() < 0 ? nullptr : &ts, nullptr);
    // One read clears all wakes gathered so far; the descriptor is non-blocking, so this returns
    // at once when the wait ended by timeout or X event.
    uint64_t count = 0;
    (void)!read(m_wakeFd, &count, sizeof count);
}

void ScreenCapturer::run()
{
    std::unique_ptr<XScreenGrabber> grabber;
    Clock::time_point nextPicture{}, lastPointerLook{}, pointerBusyUntil{};
    bool changed = false;

    for (;;) {
        CaptureParams params;
        bool wanted = false;
        bool pointerHint = false;
        std::vector<Done> started;
        {
            std::lock_guard lock(m_mutex);
            m_stats.threadNs = threadCpuNs();
            if (m_quit)
                break;
            wanted = m_wanted;
            params = m_params;
            changed |= std::exchange(m_newPicture, false);
            pointerHint = std::exchange(m_pointerHint, false);
            // Without an open grabber the callbacks stay queued, to be answered with the result of
            // the opening below. With one, a start soon after a stop is answered though the
            // display was never closed.
            if (grabber && wanted)
                started.swap(m_pending);
        }
        if (!wanted) {
            if (grabber) {
                grabber.reset();
                std::lock_guard lock(m_mutex);
                m_running = false;
            }
            // Nothing to watch while stopped, so only `wake` ends this wait.
            waitFor(-1, std::chrono::nanoseconds(-1));
            continue;
        }
        if (!grabber) {
            // Opened without the lock, so callers are not held up by the X server.
            grabber = XScreenGrabber::open(m_displayName);
            {
                std::lock_guard lock(m_mutex);
                m_running = grabber != nullptr;
                if (!grabber)
                    m_wanted = false; // a later start tries again from the beginning
                started.swap(m_pending);
            }
            finish(std::move(started), grabber ? QString() : noDisplay);
            changed = true; // a start always gives a first picture
            continue;
        }
        if (!started.empty()) {
            finish(std::move(started), {});
            changed = true;
        }

        changed |= grabber->takeChanges();
        if (!grabber->valid()) {
            // The output cannot be captured any more: capture ends, the last picture stays readable.
            grabber.reset();
            std::lock_guard lock(m_mutex);
            m_running = m_wanted = false;
            continue;
        }

        const auto interval = std::chrono::nanoseconds(1000000000 / params.fps);
        const auto now = Clock::now();
        if (pointerHint)
            pointerBusyUntil = now + pointerBusyFor;
        const auto lookEvery =
            now < pointerBusyUntil ? interval : std::max<Clock::duration>(interval, restingPointerLook);
        // The pointer is looked at once per picture interval while busy and no more often than
        // `restingPointerLook` otherwise; each movement found extends the busy period.
        if (now - lastPointerLook >= lookEvery) {
            lastPointerLook = now;
            if (grabber->pointerMoved()) {
                changed = true;
                pointerBusyUntil = now + pointerBusyFor;
            }
        }
        // A change that comes too early stays in `changed` until its time. With a 20 ms interval
        // and a picture due at 100: taken at 104, the next is due at 120; taken at 115, at 125;
        // taken at 125, a new cadence puts it at 145.
        if (changed && now >= nextPicture) {
            // Pictures keep a cadence of `fps` a second: one that came late (waking up and the X server take
            // time) is followed sooner, though never within half an interval, so that a screen that changes
            // all the time gets `fps` pictures a second. After a pause a new cadence starts.
            nextPicture = now - nextPicture >= interval
                              ? now + interval
                              : std::max(nextPicture + interval, now + interval / 2);
            changed = false;
            makePicture(*grabber, params);
        }
        // A pending change adds the picture's due time to the deadline; otherwise only the next
        // pointer look limits the wait, and X events end it sooner.
        const auto wakeAt =
            std::min(changed ? nextPicture : Clock::time_point::max(), lastPointerLook + lookEvery);
        // Clamped to zero because an overdue, negative wait would mean waiting forever.
        waitFor(grabber->fd(), std::max<Clock::duration>(Clock::duration(0), wakeAt - Clock::now()));
    }
}

// Runs on the capture thread and takes the lock only to publish. A failed grab or encode leaves
// the previous picture and the statistics as they were.
void ScreenCapturer::makePicture(XScreenGrabber& grabber, const CaptureParams& params)
{
    const qint64 cpu0 = threadCpuNs(), wall0 = wallNs();
    if (!grabber.grab())
        return;
    const qint64 cpu1 = threadCpuNs(), wall1 = wallNs();
    const ShmImage& image = grabber.image();
    const QSize out = params.outputSize({image.width(), image.height()});
    const uint8_t* pixels = image.pixels();
    int stride = image.stride();
    if (out != QSize(image.width(), image.height())) {
        m_scaled.resize(size_t(out.width()) * size_t(out.height()) * 4);
        libyuv::ARGBScale(image.pixels(), image.stride(), image.width(), image.height(), m_scaled.data(),
                          out.width() * 4, out.width(), out.height(), libyuv::kFilterBox);
        pixels = m_scaled.data();
        stride = out.width() * 4;
    }
    const qint64 cpu2 = threadCpuNs();
    QByteArray jpeg = m_encoder->encode(pixels, out.width(), out.height(), stride, params.jpegQuality());
    const qint64 cpu3 = threadCpuNs();
    if (jpeg.isEmpty())
        return;
    std::lock_guard lock(m_mutex);
    // A picture finished after `stop` is not published: stopped capture holds no picture.
    if (!m_wanted)
        return;
    // The number is not reset by a stop, so a reader's last seen number still works after a
    // restart.
    ++m_seq;
    m_latest = EncodedFrame{m_seq, out.width(), out.height(), std::move(jpeg)};
    m_stats.frames++;
    // Running totals over published pictures; divided by `frames` they give means. CPU times cover
    // this thread only, while wall times include waiting.
    m_stats.grabNs += cpu1 - cpu0;
    m_stats.grabWallNs += wall1 - wall0;
    m_stats.scaleNs += cpu2 - cpu1;
    m_stats.encodeNs += cpu3 - cpu2;
    m_stats.pictureWallNs += wallNs() - wall0;
}

// Only leaves a hint; `run` then looks at the pointer at the picture rate for `pointerBusyFor`.
void ScreenCapturer::pointerActive()
{
    {
        std::lock_guard lock(m_mutex);
        m_pointerHint = true;
    }
    wake();
}

} // namespace tavro
