#pragma once

#include "core/device_os.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace tavro {

// The application's line icons, one SVG file each: ui/shared/icons/NAME.svg on a 24-unit view box, stroked
// and filled in currentColor. paint() draws one in `color` (its alpha as the opacity), scaled into the
// largest square centred in the area; an unknown name draws nothing. Known names: names(), one per file.
// Any thread: icon items paint on the scene graph's render thread.
class IconPainter {
public:
    static void paint(QPainter& painter, const QRectF& area, const QString& name, const QColor& color);
    static QStringList names();
    // The icon of a device's operating system: "os_windows" (a desktop monitor), "os_macos" (a laptop),
    // "os_android" (the robot), "os_ios" (a phone), "os_linux" (a computer), "os_unknown" (other devices).
    static QString osIcon(DeviceOs os);
};

} // namespace tavro
