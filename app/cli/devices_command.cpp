#include "cli/commands.h"
#include "core/app_settings.h"
#include "core/json.h"
#include "core/outside_text.h"
#include "discovery/discovery_service.h"

#include <QCoroTimer>
#include <chrono>

namespace tavro::Commands {

QCoro::Task<int> devices(QStringList args)
{
    const QString name = QStringLiteral("devices");
    if (args.contains(QStringLiteral("--help"))) {
        out() << "usage: kelvane-tavro devices [--wait SECONDS] [--json]\n"
                 "Looks for hosting devices on the local network for SECONDS (default 3) and prints them:\n"
                 "name, system, address:port and latency, one per line.\n";
        out().flush();
        co_return 0;
    }
    double waitSeconds = 3;
    bool json = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--json")) {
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
    AppSettings* store = settings.get();
    // A viewer only: it looks and pings but never announces itself.
    DiscoveryService discovery(
        store->deviceId(), [store] { return store->deviceName(); }, [] { return false; });
    co_await discovery.start();
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(std::chrono::milliseconds(qint64(waitSeconds * 1000)));
    co_await qCoro(timer).waitForTimeout();

    const QList<Peer> peers = discovery.peers();
    if (json) {
        Json list = Json::array();
        for (const Peer& p : peers) {
            Json j = Json::object();
            j["id"] = toStd(p.id);
            j["name"] = toStd(p.name);
            j["os"] = toStd(Os::name(p.os));
            j["address"] = toStd(p.address);
            j["port"] = p.port;
            j["latencyMs"] = p.latencyMs ? Json(*p.latencyMs) : Json(nullptr);
            list.push_back(std::move(j));
        }
        out() << toQString(list.dump(2)) << Qt::endl;
        co_return 0;
    }
    for (const Peer& p : peers) {
        out() << OutsideText::escaped(p.name) << '\t' << Os::name(p.os) << '\t'
              << OutsideText::escaped(p.address) << ':' << p.port << '\t'
              << (p.latencyMs ? QStringLiteral("%1 ms").arg(*p.latencyMs) : QStringLiteral("-")) << Qt::endl;
    }
    if (peers.isEmpty() && !discovery.lastError().isEmpty())
        err() << "kelvane-tavro devices: " << discovery.lastError() << Qt::endl;
    co_return 0;
}

} // namespace tavro::Commands
