#pragma once

#include <QString>
#include <utility>
#include <variant>

namespace tavro {

// Why a native host call did not give a usable answer.
struct NativeError {
    enum class Kind {
        Platform,      // the native layer answered with an error reply (`code`, `message`)
        Type,          // the reply had the wrong shape; `message` says what was wrong
        CameraFailure, // "latestCameraFrame" reported a camera in error; `message` is the camera's text
    };
    Kind kind = Kind::Platform;
    QString code;    // Platform only, e.g. "capture", "camera"
    QString message; // may be empty for Platform

    // What a viewer is told: the message, or the code when the message is empty.
    QString text() const { return message.isEmpty() ? code : message; }
};

// The outcome of one facade call: a value, or the error that replaced it. Failures are values here; nothing
// throws.
template <typename T = std::monostate> class NativeResult {
public:
    NativeResult(T value) : m_v(std::move(value)) {}
    NativeResult(NativeError error) : m_v(std::move(error)) {}

    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const T& value() const { return std::get<0>(m_v); }
    T& value() { return std::get<0>(m_v); }
    // Only when !ok().
    const NativeError& error() const { return std::get<1>(m_v); }

private:
    std::variant<T, NativeError> m_v;
};

} // namespace tavro
