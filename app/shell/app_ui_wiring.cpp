/*
 * Builds the view-model and joins it to the running services in both directions. What the views
 * ask for goes through UiHooks, whose lambdas call the services. What the services change comes
 * back through push functions, which read the current state afresh, run once at wiring time and
 * run again on each change signal they are connected to. The models are the receivers of those
 * connections, so Qt drops a connection when its model dies.
 */
#include "shell/app_ui_wiring.h"

#include "channel/native_host.h"
#include "core/app_settings.h"
#include "discovery/discovery_service.h"
#include "host/host_server.h"
#include "host/session.h"
#include "services/address_check.h"
#include "services/app_services.h"
#include "services/remembered_devices.h"
#include "transfer/transfer_manager.h"
#include "ui/home/home_view_model.h"
#include "ui/settings/permissions_model.h"
#include "ui/settings/settings_view_model.h"
#include "ui/tavro_app_model.h"

namespace tavro {

namespace {

// Files for the viewer that controls this device, over its own session; nothing when none does.
QCoro::Task<> sendToController(AppServices* services, QStringList files)
{
    // controller() is null when nobody controls this device, and the coroutine then ends without
    // an error. The list is taken by value because the coroutine's frame must own it while
    // sendFiles is awaited.
    Session* session = services->server().controller();
    if (!session || files.isEmpty())
        co_return;
    co_await services->transfers().sendFiles(session, files);
}

// The home page follows discovery, the host server and the settings.
void feedHome(AppServices& services, HomeViewModel* home)
{
    // Sets the whole state whichever of the three signals came, so no handler has to know what
    // changed. listening() is what the server does now and hostEnabled() is the stored setting;
    // the two can differ, so the page gets both.
    const auto push = [&services, home] {
        home->setPeers(services.discovery().peers());
        home->setLocalIps(services.discovery().localIps());
        home->setDeviceName(services.settings().deviceName());
        home->setHosting({services.server().listening(), services.settings().hostEnabled(),
                          services.server().controllerName(), services.server().cameraViewerName()});
    };
    QObject::connect(&services.discovery(), &DiscoveryService::changed, home, push);
    QObject::connect(&services.server(), &HostServer::changed, home, push);
    QObject::connect(&services.settings(), &AppSettings::changed, home, push);
    push();
    const auto pushRemembered = [&services, home] { home->setRemembered(services.remembered().states()); };
    QObject::connect(&services.remembered(), &RememberedDevices::changed, home, pushRemembered);
    pushRemembered();
}

// The settings page's diagnostics follow discovery and the host server.
void feedDiagnostics(AppServices& services, SettingsViewModel* page)
{
    // The values go in by position, so their order must match the fields of the type
    // setDiagnostics takes. The peers appear only as a count, cast to int because braces refuse a
    // narrowing conversion.
    const auto push = [&services, page] {
        const DiscoveryService& d = services.discovery();
        const HostServer& server = services.server();
        page->setDiagnostics({d.localIps(), server.listening(), server.port(), server.lastError(),
                              d.browseOk(), d.advertising(), d.udpOk(), int(d.peers().size()), d.lastError(),
                              services.caps().value().backend});
    };
    QObject::connect(&services.discovery(), &DiscoveryService::changed, page, push);
    QObject::connect(&services.server(), &HostServer::changed, page, push);
    QObject::connect(&services.caps(), &HostCapsHolder::changed, page, push);
    push();
}

QCoro::Task<bool> nativeAutoStart(NativeHost* native, bool on)
{
    // A failed call and an answer of false both come back as false, and the error's text is
    // dropped. The two power switches below keep the reason, through powerAnswer.
    const NativeResult<bool> r = co_await native->setAutoStart(on);
    co_return r.ok() && r.value();
}

// A power switch's answer for the settings page: applied, or why not.
Result<> powerAnswer(const NativeResult<bool>& r)
{
    // Three cases: a failed call gives its own error text, a call that worked but answered false
    // gives the fixed text below, and true gives a successful Result. The error is tested first,
    // since value() means something only on success.
    if (!r)
        return Error(r.error().text());
    if (!r.value())
        return Error(QStringLiteral("this system offers no such setting"));
    return {};
}

QCoro::Task<Result<>> nativeLidClosedAwake(NativeHost* native, bool on)
{
    // Named first: GCC 12 destroys temporaries of a co_await expression twice.
    const NativeResult<bool> r = co_await native->setLidClosedAwake(on);
    co_return powerAnswer(r);
}

QCoro::Task<Result<>> nativeKeepAwake(NativeHost* native, bool on)
{
    // Named first: GCC 12 destroys temporaries of a co_await expression twice.
    const NativeResult<bool> r = co_await native->setKeepAwake(on);
    co_return powerAnswer(r);
}

QCoro::Task<> requestPermission(AppServices* services, QString which)
{
    // The order matters: the capabilities are refreshed only after the request has finished, so a
    // grant just given can reach the permission rows through HostCapsHolder::changed. Nothing the
    // request returns is looked at, so the refresh follows a refusal as well.
    co_await services->native().requestPermission(which);
    co_await services->refreshCaps();
}

UiHooks hooksFor(AppServices& services, std::function<void()> relaunchApp, std::function<void()> quitApp)
{
    UiHooks hooks;
    hooks.applyHostSettings = [&services]() { return services.applyHostSettings(); };
    hooks.syncAdvertising = [&services] { services.discovery().syncAdvertising(); };
    // Plain lambdas handing out coroutines: nothing of a lambda is used after it returns.
    hooks.requestPermission = [&services](QString which) {
        return requestPermission(&services, std::move(which));
    };
    hooks.rescan = [&services] { services.discovery().refresh(); };
    hooks.stopCameraSharing = [&services] { return services.server().stopCameraSharing(); };
    hooks.disconnectController = [&services] { return services.server().disconnectController(); };
    hooks.sendFilesToController = [&services](QStringList files) {
        return sendToController(&services, std::move(files));
    };
    hooks.sendFilesToPeer = [&services](Peer peer, QStringList files) {
        return services.sendFilesToPeer(std::move(peer), std::move(files));
    };
    // This device's id and name are read at each call, so a rename counts from the next check on.
    hooks.checkAddress = [&services](DeviceAddress address) {
        return AddressCheck::check(std::move(address),
                                   {services.settings().deviceId(), services.settings().deviceName()});
    };
    hooks.rememberDevice = [&services](CheckedDevice device) { return services.remembered().add(device); };
    hooks.forgetDevice = [&services](QString id) { services.remembered().forget(id); };
    hooks.wakeDevice = [&services](QString id) { return services.remembered().wake(id); };
    hooks.wokenDevice = [&services](QString id) { return services.remembered().woken(std::move(id)); };
    hooks.probeRemembered = [&services](bool on) { services.remembered().setActive(on); };
    hooks.refreshCaps = [&services] { return services.refreshCaps(); };
    hooks.setAutoStart = [&services](bool on) { return nativeAutoStart(&services.native(), on); };
    hooks.setKeepAwake = [&services](bool on) { return nativeKeepAwake(&services.native(), on); };
    hooks.setLidClosedAwake = [&services](bool on) { return nativeLidClosedAwake(&services.native(), on); };
    hooks.relaunchApp = std::move(relaunchApp);
    // May be empty, the default in makeAppModel. The hook is then empty too, and calling an empty
    // std::function throws, so it has to be tested before use.
    hooks.quitApp = std::move(quitApp);
    return hooks;
}

} // namespace

std::unique_ptr<TavroAppModel> makeAppModel(AppServices& services, std::function<void()> relaunchApp,
                                            std::function<void()> quitApp)
{
    auto model = std::make_unique<TavroAppModel>(
        services.settings(), hooksFor(services, std::move(relaunchApp), std::move(quitApp)));
    model->setTransferManager(&services.transfers());
    PermissionsModel* permissions = model->permissions();
    // Grants and reasons go over in one call, so a row does not keep an earlier state's reason
    // beside a new grant.
    const auto pushGrants = [&services, permissions] {
        permissions->setGrants(services.caps().canCapture(), services.caps().canInput(),
                               services.caps().canCamera());
        permissions->setReasons(services.caps().value().captureReason, services.caps().value().inputReason);
    };
    QObject::connect(&services.caps(), &HostCapsHolder::changed, permissions, pushGrants);
    pushGrants();
    feedHome(services, model->home());
    feedDiagnostics(services, model->settingsPage());
    return model;
}

} // namespace tavro
