#pragma once

// An X display: capture through XShm on the capture thread's own connection, input through XTest on the
// input thread's. X has no permission to ask for: the screen can be captured exactly when a capture can be
// set up on the display, and `requestScreen` answers at once.

#include "core/desktop_backend.h"

#include <QByteArray>
#include <memory>

namespace tavro {

class X11DesktopBackend : public DesktopBackend {
public:
    // Null when `displayName` ($DISPLAY when empty) cannot be opened.
    static std::unique_ptr<X11DesktopBackend> open(const QByteArray& displayName);

    HostBackend kind() const override { return HostBackend::X11; }
    ScreenCapturer::Opener screenOpener() override;
    bool canCapture() const override { return m_canCapture; }
    QString captureReason() const override;
    InputSink& input() override { return *m_input; }
    void requestScreen(std::function<void(Result<>)> done) override { done({}); }

private:
    X11DesktopBackend(QByteArray name, std::unique_ptr<InputSink> input, bool canCapture);

    const QByteArray m_name;
    std::unique_ptr<InputSink> m_input;
    const bool m_canCapture;
};

} // namespace tavro
