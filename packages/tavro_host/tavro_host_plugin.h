#pragma once

// The native host layer: answers every call of the host method channel for an X display.
//
// Capture and input run on their own threads with their own X connections, so no call waits for the X
// server on the main thread; "startCapture" replies once the capture thread has the display (or failed).
// The camera is captured by a `CameraStreamer` on its own thread; "startCamera" opens the device on the main
// thread so that its failure is the reply. The clipboard is read through Qt's clipboard when the program runs
// a QGuiApplication (see clipboard_files.h); without one, and for the keep-awake, lid-closed and
// start-at-sign-in methods, calls are answered not-implemented, which the application takes as "none" and
// "false".
//
// Threads: created, called and destroyed on the main thread; every reply is made there.

#include "camera_streamer.h"
#include "host/host_channel.h"
#include "input_injector.h"
#include "screen_capturer.h"

#include <QByteArray>
#include <QObject>
#include <QVariantMap>
#include <memory>

namespace tavro {

class TavroHostPlugin : public QObject, public HostMethodHandler {
    Q_OBJECT
public:
    // Connects to `displayName` ($DISPLAY when empty). Null when no X display can be opened; the program
    // then runs without a native layer. `cameras` null: `systemCameraSource()`; `cameraClock`: the time
    // the camera's rate limit and no-video check go by.
    static std::unique_ptr<TavroHostPlugin>
    create(const QByteArray& displayName = {}, std::unique_ptr<CameraSource> cameras = nullptr,
           CameraStreamer::Now cameraClock = CameraStreamer::Clock::now);
    ~TavroHostPlugin() override;

    void handle(const QString& method, const QVariant& argument, Reply reply) override;

    // What the capturer has spent so far (for measurements).
    ScreenCapturer::Stats captureStats() const { return m_capture.stats(); }

private:
    TavroHostPlugin(std::unique_ptr<XConnection> connection, const QByteArray& name, bool canCapture,
                    std::unique_ptr<CameraSource> cameras, CameraStreamer::Now cameraClock);
    QVariantMap capabilities() const;
    void startCapture(const CaptureParams& params, Reply reply);
    QVariant latestFrame(qint64 afterSeq) const;
    QVariantList cameras();
    HostReply startCamera(const HostArguments& args);
    QVariant latestCameraFrame(qint64 afterSeq) const;

    const bool m_canCapture;
    InputInjector m_input;
    CameraStreamer m_camera;
    ScreenCapturer m_capture; // last: its thread ends before anything it replies through goes away
};

} // namespace tavro
