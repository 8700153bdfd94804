#pragma once

// What the viewer tests against the real HostServer on 127.0.0.1 share: a TestHost (fake native layer) made
// afresh for each case, which asks about every viewer again after a restart (no prompt window), and the
// viewer's settings in a folder of the test's own. Test code only: the waits spin the event loop.

#include "core/app_settings.h"
#include "test_host.h"
#include "viewer/remote_session.h"

#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <memory>

namespace tavro::test {

class HostOnLoopbackTest : public QObject {
protected:
    // Reconnects, camera retries and the approval hint quick enough that the cases do not wait for nothing.
    static RemoteSessionTiming quick()
    {
        using namespace std::chrono_literals;
        RemoteSessionTiming t;
        t.reconnectScale = 0.05;
        t.cameraRetry = 300ms;
        t.approvalHint = 150ms;
        return t;
    }

    static bool waitState(RemoteSession& s, SessionState state, int ms = 5000)
    {
        return QTest::qWaitFor([&] { return s.state() == state; }, ms);
    }

    // For init(): the host listening and the viewer's settings loaded.
    void startHostAndViewer()
    {
        HostServer::Timings timings;
        // Every viewer here comes from 127.0.0.1 and is asked about again after each restart.
        timings.promptWindow = {};
        host = std::make_unique<TestHost>(AccessDecision::AllowOnce, timings);
        QVERIFY(host->server->listening());
        viewerSettings = AppSettings::load(viewerDir.filePath(QStringLiteral("viewer.ini")));
        QVERIFY(viewerSettings);
    }
    // For cleanup(): the next case starts with a new host and a viewer that never met it.
    void endHostAndViewer()
    {
        host.reset();
        viewerSettings.reset();
        QFile::remove(viewerDir.filePath(QStringLiteral("viewer.ini")));
    }

    // A session (not connected yet) of the viewer `id`, named "Viewer {id}", to "Test Host" at
    // 127.0.0.1:`port`.
    static std::unique_ptr<RemoteSession> sessionTo(quint16 port, const QString& id,
                                                    const RemoteSessionOptions& options)
    {
        return std::make_unique<RemoteSession>(QStringLiteral("127.0.0.1"), QStringLiteral("Test Host"), id,
                                               QStringLiteral("Viewer ") + id, port, options);
    }

    std::unique_ptr<TestHost> host;
    QTemporaryDir viewerDir;
    std::unique_ptr<AppSettings> viewerSettings;
};

} // namespace tavro::test
