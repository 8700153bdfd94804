#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <memory>

namespace tavro {

// `co_await nextSignal(sender, &Sender::signal)` resumes the coroutine once, from the event loop, after the
// signal's next emission.
//
// Use this rather than awaiting qCoro(sender, signal) for a signal that can fire more than once: QCoro queues
// one resumption per emission, and the second one runs after the first has resumed the coroutine, inside an
// awaiter that no longer exists (heap corruption, then a crash). Here every later emission finds the wait
// already over and does nothing; so does one that arrives after the coroutine was destroyed.
//
// The signal's arguments are not passed on; read the sender's state after the wait. With a `timeout`, the
// wait also ends when it passes, and the co_await gives false; otherwise true. A sender destroyed before it
// emits never resumes the coroutine (nor does its timeout).
template <typename Sender, typename Signal>
auto nextSignal(Sender* sender, Signal signal,
                std::chrono::milliseconds timeout = std::chrono::milliseconds(-1))
{
    struct Wait {
        std::coroutine_handle<> handle;
        bool over = false;
        bool timedOut = false;
    };
    struct Awaiter {
        Sender* sender;
        Signal signal;
        std::chrono::milliseconds timeout;
        std::shared_ptr<Wait> wait = std::make_shared<Wait>();
        QMetaObject::Connection connection;

        Awaiter(Sender* s, Signal sig, std::chrono::milliseconds t) : sender(s), signal(sig), timeout(t) {}
        // Moved only before the wait begins (into the coroutine's frame).
        Awaiter(Awaiter&& other) noexcept
            : sender(other.sender), signal(other.signal), timeout(other.timeout), wait(std::move(other.wait))
        {
        }
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter()
        {
            if (!wait)
                return;
            QObject::disconnect(connection);
            wait->over = true; // a resumption still queued finds nothing to resume
        }

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            wait->handle = handle;
            connection = QObject::connect(
                sender, signal, sender,
                [w = wait] {
                    if (w->over)
                        return;
                    w->over = true;
                    w->handle.resume();
                },
                Qt::QueuedConnection);
            if (timeout.count() >= 0) {
                QTimer::singleShot(timeout, sender, [w = wait] {
                    if (w->over)
                        return;
                    w->over = true;
                    w->timedOut = true;
                    w->handle.resume();
                });
            }
        }
        bool await_resume()
        {
            QObject::disconnect(connection);
            return !wait->timedOut;
        }
    };
    return Awaiter(sender, signal, timeout);
}

} // namespace tavro
