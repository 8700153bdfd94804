#pragma once

#include "core/result.h"
#include "services/host_caps_holder.h"
#include "services/remembered_devices.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace tavro {

class AccessApprover;
class AppSettings;
class DiscoveryService;
class HostServer;
class NativeHost;
class TransferManager;
struct Peer;

// The program's root object: owns every long-lived service from start-up to the end of the program, keeps
// the host capabilities current, turns the hosting switch into a running or stopped host server, and sends
// files to a discovered device. Main thread only.
//
// Starting it starts discovery, which broadcasts on every interface: run it only where that is wanted.
class AppServices : public QObject {
    Q_OBJECT
public:
    // A permission granted in the system settings shows up this soon while the program is open.
    static constexpr int capsPollMs = 1500;

    struct Options {
        QString settingsPath;         // empty: the default store
        NativeHost* native = nullptr; // none: the program's native layer (NativeHost::shared)
        // Host whatever the stored switch says (the headless host command).
        bool alwaysHost = false;
        // Refresh the capabilities when the application becomes active again.
        bool observeLifecycle = true;
        // Asked about viewers that are not trusted (not owned). None: such viewers are denied.
        AccessApprover* approver = nullptr;
        // How often remembered devices are probed and how long an answer counts; tests shorten it.
        RememberedDevicesTiming remembered;
    };

    // Builds and starts every service, strictly in order: settings, transfers, discovery, native facade, host
    // server; then the capabilities, the lifecycle hook, discovery, the hosting switch and keep-awake. Null
    // only when the settings store cannot be opened for writing.
    static QCoro::Task<std::unique_ptr<AppServices>> start(Options options);
    static QCoro::Task<std::unique_ptr<AppServices>> start() { return start(Options{}); }
    ~AppServices() override;

    AppSettings& settings() const { return *m_settings; }
    TransferManager& transfers() const { return *m_transfers; }
    DiscoveryService& discovery() const { return *m_discovery; }
    NativeHost& native() const { return *m_native; }
    HostServer& server() const { return *m_server; }
    // The devices kept between runs and whether they answer; probes only while the home page asks.
    RememberedDevices& remembered() const { return *m_remembered; }
    HostCapsHolder& caps() { return m_caps; }
    HostCapsHolder* capsHolder() { return &m_caps; }
    bool capsPolling() const { return m_capsPoll.isActive(); }
    bool hostingWanted() const;

    // Asks the native layer for its capabilities and stores them; polls every 1.5 s while the layer is
    // present and a permission is missing, and stops polling as soon as all are granted.
    QCoro::Task<> refreshCaps();
    // Starts the host server when hosting is on, else stops it; then lets discovery follow.
    QCoro::Task<> applyHostSettings();
    // Sends `files` to `peer` through a files-only session. Fails with the first error.
    QCoro::Task<Result<>> sendFilesToPeer(Peer peer, QStringList files);

Q_SIGNALS:
    void capsPollingChanged();

private:
    AppServices(Options options, std::unique_ptr<AppSettings> settings);
    QCoro::Task<> pollCaps();
    void storeCaps(const class HostCaps& caps);
    void onApplicationStateChanged(Qt::ApplicationState state);

    Options m_options;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<TransferManager> m_transfers;
    std::unique_ptr<DiscoveryService> m_discovery;
    NativeHost* m_native = nullptr; // not owned
    std::unique_ptr<HostServer> m_server;
    std::unique_ptr<RememberedDevices> m_remembered;
    HostCapsHolder m_caps;
    QTimer m_capsPoll;
};

} // namespace tavro
