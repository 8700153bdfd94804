#pragma once

// How the native host layer reaches this session's desktop: its screen, its input and, where the
// application's own clipboard cannot see it, its clipboard. One implementation per kind of session
// (`X11DesktopBackend`, `WaylandDesktopBackend`); the layer holds the one that `HostBackendChoice` picked.
//
// Threads: created, called and destroyed on the main thread; `screenOpener`'s function runs on the capture
// thread.

#include "api/input_sink.h"
#include "core/host_backend.h"
#include "core/result.h"
#include "core/screen_capturer.h"

#include <QString>
#include <functional>

namespace tavro {

class XSelectionClipboard;

class DesktopBackend {
public:
    virtual ~DesktopBackend() = default;

    virtual HostBackend kind() const = 0;
    // What the capturer opens at each start. Asked for once, when the layer is made.
    virtual ScreenCapturer::Opener screenOpener() = 0;
    // Whether the screen may be captured now; when not, why, in the system's words.
    virtual bool canCapture() const = 0;
    virtual QString captureReason() const = 0;
    // Where input goes now; may change after `requestScreen`.
    virtual InputSink& input() = 0;
    // Asks for the screen (and input with it) unless it is already allowed; `done` once the answer is known,
    // with the refusal's text as the error. May call `done` before it returns.
    virtual void requestScreen(std::function<void(Result<>)> done) = 0;
    // The clipboard the file grab goes through; null: the application's own clipboard.
    virtual XSelectionClipboard* selectionClipboard() { return nullptr; }
};

} // namespace tavro
