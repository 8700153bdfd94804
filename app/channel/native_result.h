#pragma once

#include "core/result.h"

#include <QString>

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

// The outcome of one facade call: a value, or the error that replaced it.
template <typename T = std::monostate> using NativeResult = Result<T, NativeError>;

} // namespace tavro
