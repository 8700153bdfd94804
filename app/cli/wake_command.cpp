#include "cli/commands.h"
#include "core/app_settings.h"
#include "core/outside_text.h"
#include "services/remembered_devices.h"

namespace tavro::Commands {

QCoro::Task<int> wake(QStringList args)
{
    const QString name = QStringLiteral("wake");
    if (args.contains(QStringLiteral("--help"))) {
        out()
            << "usage: kelvane-tavro wake NAME|ID|ADDRESS\n"
               "Sends the Wake-on-LAN magic packet for a remembered device to the broadcast address of each\n"
               "network it was last seen on. The device's hardware addresses are known once this device\n"
               "connected to it with \"Always allow\".\n";
        out().flush();
        co_return 0;
    }
    if (args.size() != 1)
        co_return usageError(name, QStringLiteral("expected one NAME, ID or ADDRESS"));
    auto settings = AppSettings::load();
    if (!settings)
        co_return usageError(
            name, QStringLiteral("cannot open the settings store %1").arg(AppSettings::defaultFilePath()));
    RememberedDevices remembered(*settings);
    const std::optional<RememberedDevice> device = remembered.find(args[0]);
    if (!device)
        co_return usageError(name, QStringLiteral("no remembered device is called %1").arg(args[0]));
    const Result<> sent = remembered.wake(device->id);
    if (!sent) {
        err() << "kelvane-tavro wake: " << OutsideText::escaped(sent.error().text()) << Qt::endl;
        co_return 1;
    }
    out() << "Sent the wake-up packet for " << OutsideText::escaped(device->name) << " to "
          << device->wakeTargets.join(QStringLiteral(", ")) << Qt::endl;
    co_return 0;
}

} // namespace tavro::Commands
