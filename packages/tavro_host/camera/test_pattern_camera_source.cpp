/*
 * Draws a synthetic camera picture and hands it out at a steady pace, without any hardware. `open`
 * settles an even size and a bounded rate and builds a stream; each `next` waits for the due time,
 * has the painter redraw its one buffer and passes a view of that buffer to the callback. The view
 * holds only until the next `paint`, which overwrites it. `interrupt` shares just a flag with the
 * capture thread, under the mutex; the flag is not cleared again, so an interrupted stream gives
 * no more pictures.
 */
#include "camera/test_pattern_camera_source.h"

#include "camera/capture_size.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

namespace tavro {

namespace {

using Clock = std::chrono::steady_clock;

// A test camera is still a camera: no faster than the fastest real ones, and never stuck at 0.
constexpr int kMaxFps = 240;
// Enough pictures to run a demonstration for days before an "unplug" that was asked for.
constexpr int kMaxUnplugAfter = 100'000'000;
// The bars scroll across the picture once in this time, the square crosses it once in the other.
constexpr qint64 kBarsPeriodMs = 4000;
constexpr qint64 kSquarePeriodMs = 3000;

struct Yuv {
    uint8_t y, u, v;
};

// Full-range BT.601, as JPEG files use it.
constexpr Yuv fromRgb(double r, double g, double b)
{
    // Adding 0.5 before the cast rounds to the nearest integer. The upper bound is really reached:
    // pure blue gives u = 128 + 127.5 + 0.5 = 256, which does not fit a byte and becomes 255.
    const auto clamp = [](double x) { return uint8_t(std::clamp(x + 0.5, 0.0, 255.0)); };
    return {clamp(0.299 * r + 0.587 * g + 0.114 * b), clamp(128 - 0.168736 * r - 0.331264 * g + 0.5 * b),
            clamp(128 + 0.5 * r - 0.418688 * g - 0.081312 * b)};
}

constexpr std::array<Yuv, 8> kBars{fromRgb(255, 255, 255), fromRgb(255, 255, 0), fromRgb(0, 255, 255),
                                   fromRgb(0, 255, 0),     fromRgb(255, 0, 255), fromRgb(255, 0, 0),
                                   fromRgb(0, 0, 255),     fromRgb(0, 0, 0)};

// Seven-segment digits: bit 0 top, 1 top right, 2 bottom right, 3 bottom, 4 bottom left, 5 top left, 6
// middle.
constexpr std::array<uint8_t, 10> kSegments{0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

// Paints the pattern into 4:2:0 planes of an even size; keeps its buffers between pictures.
class PatternPainter {
public:
    // Both sides must be even, or the three planes do not fill the buffer exactly: 640 x 480 takes
    // 307200 bytes of luma and twice 76800 of chroma, 460800 together.
    PatternPainter(int width, int height)
        : m_width(width), m_height(height), m_picture(std::size_t(width) * height * 3 / 2),
          m_barsY(std::size_t(width) * 2), m_barsU(std::size_t(width)), m_barsV(std::size_t(width))
    {
        // Two periods of the bars side by side, so that any scrolled row is one copy.
        for (int x = 0; x < 2 * width; ++x) {
            // Since x % width is below width, the index stays within 0..7. At width 640 a bar is
            // 80 pixels wide: x = 79 gives bar 0, x = 80 gives bar 1, and x = 640 starts again at
            // bar 0.
            const Yuv c = kBars[std::size_t((x % width) * 8 / width)];
            m_barsY[std::size_t(x)] = c.y;
            // Each chroma sample takes the colour of the even column of its pair, so 2 * width
            // columns fill exactly `width` entries.
            if (x % 2 == 0) {
                m_barsU[std::size_t(x / 2)] = c.u;
                m_barsV[std::size_t(x / 2)] = c.v;
            }
        }
    }

    // Movement depends on `elapsedMs` alone; the other two arguments appear only as text. Every
    // row of the planes is written again, so nothing of the previous picture shows through.
    RawPicture paint(qint64 elapsedMs, qint64 number, std::chrono::system_clock::time_point wallClock)
    {
        const int w = m_width, h = m_height;
        // Kept even so that no chroma row, which covers two luma rows, lies half in the bars and
        // half in the ramp. Height 480 gives 320.
        const int barsHeight = (h * 2 / 3) & ~1;
        // Stays below w, so copying w bytes from here ends inside the two stored periods. At width
        // 640, 1000 ms into a period gives 160. It is even so that `shift / 2` moves the chroma by
        // the same distance as the luma.
        const int shift = int(elapsedMs % kBarsPeriodMs * w / kBarsPeriodMs) & ~1;
        for (int y = 0; y < h; ++y) {
            uint8_t* row = yPlane() + std::size_t(y) * w;
            if (y < barsHeight) {
                std::memcpy(row, m_barsY.data() + shift, std::size_t(w));
            } else {
                for (int x = 0; x < w; ++x)
                    row[x] = uint8_t(x * 255 / std::max(w - 1, 1)); // a grey ramp
            }
        }
        for (int y = 0; y < h / 2; ++y) {
            uint8_t* u = uPlane() + std::size_t(y) * (w / 2);
            uint8_t* v = vPlane() + std::size_t(y) * (w / 2);
            if (2 * y < barsHeight) {
                std::memcpy(u, m_barsU.data() + shift / 2, std::size_t(w / 2));
                std::memcpy(v, m_barsV.data() + shift / 2, std::size_t(w / 2));
            } else {
                // 128 is the neutral chroma value; without it the ramp would be tinted.
                std::memset(u, 128, std::size_t(w / 2));
                std::memset(v, 128, std::size_t(w / 2));
            }
        }

        // A square that goes back and forth across the lower third.
        const int side = std::max(2, (h - barsHeight) / 2);
        const qint64 phase = elapsedMs % (2 * kSquarePeriodMs);
        // A triangle wave: it rises for 3000 ms, then falls for 3000 ms. At phase 4000 it is 2000,
        // so at 640 x 480 with a side of 80 the square stands at 2000 * 560 / 3000 = 373, on its
        // way back.
        const qint64 along = phase < kSquarePeriodMs ? phase : 2 * kSquarePeriodMs - phase;
        const int squareX = int(along * std::max(w - side, 0) / kSquarePeriodMs);
        fill(squareX, barsHeight + (h - barsHeight - side) / 2, side, side, fromRgb(255, 128, 0));

        // Drawn last, so that the plate and its digits lie over the bars.
        paintClock(number, wallClock);

        RawPicture raw;
        raw.format = PixelFormat::I420;
        raw.width = w;
        raw.height = h;
        raw.stride = w;
        // Points into the painter's own buffer: the painter must outlive the view.
        raw.data = m_picture.data();
        raw.size = m_picture.size();
        raw.fullRange = true;
        return raw;
    }

private:
    uint8_t* yPlane() { return m_picture.data(); }
    uint8_t* uPlane() { return yPlane() + std::size_t(m_width) * m_height; }
    uint8_t* vPlane() { return uPlane() + std::size_t(m_width / 2) * (m_height / 2); }

    // Fills a rectangle (cut to the picture) with one colour.
    void fill(int x, int y, int w, int h, Yuv c)
    {
        const int x0 = std::clamp(x, 0, m_width), x1 = std::clamp(x + w, 0, m_width);
        const int y0 = std::clamp(y, 0, m_height), y1 = std::clamp(y + h, 0, m_height);
        // An empty or wholly outside rectangle ends here, before a negative length could reach
        // memset.
        if (x0 >= x1 || y0 >= y1)
            return;
        for (int row = y0; row < y1; ++row)
            std::memset(yPlane() + std::size_t(row) * m_width + x0, c.y, std::size_t(x1 - x0));
        const int cw = m_width / 2;
        // Chroma edges are rounded outwards, so that each luma row or column painted has its
        // colour too. Luma rows 3 to 5 touch chroma rows 1 and 2; row 2 of the picture then takes
        // the new colour while keeping its old brightness.
        for (int row = y0 / 2; row < (y1 + 1) / 2 && row < m_height / 2; ++row) {
            const int c0 = x0 / 2, c1 = std::min((x1 + 1) / 2, cw);
            std::memset(uPlane() + std::size_t(row) * cw + c0, c.u, std::size_t(c1 - c0));
            std::memset(vPlane() + std::size_t(row) * cw + c0, c.v, std::size_t(c1 - c0));
        }
    }

    // The local time "HH:MM:SS.mmm" and the picture's number below it, white on a black plate, top left.
    void paintClock(qint64 number, std::chrono::system_clock::time_point wallClock)
    {
        const auto sinceEpoch = wallClock.time_since_epoch();
        const std::time_t seconds =
            std::time_t(std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count());
        // Taken from the same time point as the seconds, so the two parts cannot disagree when a
        // second turns over between two clock readings.
        const int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
        std::tm local{};
        localtime_r(&seconds, &local);
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                      ms);
        char counter[16];
        // The remainder keeps the text at eight digits; after 99999999 the display starts again at
        // zero.
        std::snprintf(counter, sizeof counter, "%08lld", static_cast<long long>(number % 100'000'000));

        const int digitH = std::max(10, m_height / 12);
        const int pitch = digitH * 3 / 4;
        const int margin = digitH / 3;
        // Twelve pitches hold the time text, the longer of the two lines. At height 480 a digit is
        // 40 high, the pitch 30 and the margin 13, so the plate is 386 x 119. On a narrow picture
        // `fill` cuts it off.
        fill(0, 0, margin * 2 + pitch * 12, margin * 3 + digitH * 2, fromRgb(0, 0, 0));
        paintText(time, margin, margin, digitH);
        paintText(counter, margin, margin * 2 + digitH, digitH);
    }

    // The step to the next character is in the loop header, so `continue` still moves on: a
    // character without a shape leaves a gap of one pitch. The pitch must match the one in
    // `paintClock`, which sizes the plate by it.
    void paintText(const char* text, int x, int y, int digitH)
    {
        const Yuv white = fromRgb(255, 255, 255);
        // The stroke is at least 2 thick, so the smallest digits keep visible lines; a digit 40
        // high is 20 wide with strokes of 5.
        const int digitW = digitH / 2, t = std::max(2, digitH / 8), pitch = digitH * 3 / 4;
        const int half = digitH / 2;
        for (; *text; ++text, x += pitch) {
            const char ch = *text;
            if (ch == ':') {
                fill(x + digitW / 2 - t / 2, y + digitH / 4, t, t, white);
                fill(x + digitW / 2 - t / 2, y + digitH * 3 / 4 - t, t, t, white);
                continue;
            }
            if (ch == '.') {
                fill(x + digitW / 2 - t / 2, y + digitH - t, t, t, white);
                continue;
            }
            if (ch < '0' || ch > '9')
                continue;
            const uint8_t s = kSegments[std::size_t(ch - '0')];
            if (s & 0x01)
                fill(x, y, digitW, t, white);
            if (s & 0x02)
                fill(x + digitW - t, y, t, half, white);
            // The lower half takes what the upper one leaves, so an odd height has no gap: 45
            // splits into 22 and 23.
            if (s & 0x04)
                fill(x + digitW - t, y + half, t, digitH - half, white);
            if (s & 0x08)
                fill(x, y + digitH - t, digitW, t, white);
            if (s & 0x10)
                fill(x, y + half, t, digitH - half, white);
            if (s & 0x20)
                fill(x, y, t, half, white);
            if (s & 0x40)
                fill(x, y + half - t / 2, digitW, t, white);
        }
    }

    const int m_width;
    const int m_height;
    std::vector<uint8_t> m_picture;
    std::vector<uint8_t> m_barsY; // two periods of the bars, luma
    std::vector<uint8_t> m_barsU; // the same at half width, chroma
    std::vector<uint8_t> m_barsV;
};

class TestPatternStream final : public CameraStream {
public:
    // Divides by `fps`, which must therefore not be 0; `TestPatternCameraSource::open` clamps it
    // first. At 30 the interval is 33333333 ns.
    TestPatternStream(const TestPatternCameraSource::Options& options, QSize size)
        : m_options(options), m_interval(std::chrono::nanoseconds(std::chrono::seconds(1)) / options.fps),
          m_painter(size.width(), size.height())
    {
    }

    Result next(const std::function<void(const RawPicture&)>& use, QString& error) override
    {
        using Behaviour = TestPatternCameraSource::Options::Behaviour;
        std::unique_lock lock(m_mutex);
        // Time starts at the first call, not at construction, so a pause after opening does not
        // move the pattern, and the first picture is due at once.
        if (!m_started) {
            m_started = true;
            m_start = Clock::now();
            m_due = m_start;
        }
        // Checked before any wait, so `unplugAfter` 0 fails on the first call. The count no longer
        // grows after that, so later calls fail as well.
        if (m_options.behaviour == Behaviour::Unplug && m_delivered >= m_options.unplugAfter) {
            error = TestPatternCameraSource::unplugged;
            return Result::Failed;
        }
        const auto interrupted = [this] { return m_interrupted; };
        if (m_options.behaviour == Behaviour::Silent) {
            // Has no time limit: only `interrupt` ends it. The predicate sends a spurious wake-up
            // back to sleep and notices an interruption that came before the wait began.
            m_wake.wait(lock, interrupted);
            return Result::Interrupted;
        }
        // Returns the predicate's value, so false means that the due time has come. The predicate
        // is tested first, so an interruption wins even when the picture is already overdue.
        if (m_wake.wait_until(lock, m_due, interrupted))
            return Result::Interrupted;
        // Painting and the callback run without the mutex, so that `interrupt` does not have to
        // wait for them. What follows touches only the capture thread's members.
        lock.unlock();

        // Pictures stay on the grid of the first one; a late picture moves the grid instead of a burst.
        const auto now = Clock::now();
        m_due += m_interval;
        // With an interval of 33 ms and a picture due at 100, waking at 105 leaves the next one at
        // 133. Waking at 140 would put it at 133, already past, so it moves to 140: one picture
        // follows at once and the rest keep their spacing from there.
        if (m_due < now)
            m_due = now;
        const qint64 elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_start).count();
        // The count is raised after this, so the first picture shows number 0.
        use(m_painter.paint(elapsedMs, m_delivered, std::chrono::system_clock::now()));
        ++m_delivered;
        return Result::Picture;
    }

    void interrupt() override
    {
        // The flag changes under the mutex, so a waiter cannot test it, find it false and then
        // fall asleep after the notification has gone by.
        std::lock_guard lock(m_mutex);
        m_interrupted = true;
        m_wake.notify_all();
    }

private:
    const TestPatternCameraSource::Options m_options;
    const std::chrono::nanoseconds m_interval;
    // Capture thread only.
    PatternPainter m_painter;
    bool m_started = false;
    Clock::time_point m_start;
    Clock::time_point m_due;
    int m_delivered = 0;

    std::mutex m_mutex; // guards `m_interrupted`
    std::condition_variable m_wake;
    bool m_interrupted = false;
};

} // namespace

TestPatternCameraSource::TestPatternCameraSource() : TestPatternCameraSource(Options()) {}

TestPatternCameraSource::TestPatternCameraSource(Options options) : m_options(std::move(options)) {}

std::optional<TestPatternCameraSource::Options> TestPatternCameraSource::fromEnvironment()
{
    // `qgetenv` gives an empty array for an unset variable, which `parse` takes as no request and
    // does not log.
    return parse(qgetenv(environmentVariable));
}

std::optional<TestPatternCameraSource::Options> TestPatternCameraSource::parse(const QByteArray& value)
{
    Options options;
    if (value == "1")
        return options;
    if (value == "silent") {
        options.behaviour = Options::Behaviour::Silent;
        return options;
    }
    if (value.startsWith("unplug:")) {
        bool ok = false;
        // Skips the seven characters of "unplug:". Text that is not a number clears `ok`, and a
        // refused value such as "unplug:-1" falls through to the warning below.
        const int after = value.mid(7).toInt(&ok);
        if (ok && after >= 0 && after <= kMaxUnplugAfter) {
            options.behaviour = Options::Behaviour::Unplug;
            options.unplugAfter = after;
            return options;
        }
    }
    if (!value.isEmpty() && value != "0")
        qWarning("%s=%s is not a test camera (1, silent or unplug:N); using the real cameras",
                 environmentVariable, value.constData());
    return std::nullopt;
}

QList<CameraDevice> TestPatternCameraSource::devices()
{
    return {{cameraId, cameraName, QStringLiteral("external")}};
}

CameraOpenResult TestPatternCameraSource::open(const CameraDevice& device, int maxWidth)
{
    if (device.id != cameraId)
        return {nullptr, CameraOpenFailure::Other, unplugged};
    QSize size = chooseCaptureSize(m_options.sizes, maxWidth);
    // The chroma planes have half of each side, so odd sizes are rounded down. An invalid size of
    // -1 x -1 becomes -2 x -2 and is refused by the next check.
    size = QSize(size.width() & ~1, size.height() & ~1);
    if (size.width() < 2 || size.height() < 2)
        return {nullptr, CameraOpenFailure::Other, QStringLiteral("No picture size")};
    Options options = m_options;
    // Keeps the stream's division by `fps` away from zero; the copy is needed because `m_options`
    // is const.
    options.fps = std::clamp(options.fps, 1, kMaxFps);
    return {std::make_unique<TestPatternStream>(options, size), CameraOpenFailure::None, {}};
}

} // namespace tavro
