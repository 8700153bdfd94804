#pragma once

// The cameras the host offers when nothing else is given: the test pattern when the environment asks for it
// (TAVRO_TEST_CAMERA, see `TestPatternCameraSource`), else this computer's V4L2 cameras. Main thread.

#include "api/camera_source.h"

#include <memory>

namespace tavro {

std::unique_ptr<CameraSource> systemCameraSource();

} // namespace tavro
