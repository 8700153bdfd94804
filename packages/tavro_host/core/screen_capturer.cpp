#include "core/screen_capturer.h"

#include "api/native_log.h"
#include "encode/h264_encoder.h"
#include "encode/jpeg_encoder.h"

#include <chrono>
#include <cstring>
#include <libyuv/scale_argb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

// X headers last: their macros break Qt headers included after them.
#include "x11/x_screen_grabber.h"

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

void finish(std::vector<ScreenCapturer::Done> dones, const QString& error)
{
    for (auto& done : dones)
        done(error);
}
} // namespace

ScreenCapturer::ScreenCapturer(QByteArray displayName)
    : ScreenCapturer(Opener([name = std::move(displayName)]() -> std::unique_ptr<ScreenSource> {
          return XScreenGrabber::open(name);
      }))
{
}

ScreenCapturer::ScreenCapturer(Opener open)
    : m_open(std::move(open)), m_wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      m_encoder(std::make_unique<JpegEncoder>()), m_h264(std::make_unique<H264Encoder>())
{
}

ScreenCapturer::~ScreenCapturer()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    wake();
    if (m_thread.joinable())
        m_thread.join();
    if (m_wakeFd >= 0)
        close(m_wakeFd);
}

void ScreenCapturer::start(const CaptureParams& params, Done done)
{
    if (params.h264)
        qCInfo(Log::native,
               "screen capture as H.264: %d fps, at most %d px wide, quality ceiling %d, %d kbit/s",
               params.fps, params.maxWidth, params.h264Crf(),
               params.maxKbps > 0 ? params.maxKbps : CaptureParams::defaultMaxKbps);
    else
        qCInfo(Log::native, "screen capture as JPEG (TurboJPEG): %d fps, at most %d px wide, quality %d",
               params.fps, params.maxWidth, params.jpegQuality());
    {
        std::unique_lock lock(m_mutex);
        if (m_wanted && m_running) {
            // A start while running is a new viewer: an H.264 picture made for the last one is not for it.
            if (params.h264) {
                if (m_latest && m_latest->h264)
                    m_latest.reset();
                m_keyframe = m_newPicture = true;
            }
            lock.unlock();
            update(params);
            done({});
            return;
        }
        m_params = params;
        m_wanted = true;
        m_keyframe = true;
        m_pending.push_back(std::move(done));
    }
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
    wake();
}

void ScreenCapturer::update(const CaptureParams& params)
{
    {
        std::lock_guard lock(m_mutex);
        if (params.maxWidth != m_params.maxWidth)
            m_newPicture = true;
        if (params.h264 != m_params.h264) {
            // A picture of the other codec is of no use to anyone now.
            m_latest.reset();
            m_newPicture = m_keyframe = true;
            m_demand = false;
        }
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
        m_demand = false;
        pending.swap(m_pending);
    }
    wake();
    finish(std::move(pending), {});
}

std::optional<EncodedFrame> ScreenCapturer::latestFrame(qint64 afterSeq)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_params.h264) {
            if (m_latest && m_latest->seq > afterSeq)
                return m_latest; // shares the JPEG bytes
            return std::nullopt;
        }
        if (m_latest)
            return std::exchange(m_latest, std::nullopt);
        if (m_demand || !m_wanted)
            return std::nullopt;
        m_demand = true;
    }
    wake();
    return std::nullopt;
}

void ScreenCapturer::selectOutput(const OutputChoice& choice)
{
    {
        std::lock_guard lock(m_mutex);
        if (choice == m_choice)
            return;
        m_choice = choice;
        m_choiceChanged = true;
    }
    wake();
}

ResolvedOutput ScreenCapturer::output() const
{
    std::lock_guard lock(m_mutex);
    return m_output;
}

void ScreenCapturer::requestKeyframe()
{
    {
        std::lock_guard lock(m_mutex);
        m_keyframe = m_newPicture = true;
    }
    wake();
}

bool ScreenCapturer::mayMakePicture() const
{
    std::lock_guard lock(m_mutex);
    return !m_params.h264 || (m_demand && !m_latest);
}

ScreenCapturer::Stats ScreenCapturer::stats() const
{
    std::lock_guard lock(m_mutex);
    return m_stats;
}

void ScreenCapturer::wake()
{
    const uint64_t one = 1;
    if (m_wakeFd >= 0)
        (void)!write(m_wakeFd, &one, sizeof one);
}

void ScreenCapturer::waitFor(int xfd, std::chrono::nanoseconds timeout)
{
    pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {xfd, POLLIN, 0}};
    const timespec ts{time_t(timeout.count() / 1000000000), long(timeout.count() % 1000000000)};
    ppoll(fds, xfd >= 0 ? 2 : 1, timeout.count() < 0 ? nullptr : &ts, nullptr);
    uint64_t count = 0;
    (void)!read(m_wakeFd, &count, sizeof count);
}

void ScreenCapturer::run()
{
    std::unique_ptr<ScreenSource> grabber;
    Clock::time_point nextPicture{}, lastPointerLook{}, pointerBusyUntil{}, lastOutputCheck{};
    OutputChoice capturing; // what `grabber` was told to capture
    bool changed = false;

    for (;;) {
        CaptureParams params;
        std::optional<OutputChoice> choice; // a new one, to be applied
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
            if (std::exchange(m_choiceChanged, false) || !grabber)
                choice = m_choice;
            if (grabber && wanted)
                started.swap(m_pending);
        }
        if (!wanted) {
            if (grabber) {
                grabber.reset();
                std::lock_guard lock(m_mutex);
                m_running = false;
                m_output = {};
            }
            waitFor(-1, std::chrono::nanoseconds(-1));
            continue;
        }
        if (!grabber) {
            grabber = m_open();
            if (grabber && !grabber->choose(*choice))
                grabber.reset();
            capturing = *choice;
            {
                std::lock_guard lock(m_mutex);
                m_running = grabber != nullptr;
                if (!grabber)
                    m_wanted = false; // a later start tries again from the beginning
                started.swap(m_pending);
                m_output = grabber ? grabber->resolved() : ResolvedOutput{};
            }
            lastOutputCheck = Clock::now();
            finish(std::move(started), grabber ? QString() : noDisplay);
            changed = true; // a start always gives a first picture
            continue;
        }
        if (!started.empty()) {
            finish(std::move(started), {});
            changed = true;
        }

        changed |= grabber->takeChanges();
        if (choice) {
            capturing = *choice;
            grabber->choose(capturing);
            changed = true;
            lastOutputCheck = Clock::now();
        } else if (capturing.kind == OutputChoice::Kind::Named &&
                   Clock::now() - lastOutputCheck >= outputRecheck) {
            lastOutputCheck = Clock::now();
            changed |= grabber->recheck();
        }
        if (!grabber->valid()) {
            // The output cannot be captured any more: capture ends, the last picture stays readable.
            grabber.reset();
            std::lock_guard lock(m_mutex);
            m_running = m_wanted = false;
            m_output = {};
            continue;
        }
        {
            std::lock_guard lock(m_mutex);
            m_output = grabber->resolved();
        }

        const auto interval = std::chrono::nanoseconds(1000000000 / params.fps);
        const auto now = Clock::now();
        if (pointerHint)
            pointerBusyUntil = now + pointerBusyFor;
        const auto lookEvery =
            now < pointerBusyUntil ? interval : std::max<Clock::duration>(interval, restingPointerLook);
        if (now - lastPointerLook >= lookEvery) {
            lastPointerLook = now;
            if (grabber->pointerMoved()) {
                changed = true;
                pointerBusyUntil = now + pointerBusyFor;
            }
        }
        if (changed && now >= nextPicture && mayMakePicture()) {
            // Pictures keep a cadence of `fps` a second: one that came late (waking up and the X server take
            // time) is followed sooner, though never within half an interval, so that a screen that changes
            // all the time gets `fps` pictures a second. After a pause a new cadence starts.
            nextPicture = now - nextPicture >= interval
                              ? now + interval
                              : std::max(nextPicture + interval, now + interval / 2);
            changed = false;
            bool keyframe = false;
            {
                std::lock_guard lock(m_mutex);
                keyframe = std::exchange(m_keyframe, false);
            }
            makePicture(*grabber, params, keyframe);
        }
        // A change that may not be shown yet (H.264 waiting to be asked) waits for `latestFrame`'s wake.
        const auto wakeAt = std::min(changed && mayMakePicture() ? nextPicture : Clock::time_point::max(),
                                     lastPointerLook + lookEvery);
        waitFor(grabber->fd(), std::max<Clock::duration>(Clock::duration(0), wakeAt - Clock::now()));
    }
}

void ScreenCapturer::makePicture(ScreenSource& grabber, const CaptureParams& params, bool keyframe)
{
    const qint64 cpu0 = threadCpuNs(), wall0 = wallNs();
    const auto failed = [&] {
        // The keyframe asked for is still owed; the change stays to be shown.
        std::lock_guard lock(m_mutex);
        m_keyframe |= keyframe;
        m_newPicture = true;
    };
    if (!grabber.grab()) {
        failed();
        return;
    }
    const qint64 cpu1 = threadCpuNs(), wall1 = wallNs();
    const QSize out = params.outputSize({grabber.width(), grabber.height()});
    const uint8_t* pixels = grabber.pixels();
    int stride = grabber.stride();
    if (out != QSize(grabber.width(), grabber.height())) {
        m_scaled.resize(size_t(out.width()) * size_t(out.height()) * 4);
        libyuv::ARGBScale(grabber.pixels(), grabber.stride(), grabber.width(), grabber.height(),
                          m_scaled.data(), out.width() * 4, out.width(), out.height(), libyuv::kFilterBox);
        pixels = m_scaled.data();
        stride = out.width() * 4;
    }
    const qint64 cpu2 = threadCpuNs();
    QByteArray bytes;
    bool isKeyframe = false;
    std::shared_ptr<std::vector<uint8_t>> copy;
    if (params.h264 && params.pixels) {
        // The viewer is later sent parts of exactly this picture; the source buffer is reused by the next.
        const size_t row = size_t(out.width()) * 4;
        copy = std::make_shared<std::vector<uint8_t>>(row * size_t(out.height()));
        for (int y = 0; y < out.height(); ++y)
            memcpy(copy->data() + row * size_t(y), pixels + size_t(stride) * size_t(y), row);
    }
    if (params.h264) {
        H264Encoder::Params h;
        h.fps = params.fps;
        h.crf = params.h264Crf();
        h.maxKbps = params.maxKbps > 0 ? params.maxKbps : CaptureParams::defaultMaxKbps;
        m_h264->configure(h);
        if (auto frame = m_h264->encode(pixels, out.width(), out.height(), stride, keyframe)) {
            bytes = std::move(frame->bytes);
            isKeyframe = frame->keyframe;
        }
    } else {
        bytes = m_encoder->encode(pixels, out.width(), out.height(), stride, params.jpegQuality());
    }
    const qint64 cpu3 = threadCpuNs();
    if (bytes.isEmpty()) {
        failed();
        return;
    }
    std::lock_guard lock(m_mutex);
    // A picture finished after `stop` is not published: stopped capture holds no picture. Nor is one of a
    // codec no longer in use, or one whose viewer was replaced meanwhile (a keyframe is owed then).
    if (!m_wanted || params.h264 != m_params.h264 || (params.h264 && m_keyframe && !isKeyframe))
        return;
    ++m_seq;
    m_latest = EncodedFrame{m_seq, out.width(), out.height(), std::move(bytes), params.h264, isKeyframe};
    m_latest->outputLost = grabber.resolved().lost;
    m_latest->pixels = std::move(copy);
    if (params.h264)
        m_demand = false;
    m_stats.frames++;
    m_stats.grabNs += cpu1 - cpu0;
    m_stats.grabWallNs += wall1 - wall0;
    m_stats.scaleNs += cpu2 - cpu1;
    m_stats.encodeNs += cpu3 - cpu2;
    m_stats.pictureWallNs += wallNs() - wall0;
}

void ScreenCapturer::pointerActive()
{
    {
        std::lock_guard lock(m_mutex);
        m_pointerHint = true;
    }
    wake();
}

} // namespace tavro
