#pragma once

// A complete host for tests: settings in a temporary folder, a fake native layer as its host channel,
// a transfer manager, a scripted approver and a HostServer listening on 127.0.0.1 at a free port.

#include "channel/native_host.h"
#include "core/app_settings.h"
#include "fake_native_host.h"
#include "host/host_server.h"
#include "scripted_approver.h"
#include "test_viewer.h"
#include "transfer/transfer_manager.h"

#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace tavro {

struct TestHost {
    // `autoAnswer`: how the approver answers unknown viewers (none: it holds every request); `nativeLayer`:
    // the host channel the server uses (none: `fake`), which must outlive this host.
    explicit TestHost(std::optional<AccessDecision> autoAnswer = AccessDecision::AllowOnce,
                      const HostServer::Timings& timings = {}, NativeHost* nativeLayer = nullptr);
    ~TestHost();

    quint16 port() const { return server->port(); }
    // Listens where the other hosts of the test LAN reach it instead: every IPv4 address, the session port.
    // Only for test programs inside the test LAN.
    void listenOnTestLan();
    // Trusts `viewerId` with a fresh key and returns the key (hex).
    QString trust(const QString& viewerId, const QString& name = QStringLiteral("Trusted Viewer"));
    // A viewer that connected, was greeted and was let in with this mode as an unknown viewer ("welcome" is
    // taken); null when a step fails, as when the approver refuses or holds it.
    std::unique_ptr<TestViewer> admit(const QString& mode,
                                      const QString& viewerId = QStringLiteral("viewer-1"),
                                      const QString& name = QStringLiteral("Test Viewer"));

    QTemporaryDir dir;
    std::unique_ptr<AppSettings> settings;
    FakeNativeHost fake;
    NativeHost& native;
    TransferManager transfers;
    ScriptedApprover approver;
    std::unique_ptr<HostServer> server;
};

} // namespace tavro
