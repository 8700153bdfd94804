/*
 * Lists devices in two groups: those discovery finds during a fixed wait, then the remembered ones
 * it missed. The arguments are checked before the settings are opened. Discovery and the probes of
 * remembered devices then run side by side while the coroutine waits on one timer. When it fires,
 * both results are read once, remembered devices already found are dropped, and the rest is
 * printed as JSON or as tab-separated lines.
 */
#include "cli/commands.h"
#include "core/app_settings.h"
#include "core/device_address.h"
#include "core/json.h"
#include "core/log_categories.h"
#include "core/outside_text.h"
#include "discovery/discovery_service.h"
#include "services/remembered_devices.h"

#include <QCoroTimer>
#include <algorithm>
#include <chrono>

namespace tavro::Commands {

QCoro::Task<int> devices(QStringList args)
{
    const QString name = QStringLiteral("devices");
    // Looked for before the arguments are parsed, so help is printed even beside an invalid
    // argument.
    if (args.contains(QStringLiteral("--help"))) {
        out() << "usage: kelvane-tavro devices [--wait SECONDS] [--json] [--verbose]\n"
                 "Looks for hosting devices on the local network for SECONDS (default 3) and prints them:\n"
                 "name, system, address:port and latency, one per line. Then the remembered devices that\n"
                 "discovery did not find, each probed at its address: name, system, address:port and\n"
                 "online, or offline with the time it was last seen (and \"wake possible\").\n"
              << verboseHelp;
        out().flush();
        co_return 0;
    }
    double waitSeconds = 3;
    bool json = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--json")) {
            // A "--wait" that ends the list has no value to take, so it falls through to the
            // unknown argument error.
            json = true;
        } else if (args[i] == QLatin1String("--wait") && i + 1 < args.size()) {
            bool ok = false;
            waitSeconds = args[++i].toDouble(&ok);
            if (!ok || waitSeconds < 0 || waitSeconds > 3600)
                co_return usageError(name, QStringLiteral("--wait takes a number of seconds from 0 to 3600"));
        } else {
            co_return usageError(name, QStringLiteral("unknown argument %1").arg(args[i]));
        }
    }
    auto settings = AppSettings::load();
    if (!settings)
        co_return usageError(
            name, QStringLiteral("cannot open the settings store %1").arg(AppSettings::defaultFilePath()));
    // The discovery callback and `remembered` use this store, so `settings` is declared before
    // them: locals are destroyed in reverse order and the store goes last.
    AppSettings* store = settings.get();
    // A viewer only: it looks and pings but never announces itself.
    DiscoveryService discovery(
        store->deviceId(), [store] { return store->deviceName(); }, [] { return false; });
    co_await discovery.start();
    RememberedDevices remembered(*store);
    qCDebug(Log::cli, "devices: looking for %g s; probing %d remembered devices meanwhile", waitSeconds,
            int(store->rememberedDevices().size()));
    // Started before the timer so that the probes share the waiting time instead of adding to it.
    // Their end is not awaited: `states()` below gives whatever is known when the time is up.
    remembered.probeNow();
    QTimer timer;
    timer.setSingleShot(true);
    // Fractions of a second count: "--wait 2.5" waits 2500 ms. The timer has to run before it is
    // awaited, since awaiting an inactive timer returns at once.
    timer.start(std::chrono::milliseconds(qint64(waitSeconds * 1000)));
    co_await qCoro(timer).waitForTimeout();

    const QList<Peer> peers = discovery.peers();
    // A remembered device that discovery found is listed once, as found.
    QList<RememberedState> others = remembered.states();
    // Compared by id, so a device that now answers at another address than the remembered one is
    // still recognised and not listed twice.
    others.removeIf([&](const RememberedState& r) {
        return std::any_of(peers.cbegin(), peers.cend(), [&](const Peer& p) { return p.id == r.device.id; });
    });
    qCDebug(Log::cli, "devices: %d found, %d more remembered", int(peers.size()), int(others.size()));
    // Gives for example "online" or "offline, last seen 2024-05-01 18:30, wake possible". The time
    // is left out when none is stored, and an online device never gets the wake note.
    auto stateText = [](const RememberedState& r) {
        if (r.online)
            return QStringLiteral("online");
        QString text = r.device.lastSeen.isValid()
                           ? QStringLiteral("offline, last seen %1")
                                 .arg(r.device.lastSeen.toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                           : QStringLiteral("offline");
        return r.canWake() ? text + QStringLiteral(", wake possible") : text;
    };
    // The whole result is one array, printed even when it is empty. Only entries from the
    // remembered list carry "remembered", "state", "lastSeen" and "canWake"; a script tells the
    // two kinds apart by these keys.
    if (json) {
        Json list = Json::array();
        for (const Peer& p : peers) {
            Json j = Json::object();
            j["id"] = toStd(p.id);
            j["name"] = toStd(p.name);
            j["os"] = toStd(Os::name(p.os));
            j["address"] = toStd(p.address);
            j["port"] = p.port;
            // An unmeasured latency becomes null rather than 0, so the key is present in each
            // entry.
            j["latencyMs"] = p.latencyMs ? Json(*p.latencyMs) : Json(nullptr);
            list.push_back(std::move(j));
        }
        for (const RememberedState& r : others) {
            Json j = Json::object();
            j["id"] = toStd(r.device.id);
            j["name"] = toStd(r.device.name);
            // The stored system is text; parsing it and naming it again gives the same spelling as
            // for discovered devices.
            j["os"] = toStd(Os::name(Os::parse(r.device.os)));
            j["address"] = toStd(r.device.address);
            j["port"] = r.device.port;
            j["latencyMs"] = nullptr;
            j["remembered"] = true;
            j["state"] = r.online ? "online" : "offline";
            j["lastSeen"] = r.device.lastSeen.isValid() ? Json(toStd(r.device.lastSeen.toString(Qt::ISODate)))
                                                        : Json(nullptr);
            j["canWake"] = r.canWake();
            list.push_back(std::move(j));
        }
        out() << toQString(list.dump(2)) << Qt::endl;
        co_return 0;
    }
    for (const Peer& p : peers) {
        // Names come from other devices; escaping their control characters keeps a tab or line
        // break in one from splitting the columns or the line.
        out() << OutsideText::escaped(p.name) << '\t' << Os::name(p.os) << '\t'
              << OutsideText::escaped(p.address) << ':' << p.port << '\t'
              << (p.latencyMs ? QStringLiteral("%1 ms").arg(*p.latencyMs) : QStringLiteral("-")) << Qt::endl;
    }
    for (const RememberedState& r : others)
        out() << OutsideText::escaped(r.device.name) << '\t' << Os::name(Os::parse(r.device.os)) << '\t'
              << OutsideText::escaped(DeviceAddress{r.device.address, quint16(r.device.port)}.display())
              << '\t' << stateText(r) << Qt::endl;
    // The discovery error is shown only when no device was found, and the status stays 0: an empty
    // list is a valid answer.
    if (peers.isEmpty() && !discovery.lastError().isEmpty())
        err() << "kelvane-tavro devices: " << discovery.lastError() << Qt::endl;
    co_return 0;
}

} // namespace tavro::Commands
