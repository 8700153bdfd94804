// The lists the settings keep as JSON text (trusted devices, pairing keys, remembered devices), as read back
// from a settings file that another program or a damaged disk may have changed.

#include "core/app_settings.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

using namespace tavro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    // The input's lines go to the lists in turn; a line break is whitespace to JSON, so a list may span
    // several lines only in the last one.
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArrayList parts = text.split('\n');
    while (parts.size() > 3)
        parts[2] += '\n' + parts.takeAt(3);
    while (parts.size() < 3)
        parts.append(QByteArray());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    const auto quoted = [](QByteArray value) {
        value.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n").replace('\r', "\\r");
        return '"' + value + '"';
    };
    // The device's id and name are there already, as after a first start, so that loading writes nothing
    // unless a list is damaged. An empty part leaves its list out, as the program never writes one empty.
    QByteArray contents = "[General]\ndeviceId=fuzz\ndeviceName=fuzz\n";
    const char* const keys[] = {"trustedDevices", "pairingKeys", "rememberedDevices"};
    for (int i = 0; i < 3; ++i)
        if (!parts[i].isEmpty())
            contents += keys[i] + ('=' + quoted(parts[i])) + '\n';
    file.write(contents);
    file.close();
    const std::unique_ptr<AppSettings> settings = AppSettings::load(path);
    if (!settings)
        return 0;
    for (const TrustedDevice& device : settings->trustedDevices())
        (void)settings->trustedDevice(device.id);
    (void)settings->pairingKey(QStringLiteral("host"));
    (void)settings->pinnedFingerprint(QStringLiteral("host"));
    for (const RememberedDevice& device : settings->rememberedDevices())
        (void)settings->rememberedDevice(device.id);
    return 0;
}
