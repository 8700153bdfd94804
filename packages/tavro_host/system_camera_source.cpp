/*
 * Chooses at each call: options found in the environment select the test pattern, and without them
 * V4L2 devices are used.
 */
#include "system_camera_source.h"

#include "test_pattern_camera_source.h"
#include "v4l2_camera_source.h"

namespace tavro {

std::unique_ptr<CameraSource> systemCameraSource()
{
    if (auto options = TestPatternCameraSource::fromEnvironment())
        return std::make_unique<TestPatternCameraSource>(std::move(*options));
    return std::make_unique<V4l2CameraSource>();
}

} // namespace tavro
