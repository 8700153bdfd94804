// Runs inside a network namespace of its own (tests/support/isolated-net): the services start discovery.

#include "channel/null_native_host.h"
#include "core/app_settings.h"
#include "discovery/discovery_service.h"
#include "discovery/peer.h"
#include "fake_native_host.h"
#include "host/host_server.h"
#include "isolation_guard.h"
#include "result_printing.h"
#include "services/app_services.h"
#include "test_home.h"
#include "test_host.h"

#include <QCoroTask>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;

namespace {
// Runs a coroutine to completion on the test's event loop.
template <typename T> T await(QCoro::Task<T> task)
{
    // A QCoro task can be moved but not copied.
    return QCoro::waitFor(std::move(task));
}
} // namespace

class AppServicesTest : public QObject {
    Q_OBJECT
    std::optional<test::TestHome> m_dir;
    std::unique_ptr<FakeNativeHost> m_fake;
    NullNativeHost m_none;
    NativeHost* m_native = nullptr; // what the services are given

    AppServices::Options options()
    {
        AppServices::Options o;
        o.settingsPath = m_dir->filePath(QStringLiteral("settings.ini"));
        o.native = m_native;
        o.observeLifecycle = false;
        return o;
    }

private Q_SLOTS:
    void initTestCase() { requireIsolatedNetwork(); }
    void init()
    {
        m_dir.emplace();
        m_fake = std::make_unique<FakeNativeHost>();
        m_native = m_fake.get();
    }
    void cleanup()
    {
        m_native = nullptr;
        m_fake.reset();
    }

    void startsEveryServiceInOrder()
    {
        {
            // The inner block ends this settings object before start() loads the same file, so the
            // services get the values from disk.
            auto settings = AppSettings::load(options().settingsPath);
            QVERIFY(settings->setKeepAwake(true));
            QVERIFY(settings->setLidClosedAwake(true));
        }
        auto services = await(AppServices::start(options()));
        QVERIFY(services);
        QVERIFY(services->server().listening());
        QVERIFY(services->discovery().advertising());
        // These are the values a fresh fake reports. No permission is missing, so there is nothing
        // to poll for.
        QCOMPARE(services->caps().value(), (HostCaps{true, 1280, 800, true, true, true, false}));
        QVERIFY(!services->capsPolling());
        // Capabilities come first; keep-awake is asked last and not waited for.
        const auto calls = m_fake->calls();
        // first() needs a list that is not empty, so this is checked before the order is.
        QVERIFY(!calls.isEmpty());
        QCOMPARE(calls.first().method, HostMethod::capabilities);
        QTRY_COMPARE(m_fake->count(HostMethod::setKeepAwake), 1);
        QCOMPARE(m_fake->calls(HostMethod::setKeepAwake).first().args.value(QStringLiteral("on")).toBool(),
                 true);
        // The lid lock ends with the program that held it: a stored "on" is asked for again.
        QTRY_COMPARE(m_fake->count(HostMethod::setLidClosedAwake), 1);
        QCOMPARE(
            m_fake->calls(HostMethod::setLidClosedAwake).first().args.value(QStringLiteral("on")).toBool(),
            true);
    }

    void hostingOffStopsServerAndAdvertising()
    {
        auto services = await(AppServices::start(options()));
        QVERIFY(services->server().listening());
        QVERIFY(services->settings().setHostEnabled(false));
        // Storing the setting is one step and applying it is another: the server and advertising
        // are checked only after this has been awaited.
        await(services->applyHostSettings());
        QVERIFY(!services->server().listening());
        QVERIFY(!services->discovery().advertising());
        // Neither option was stored as on in this fresh folder, so no request is expected at all,
        // not even one to switch off.
        QCOMPARE(m_fake->count(HostMethod::setKeepAwake), 0);
        QCOMPARE(m_fake->count(HostMethod::setLidClosedAwake), 0);
    }

    void pollsWhileAPermissionIsMissing()
    {
        m_fake->setCaps({true, 1280, 800, false, true, true});
        auto services = await(AppServices::start(options()));
        QVERIFY(services->capsPolling());
        const int before = m_fake->count(HostMethod::capabilities);
        // Two further calls show a repeating poll, where a single one could be a late part of the
        // start.
        QTRY_VERIFY_WITH_TIMEOUT(m_fake->count(HostMethod::capabilities) >= before + 2, 4000);
        QVERIFY(services->capsPolling());

        // Created before the capabilities change, so the signal cannot be missed. One change must
        // give exactly one signal.
        QSignalSpy capsChanged(&services->caps(), &HostCapsHolder::changed);
        m_fake->setCaps({true, 1280, 800, true, true, true});
        QTRY_VERIFY_WITH_TIMEOUT(!services->capsPolling(), 2500);
        QVERIFY(services->caps().allGranted());
        QCOMPARE(capsChanged.count(), 1);
        // No more asking once everything is granted.
        const int after = m_fake->count(HostMethod::capabilities);
        // Must be longer than one poll interval, or a timer still running would go unnoticed.
        QTest::qWait(1700);
        QCOMPARE(m_fake->count(HostMethod::capabilities), after);
    }

    void noNativeLayerMeansNeutralCapsAndNoPoll()
    {
        m_native = &m_none;
        auto services = await(AppServices::start(options()));
        QVERIFY(services);
        QCOMPARE(services->caps().value(), HostCaps{});
        QVERIFY(!services->capsPolling());
        QVERIFY(services->server().listening());
    }

    void sendFilesToPeerWithNoFilesOpensNothing()
    {
        auto services = await(AppServices::start(options()));
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        Peer peer;
        peer.address = QStringLiteral("127.0.0.1");
        peer.port = listener.serverPort();
        peer.name = QStringLiteral("Listener");
        QCOMPARE(await(services->sendFilesToPeer(peer, {})), Result<>());
        // Gives the event loop time to accept a connection, which would otherwise not show up as
        // pending yet.
        QTest::qWait(100);
        QVERIFY(!listener.hasPendingConnections());
    }

    void sendFilesToPeerReportsADenial()
    {
        auto services = await(AppServices::start(options()));
        TestHost host(AccessDecision::Deny);
        QFile file(m_dir->filePath(QStringLiteral("a.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("hello");
        file.close();
        Peer peer;
        peer.address = QStringLiteral("127.0.0.1");
        peer.port = host.port();
        peer.name = QStringLiteral("Denier");
        // The name in the error is the one from the host's own settings, not the "Denier" given in
        // the peer.
        QCOMPARE(await(services->sendFilesToPeer(peer, {file.fileName()})),
                 Error(QStringLiteral("%1 did not allow this device").arg(host.settings->deviceName())));
        // The denial comes before any transfer is listed, so no failed entry is left behind.
        QVERIFY(services->transfers().transfers().isEmpty());
        // The session was closed: the host has no connection waiting.
        QTRY_COMPARE(host.server->unauthenticatedCount(), 0);
    }

    void sendFilesToPeerDelivers()
    {
        auto services = await(AppServices::start(options()));
        TestHost host(AccessDecision::AllowOnce);
        QFile file(m_dir->filePath(QStringLiteral("report.bin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray content(100000, 'x');
        file.write(content);
        // Closing flushes the buffered bytes, so the sender finds the whole file on disk.
        file.close();
        Peer peer;
        peer.address = QStringLiteral("127.0.0.1");
        peer.port = host.port();
        peer.name = QStringLiteral("Host");
        // Success means the sending side has finished. The receiving host shares this event loop
        // and completes on its own, so its state is waited for below.
        QCOMPARE(await(services->sendFilesToPeer(peer, {file.fileName()})), Result<>());
        const auto sent = services->transfers().transfers();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first()->status, TransferStatus::Done);
        QTRY_COMPARE(host.transfers.transfers().size(), 1);
        QTRY_COMPARE(host.transfers.transfers().first()->status, TransferStatus::Done);
        // The path is taken from the host's transfer record, since the host decides where and
        // under which name to save.
        QFile received(host.transfers.transfers().first()->savedPath);
        QVERIFY(received.open(QIODevice::ReadOnly));
        QCOMPARE(received.readAll(), content);
    }
};

QTEST_GUILESS_MAIN(AppServicesTest)
#include "test_app_services.moc"
