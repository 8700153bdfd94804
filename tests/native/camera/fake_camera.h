#pragma once

// A camera that is not hardware, for the streamer and the dispatcher: it delivers exactly the pictures and
// failures a test hands it, at the times the test says, on a clock the test moves.

#include "api/camera_source.h"
#include "camera/camera_streamer.h"

#include <QByteArray>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace camera_test {

using namespace tavro;
using namespace std::chrono_literals;

// The time as the streamer sees it; tests move it by hand.
struct FakeClock {
    std::atomic<qint64> ns{1'000'000'000};
    void set(std::chrono::nanoseconds t) { ns = t.count(); }
    CameraStreamer::Now now()
    {
        return [this] { return CameraStreamer::Clock::time_point(std::chrono::nanoseconds(ns.load())); };
    }
};

// A camera that delivers exactly what the test hands it, at the time the test says.
class FakeCamera {
public:
    struct Event {
        QByteArray bytes;
        RawPicture picture; // `data` and `size` filled from `bytes`
        std::chrono::nanoseconds at{-1};
        bool fail = false;
        QString failure;
    };

    explicit FakeCamera(FakeClock& clock) : m_clock(clock) {}

    void deliver(QByteArray bytes, RawPicture picture, std::chrono::nanoseconds at)
    {
        push({std::move(bytes), picture, at, false, {}});
    }
    void fail(const QString& description) { push({{}, {}, std::chrono::nanoseconds(-1), true, description}); }

    // Waits until every event was handled and the capture thread waits for the next one.
    bool waitIdle()
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 5s, [this] { return m_events.empty() && m_waiting; });
    }

    class Stream final : public CameraStream {
    public:
        explicit Stream(FakeCamera& camera) : m_camera(camera) {}
        Result next(const std::function<void(const RawPicture&)>& use, QString& error) override
        {
            std::unique_lock lock(m_camera.m_mutex);
            m_camera.m_waiting = true;
            m_camera.m_changed.notify_all();
            m_camera.m_changed.wait(lock, [this] { return m_interrupted || !m_camera.m_events.empty(); });
            m_camera.m_waiting = false;
            if (m_interrupted)
                return Result::Interrupted;
            Event event = std::move(m_camera.m_events.front());
            m_camera.m_events.pop_front();
            lock.unlock();
            if (event.at.count() >= 0)
                m_camera.m_clock.set(event.at);
            if (event.fail) {
                error = event.failure;
                return Result::Failed;
            }
            RawPicture picture = event.picture;
            picture.data = reinterpret_cast<const uint8_t*>(event.bytes.constData());
            picture.size = std::size_t(event.bytes.size());
            use(picture);
            return Result::Picture;
        }
        void interrupt() override
        {
            std::lock_guard lock(m_camera.m_mutex);
            m_interrupted = true;
            m_camera.m_changed.notify_all();
        }

    private:
        FakeCamera& m_camera;
        bool m_interrupted = false; // guarded by the camera's mutex
    };

private:
    void push(Event event)
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
        m_changed.notify_all();
    }

    FakeClock& m_clock;
    std::mutex m_mutex; // guards the events and `m_waiting`
    std::condition_variable m_changed;
    std::deque<Event> m_events;
    bool m_waiting = false;
};

class FakeSource final : public CameraSource {
public:
    explicit FakeSource(FakeCamera& camera) : m_camera(camera) {}
    QList<CameraDevice> cameras;
    CameraOpenFailure failure = CameraOpenFailure::None;
    QString description;
    QStringList openedIds;
    QList<int> openedWidths;

    QList<CameraDevice> devices() override { return cameras; }
    CameraOpenResult open(const CameraDevice& device, int maxWidth) override
    {
        openedIds.append(device.id);
        openedWidths.append(maxWidth);
        if (failure != CameraOpenFailure::None)
            return {nullptr, failure, description};
        return {std::make_unique<FakeCamera::Stream>(m_camera), CameraOpenFailure::None, {}};
    }

private:
    FakeCamera& m_camera;
};

} // namespace camera_test
