#pragma once

#include <QString>

namespace tavro {

// A device's operating system as discovery and the handshake carry it.
enum class DeviceOs { Windows, Macos, Android, Ios, Linux, Unknown };

namespace Os {
QString name(DeviceOs os);      // "macos"
QString label(DeviceOs os);     // "macOS"
QString debugText(DeviceOs os); // "DeviceOs.macos"
// Exactly this name (case-sensitive); Unknown for none or any other text.
DeviceOs parse(const QString& name);
// The system this program runs on.
DeviceOs current();
// Apple systems, whose copy shortcut and key layout use Meta where others use Control.
bool isApple(DeviceOs os);
} // namespace Os

} // namespace tavro
