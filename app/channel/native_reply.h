#pragma once

// A reply that comes through a callback, for an implementation of NativeHost whose answer arrives later (a
// capture thread, the desktop portal, logind): `callback()` gives the function to hand on, and `co_await`
// on the reply waits until that function was called, at once when it already was.
//
// The function must be called at most once (later calls are ignored), on the main thread; the waiting
// coroutine resumes inside that call. A reply whose function is never called never resumes its waiter.

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tavro {

template <typename T> class NativeReply {
    struct State {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };

public:
    NativeReply() : m_state(std::make_shared<State>()) {}

    std::function<void(T)> callback() const
    {
        return [state = m_state](T value) {
            if (state->value)
                return;
            state->value.emplace(std::move(value));
            if (state->waiter)
                std::exchange(state->waiter, {}).resume();
        };
    }

    auto operator co_await() const
    {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->value.has_value(); }
            void await_suspend(std::coroutine_handle<> h) noexcept { state->waiter = h; }
            T await_resume() { return std::move(*state->value); }
        };
        return Awaiter{m_state};
    }

private:
    std::shared_ptr<State> m_state;
};

} // namespace tavro
