/*
 * Builds a HostServer on parts the struct itself owns, starts it at once, and offers shortcuts for
 * putting a viewer in front of it, either as a trusted device with a key or through the approver.
 */
#include "test_host.h"

#include "core/pairing.h"
#include "core/wire_constants.h"

namespace tavro {

TestHost::TestHost(std::optional<AccessDecision> autoAnswer, const HostServer::Timings& timings,
                   NativeHost* nativeLayer)
    : native(nativeLayer ? *nativeLayer : fake), approver(autoAnswer)
{
    settings = AppSettings::load(dir.filePath(QStringLiteral("settings.ini")));
    Q_ASSERT(settings);
    settings->setDeviceName(QStringLiteral("Test Host"));
    settings->setAllowCamera(true);
    server = std::make_unique<HostServer>(native, transfers, *settings);
    server->setListenAddress(QHostAddress::LocalHost, 0);
    server->setTimings(timings);
    server->setApprover(&approver);
    server->start();
}

TestHost::~TestHost()
{
    // The server goes before the settings, transfers and approver it was given.
    server.reset();
}

void TestHost::listenOnTestLan()
{
    // The constructor already started the server on localhost, so it is stopped before the address
    // changes and started again on the new one.
    server->stop();
    server->setListenAddress(QHostAddress::AnyIPv4, Wire::sessionPort);
    server->start();
}

QString TestHost::trust(const QString& viewerId, const QString& name)
{
    const QString key = Pairing::randomHex(Pairing::keyBytes);
    settings->addTrustedDevice({viewerId, name, key});
    return key;
}

std::unique_ptr<TestViewer> TestHost::admit(const QString& mode, const QString& viewerId, const QString& name)
{
    auto viewer = std::make_unique<TestViewer>();
    if (!viewer->openAndGreet(port()))
        return nullptr;
    // No key is passed, so the proof is empty even when `viewerId` was trusted before.
    viewer->auth(mode, viewerId, name);
    if (!viewer->next("welcome"))
        return nullptr;
    return viewer;
}

} // namespace tavro
