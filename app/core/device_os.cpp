/*
 * Translates between the operating system enum, the lower-case names that travel between devices,
 * and the labels people read. parse looks its text up through name, so the two directions cannot
 * drift apart. current is settled at compile time.
 */
#include "core/device_os.h"

#include <QCoreApplication>

namespace tavro::Os {

namespace {
// The translation context of these texts.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Os)
};
} // namespace

namespace {
// parse finds only what is listed here: an enum value left out would be read back as Unknown.
constexpr DeviceOs all[] = {DeviceOs::Windows, DeviceOs::Macos, DeviceOs::Android,
                            DeviceOs::Ios,     DeviceOs::Linux, DeviceOs::Unknown};
}

QString name(DeviceOs os)
{
    // Without a default case the compiler can warn when a new system is not handled; the return
    // after the switch covers a value outside the enum.
    switch (os) {
    case DeviceOs::Windows:
        return QStringLiteral("windows");
    case DeviceOs::Macos:
        return QStringLiteral("macos");
    case DeviceOs::Android:
        return QStringLiteral("android");
    case DeviceOs::Ios:
        return QStringLiteral("ios");
    case DeviceOs::Linux:
        return QStringLiteral("linux");
    case DeviceOs::Unknown:
        return QStringLiteral("unknown");
    }
    return QStringLiteral("unknown");
}

QString label(DeviceOs os)
{
    switch (os) {
    case DeviceOs::Windows:
        return QStringLiteral("Windows");
    case DeviceOs::Macos:
        return QStringLiteral("macOS");
    case DeviceOs::Android:
        return QStringLiteral("Android");
    case DeviceOs::Ios:
        return QStringLiteral("iOS");
    case DeviceOs::Linux:
        return QStringLiteral("Linux");
    case DeviceOs::Unknown:
        // The only label that is translated; system names stay the same in every language.
        return Text::tr("Device");
    }
    return Text::tr("Device");
}

QString debugText(DeviceOs os)
{
    return QStringLiteral("DeviceOs.") + name(os);
}

DeviceOs parse(const QString& text)
{
    for (DeviceOs os : all)
        if (name(os) == text)
            return os;
    return DeviceOs::Unknown;
}

DeviceOs current()
{
#if defined(Q_OS_MACOS)
    return DeviceOs::Macos;
#elif defined(Q_OS_WIN)
    return DeviceOs::Windows;
#elif defined(Q_OS_ANDROID)
    // Must be tested before Linux, because Qt defines Q_OS_LINUX on Android as well.
    return DeviceOs::Android;
#elif defined(Q_OS_IOS)
    return DeviceOs::Ios;
#elif defined(Q_OS_LINUX)
    return DeviceOs::Linux;
#else
    return DeviceOs::Unknown;
#endif
}

bool isApple(DeviceOs os)
{
    return os == DeviceOs::Macos || os == DeviceOs::Ios;
}

} // namespace tavro::Os
