#pragma once

// Calls on the host channel from a test, waiting for the result.

#include <QCoroTask>
#include <optional>

namespace tavro::test {

template <typename T> T callHost(QCoro::Task<T> call)
{
    // Results have no default value, which QCoro::waitFor would need.
    std::optional<T> out;
    QCoro::waitFor([](QCoro::Task<T> c, std::optional<T>* into) -> QCoro::Task<> {
        into->emplace(co_await c);
    }(std::move(call), &out));
    return std::move(*out);
}

} // namespace tavro::test
