#pragma once

#include <QHashFunctions>
#include <QString>

namespace tavro {

// What the native host layer can do right now. The default value (all false, sizes 0) stands for a native
// layer that is absent or has not answered yet.
struct HostCaps {
    // A reason longer than this is cut by the native layer: it is shown on one row of the setup page.
    static constexpr qsizetype maxReasonLength = 300;

    bool supported = false; // the native layer answered
    int screenW = 0;        // main display size in logical points
    int screenH = 0;
    bool canCapture = false; // screen capture permitted
    bool canInput = false;   // input events may be posted
    bool canCamera = false;  // camera access authorised
    bool canH264 = false;    // screen pictures can be encoded as H.264
    QString backend{};       // how the screen and input are reached: "x11", "wayland", or empty when unknown
    QString captureReason{}; // why capture is not permitted, in the system's words (empty: none given)
    QString inputReason{};   // why input is not permitted, likewise

    bool operator==(const HostCaps&) const = default;
};

inline size_t qHash(const HostCaps& c, size_t seed = 0) noexcept
{
    return qHashMulti(seed, c.supported, c.screenW, c.screenH, c.canCapture, c.canInput, c.canCamera,
                      c.canH264, c.backend, c.captureReason, c.inputReason);
}

} // namespace tavro
