#pragma once

#include <coroutine>
#include <utility>
#include <vector>

namespace tavro {

// Something that happens at most once, for coroutines to wait on. `co_await` completes at once when it has
// already happened; otherwise fire() resumes every waiter synchronously, in the order they began waiting.
// Unlike waiting on a queued signal, a waiter cannot be lost because the sender is deleted before the queued
// call is delivered. The owner must fire it before it is destroyed. Main thread only.
class OneShot {
public:
    bool fired() const { return m_fired; }

    void fire()
    {
        if (m_fired)
            return;
        m_fired = true;
        for (std::coroutine_handle<> h : std::exchange(m_waiters, {}))
            h.resume();
    }

    auto operator co_await() noexcept
    {
        struct Awaiter {
            OneShot& event;
            bool await_ready() const noexcept { return event.m_fired; }
            void await_suspend(std::coroutine_handle<> h) { event.m_waiters.push_back(h); }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

private:
    bool m_fired = false;
    std::vector<std::coroutine_handle<>> m_waiters;
};

} // namespace tavro
