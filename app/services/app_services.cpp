#include "services/app_services.h"

#include "channel/native_host.h"
#include "core/app_settings.h"
#include "core/log_categories.h"
#include "core/outside_text.h"
#include "core/platform_info.h"
#include "discovery/discovery_service.h"
#include "host/host_server.h"
#include "services/remembered_devices.h"
#include "services/session_file_sender.h"
#include "transfer/transfer_manager.h"

#include <QGuiApplication>

namespace tavro {

AppServices::AppServices(Options options, std::unique_ptr<AppSettings> settings)
    : m_options(std::move(options)), m_settings(std::move(settings))
{
    m_capsPoll.setInterval(capsPollMs);
    connect(&m_capsPoll, &QTimer::timeout, this, [this] { pollCaps(); });
}

AppServices::~AppServices()
{
    // The server's sessions refer to the transfer manager and the facade: end them first.
    m_server.reset();
    m_discovery.reset();
}

QCoro::Task<std::unique_ptr<AppServices>> AppServices::start(Options options)
{
    auto settings = AppSettings::load(options.settingsPath);
    if (!settings)
        co_return std::unique_ptr<AppServices>();
    // The stored name is written by the user or an older copy: escaped like outside text.
    qCInfo(Log::services, "starting as \"%s\" (id %s), settings in %s",
           qUtf8Printable(OutsideText::escaped(settings->deviceName())),
           qUtf8Printable(OutsideText::escaped(settings->deviceId())), qUtf8Printable(settings->filePath()));
    settings->followOtherWriters();
    std::unique_ptr<AppServices> services(new AppServices(options, std::move(settings)));
    AppServices* s = services.get();
    AppSettings* store = s->m_settings.get();

    // Kept transfers live in memory only: a ".part" in the save folder now belongs to an earlier run.
    TransferManager::removeStaleParts(TransferManager::defaultSaveDir());
    s->m_transfers = std::make_unique<TransferManager>();
    s->m_discovery = std::make_unique<DiscoveryService>(
        store->deviceId(), [store] { return store->deviceName(); }, [s] { return s->hostingWanted(); });
    s->m_native = options.native ? options.native : &NativeHost::shared();
    s->m_server = std::make_unique<HostServer>(*s->m_native, *s->m_transfers, *store);
    s->m_server->setApprover(options.approver);
    s->m_server->setWakeAddresses(PlatformInfo::localMacs());
    s->m_remembered = std::make_unique<RememberedDevices>(*store, options.remembered);

    co_await s->refreshCaps();
    if (options.observeLifecycle && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, s,
                &AppServices::onApplicationStateChanged);
    co_await s->m_discovery->start();
    co_await s->applyHostSettings();
    // Not awaited: start-up does not depend on the answers. The lid lock is held by this program and ends
    // with it, so a stored "on" is asked for again at every start.
    if (store->keepAwake())
        s->m_native->setKeepAwake(true);
    if (store->lidClosedAwake())
        s->m_native->setLidClosedAwake(true);
    co_return services;
}

bool AppServices::hostingWanted() const
{
    return m_options.alwaysHost || m_settings->hostEnabled();
}

void AppServices::storeCaps(const HostCaps& caps)
{
    m_caps.set(caps);
    const bool poll = caps.supported && !m_caps.allGranted();
    if (poll == m_capsPoll.isActive())
        return;
    if (poll)
        m_capsPoll.start();
    else
        m_capsPoll.stop();
    Q_EMIT capsPollingChanged();
}

QCoro::Task<> AppServices::refreshCaps()
{
    QPointer<AppServices> self(this);
    const auto caps = co_await m_native->capabilities();
    if (!self)
        co_return;
    storeCaps(caps.ok() ? caps.value() : HostCaps{});
}

QCoro::Task<> AppServices::pollCaps()
{
    // Same as a refresh: the later answer wins and the holder notifies only on a real change.
    co_await refreshCaps();
}

void AppServices::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive)
        refreshCaps();
}

QCoro::Task<> AppServices::applyHostSettings()
{
    QPointer<AppServices> self(this);
    const bool wasListening = m_server->listening();
    if (hostingWanted()) {
        m_server->start();
        if (m_server->listening() && !wasListening)
            qCInfo(Log::services, "hosting started: the session port %d listens", int(m_server->port()));
        else if (!m_server->listening())
            qCInfo(Log::services, "hosting is on but the session port does not listen: %s",
                   qUtf8Printable(m_server->lastError()));
    } else {
        co_await m_server->stop();
        if (!self)
            co_return;
        if (wasListening)
            qCInfo(Log::services, "hosting stopped");
    }
    if (!self)
        co_return;
    co_await m_discovery->syncAdvertising();
}

QCoro::Task<Result<>> AppServices::sendFilesToPeer(Peer peer, QStringList files)
{
    // Named first: GCC 12 destroys braced temporaries passed to a coroutine twice.
    const FileTarget target{peer.address, quint16(peer.port), peer.name, peer.id};
    co_return co_await sendFilesOverSession(target, files, *m_settings, *m_transfers);
}

} // namespace tavro
