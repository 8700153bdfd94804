// The lists the settings keep as JSON text (trusted devices, pairing keys), as read back from a settings file
// that another program or a damaged disk may have changed.

#include "core/app_settings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    // Half of the input goes to each list, written the way QSettings writes a string value.
    const qsizetype half = text.size() / 2;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    const auto quoted = [](QByteArray value) {
        value.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n").replace('\r', "\\r");
        return '"' + value + '"';
    };
    file.write("[General]\ntrustedDevices=" + quoted(text.left(half)) +
               "\npairingKeys=" + quoted(text.mid(half)) + "\n");
    file.close();
    const std::unique_ptr<AppSettings> settings = AppSettings::load(path);
    if (!settings)
        return 0;
    for (const TrustedDevice& device : settings->trustedDevices())
        (void)settings->trustedDevice(device.id);
    (void)settings->pairingKey(QStringLiteral("host"));
    return 0;
}
