/*
 * Sends a wake-up packet to one remembered device and waits for it to answer. The argument is
 * resolved to a stored device first, and its id then drives both steps: wake() sends, and woken()
 * is awaited for the outcome. A failed send and a missing answer both return 1, each with its own
 * message on the error stream.
 */
#include "cli/commands.h"
#include "core/app_settings.h"
#include "core/log_categories.h"
#include "core/outside_text.h"
#include "services/remembered_devices.h"

namespace tavro::Commands {

QCoro::Task<int> wake(QStringList args)
{
    const QString name = QStringLiteral("wake");
    if (args.contains(QStringLiteral("--help"))) {
        out()
            << "usage: kelvane-tavro wake NAME|ID|ADDRESS [--verbose]\n"
               "Sends the Wake-on-LAN magic packet for a remembered device to the broadcast address of each\n"
               "network it was last seen on, then asks it every second, for at most a minute, whether it is\n"
               "awake, and says so. The device's hardware addresses are known once this device connected to\n"
               "it with \"Always allow\". Exits with 1 when it could not be woken or did not answer.\n"
            << verboseHelp;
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
    // The lookup result is held by value in this coroutine, so the device's fields can still be
    // used after the wait below.
    if (!device)
        co_return usageError(name, QStringLiteral("no remembered device is called %1").arg(args[0]));
    qCDebug(Log::cli, "wake: %s (id %s), %d hardware addresses, %d networks",
            qUtf8Printable(OutsideText::escaped(device->name)),
            qUtf8Printable(OutsideText::escaped(device->id)), int(device->macs.size()),
            int(device->wakeTargets.size()));
    // A failed send ends the command here, so no time is spent waiting for a device that was sent
    // nothing.
    const Result<> sent = remembered.wake(device->id);
    if (!sent) {
        err() << "kelvane-tavro wake: " << OutsideText::escaped(sent.error().text()) << Qt::endl;
        co_return 1;
    }
    const QString shown = OutsideText::escaped(device->name);
    out() << "Sent the wake-up packet for " << shown << " to "
          << OutsideText::escaped(device->wakeTargets.join(QStringLiteral(", "))) << Qt::endl;
    // Qt::endl flushes, so the line is on the screen before the wait, which may take up to a
    // minute.
    out() << "Waking " << shown << "…" << Qt::endl;
    // Suspends this coroutine and leaves the event loop free to run until the device answers or
    // the time is up.
    if (co_await remembered.woken(device->id)) {
        out() << shown << " is awake" << Qt::endl;
        co_return 0;
    }
    err() << "kelvane-tavro wake: " << shown << " did not answer within a minute" << Qt::endl;
    co_return 1;
}

} // namespace tavro::Commands
