/*
 * Lists the trusted devices in the settings store or removes one by its id. The arguments are
 * checked before the store is opened, and a given id leads to the removal branch, which returns
 * without listing. The exit code is 0 on success and 1 when the id is unknown or the store cannot
 * be written.
 */
#include "cli/commands.h"
#include "core/app_settings.h"
#include "core/device_identity.h"
#include "core/log_categories.h"
#include "core/outside_text.h"

namespace tavro::Commands {

QCoro::Task<int> trusted(QStringList args)
{
    const QString name = QStringLiteral("trusted");
    if (args.contains(QStringLiteral("--help"))) {
        out() << "usage: kelvane-tavro trusted [--forget ID] [--verbose]\n"
                 "Lists the devices this host admits without asking (id, name, certificate fingerprint), or\n"
                 "forgets one.\n"
              << verboseHelp;
        out().flush();
        co_return 0;
    }
    QString forget;
    if (!args.isEmpty()) {
        // Exactly two words are accepted, so "--forget" without an id and "--forget" with two ids
        // both end here.
        if (args.size() != 2 || args[0] != QLatin1String("--forget"))
            co_return usageError(name, QStringLiteral("expected no argument or --forget ID"));
        forget = args[1];
    }
    auto settings = AppSettings::load();
    if (!settings)
        co_return usageError(
            name, QStringLiteral("cannot open the settings store %1").arg(AppSettings::defaultFilePath()));
    if (!forget.isEmpty()) {
        qCDebug(Log::cli, "trusted: forgetting %s in %s", qUtf8Printable(OutsideText::escaped(forget)),
                qUtf8Printable(settings->filePath()));
        // Looked up first so that an unknown id gets its own message; a failure of the removal
        // below can then be reported as a failed write.
        if (!settings->trustedDevice(forget)) {
            err() << "kelvane-tavro trusted: no trusted device with id " << OutsideText::escaped(forget)
                  << Qt::endl;
            co_return 1;
        }
        if (!settings->forgetTrustedDevice(forget)) {
            err() << "kelvane-tavro trusted: could not write the settings store" << Qt::endl;
            co_return 1;
        }
        out() << "forgot " << OutsideText::escaped(forget) << Qt::endl;
        co_return 0;
    }
    const auto devices = settings->trustedDevices();
    qCDebug(Log::cli, "trusted: %d trusted devices in %s", int(devices.size()),
            qUtf8Printable(settings->filePath()));
    if (devices.isEmpty())
        out() << "no trusted devices" << Qt::endl;
    // One device a line, with tabs between the id, the name and the short fingerprint. The stored
    // texts are escaped so that they cannot break up the line.
    for (const TrustedDevice& d : devices)
        out() << OutsideText::escaped(d.id) << '\t' << OutsideText::escaped(d.name) << '\t'
              << (d.fingerprint.isEmpty() ? QStringLiteral("no certificate")
                                          : DeviceIdentity::shortForm(d.fingerprint))
              << Qt::endl;
    co_return 0;
}

} // namespace tavro::Commands
