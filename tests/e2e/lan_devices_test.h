#pragma once

// What the end-to-end tests share: one temporary folder with a home for each device; device B is this test
// program (host 1 of the test LAN) with its own settings, transfers and session; device A runs
// `kelvane-tavro host` in host 2, started by the test in A's own way. Test code only: the waits spin the
// event loop.

#include "core/app_settings.h"
#include "lan_program.h"
#include "test_home.h"
#include "transfer/transfer_manager.h"
#include "viewer/remote_session.h"

#include <QDir>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

namespace tavro::test {

class LanDevicesTest : public QObject {
protected:
    static inline const QString hostA = QStringLiteral("192.168.77.2");

    // The environment of a program of the device whose home is `home`, without the machine's own display.
    static QProcessEnvironment environmentFor(const QString& home)
    {
        QProcessEnvironment env = homeEnvironment(home);
        env.remove(QStringLiteral("DISPLAY"));
        return env;
    }

    // Makes the home `name` below the temporary folder with its settings folder; empty when it cannot.
    QString makeHome(const QString& name)
    {
        const QString home = m_root.filePath(name);
        return m_root.isValid() && QDir().mkpath(configFolderOf(home)) ? home : QString();
    }

    // Makes A's and B's homes and B's desktop (the file grab saves on the desktop of the device that asked,
    // when it has one), makes this process B and loads B's settings. Called first by initTestCase().
    bool makeDevices()
    {
        m_homeA = makeHome(QStringLiteral("a"));
        m_homeB = makeHome(QStringLiteral("b"));
        if (m_homeA.isEmpty() || m_homeB.isEmpty() || !QDir().mkpath(m_homeB + QStringLiteral("/Desktop")))
            return false;
        m_thisIsB.emplace(m_homeB);
        m_settingsB = AppSettings::load();
        return m_settingsB != nullptr;
    }

    // Starts A's `kelvane-tavro host` in LAN host 2 with `env`; the test then waits for it to listen.
    void startHostA(const QProcessEnvironment& env)
    {
        m_hostA = std::make_unique<LanProgram>(2, QStringLiteral(TAVRO_PROGRAM_PATH),
                                               QStringList{QStringLiteral("host")}, env);
    }

    // B's viewing session to A (not connected yet) with B's settings and transfers and `timing`; without
    // `linkWindow`, the plain protocol's two pictures in flight.
    std::unique_ptr<RemoteSession> sessionToA(const RemoteSessionTiming& timing = {}, bool linkWindow = true)
    {
        RemoteSession::Options options;
        options.settings = m_settingsB.get();
        options.transfers = &m_transfersB;
        options.timing = timing;
        options.linkWindow = linkWindow;
        return std::make_unique<RemoteSession>(hostA, QStringLiteral("Device A"), m_settingsB->deviceId(),
                                               m_settingsB->deviceName(), RemoteSession::defaultPort,
                                               options);
    }

    // Ends B's session and A's host, which must say it stopped and end with status 0. For
    // cleanupTestCase().
    void stopDevices()
    {
        m_session.reset();
        if (m_hostA) {
            m_hostA->terminate();
            QVERIFY(m_hostA->waitEnded());
            QVERIFY2(m_hostA->output().contains("stopped"), m_hostA->output().constData());
            QCOMPARE(m_hostA->process().exitCode(), 0);
        }
    }

    QTemporaryDir m_root;
    QString m_homeA, m_homeB;
    std::optional<ScopedHome> m_thisIsB;
    std::unique_ptr<LanProgram> m_hostA;
    std::unique_ptr<AppSettings> m_settingsB;
    TransferManager m_transfersB;
    std::unique_ptr<RemoteSession> m_session;
};

} // namespace tavro::test
