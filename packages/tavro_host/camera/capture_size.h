#pragma once

// The picture size to ask a camera for, given the width limit of the capture.

#include <QList>
#include <QSize>

namespace tavro {

// The wanted size for `maxWidth`: 1 to 640 wants 640 x 480, 641 to 1280 wants 1280 x 720, anything else
// (no limit, or above 1280) wants the largest size offered. Among `offered` sizes: the wanted one when it is
// offered; else the smallest (by area) that is at least as wide and as high, so pictures are only ever scaled
// down; else the largest. An invalid size when nothing is offered.
QSize chooseCaptureSize(const QList<QSize>& offered, int maxWidth);

} // namespace tavro
