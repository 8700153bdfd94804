/*
 * Picks one camera source and gives it to the caller to own; the environment is read on each call,
 * never cached.
 */
#include "camera/system_camera_source.h"

#include "camera/test_pattern_camera_source.h"
#include "camera/v4l2_camera_source.h"

namespace tavro {

std::unique_ptr<CameraSource> systemCameraSource()
{
    if (auto options = TestPatternCameraSource::fromEnvironment())
        return std::make_unique<TestPatternCameraSource>(std::move(*options));
    return std::make_unique<V4l2CameraSource>();
}

} // namespace tavro
