// The home, settings and setup pages and the approval prompt, loaded in the application frame over their
// view-models fed with made-up devices and services state. Any QML warning fails. Screenshots for a reviewer
// land in <build>/tests/ui/artifacts/.

#include "core/app_settings.h"
#include "core/device_identity.h"
#include "discovery/peer.h"
#include "qml_view_harness.h"
#include "quick_items.h"
#include "ui/approval/approval_prompt_model.h"
#include "ui/home/home_view_model.h"
#include "ui/settings/permissions_model.h"
#include "ui/settings/settings_view_model.h"
#include "ui/tavro_app_model.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;
using namespace tavro::test;

namespace {
// Every made-up peer has port 47800. The latency may be empty, which leaves latencyMs unset.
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

// A missing item reads as "<missing>", so a comparison fails with a readable text, and a QTRY
// comparison keeps polling until the item exists, instead of the program crashing on null.
QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}
} // namespace

// Tests script the services through hooks(), feed the view-models directly and then load the frame
// with show(). The view gets plain pointers to m_app and m_approvals, so a test that wants another
// app model must make it before show().
class PagesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<TavroAppModel> m_app;
    // The frame gets this model next to the app model; approvalOverTheShell() plays the part of
    // the services by asking and withdrawing on it.
    std::unique_ptr<ApprovalPromptModel> m_approvals;
    std::unique_ptr<QmlViewHarness> m_view;
    // The hooks' calls in the order they came. Tests that compare the whole list also fail on a
    // call too many, not just on a missing one.
    QStringList m_calls;

    // Each hook notes its call and finishes at once, without touching a real service. The test
    // gets a copy of its own and can replace single hooks before building the app model, as
    // powerSwitchesSpringBackWithTheReason() does.
    UiHooks hooks()
    {
        UiHooks h;
        h.rescan = [this] { m_calls << QStringLiteral("rescan"); };
        // The co_return makes this lambda a coroutine even though it awaits nothing; without it no
        // task would be made for the caller to wait on.
        h.stopCameraSharing = [this]() -> QCoro::Task<> {
            m_calls << QStringLiteral("stopCamera");
            co_return;
        };
        // Sending fails every time, so that homeWithTwoDevices() can see the error text reach the
        // snack bar. The file list is ignored, so the paths given need not exist.
        h.sendFilesToPeer = [this](Peer p, QStringList) -> QCoro::Task<Result<>> {
            m_calls << QStringLiteral("send:") + p.id;
            co_return Error(QStringLiteral("connection refused"));
        };
        h.applyHostSettings = [this]() -> QCoro::Task<> {
            m_calls << QStringLiteral("apply");
            co_return;
        };
        h.refreshCaps = [this]() -> QCoro::Task<> {
            m_calls << QStringLiteral("refreshCaps");
            co_return;
        };
        h.disconnectController = [this]() -> QCoro::Task<> {
            m_calls << QStringLiteral("disconnectController");
            co_return;
        };
        return h;
    }

    // Replaces the app model, and with it whatever was fed to the old one: peers, addresses and
    // hosting state have to be set again afterwards.
    void makeApp()
    {
        m_app = std::make_unique<TavroAppModel>(*m_settings, hooks());
        // Mixed grants, so that the pages are loaded with given and refused permissions side by
        // side.
        m_app->permissions()->setGrants(true, false, true);
    }

    // The order counts: the MacBook is at index 0 and the Living room PC at index 1, which is the
    // index homeWithTwoDevices() sends to.
    void feedTwoPeers()
    {
        HomeViewModel* home = m_app->home();
        home->setPeers({peer(QStringLiteral("mac-1"), QStringLiteral("Ana's MacBook"), DeviceOs::Macos,
                             QStringLiteral("192.168.1.23"), 12),
                        peer(QStringLiteral("win-7"), QStringLiteral("Living room PC"), DeviceOs::Windows,
                             QStringLiteral("192.168.1.41"), 64)});
        home->setLocalIps({QStringLiteral("192.168.1.10")});
        // The two empty values are the names of the device in control and of the one watching the
        // camera. While both are empty, the control panel and the camera banner stay hidden.
        home->setHosting({true, true, {}, {}});
    }

    bool show(QSize size) { return m_view->showApp(size, {m_app.get(), m_approvals.get()}); }

private Q_SLOTS:
    // Runs before each test, and before each data row of a test that has them. It leaves an app
    // that is past setup, with no devices known yet.
    void init()
    {
        m_view = std::make_unique<QmlViewHarness>();
        // One PagesTest object runs all the tests, so calls noted by the previous one would
        // otherwise still be in the list.
        m_calls.clear();
        m_dir = std::make_unique<QTemporaryDir>();
        // A new directory each time: no setting carries over from test to test, and the user's own
        // settings are not touched.
        m_settings = AppSettings::load(m_dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_settings);
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Studio")));
        // Without this the frame would open on the setup page instead of home.
        QVERIFY(m_settings->setSetupDone());
        m_approvals = std::make_unique<ApprovalPromptModel>();
        makeApp();
    }

    // The order matters: the view goes first, so that no binding is left reading a model that is
    // being destroyed, then the models.
    void cleanup()
    {
        m_view->unload();
        m_app.reset();
        m_approvals.reset();
        // Checked only after the teardown, so that a QML warning raised while unloading fails the
        // test too.
        m_view->verifyNoWarnings();
        m_view.reset();
    }

    // The radar's beam turns in steps of at most 15 a second while it can be seen, and rests while its
    // window is hidden or minimised, then goes on from where it stood: a page left open all day must not
    // redraw it at every frame, nor for nobody.
    void radarRestsWhileNobodySeesIt()
    {
        // The harness from init() was made without asking for full motion, which this test needs
        // for the beam to turn.
        m_view->remakeEngine(QmlViewHarness::Motion::Full);
        makeApp();
        QVERIFY(show({1100, 760}));
        QQuickItem* radar = m_view->find("radar");
        QVERIFY(radar);
        QTRY_VERIFY(radar->property("moving").toBool());
        // Every value the beam takes in one second, looked at every 5 ms.
        QSet<double> steps;
        QElapsedTimer second;
        second.start();
        while (second.elapsed() < 1000) {
            steps.insert(radar->property("t").toDouble());
            QTest::qWait(5);
        }
        // A set keeps each value once, so its size is the number of steps seen. At 15 steps a
        // second that is 15, plus the starting value and one for a last wait that runs past 1000
        // ms: 17. A redraw at every frame, say 60 a second, would be far above. The low bound of 5
        // still proves movement on a slow machine.
        QVERIFY2(steps.size() >= 5 && steps.size() <= 17, qPrintable(QString::number(steps.size())));

        // Both ways of going out of sight are tried on the same window, one after the other, each
        // starting from a beam that moves again.
        for (const auto hide : {&QWindow::hide, &QWindow::showMinimized}) {
            (m_view->window()->*hide)();
            QTRY_VERIFY(!radar->property("moving").toBool());
            // Read only once the radar says it has stopped, so that a last step cannot fall
            // between this reading and the comparison.
            const double rest = radar->property("t").toDouble();
            // At 15 steps a second one step takes about 67 ms, so a beam still turning would make
            // about four in this time.
            QTest::qWait(300);
            QCOMPARE(radar->property("t").toDouble(), rest);
            m_view->window()->showNormal();
            QTRY_VERIFY(radar->property("moving").toBool());
            // The flag alone would not prove it: the value has to leave the place where it rested.
            QTRY_VERIFY(radar->property("t").toDouble() != rest);
        }
    }

    void homeWithTwoDevices()
    {
        feedTwoPeers();
        QVERIFY(show({1100, 760}));
        QCOMPARE(textOf(m_view->find("scanTitle")), QStringLiteral("Tap a device to take control"));
        // The device name comes from init() and the address from feedTwoPeers().
        QCOMPARE(textOf(m_view->find("scanSubtitle")), QStringLiteral("Studio · 192.168.1.10"));
        QCOMPARE(m_view->find("hostingPill")->property("label").toString(),
                 QStringLiteral("Hosting · ready"));
        QCOMPARE(m_view->find("countPill")->property("label").toString(), QStringLiteral("2"));
        // The size for a wide window. homeCompactAndEmpty() expects 190 in a narrow empty one and
        // 132 once devices are there.
        QCOMPARE(m_view->find("radar")->property("size").toInt(), 220);
        QCOMPARE(m_view->find("radar")->property("label").toString(),
                 QStringLiteral("Scanning. 2 devices found"));
        QVERIFY(!m_view->find("emptyState")->isVisible());
        QVERIFY(!m_view->find("cameraBanner")->isVisible());
        QVERIFY(!m_view->find("controlPanel")->isVisible());
        QQuickItem* mac = m_view->find("card_mac-1");
        QQuickItem* pc = m_view->find("card_win-7");
        QVERIFY(mac && pc);
        // The size is read from the item around the card and retried, as the layout may not have
        // settled when the window is first shown.
        QTRY_COMPARE(mac->parentItem()->height(), 132.0);
        QVERIFY(mac->parentItem()->width() <= 380);
        QCOMPARE(mac->property("compact").toBool(), false);
        QCOMPARE(mac->property("accessibleLabel").toString(),
                 QStringLiteral("Connect to Ana's MacBook, macOS, 192.168.1.23"));
        QCOMPARE(sceneRect(mac).top(), sceneRect(pc).top()); // side by side
        m_view->grab(QStringLiteral("home_two_devices.png"));

        // A card opens the connect sheet for its device.
        m_view->click(mac);
        QQuickItem* chooser = nullptr;
        // The lookup sits inside the macro so that every retry searches again; the sheet may not
        // exist yet right after the click.
        QTRY_VERIFY((chooser = m_view->find("connectChooser")) != nullptr);
        QCOMPARE(chooser->property("peerName").toString(), QStringLiteral("Ana's MacBook"));
        QCOMPARE(chooser->property("peerOs").toString(), QStringLiteral("macos"));
        // The sheet has to go, because the next click is meant for the page under it.
        QTest::keyClick(m_view->window(), Qt::Key_Escape);

        // Rescan, and a failed send shows the snack bar.
        m_view->click(m_view->find("rescanButton"));
        // The whole list is compared, so this also shows that opening the connect sheet called
        // none of the recorded hooks.
        QCOMPARE(m_calls, QStringList{QStringLiteral("rescan")});
        // Goes straight to the view-model, past the file chooser. Index 1 is the second peer fed,
        // the Living room PC.
        m_app->home()->sendToPeer(1, {QStringLiteral("/tmp/a.txt")});
        // The page's own words with the peer's name, followed by the hook's error text as it is.
        QTRY_COMPARE(textOf(m_view->find("snackBar")),
                     QStringLiteral("Could not send to Living room PC: connection refused"));
        QTRY_VERIFY(m_view->find("snackBar")->isVisible());
    }

    void homeWhileViewersUseThisDevice()
    {
        feedTwoPeers();
        // Has to follow feedTwoPeers(), which sets a hosting state with nobody connected.
        m_app->home()->setHosting({true, true, QStringLiteral("Bo's laptop"), QStringLiteral("Cy's phone")});
        QVERIFY(show({1100, 900}));
        // With a controller and a camera viewer at once, the pill names the camera viewer.
        QCOMPARE(m_view->find("hostingPill")->property("label").toString(),
                 QStringLiteral("Camera shared with Cy's phone"));
        QVERIFY(m_view->find("cameraBanner")->isVisible());
        QVERIFY(m_view->find("controlPanel")->isVisible());
        // The person at this device can end the control session from here.
        QQuickItem* disconnect = m_view->find("disconnectControllerButton");
        QVERIFY(disconnect && disconnect->isVisible());
        QCOMPARE(disconnect->property("text").toString(), QStringLiteral("Disconnect Bo's laptop"));
        m_view->grab(QStringLiteral("home_viewers.png"));
        m_view->click(m_view->find("stopSharingButton"));
        QTRY_COMPARE(m_calls, QStringList{QStringLiteral("stopCamera")});
        // The button is still there after the sharing was stopped: the hooks only note calls, and
        // the hosting state stays as fed.
        m_view->click(disconnect);
        QTRY_COMPARE(m_calls,
                     (QStringList{QStringLiteral("stopCamera"), QStringLiteral("disconnectController")}));
    }

    void homeCompactAndEmpty()
    {
        // Nothing has been fed yet, so there are neither devices nor local addresses; the subtitle
        // says "no network" for the latter.
        QVERIFY(show({420, 800}));
        QVERIFY(m_view->find("navigationBar")->isVisible());
        QVERIFY(m_view->find("emptyState")->isVisible());
        QVERIFY(!m_view->find("countPill")->isVisible());
        QCOMPARE(textOf(m_view->find("scanTitle")), QStringLiteral("Scanning your Wi-Fi…"));
        QCOMPARE(textOf(m_view->find("scanSubtitle")), QStringLiteral("Studio · no network"));
        QCOMPARE(m_view->find("radar")->property("size").toInt(), 190);
        m_view->grab(QStringLiteral("home_empty_narrow.png"));

        // Fed while the page is on screen: the empty state, the radar and the cards have to follow
        // without a reload.
        feedTwoPeers();
        QTRY_VERIFY(m_view->find("card_mac-1"));
        QCOMPARE(m_view->find("radar")->property("size").toInt(), 132);
        QQuickItem* mac = m_view->find("card_mac-1");
        QCOMPARE(mac->property("compact").toBool(), true);
        // A compact card is taller than the 132 of a wide one.
        QTRY_COMPARE(mac->parentItem()->height(), 142.0);
        QVERIFY(!m_view->find("emptyState")->isVisible());
        // One column: the second card is below the first.
        QTRY_VERIFY2(sceneRect(m_view->find("card_win-7")).top() > sceneRect(mac).bottom(),
                     qPrintable(QStringLiteral("%1 %2 / %3 %4")
                                    .arg(sceneRect(mac).x())
                                    .arg(sceneRect(mac).bottom())
                                    .arg(sceneRect(m_view->find("card_win-7")).x())
                                    .arg(sceneRect(m_view->find("card_win-7")).top())));
        m_view->grab(QStringLiteral("home_two_devices_narrow.png"));
    }

    void settingsPage()
    {
        // Stored before the page loads; its row is what the Forget step at the end removes.
        QVERIFY(m_settings->addTrustedDevice(
            {QStringLiteral("ana-id"), QStringLiteral("Ana's MacBook"), QStringLiteral("aa")}));
        SettingsViewModel::Diagnostics d;
        d.localIps = {QStringLiteral("192.168.1.10")};
        d.listening = true;
        d.browseOk = true;
        d.advertising = true;
        d.peerCount = 2;
        m_app->settingsPage()->setDiagnostics(d);
        // Tall enough to have the rows clicked below in the window without scrolling.
        QVERIFY(show({1100, 2300}));
        m_view->click(m_view->find("railSettings"));
        QTRY_VERIFY(m_view->find("settingsPage")->isVisible());
        QVERIFY(m_view->find("hostingRow")->isVisible());
        QVERIFY(m_view->find("lidClosedRow")->isVisible());
        QCOMPARE(textOf(m_view->find("diag_Local IPv4")), QStringLiteral("192.168.1.10"));
        // Nothing fed above says that UDP works, and the row then states so rather than staying
        // blank.
        QCOMPARE(textOf(m_view->find("diag_UDP :47801")), QStringLiteral("unavailable"));
        // Each label on its value's baseline.
        for (const char* row : {"Local IPv4", "UDP :47801"}) {
            // The joined name is a temporary that lives until the end of this statement, long
            // enough for find() to read it.
            QQuickItem* label = m_view->find((QByteArray("diagLabel_") + row).constData());
            QQuickItem* value = m_view->find((QByteArray("diag_") + row).constData());
            QVERIFY2(label && value, row);
            // A baseline offset counts from the item's own top, so both are mapped to the scene
            // before they are compared. Less than one pixel apart is taken as level.
            const qreal labelBaseline = label->mapToScene(QPointF(0, label->baselineOffset())).y();
            const qreal valueBaseline = value->mapToScene(QPointF(0, value->baselineOffset())).y();
            QVERIFY2(qAbs(labelBaseline - valueBaseline) < 1,
                     qPrintable(
                         QStringLiteral("%1: %2 against %3").arg(row).arg(labelBaseline).arg(valueBaseline)));
        }
        QVERIFY(m_view->find("forget_ana-id"));
        m_view->grab(QStringLiteral("settings.png"));

        // The quality segments store the choice.
        m_view->click(m_view->find("qualityBalanced"));
        QCOMPARE(m_settings->quality(), QualityPreset::Balanced);
        // The close answer is one of three segments; "Ask" forgets it.
        m_view->click(m_view->find("closeAnswerQuit"));
        // The stored answer has three states: false for quit, true for keep hosting, and no value
        // for ask every time.
        QCOMPARE(m_settings->closeKeepsHosting(), std::optional<bool>(false));
        m_view->click(m_view->find("closeAnswerKeep hosting"));
        QCOMPARE(m_settings->closeKeepsHosting(), std::optional<bool>(true));
        m_view->click(m_view->find("closeAnswerAsk"));
        QCOMPARE(m_settings->closeKeepsHosting(), std::nullopt);
        // The hosting switch stores and applies.
        m_view->click(m_view->find("hostingRowSwitch"));
        // Hosting is on in fresh settings, so one click turns it off. The setting is checked at
        // once, the applying with retries because it goes through an asynchronous hook.
        QVERIFY(!m_settings->hostEnabled());
        QTRY_VERIFY(m_calls.contains(QStringLiteral("apply")));
        QCOMPARE(m_view->find("hostingRowSwitch")->property("checked").toBool(), false);
        m_view->click(m_view->find("rerunButton"));
        QTRY_VERIFY(m_calls.contains(QStringLiteral("refreshCaps")));
        // The browser viewer's row: off, then the address, its QR code and the fingerprint.
        QVERIFY(m_view->find("webViewingRow")->isVisible());
        QVERIFY(!m_view->find("webViewingQr")->isVisible());
        m_view->click(m_view->find("webViewingRowSwitch"));
        QVERIFY(m_settings->webViewing());
        QTRY_VERIFY(m_view->find("webViewingQr")->isVisible());
        // Built from the local address in the diagnostics fed above.
        QCOMPARE(textOf(m_view->find("webViewingAddress")), QStringLiteral("https://192.168.1.10:47802/"));
        // The page may show the fingerprint in colon-separated groups and capitals; "AB:CD"
        // becomes "abcd" here, the form the identity gives.
        QCOMPARE(textOf(m_view->find("webViewingFingerprint")).remove(QLatin1Char(':')).toLower(),
                 m_settings->identity().fingerprint());
        m_view->grab(QStringLiteral("settings_web_viewing.png"));
        // Forget.
        m_view->click(m_view->find("forget_ana-id"));
        QVERIFY(m_settings->trustedDevices().isEmpty());
        // The device leaves the settings at once, its row possibly only a moment later, hence the
        // retry.
        QTRY_VERIFY(!m_view->find("forget_ana-id"));
    }

    // A power switch the system refuses springs back, and its row says why.
    void powerSwitchesSpringBackWithTheReason()
    {
        // Starts from the usual hooks and replaces only the two that must refuse. makeApp() would
        // put the usual ones back, so the app model is built by hand.
        UiHooks h = hooks();
        h.setLidClosedAwake = [](bool) -> QCoro::Task<Result<>> {
            co_return Error(QStringLiteral("logind refused: Interactive authentication required."));
        };
        h.setKeepAwake = [](bool) -> QCoro::Task<Result<>> {
            co_return Error(QStringLiteral("logind refused: Permission denied"));
        };
        m_app = std::make_unique<TavroAppModel>(*m_settings, h);
        QVERIFY(show({1100, 2300}));
        m_view->click(m_view->find("railSettings"));
        QQuickItem* lid = m_view->find("lidClosedRowSwitch");
        QTRY_VERIFY(lid->isVisible());
        m_view->click(lid);
        // A fixed pause, not a retry: the switch was off before the click, so "off" only means
        // that it sprang back once the refusal has had time to arrive.
        QTest::qWait(50);
        QCOMPARE(lid->property("checked").toBool(), false);
        // A refused choice must not be stored either, or it would come back at the next start.
        QVERIFY(!m_settings->lidClosedAwake());
        QTRY_COMPARE(m_view->find("lidClosedRow")->property("subtitle").toString(),
                     QStringLiteral("Not kept awake: logind refused: Interactive authentication required."));

        QQuickItem* keepAwake = m_view->find("keepAwakeRowSwitch");
        m_view->click(keepAwake);
        // Waiting for the reason first shows that the refusal has arrived, so the switch can be
        // compared without a pause.
        QTRY_COMPARE(m_view->find("keepAwakeRow")->property("subtitle").toString(),
                     QStringLiteral("Sleep is not prevented: logind refused: Permission denied"));
        QCOMPARE(keepAwake->property("checked").toBool(), false);
        QVERIFY(!m_settings->keepAwake());
        m_view->grab(QStringLiteral("settings_power_refused.png"));
    }

    // "Finish setup" is in view without scrolling at the default window size and at small ones.
    void setupFinishStaysInView_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("default") << QSize(1100, 720);
        QTest::newRow("small") << QSize(760, 560);
        QTest::newRow("narrow") << QSize(400, 700);
    }
    void setupFinishStaysInView()
    {
        QFETCH(QSize, size);
        // A fresh directory undoes what init() stored. Only the name is set again, not that setup
        // is done, and so the setup page opens.
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = AppSettings::load(m_dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Studio")));
        makeApp();
        QVERIFY(show(size));
        QTRY_VERIFY(m_view->find("setupPage"));
        QQuickItem* finish = m_view->find("finishButton");
        QVERIFY(finish && isShown(finish));
        // The button's whole rectangle in window coordinates: one whose top is in view but whose
        // lower edge is cut off has to fail.
        const QRectF at(finish->mapToScene(QPointF(0, 0)), finish->size());
        QVERIFY2(at.top() >= 0 && at.bottom() <= size.height() && at.left() >= 0 &&
                     at.right() <= size.width(),
                 qPrintable(
                     QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
        if (size == QSize(1100, 720))
            m_view->grab(QStringLiteral("setup_default_size.png"));
    }

    // Checks little itself: the page has to load, and cleanup() fails the test if QML warned on
    // the way.
    void setupPage()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = AppSettings::load(m_dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Studio")));
        makeApp();
        QVERIFY(show({900, 1200}));
        QTRY_VERIFY(m_view->find("setupPage"));
        m_view->grab(QStringLiteral("setup.png"));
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
        // Empty until an answer comes, so that no answer at all cannot pass for a denial.
        std::optional<AccessDecision> got;
        m_approvals->ask(r, [&got](AccessDecision d) { got = d; });
        AccessRequest second = r;
        second.id = 2;
        second.viewerName = QStringLiteral("Cy");
        // This request is never answered here, only withdrawn, so its callback has nothing to do.
        m_approvals->ask(second, [](AccessDecision) {});
        // The prompt is a window of its own, not an item in the main one; grabbing and clicking
        // therefore name it explicitly.
        auto* prompt = m_view->window()->findChild<QQuickWindow*>(QStringLiteral("approvalWindow"));
        QVERIFY(prompt);
        QTRY_VERIFY(prompt->isExposed());
        m_view->grab(prompt, QStringLiteral("approval_prompt.png"));
        clickItem(prompt, findItem(prompt, "approvalDeny"));
        // Not retried: the answer has to be there by the time the click returns. It belongs to the
        // request asked first.
        QVERIFY(got == AccessDecision::Deny);
        // Takes the request's id, not its place in the queue. With the first answered and this one
        // withdrawn nothing is left to ask, so the prompt hides.
        m_approvals->withdraw(2);
        QTRY_VERIFY(!prompt->isVisible());
    }
};

// Unlike the two home tests above, which start an Xvfb in their own main(), this one runs on
// whatever display or platform plugin the environment gives.
QTEST_MAIN(PagesTest)
#include "test_pages.moc"
