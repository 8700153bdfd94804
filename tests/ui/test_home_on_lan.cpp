// Inside the test LAN with discovery blocked (the bridge drops broadcast and multicast between the hosts):
// the program in host 1 cannot find `kelvane-tavro host` in host 2, so its user adds host 2 by address from
// the home page. The check shows the host's name and system, the card appears, and a screen session to it
// streams. The card shows online and offline as host 2's hosting stops and starts, and it is still there
// after host 1's program restarts.

#include "core/app_settings.h"
#include "discovery/discovery_service.h"
#include "fake_native_host.h"
#include "lan_guard.h"
#include "services/app_services.h"
#include "shell/app_ui_wiring.h"
#include "test_home.h"
#include "ui/home/home_view_model.h"
#include "ui/tavro_app_model.h"
#include "viewer/remote_session.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;
using namespace std::chrono_literals;

namespace {
template <typename T> T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// `kelvane-tavro host` in host 2, answering every access request with "always".
class HostTwo {
public:
    explicit HostTwo(const QString& home)
    {
        m_process.setProcessEnvironment(test::homeEnvironment(home));
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process, [this] {
            const QByteArray more = m_process.readAllStandardOutput();
            m_all += more;
            m_pending += more;
            qsizetype at;
            while ((at = m_pending.indexOf("request ")) >= 0 && m_pending.indexOf('\n', at) > 0) {
                const qsizetype end = m_pending.indexOf('\n', at);
                const QByteArray line = m_pending.mid(at, end - at);
                m_pending.remove(0, end + 1);
                if (line.contains(" - answer \""))
                    m_process.write(line.split(' ').value(1).chopped(1) + " always\n");
            }
        });
        m_process.start(qEnvironmentVariable("TAVRO_LAN_SCRIPT"),
                        {QStringLiteral("exec"), QStringLiteral("2"), QStringLiteral("--"),
                         QStringLiteral(TAVRO_CLI_PATH), QStringLiteral("host")});
    }
    ~HostTwo() { stop(); }
    bool listening()
    {
        return QTest::qWaitFor([this] { return m_all.contains("listening on 192.168.77.2:47800"); }, 20000);
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }

private:
    QProcess m_process;
    QByteArray m_all;
    QByteArray m_pending;
};

QString stateOf(HomeViewModel* home, int row)
{
    return home->peers()->data(home->peers()->index(row), PeerListModel::StateTextRole).toString();
}
} // namespace

class HomeOnLanTest : public QObject {
    Q_OBJECT
    test::TestHome m_viewerHome;
    QTemporaryDir m_hostHome;
    FakeNativeHost m_fake;

    // The program of host 1: its services and the views' model over them, as the program entry builds them.
    struct Program {
        std::unique_ptr<AppServices> services;
        std::unique_ptr<TavroAppModel> model; // declared last, so destroyed first: its hooks use the services
        HomeViewModel* home() const { return model->home(); }
    };

    Program start()
    {
        AppServices::Options o;
        o.settingsPath = m_viewerHome.filePath(QStringLiteral("settings.ini"));
        o.native = &m_fake;
        o.observeLifecycle = false;
        // Quicker than the product's 5 s and 10 s, so that the test does not wait for nothing.
        o.remembered.probeInterval = 1000ms;
        o.remembered.onlineWindow = 2500ms;
        Program p;
        p.services = await(AppServices::start(o));
        if (p.services)
            p.model = makeAppModel(*p.services, [] {});
        return p;
    }

private Q_SLOTS:

    void addedByAddressAndRemembered()
    {
        auto host = std::make_unique<HostTwo>(m_hostHome.path());
        QVERIFY(host->listening());
        Program program = start();
        QVERIFY(program.services);
        HomeViewModel* home = program.home();
        home->setPageSeen(true);

        // Discovery is blocked: the host, hosting all along, is not found.
        QTest::qWait(3000);
        QVERIFY(program.services->discovery().peers().isEmpty());
        QCOMPARE(home->cardCount(), 0);

        // Add by address: the check names the host before it is added.
        AddAddressModel* dialog = home->addDialog();
        dialog->submit(QStringLiteral("192.168.77.2"));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->stage() != AddAddressModel::Stage::Checking, 15000);
        QVERIFY2(dialog->stage() == AddAddressModel::Stage::Found, qPrintable(dialog->message()));
        QVERIFY(!dialog->foundName().isEmpty());
        QCOMPARE(dialog->foundDetail(), QStringLiteral("Linux · 192.168.77.2:47800"));
        const QString hostName = dialog->foundName();
        dialog->submit(QStringLiteral("192.168.77.2"));
        QCOMPARE(home->cardCount(), 1);
        QCOMPARE(home->peers()->peerAt(0)->name, hostName);
        QTRY_COMPARE(stateOf(home, 0), QStringLiteral("Online"));

        // A screen session from the card streams.
        const QVariantMap card = home->peers()->peerMap(0);
        RemoteSessionOptions options;
        options.codecs = {};
        options.settings = &program.services->settings();
        {
            RemoteSession session(card.value("address").toString(), card.value("name").toString(),
                                  program.services->settings().deviceId(), QStringLiteral("Viewer"),
                                  quint16(card.value("port").toInt()), options);
            session.connectToHost();
            QTRY_VERIFY_WITH_TIMEOUT(session.framesTotal() >= 2, 20000);
            QCOMPARE(session.state(), SessionState::Streaming);
            session.dispose();
        }
        // Admitted with "always": the host told its hardware addresses, so it can be woken later.
        QTRY_VERIFY(!program.services->settings().rememberedDevices().value(0).macs.isEmpty());

        // Hosting stops: the card turns offline with its last-seen time, and offers Wake.
        host->stop();
        QTRY_VERIFY_WITH_TIMEOUT(stateOf(home, 0).startsWith(QLatin1String("Last seen ")), 10000);
        QVERIFY(home->peers()->data(home->peers()->index(0), PeerListModel::CanWakeRole).toBool());

        // The program restarts: the device is still on the home page, offline until hosting starts again.
        program.model.reset(); // before the services its hooks use
        program.services.reset();
        program = start();
        QVERIFY(program.services);
        home = program.home();
        QCOMPARE(home->cardCount(), 1);
        QCOMPARE(home->peers()->peerAt(0)->name, hostName);
        home->setPageSeen(true);
        QTest::qWait(1500);
        QVERIFY(stateOf(home, 0).startsWith(QLatin1String("Last seen ")));
        host = std::make_unique<HostTwo>(m_hostHome.path());
        QVERIFY(host->listening());
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(home, 0), QStringLiteral("Online"), 10000);
        // Discovery never saw it.
        QVERIFY(program.services->discovery().peers().isEmpty());
    }
};

TAVRO_LAN_TEST_MAIN(HomeOnLanTest)
#include "test_home_on_lan.moc"
