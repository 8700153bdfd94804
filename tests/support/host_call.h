#pragma once

// Calls on the host channel from a test, waiting for the result.

#include <QCoroTask>

namespace tavro::test {

template <typename T> T callHost(QCoro::Task<T> call)
{
    return QCoro::waitFor(std::move(call));
}

} // namespace tavro::test
