#pragma once

// This computer's cameras through V4L2.
//
// Listing: the nodes "video{N}" of the device folder, by N, that are V4L2 devices able to capture and stream.
// A node that cannot be opened for lack of permission is listed too (named from sysfs, not `permitted`), so
// that starting it reports the permission problem instead of "No camera found". A camera's id is its node's
// path; its name is the driver's card name; its facing comes from the camera orientation control, "external"
// without one.
//
// Opening: the picture size comes from `chooseCaptureSize` over the sizes the camera offers in the formats
// read here (MJPEG, YUYV, NV12, YUV 4:2:0, in this order of preference; formats the camera offers itself come
// before those libv4l2 converts to). Memory-mapped buffers; the device starts streaming on the first `next`.

#include "api/camera_source.h"
#include "camera/v4l2_io.h"

#include <QString>

namespace tavro {

class V4l2CameraSource final : public CameraSource {
public:
    // `deviceDir` holds the device nodes, `sysfsDir` the video4linux class folders (for names only).
    explicit V4l2CameraSource(V4l2Io& io = V4l2Io::system(), QString deviceDir = QStringLiteral("/dev"),
                              QString sysfsDir = QStringLiteral("/sys/class/video4linux"));

    QList<CameraDevice> devices() override;
    CameraOpenResult open(const CameraDevice& device, int maxWidth) override;

private:
    QString sysfsName(const QString& node) const;

    V4l2Io& m_io;
    const QString m_deviceDir;
    const QString m_sysfsDir;
};

} // namespace tavro
