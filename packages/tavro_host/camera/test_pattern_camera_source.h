#pragma once

// A camera that is not hardware: one camera, "Test pattern", delivering a moving picture (colour bars that
// scroll, a square that travels) with the wall-clock time to the millisecond and a picture counter, at its
// own frame rate. For tests, benchmarks and demonstrations on computers without a camera.
//
// It is used only when asked for, by the environment variable TAVRO_TEST_CAMERA (see `fromEnvironment`);
// then it is the host's only camera, so that what a viewer sees does not depend on the computer's hardware.
//
//   TAVRO_TEST_CAMERA=1         the test pattern
//   TAVRO_TEST_CAMERA=silent    a camera that opens but never sends a picture (the no-video error)
//   TAVRO_TEST_CAMERA=unplug:N  N pictures, then the camera fails as if unplugged ("No such device")
//
// Pictures are 4:2:0 planes with the full sample range, in a size chosen by `chooseCaptureSize` among the
// sizes it offers (640 x 480, 1280 x 720 and 1920 x 1080 by default). Threads as `CameraSource` says.

#include "api/camera_source.h"

#include <QSize>
#include <optional>

namespace tavro {

class TestPatternCameraSource final : public CameraSource {
public:
    static inline const char* const environmentVariable = "TAVRO_TEST_CAMERA";
    static inline const QString cameraId = QStringLiteral("test-pattern");
    static inline const QString cameraName = QStringLiteral("Test pattern");
    // The runtime failure's description when the camera is "unplugged".
    static inline const QString unplugged = QStringLiteral("No such device");

    struct Options {
        enum class Behaviour {
            Pictures, // pictures for as long as the camera runs
            Silent,   // never a picture
            Unplug,   // `unplugAfter` pictures, then a failure described as `unplugged`
        };
        Behaviour behaviour = Behaviour::Pictures;
        int unplugAfter = 0;
        int fps = 30; // pictures per second the camera delivers, 1..240
        QList<QSize> sizes{QSize(640, 480), QSize(1280, 720), QSize(1920, 1080)};
    };

    TestPatternCameraSource(); // the test pattern with the default options
    explicit TestPatternCameraSource(Options options);

    // The options that TAVRO_TEST_CAMERA asks for, or none when it is unset or holds no value above. An
    // unknown value is reported on the log and asks for nothing.
    static std::optional<Options> fromEnvironment();
    // The same for one value of the variable.
    static std::optional<Options> parse(const QByteArray& value);

    QList<CameraDevice> devices() override;
    CameraOpenResult open(const CameraDevice& device, int maxWidth) override;

private:
    const Options m_options;
};

} // namespace tavro
