// The home, settings and setup pages and the approval prompt, loaded in the application frame over their
// view-models fed with made-up devices and services state. Any QML warning fails. Screenshots for a reviewer
// land in <build>/tests/ui/artifacts/.

#include "artifacts.h"
#include "core/app_settings.h"
#include "discovery/peer.h"
#include "quick_items.h"
#include "ui/approval/approval_prompt_model.h"
#include "ui/home/home_view_model.h"
#include "ui/settings/permissions_model.h"
#include "ui/settings/settings_view_model.h"
#include "ui/shared/app_motion.h"
#include "ui/tavro_app_model.h"
#include "ui/ui_module.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;
using namespace tavro::testing;

namespace {
QStringList g_messages;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // The offscreen platform says so whenever a window is raised or sized; that is no fault of the views.
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        g_messages << message;
}

Peer peer(const QString& id, const QString& name, DeviceOs os, const QString& address,
          std::optional<int> latency)
{
    Peer p;
    p.id = id;
    p.name = name;
    p.os = os;
    p.address = address;
    p.port = 47800;
    p.latencyMs = latency;
    return p;
}

QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}
} // namespace

class PagesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<TavroAppModel> m_app;
    std::unique_ptr<ApprovalPromptModel> m_approvals;
    std::unique_ptr<QQuickWindow> m_window;
    QStringList m_calls;

    UiHooks hooks()
    {
        UiHooks h;
        h.rescan = [this] { m_calls << QStringLiteral("rescan"); };
        h.stopCameraSharing = [this]() -> QCoro::Task<> {
            m_calls << QStringLiteral("stopCamera");
            co_return;
        };
        h.sendFilesToPeer = [this](Peer p, QStringList) -> QCoro::Task<QString> {
            m_calls << QStringLiteral("send:") + p.id;
            co_return QStringLiteral("connection refused");
        };
        h.applyHostSettings = [this]() -> QCoro::Task<> {
            m_calls << QStringLiteral("apply");
            co_return;
        };
        h.refreshCaps = [this]() -> QCoro::Task<> {
            m_calls << QStringLiteral("refreshCaps");
            co_return;
        };
        return h;
    }

    void makeApp()
    {
        m_app = std::make_unique<TavroAppModel>(*m_settings, hooks());
        m_app->permissions()->setGrants(true, false, true);
    }

    void feedTwoPeers()
    {
        HomeViewModel* home = m_app->home();
        home->setPeers({peer(QStringLiteral("mac-1"), QStringLiteral("Ana's MacBook"), DeviceOs::Macos,
                             QStringLiteral("192.168.1.23"), 12),
                        peer(QStringLiteral("win-7"), QStringLiteral("Living room PC"), DeviceOs::Windows,
                             QStringLiteral("192.168.1.41"), 64)});
        home->setLocalIps({QStringLiteral("192.168.1.10")});
        home->setHosting({true, true, {}, {}});
    }

    bool show(QSize size)
    {
        QQmlComponent component(m_engine.get(), UiModule::fileUrl(QStringLiteral("TavroApp.qml")));
        if (!component.isReady()) {
            qWarning() << component.errors();
            return false;
        }
        std::unique_ptr<QObject> root(component.createWithInitialProperties(
            {{QStringLiteral("app"), QVariant::fromValue(m_app.get())},
             {QStringLiteral("approvals"), QVariant::fromValue(m_approvals.get())}}));
        m_window.reset(qobject_cast<QQuickWindow*>(root.release()));
        if (!m_window)
            return false;
        m_window->resize(size);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get());
    }

    QQuickItem* find(const char* name) { return findItem(m_window.get(), name); }

    void shot(QQuickWindow* window, const QString& name)
    {
        QTest::qWait(60);
        const QImage image = window->grabWindow();
        QVERIFY(!image.isNull());
        QVERIFY(image.save(artifactPath(name)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        qInstallMessageHandler(collect);
        qputenv(AppMotion::overrideVariable, "1");
    }

    void init()
    {
        g_messages.clear();
        m_calls.clear();
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = AppSettings::load(m_dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_settings);
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Studio")));
        QVERIFY(m_settings->setSetupDone());
        m_engine = std::make_unique<QQmlEngine>();
        UiModule::prepareEngine(*m_engine);
        m_approvals = std::make_unique<ApprovalPromptModel>();
        makeApp();
    }

    void cleanup()
    {
        m_window.reset();
        m_app.reset();
        m_approvals.reset();
        m_engine.reset();
        QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join(QLatin1Char('\n'))));
    }

    void homeWithTwoDevices()
    {
        feedTwoPeers();
        QVERIFY(show({1100, 760}));
        QCOMPARE(textOf(find("scanTitle")), QStringLiteral("Tap a device to take control"));
        QCOMPARE(textOf(find("scanSubtitle")), QStringLiteral("Studio · 192.168.1.10"));
        QCOMPARE(find("hostingPill")->property("label").toString(), QStringLiteral("Hosting · ready"));
        QCOMPARE(find("countPill")->property("label").toString(), QStringLiteral("2"));
        QCOMPARE(find("radar")->property("size").toInt(), 220);
        QCOMPARE(find("radar")->property("label").toString(), QStringLiteral("Scanning. 2 devices found"));
        QVERIFY(!find("emptyState")->isVisible());
        QVERIFY(!find("cameraBanner")->isVisible());
        QVERIFY(!find("controlPanel")->isVisible());
        QQuickItem* mac = find("card_mac-1");
        QQuickItem* pc = find("card_win-7");
        QVERIFY(mac && pc);
        QTRY_COMPARE(mac->parentItem()->height(), 132.0);
        QVERIFY(mac->parentItem()->width() <= 380);
        QCOMPARE(mac->property("compact").toBool(), false);
        QCOMPARE(mac->property("accessibleLabel").toString(),
                 QStringLiteral("Connect to Ana's MacBook, macOS, 192.168.1.23"));
        QCOMPARE(sceneRect(mac).top(), sceneRect(pc).top()); // side by side
        shot(m_window.get(), QStringLiteral("home_two_devices.png"));

        // A card opens the connect sheet for its device.
        clickItem(m_window.get(), mac);
        QQuickItem* chooser = nullptr;
        QTRY_VERIFY((chooser = find("connectChooser")) != nullptr);
        QCOMPARE(chooser->property("peerName").toString(), QStringLiteral("Ana's MacBook"));
        QCOMPARE(chooser->property("peerOs").toString(), QStringLiteral("macos"));
        QTest::keyClick(m_window.get(), Qt::Key_Escape);

        // Rescan, and a failed send shows the snack bar.
        clickItem(m_window.get(), find("rescanButton"));
        QCOMPARE(m_calls, QStringList{QStringLiteral("rescan")});
        m_app->home()->sendToPeer(1, {QStringLiteral("/tmp/a.txt")});
        QTRY_COMPARE(textOf(find("snackBar")),
                     QStringLiteral("Could not send to Living room PC: connection refused"));
        QTRY_VERIFY(find("snackBar")->isVisible());
    }

    void homeWhileViewersUseThisDevice()
    {
        feedTwoPeers();
        m_app->home()->setHosting({true, true, QStringLiteral("Bo's laptop"), QStringLiteral("Cy's phone")});
        QVERIFY(show({1100, 900}));
        QCOMPARE(find("hostingPill")->property("label").toString(),
                 QStringLiteral("Camera shared with Cy's phone"));
        QVERIFY(find("cameraBanner")->isVisible());
        QVERIFY(find("controlPanel")->isVisible());
        shot(m_window.get(), QStringLiteral("home_viewers.png"));
        clickItem(m_window.get(), find("stopSharingButton"));
        QTRY_COMPARE(m_calls, QStringList{QStringLiteral("stopCamera")});
    }

    void homeCompactAndEmpty()
    {
        QVERIFY(show({420, 800}));
        QVERIFY(find("navigationBar")->isVisible());
        QVERIFY(find("emptyState")->isVisible());
        QVERIFY(!find("countPill")->isVisible());
        QCOMPARE(textOf(find("scanTitle")), QStringLiteral("Scanning your Wi-Fi…"));
        QCOMPARE(textOf(find("scanSubtitle")), QStringLiteral("Studio · no network"));
        QCOMPARE(find("radar")->property("size").toInt(), 190);
        shot(m_window.get(), QStringLiteral("home_empty_narrow.png"));

        feedTwoPeers();
        QTRY_VERIFY(find("card_mac-1"));
        QCOMPARE(find("radar")->property("size").toInt(), 132);
        QQuickItem* mac = find("card_mac-1");
        QCOMPARE(mac->property("compact").toBool(), true);
        QTRY_COMPARE(mac->parentItem()->height(), 142.0);
        QVERIFY(!find("emptyState")->isVisible());
        // One column: the second card is below the first.
        QTRY_VERIFY2(sceneRect(find("card_win-7")).top() > sceneRect(mac).bottom(),
                     qPrintable(QStringLiteral("%1 %2 / %3 %4")
                                    .arg(sceneRect(mac).x())
                                    .arg(sceneRect(mac).bottom())
                                    .arg(sceneRect(find("card_win-7")).x())
                                    .arg(sceneRect(find("card_win-7")).top())));
        shot(m_window.get(), QStringLiteral("home_two_devices_narrow.png"));
    }

    void settingsPage()
    {
        QVERIFY(m_settings->addTrustedDevice(
            {QStringLiteral("ana-id"), QStringLiteral("Ana's MacBook"), QStringLiteral("aa")}));
        SettingsViewModel::Diagnostics d;
        d.localIps = {QStringLiteral("192.168.1.10")};
        d.listening = true;
        d.browseOk = true;
        d.advertising = true;
        d.peerCount = 2;
        m_app->settingsPage()->setDiagnostics(d);
        QVERIFY(show({1100, 2300}));
        clickItem(m_window.get(), find("railSettings"));
        QTRY_VERIFY(find("settingsPage")->isVisible());
        QVERIFY(find("hostingRow")->isVisible());
        QVERIFY(find("lidClosedRow")->isVisible());
        QCOMPARE(textOf(find("diag_Local IPv4")), QStringLiteral("192.168.1.10"));
        QCOMPARE(textOf(find("diag_UDP :47801")), QStringLiteral("unavailable"));
        QVERIFY(find("forget_ana-id"));
        shot(m_window.get(), QStringLiteral("settings.png"));

        // The quality segments store the choice.
        clickItem(m_window.get(), find("qualityBalanced"));
        QCOMPARE(m_settings->quality(), QualityPreset::Balanced);
        // The hosting switch stores and applies.
        clickItem(m_window.get(), find("hostingRowSwitch"));
        QVERIFY(!m_settings->hostEnabled());
        QTRY_VERIFY(m_calls.contains(QStringLiteral("apply")));
        QCOMPARE(find("hostingRowSwitch")->property("checked").toBool(), false);
        clickItem(m_window.get(), find("rerunButton"));
        QTRY_VERIFY(m_calls.contains(QStringLiteral("refreshCaps")));
        // Forget.
        clickItem(m_window.get(), find("forget_ana-id"));
        QVERIFY(m_settings->trustedDevices().isEmpty());
        QTRY_VERIFY(!find("forget_ana-id"));
    }

    // A switch the system refuses springs back.
    void lidSwitchSpringsBack()
    {
        UiHooks h = hooks();
        h.setLidClosedAwake = [](bool) -> QCoro::Task<bool> { co_return false; };
        m_app = std::make_unique<TavroAppModel>(*m_settings, h);
        QVERIFY(show({1100, 2300}));
        clickItem(m_window.get(), find("railSettings"));
        QQuickItem* lid = find("lidClosedRowSwitch");
        QTRY_VERIFY(lid->isVisible());
        clickItem(m_window.get(), lid);
        QTest::qWait(50);
        QCOMPARE(lid->property("checked").toBool(), false);
        QVERIFY(!m_settings->lidClosedAwake());
    }

    void setupPage()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = AppSettings::load(m_dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Studio")));
        makeApp();
        QVERIFY(show({900, 1200}));
        QTRY_VERIFY(find("setupPage"));
        shot(m_window.get(), QStringLiteral("setup.png"));
    }

    void approvalOverTheShell()
    {
        feedTwoPeers();
        QVERIFY(show({1100, 760}));
        AccessRequest r;
        r.id = 1;
        r.viewerName = QStringLiteral("Bo's laptop");
        r.viewerId = QStringLiteral("5c1d0e2a-8a43-4d55-9d7b-2f1c4e6b7a90");
        r.address = QStringLiteral("192.168.1.57");
        std::optional<AccessDecision> got;
        m_approvals->ask(r, [&got](AccessDecision d) { got = d; });
        AccessRequest second = r;
        second.id = 2;
        second.viewerName = QStringLiteral("Cy");
        m_approvals->ask(second, [](AccessDecision) {});
        auto* prompt = m_window->findChild<QQuickWindow*>(QStringLiteral("approvalWindow"));
        QVERIFY(prompt);
        QTRY_VERIFY(prompt->isExposed());
        shot(prompt, QStringLiteral("approval_prompt.png"));
        clickItem(prompt, findItem(prompt, "approvalDeny"));
        QVERIFY(got == AccessDecision::Deny);
        m_approvals->withdraw(2);
        QTRY_VERIFY(!prompt->isVisible());
    }
};

QTEST_MAIN(PagesTest)
#include "test_pages.moc"
