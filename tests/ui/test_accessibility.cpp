// What a screen reader and a keyboard user meet on every page, read through the accessibility interfaces that
// Qt's AT-SPI bridge serves: the real window on a display of its own, with a session bus and the
// accessibility bus of AT-SPI running, so that accessibility is on as it is under a screen reader. Every
// control shown must have a name and a role and be reached by Tab; Shift+Tab goes back the same way; Tab
// follows the reading order; state changes reach the screen reader as alerts.

#include "accessibility_audit.h"
#include "accessibility_bus.h"
#include "core/app_settings.h"
#include "core/video_frame.h"
#include "discovery/peer.h"
#include "host/access_gate.h"
#include "memory_link.h"
#include "openbox_window_manager.h"
#include "qml_view_harness.h"
#include "quick_items.h"
#include "scripted_host.h"
#include "test_home.h"
#include "test_jpeg.h"
#include "transfer/transfer_manager.h"
#include "transfer_test_util.h"
#include "ui/approval/approval_prompt_model.h"
#include "ui/home/home_view_model.h"
#include "ui/settings/permissions_model.h"
#include "ui/settings/settings_view_model.h"
#include "ui/shared/transfers_overlay_model.h"
#include "ui/tavro_app_model.h"
#include "ui/viewer/viewer_page_model.h"
#include "xvfb_server.h"

#include <QAccessible>
#include <QApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace tavro;
using namespace tavro::test;

namespace {

// Any Peer field not set here keeps whatever default the type gives it. A caller with no measured
// latency can pass std::nullopt.
Peer peer(const QString& id, const QString& name, DeviceOs os, const QString& address, int port,
          std::optional<int> latency)
{
    Peer p;
    p.id = id;
    p.name = name;
    p.os = os;
    p.address = address;
    p.port = port;
    p.latencyMs = latency;
    return p;
}

// The id feeds three fields: id 1 gives viewerId "viewer-1" and an address whose last number is 1.
// It must therefore stay small enough for an IPv4 octet. The other fields are the same for every
// request.
AccessRequest request(quint64 id, const QString& name)
{
    AccessRequest r;
    r.id = id;
    r.viewerName = name;
    r.viewerId = QStringLiteral("viewer-%1").arg(id);
    r.address = QStringLiteral("192.168.1.%1").arg(id);
    r.mode = SessionMode::Control;
    r.verificationCode = QStringLiteral("042917");
    return r;
}

// The alerts a screen reader was told about: an alert shown, or its text changed while shown.
struct AlertLog {
    // Qt's update handler is a plain function pointer with no context argument, so the log has to
    // be static. It outlives each test row, which is why init() empties it.
    static inline QStringList spoken;
    // Works as the handler given to QAccessible::installUpdateHandler. While it is installed Qt
    // hands it the updates in place of the platform bridge. Events without an interface, from
    // other roles or from an invisible alert are dropped, so an alert whose text changes while it
    // is hidden is not logged until it is shown.
    static void record(QAccessibleEvent* event)
    {
        QAccessibleInterface* iface = event->accessibleInterface();
        if (!iface || iface->role() != QAccessible::AlertMessage || iface->state().invisible)
            return;
        if (event->type() == QAccessible::ObjectShow || event->type() == QAccessible::NameChanged)
            spoken << iface->text(QAccessible::Name);
    }
};

} // namespace

// Qt Test runs init(), one slot for one data row, then cleanup(), so every row starts with fresh
// settings, a fresh host and a freshly loaded window. A slot usually calls openScene(), which
// builds the app model, shows the window, brings up the named page or popup and leaves the window
// to test in m_scene. Keys are then sent to that window, and results are read from the models,
// from m_decision or from AlertLog.
class AccessibilityTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // TavroAppModel is built on a reference to these settings, so they have to live at least as
    // long as m_app. Members are destroyed in reverse order, which keeps that true with m_settings
    // declared first.
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<TavroAppModel> m_app;
    std::unique_ptr<ApprovalPromptModel> m_approvals;
    std::unique_ptr<QmlViewHarness> m_view;
    std::unique_ptr<ScriptedHost> m_host;

    // Empty until the callback given to ApprovalPromptModel::ask() runs, so has_value() tells "not
    // answered yet" from any answer. init() clears it between rows.
    std::optional<AccessDecision> m_decision; // the prompt's answer

    // This is the main window. The access prompt is a window of its own, so code that must work
    // for both uses m_scene instead.
    QQuickWindow* window() const { return m_view->window(); }

    // Presses Tab until the item so named has the keyboard; false when it never gets it.
    bool tabTo(QQuickWindow* w, const char* name)
    {
        // Focus is checked before each key, so an item that already has the keyboard is found
        // without a press. The bound of 60 ends the loop when the item is not in the Tab cycle,
        // which would otherwise go round for ever.
        for (int i = 0; i < 60; ++i) {
            // activeFocusItem() is null while nothing in the window has focus, so it is tested
            // before its name is read.
            if (w->activeFocusItem() && w->activeFocusItem()->objectName() == QLatin1String(name))
                return true;
            QTest::keyClick(w, Qt::Key_Tab);
        }
        return false;
    }

    // The settings are written before the model is built on them, so the model sees the device
    // name and the setup state from its start. A failed QVERIFY returns from this helper only and
    // not from the test, which is why callers further up ask QTest::currentTestFailed().
    void makeApp(bool setupDone)
    {
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Studio")));
        if (setupDone)
            QVERIFY(m_settings->setSetupDone());
        m_app = std::make_unique<TavroAppModel>(*m_settings, UiHooks{});
        // One of the three grants is off, and the expected Tab orders for the settings and setup
        // pages each hold one "Grant" stop. Changing these values means going over those lists
        // too.
        m_app->permissions()->setGrants(true, false, true);
    }

    // These names, systems and addresses come back word for word in the expected stops of
    // tabFollowsReadingOrder_data(), for example in "Connect to …" and "Disconnect …". The first
    // peer points at the scripted host on this machine and the second at a fixed address and port.
    // Call it after makeApp(), since it writes into m_app.
    void feedHome()
    {
        HomeViewModel* home = m_app->home();
        home->setPeers({peer(QStringLiteral("mac-1"), QStringLiteral("Ana's MacBook"), DeviceOs::Macos,
                             QStringLiteral("127.0.0.1"), m_host->port(), 12),
                        peer(QStringLiteral("win-7"), QStringLiteral("Living room PC"), DeviceOs::Windows,
                             QStringLiteral("192.168.1.41"), 47800, 64)});
        home->setLocalIps({QStringLiteral("192.168.1.10")});
        home->setHosting({true, true, QStringLiteral("Bo's laptop"), QStringLiteral("Cy's phone")});
    }

    // makeApp() has to run first, because m_app is null until then. Readiness::Active is asked for
    // because the tests read the focus item and send keys, and Qt Quick gives an item active focus
    // only in an active window.
    bool show(QSize size)
    {
        return m_view->showApp(size, {m_app.get(), m_approvals.get()}, QmlViewHarness::Readiness::Active);
    }

    // Lets the window lay out and draw what changed (positioners lay out when a frame is prepared).
    void settle()
    {
        // The wait runs the event loop so that pending changes are applied first, and the grab
        // then forces a frame that includes them. The grabbed image itself is not used.
        QTest::qWait(50);
        window()->grabWindow();
    }

    // Calls the window's own openPeer function. If the call fails, or returns something that is
    // not an item, the variant converts to a null pointer, so callers verify the result before
    // they use it.
    QQuickItem* openPeer(const QString& mode)
    {
        const QVariantMap p{{QStringLiteral("id"), QStringLiteral("host-1")},
                            {QStringLiteral("name"), QStringLiteral("Ana's MacBook")},
                            {QStringLiteral("os"), QStringLiteral("macos")},
                            {QStringLiteral("address"), QStringLiteral("127.0.0.1")},
                            {QStringLiteral("port"), int(m_host->port())}};
        QVariant page;
        // Arguments and result are passed as QVariant because a QML function without type
        // annotations is exposed to C++ with that signature. A call with the concrete types would
        // not find the method.
        QMetaObject::invokeMethod(window(), "openPeer", Q_RETURN_ARG(QVariant, page), Q_ARG(QVariant, p),
                                  Q_ARG(QVariant, mode));
        return page.value<QQuickItem*>();
    }

    // The viewer page streaming, with the keyboard given back to this device (the escape chord), so that keys
    // are the program's and Tab walks the page.
    void openViewer()
    {
        // The steps build on each other: the session must stream before the host sends a frame,
        // the picture must arrive and the bar must show before the keyboard is released. QTRY
        // keeps the event loop running between checks, which the connection needs to make
        // progress.
        QQuickItem* page = openPeer(QStringLiteral("screen"));
        QVERIFY(page);
        auto* model = page->property("model").value<ViewerPageModel*>();
        QVERIFY(model);
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        // One 640 by 360 JPEG frame is enough, as hasPicture() is all that is checked. What the
        // picture shows does not matter.
        m_host->sendPaced(
            {VideoFrame::encode(1, 640, 360, makeJpeg(QImage(640, 360, QImage::Format_RGB32), 80))});
        QTRY_VERIFY(model->hasPicture());
        QTRY_VERIFY(isShown(m_view->find("barDisconnect")));
        // Without this the page would go on sending Tab to the remote device, and a walk could not
        // leave the picture.
        model->releaseKeyboard();
        settle();
    }

    // Unlike openViewer() this sends no frame and gives no keyboard back. The snapshot button
    // being shown is the sign that the page is ready.
    void openCamera()
    {
        QVERIFY(openPeer(QStringLiteral("camera")));
        QTRY_VERIFY(isShown(m_view->find("camSnapshot")));
        settle();
    }

    void openPopup(const char* name)
    {
        // The search is for a QObject because a Qt Quick Controls Popup is not a QQuickItem, so an
        // item search would not find it.
        QObject* popup = window()->findChild<QObject*>(QString::fromLatin1(name));
        QVERIFY2(popup, name);
        QMetaObject::invokeMethod(popup, "open");
        // A popup's "opened" turns true only once its enter transition has ended, so the tests do
        // not act on a half-open menu. If "open" could not be called, this wait is where it shows.
        QTRY_VERIFY(popup->property("opened").toBool());
        settle();
    }

    // Makes the scene `scene`; m_scene is the window it shows in (null after a failure).
    QQuickWindow* m_scene = nullptr;
    // Builds the app, feeds the home page except for "setup", shows the window and then goes on to
    // the named scene. The macros return from this function only, so a caller has to check
    // QTest::currentTestFailed() before it goes on. A name that matches no branch ends as the
    // plain home page.
    void openScene(const QString& scene)
    {
        m_scene = nullptr;
        const bool setup = scene == QLatin1String("setup");
        makeApp(!setup);
        if (!setup)
            feedHome();
        // At 420 pixels wide the expected Tab order ends with "Devices" and "Settings", where at
        // 1100 it begins with them, so both widths need a scene.
        const bool narrow = scene == QLatin1String("home narrow");
        QVERIFY(show(narrow ? QSize(420, 760) : QSize(1100, 760)));
        settle();
        if (scene == QLatin1String("settings")) {
            m_view->click(m_view->find("railSettings"));
            // No condition is polled here, only a fixed time given for the page to change. The
            // names a test expects on the settings page would be absent if it had not.
            QTest::qWait(400);
        } else if (scene == QLatin1String("connect sheet")) {
            // The port is a fixed number and not that of m_host, since this scene stops at the
            // sheet and does not go on to a session.
            QVariantMap p{{QStringLiteral("id"), QStringLiteral("mac-1")},
                          {QStringLiteral("name"), QStringLiteral("Ana's MacBook")},
                          {QStringLiteral("os"), QStringLiteral("macos")},
                          {QStringLiteral("address"), QStringLiteral("127.0.0.1")},
                          {QStringLiteral("port"), 47800}};
            QVariant sheet;
            QMetaObject::invokeMethod(window(), "showConnectSheet", Q_RETURN_ARG(QVariant, sheet),
                                      Q_ARG(QVariant, p));
            QTRY_VERIFY(isShown(m_view->find("screenOption")));
        } else if (scene == QLatin1String("file sheet")) {
            QMetaObject::invokeMethod(window()->findChild<QObject*>(QStringLiteral("homeFilePicker")),
                                      "pickFiles");
            QTRY_VERIFY(isShown(m_view->find("choice_folder")));
        } else if (scene == QLatin1String("add address")) {
            m_view->click(m_view->find("addByAddressButton"));
            QTRY_VERIFY(isShown(m_view->find("addressField")));
        } else if (scene == QLatin1String("viewer waiting")) {
            // The host asks its user: the page waits with its status overlay, the keyboard on the picture as
            // the page gives it.
            m_host->autoWelcome = false;
            // autoWelcome is cleared before the page opens, because the host could otherwise
            // welcome the viewer before the waiting state is seen. init() makes a new host for
            // each row, so the flag does not carry over.
            QQuickItem* page = openPeer(QStringLiteral("screen"));
            QVERIFY(page);
            auto* model = page->property("model").value<ViewerPageModel*>();
            QVERIFY(model);
            QTRY_COMPARE(model->overlayTitle(), QStringLiteral("Waiting for approval…"));
            QTRY_COMPARE(window()->activeFocusItem(), m_view->find("viewport"));
        } else if (scene.startsWith(QLatin1String("viewer"))) {
            // This prefix test would also take "viewer waiting", so the exact match for that scene
            // has to stay above it.
            openViewer();
            if (scene == QLatin1String("viewer more menu"))
                openPopup("barMoreMenu");
            else if (scene == QLatin1String("viewer quality menu"))
                openPopup("qualityMenu");
        } else if (scene.startsWith(QLatin1String("camera"))) {
            openCamera();
            if (scene == QLatin1String("camera quality menu"))
                openPopup("qualityMenu");
            else if (scene == QLatin1String("camera feed help"))
                openPopup("feedHelp");
        } else if (scene.startsWith(QLatin1String("approval"))) {
            // The callback does not run here. It stores the answer later, when a test presses a
            // button or Esc, or not at all.
            m_approvals->ask(request(1, QStringLiteral("Ana's laptop")),
                             [this](AccessDecision d) { m_decision = d; });
            auto* prompt = window()->findChild<QQuickWindow*>(QStringLiteral("approvalWindow"));
            QVERIFY(prompt);
            // The prompt is a second window, and activation passes to it through the window
            // manager. Keys sent earlier could find no focused item in it.
            QVERIFY(QTest::qWaitForWindowActive(prompt));
            if (scene == QLatin1String("approval confirming")) {
                // alwaysAllow() does not answer the request at once: it leads to a second step
                // that asks whether the codes match. The button of that step is looked up in the
                // prompt, as it is not part of the main window.
                m_approvals->alwaysAllow();
                QTRY_VERIFY(isShown(findItem(prompt, "approvalSameCode")));
            }
            // This branch returns early because settle() works on the main window and the lines at
            // the end would set m_scene to it. Here m_scene must be the prompt.
            QTest::qWait(50);
            m_scene = prompt;
            return;
        }
        settle();
        m_scene = window();
    }

    // Each tag equals its scene name, so a failure names the scene to open. Rows with an empty
    // "present" list still have to pass the audit and have at least one Tab stop.
    static void scenes()
    {
        QTest::addColumn<QString>("scene");
        // Names that must be among the Tab stops: the audit must not pass on a page that did not load.
        QTest::addColumn<QStringList>("present");
        QTest::newRow("home") << QStringLiteral("home")
                              << QStringList{"Devices", "Settings", "Add by address", "Rescan",
                                             "Stop sharing"};
        QTest::newRow("home narrow") << QStringLiteral("home narrow")
                                     << QStringList{"Devices", "Settings", "Add by address", "Rescan"};
        QTest::newRow("settings") << QStringLiteral("settings")
                                  << QStringList{"Display name", "Allow this device to be controlled"};
        QTest::newRow("setup") << QStringLiteral("setup") << QStringList{"Display name", "Finish setup"};
        QTest::newRow("connect sheet") << QStringLiteral("connect sheet") << QStringList{};
        QTest::newRow("file sheet") << QStringLiteral("file sheet") << QStringList{};
        QTest::newRow("add address") << QStringLiteral("add address") << QStringList{"Address", "Cancel"};
        QTest::newRow("viewer") << QStringLiteral("viewer") << QStringList{"Back (disconnect)", "Disconnect"};
        QTest::newRow("viewer waiting")
            << QStringLiteral("viewer waiting") << QStringList{"Back (disconnect)", "Back", "Ana's MacBook"};
        QTest::newRow("viewer more menu") << QStringLiteral("viewer more menu") << QStringList{};
        QTest::newRow("viewer quality menu") << QStringLiteral("viewer quality menu") << QStringList{};
        QTest::newRow("camera") << QStringLiteral("camera") << QStringList{"Back", "Mirror"};
        QTest::newRow("camera quality menu") << QStringLiteral("camera quality menu") << QStringList{};
        QTest::newRow("camera feed help") << QStringLiteral("camera feed help") << QStringList{"Got it"};
        QTest::newRow("approval") << QStringLiteral("approval") << QStringList{};
        QTest::newRow("approval confirming") << QStringLiteral("approval confirming") << QStringList{};
    }

private Q_SLOTS:
    // The bridge starts asynchronously once it has found the accessibility bus, hence the wait.
    // When initTestCase() fails Qt Test runs none of the test functions, so nothing is judged
    // without accessibility.
    void initTestCase() { QTRY_VERIFY2(QAccessible::isActive(), "the accessibility bridge did not start"); }

    // m_app is not made here, because the scenes differ in whether setup is done, and makeApp()
    // decides that. The settings file lies in a new temporary folder, so no row sees what another
    // one saved.
    void init()
    {
        m_view = std::make_unique<QmlViewHarness>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = AppSettings::load(m_dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_settings);
        m_approvals = std::make_unique<ApprovalPromptModel>();
        m_host = std::make_unique<ScriptedHost>();
        AlertLog::spoken.clear();
        m_decision.reset();
    }

    void cleanup()
    {
        // The handler goes first, so events raised while the window is taken down are not logged.
        QAccessible::installUpdateHandler(nullptr);
        // The QML is unloaded while the models it is bound to still exist; the models and the host
        // follow. Warnings are checked after that, so those raised during the teardown count too,
        // and the harness that collected them goes last.
        m_view->unload();
        m_app.reset();
        m_approvals.reset();
        m_host.reset();
        m_view->verifyNoWarnings();
        m_view.reset();
    }

    // Every actionable element shown has a name and is reached by Tab; every Tab stop has a role and a name;
    // Shift+Tab meets the same stops in reverse.
    void everyControlIsNamedAndReachable_data() { scenes(); }
    void everyControlIsNamedAndReachable()
    {
        QFETCH(QString, scene);
        QFETCH(QStringList, present);
        openScene(scene);
        if (QTest::currentTestFailed())
            return;
        QQuickWindow* w = m_scene;
        QVERIFY(w);
        // The remote screen's keys, Tab too, are the remote's until the escape chord gives them back.
        const QStringList sinks{QStringLiteral("viewport")};
        // The audit gives the verdict. The walk after it supplies the stops for the failure
        // message and for the "present" check. The sinks are passed to both, so that neither
        // treats the remote picture as an ordinary stop.
        const QStringList problems = auditWindow(w, sinks);
        const QStringList stops = namesOf(tabWalk(w, false, sinks));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n') + QStringLiteral("\nTab: ") +
                                                stops.join(QStringLiteral(" | "))));
        for (const QString& name : present)
            QVERIFY2(stops.contains(name),
                     qPrintable(name + QStringLiteral(" not among ") + stops.join(u'|')));
        // An empty page could have no problems and, in rows with no expected names, nothing
        // missing either. This keeps such a page from passing.
        QVERIFY(!stops.isEmpty());
    }

    // Tab walks each page as it reads: top to bottom, each row from left to right (the navigation rail first,
    // the bottom bar last; the viewer's bar above its picture). The walk is a cycle: it is compared from the
    // first expected stop on.
    void tabFollowsReadingOrder_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QStringList>("order");
        // These texts are put together from the peers of feedHome(), so the two places have to
        // change together.
        const QString mac = QStringLiteral("Connect to Ana's MacBook, macOS, 127.0.0.1");
        const QString pc = QStringLiteral("Connect to Living room PC, Windows, 192.168.1.41");
        QTest::newRow("home") << QStringLiteral("home")
                              << QStringList{"Devices",
                                             "Settings",
                                             "Add by address",
                                             "Rescan",
                                             "Stop sharing",
                                             "Choose files",
                                             "Disconnect Bo's laptop",
                                             mac,
                                             "Send files to Ana's MacBook",
                                             pc,
                                             "Send files to Living room PC"};
        // In this layout both file buttons are called just "Send files". Duplicates do no harm,
        // since the lists are compared position by position.
        QTest::newRow("home narrow") << QStringLiteral("home narrow") << QStringList{"Add by address",
                                                                                     "Rescan",
                                                                                     "Stop sharing",
                                                                                     "Choose files",
                                                                                     "Disconnect Bo's laptop",
                                                                                     mac,
                                                                                     "Send files",
                                                                                     pc,
                                                                                     "Send files",
                                                                                     "Devices",
                                                                                     "Settings"};
        QTest::newRow("settings") << QStringLiteral("settings")
                                  << QStringList{"Devices",
                                                 "Settings",
                                                 "Display name",
                                                 "Allow this device to be controlled",
                                                 "Grant",
                                                 "Allow camera access",
                                                 "Share the clipboard",
                                                 "Allow viewing from a web browser",
                                                 "Share sound",
                                                 "Start at sign-in",
                                                 "Ask",
                                                 "Keep hosting",
                                                 "Quit",
                                                 "Prevent sleep while hosting",
                                                 "Stay awake with lid closed",
                                                 "Language",
                                                 "Auto",
                                                 "Smooth",
                                                 "Balanced",
                                                 "Sharp",
                                                 "Re-run checks"};
        QTest::newRow("setup") << QStringLiteral("setup")
                               << QStringList{"Display name", "Grant", "Finish setup"};
        QTest::newRow("add address") << QStringLiteral("add address") << QStringList{"Address", "Cancel"};
        QTest::newRow("file sheet") << QStringLiteral("file sheet")
                                    << QStringList{"Photos & videos", "Any files", "A whole folder"};
        QTest::newRow("viewer") << QStringLiteral("viewer")
                                << QStringList{"Back (disconnect)",
                                               "Hide controls",
                                               "Actual size (1:1)",
                                               "Quality / FPS",
                                               "Send files to Ana's MacBook (or drag & drop onto the screen)",
                                               "More",
                                               "Disconnect",
                                               "Ana's MacBook"};
        // This scene does not go through openViewer(), so the keyboard has not been given back.
        // Its list holds an on-screen keyboard stop that the streaming scene lacks, and a second
        // "Back" after the bar.
        QTest::newRow("viewer waiting") << QStringLiteral("viewer waiting")
                                        << QStringList{"Back (disconnect)",
                                                       "Hide controls",
                                                       "Actual size (1:1)",
                                                       "Quality / FPS",
                                                       "On-screen keyboard. Every key goes to the remote "
                                                       "device; press Ctrl+Alt+Shift together to give the "
                                                       "keyboard back to this device",
                                                       "Send files to Ana's MacBook (or drag & drop onto the "
                                                       "screen)",
                                                       "More",
                                                       "Disconnect",
                                                       "Back",
                                                       "Ana's MacBook"};
        QTest::newRow("camera") << QStringLiteral("camera")
                                << QStringList{"Back", "Quality", "Mirror", "Use as virtual camera", "Back"};
        QTest::newRow("approval") << QStringLiteral("approval")
                                  << QStringList{"Deny", "Allow once", "Always allow"};
        QTest::newRow("approval confirming")
            << QStringLiteral("approval confirming") << QStringList{"Different code", "Same code"};
    }
    void tabFollowsReadingOrder()
    {
        QFETCH(QString, scene);
        QFETCH(QStringList, order);
        openScene(scene);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_scene);
        QStringList walked = namesOf(tabWalk(m_scene, false, {QStringLiteral("viewport")}));
        // indexOf() takes the first match. Where the first expected name occurs twice, as "Back"
        // does for the camera, the walk has to meet the leading one first.
        const qsizetype first = walked.indexOf(order.first());
        // Must come before the rotation, because an index of -1 would give an iterator before the
        // start of the list.
        QVERIFY2(first >= 0, qPrintable(walked.join(QStringLiteral(" | "))));
        // Brings the cycle to a common start. With "Address, Cancel" expected and "Cancel,
        // Address" walked, first is 1 and the rotation gives "Address, Cancel".
        std::rotate(walked.begin(), walked.begin() + first, walked.end());
        QVERIFY2(walked == order, qPrintable(walked.join(QStringLiteral(" | "))));
    }

    // What a screen reader is told while a viewer connects: each state of the connection as an alert, the
    // waiting prompt with it, and the device once its picture shows.
    void connectionStatesAreAnnounced()
    {
        makeApp(true);
        QVERIFY(show({1100, 760}));
        // Installed once the window is up but before the peer is opened, so the alerts of the
        // connection are caught from its first state on.
        QAccessible::installUpdateHandler(&AlertLog::record);
        // Holding the welcome back keeps the page in its waiting state until the test sends the
        // message itself further down.
        m_host->autoWelcome = false;
        QQuickItem* page = openPeer(QStringLiteral("screen"));
        QVERIFY(page);
        auto* model = page->property("model").value<ViewerPageModel*>();
        QVERIFY(model);
        const QString waiting =
            QStringLiteral("Waiting for approval…\nAllow this device on Ana's MacBook to continue");
        QTRY_VERIFY2(AlertLog::spoken.contains(waiting), qPrintable(AlertLog::spoken.join(u'|')));
        QVERIFY2(AlertLog::spoken.indexOf(QStringLiteral("Connecting to Ana's MacBook…\nOpening a session on "
                                                         "your Wi-Fi")) < AlertLog::spoken.indexOf(waiting),
                 qPrintable(AlertLog::spoken.join(u'|')));

        // Sends by hand the welcome that was held back, which lets the session go on to streaming.
        m_host->send(Messages::welcome(m_host->welcome));
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        m_host->sendPaced(
            {VideoFrame::encode(1, 640, 360, makeJpeg(QImage(640, 360, QImage::Format_RGB32), 80))});
        QTRY_VERIFY2(AlertLog::spoken.contains(QStringLiteral("Ana's MacBook, Not encrypted")),
                     qPrintable(AlertLog::spoken.join(u'|')));

        // The host goes away: the reconnection is told.
        AlertLog::spoken.clear();
        // Closing from the host's side is a lost connection for the viewer, not a disconnect by
        // its user. The log was emptied just before, so only alerts from here on can match.
        m_host->client()->close();
        QTRY_VERIFY2(!AlertLog::spoken.filter(QStringLiteral("Reconnecting…")).isEmpty(),
                     qPrintable(AlertLog::spoken.join(u'|')));
    }

    // Esc closes each sheet, dialog and menu, whichever of its controls has the keyboard.
    void escapeClosesSheetsAndDialogs_data()
    {
        QTest::addColumn<QString>("scene");
        // The access prompt is not in this list: it is a separate window and Esc has to give an
        // answer there, which has its own test.
        for (const char* scene : {"connect sheet", "file sheet", "add address", "viewer more menu",
                                  "viewer quality menu", "camera quality menu", "camera feed help"})
            QTest::newRow(scene) << QString::fromLatin1(scene);
    }
    void escapeClosesSheetsAndDialogs()
    {
        QFETCH(QString, scene);
        openScene(scene);
        if (QTest::currentTestFailed())
            return;
        // Makes sure a popup is open to begin with. Without it, the last check would also pass
        // when nothing had ever opened.
        QVERIFY(keyboardPopup(window()));
        // Moves the keyboard on from the control that had it at opening, so Esc is tried from
        // another place in the popup.
        QTest::keyClick(window(), Qt::Key_Tab);
        QTest::keyClick(window(), Qt::Key_Escape);
        // Polled because a popup may still be running its exit transition when the key event
        // returns.
        QTRY_VERIFY(!keyboardPopup(window()));
    }

    // Esc on the access prompt answers Deny, as closing it does.
    void escapeDeniesOnThePrompt()
    {
        openScene(QStringLiteral("approval"));
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(m_scene, Qt::Key_Tab);
        QTest::keyClick(m_scene, Qt::Key_Escape);
        // Returns from the test when no answer comes, so the optional is dereferenced below only
        // when it holds a value.
        QTRY_VERIFY(m_decision.has_value());
        QCOMPARE(*m_decision, AccessDecision::Deny);
    }

    // Enter, Return and Space press the button that Tab gave the keyboard to.
    void keysPressTheFocusedButton_data()
    {
        // The "control" column holds object names, not the accessible names of the other tables,
        // because tabTo() compares objectName. Return and Enter are separate Qt keys, the main one
        // and the keypad one, so both occur.
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::newRow("prompt: Space on Deny")
            << QStringLiteral("approval") << QStringLiteral("approvalDeny") << int(Qt::Key_Space);
        QTest::newRow("prompt: Return on Allow once")
            << QStringLiteral("approval") << QStringLiteral("approvalOnce") << int(Qt::Key_Return);
        QTest::newRow("camera bar: Enter on Mirror")
            << QStringLiteral("camera") << QStringLiteral("camMirror") << int(Qt::Key_Enter);
        QTest::newRow("viewer bar: Space on Hide controls")
            << QStringLiteral("viewer") << QStringLiteral("barHide") << int(Qt::Key_Space);
        QTest::newRow("settings: Return on a switch")
            << QStringLiteral("settings") << QStringLiteral("allowCameraRowSwitch") << int(Qt::Key_Return);
        // The segments are Auto, Smooth, Balanced and Sharp. Counted from 0 that makes Sharp 3,
        // the index the test expects.
        QTest::newRow("settings: Enter on a segment")
            << QStringLiteral("settings") << QStringLiteral("qualitySharp") << int(Qt::Key_Enter);
    }
    void keysPressTheFocusedButton()
    {
        QFETCH(QString, scene);
        QFETCH(QString, control);
        QFETCH(int, key);
        openScene(scene);
        if (QTest::currentTestFailed())
            return;
        const QByteArray name = control.toLatin1();
        QVERIFY2(tabTo(m_scene, name.constData()), name.constData());
        SettingsViewModel* settings = m_app->settingsPage();
        // Read before the key is pressed, so the check is that the switch flips, whatever its
        // starting value is.
        const bool cameraAllowed = settings->allowCamera();
        QTest::keyClick(m_scene, Qt::Key(key));
        // Comparing whole optionals is safe while there is no answer: an empty one is unequal and
        // the wait goes on. The last else takes any control not named above it, so a new row in
        // the table needs a branch of its own here.
        if (control == QLatin1String("approvalDeny"))
            QTRY_COMPARE(m_decision, std::optional(AccessDecision::Deny));
        else if (control == QLatin1String("approvalOnce"))
            QTRY_COMPARE(m_decision, std::optional(AccessDecision::AllowOnce));
        else if (control == QLatin1String("camMirror"))
            QTRY_VERIFY(
                m_view->find("cameraPage")->property("model").value<QObject*>()->property("mirror").toBool());
        else if (control == QLatin1String("barHide"))
            QTRY_VERIFY(m_view->find("controlBar")->property("collapsed").toBool());
        else if (control == QLatin1String("allowCameraRowSwitch"))
            QTRY_COMPARE(settings->allowCamera(), !cameraAllowed);
        else
            QTRY_COMPARE(settings->qualityIndex(), 3);
    }

    // A transfer that ends is told with its row's text: the file's name and how it ended.
    void finishedTransfersAreAnnounced()
    {
        TestHome home;
        QTemporaryDir source;
        TransferManager laptop;
        TransferManager desk;
        MemoryLinkPair pair(laptop, desk, QStringLiteral("Laptop"), QStringLiteral("Desk PC"));
        makeApp(true);
        // Keeps the finished row on the page for ten minutes, so it cannot disappear before its
        // text is read and compared with the alert.
        m_app->transfers()->setFinishedLinger(std::chrono::minutes(10));
        // The app is given a pointer to a local of this function, which governs the teardown at
        // the end.
        m_app->setTransferManager(&desk);
        QVERIFY(show({1100, 760}));
        QAccessible::installUpdateHandler(&AlertLog::record);
        const auto sent = startSend(
            laptop, &pair.a, {writeFile(source.path(), QStringLiteral("report.pdf"), pattern(200000, 1))});
        QTRY_VERIFY(sent->done);
        QCOMPARE(sent->outcome, Result<>());
        QQuickItem* row = nullptr;
        // QTRY evaluates the whole condition again on each round, so the row is looked up afresh
        // until it exists. The && keeps a null row from being asked for its property.
        QTRY_VERIFY((row = m_view->find("transferRow0")) && row->property("finished").toBool());
        // The alert has to equal this text in full. Only its beginning is pinned to fixed words,
        // by the next check.
        const QString told = row->property("accessibleName").toString();
        QVERIFY2(told.startsWith(QStringLiteral("report.pdf, Saved from Laptop")), qPrintable(told));
        QTRY_VERIFY2(AlertLog::spoken.contains(told), qPrintable(AlertLog::spoken.join(u'|')));
        // While it ran, nothing about it was told: the alert comes with the end.
        QCOMPARE(AlertLog::spoken.filter(QStringLiteral("report.pdf")).size(), 1);
        QAccessible::installUpdateHandler(nullptr);
        // cleanup() runs after this function's locals are gone, and by then desk no longer exists.
        // The window and the app model that use it are therefore dropped here, in the same order
        // as in cleanup().
        m_view->unload();
        m_app.reset();
    }
};

// The test runs on a display of its own with a window manager and an accessibility bus, as under a screen
// reader.
int main(int argc, char** argv)
{
    // Display, bus and window manager come before QApplication, which connects to the display and
    // reads its environment when it is built. The locals are destroyed in reverse, so the
    // application ends before the services it uses.
    test::XvfbServer x({1400, 900});
    if (!x.useForThisProcess())
        return 1;
    test::AccessibilityBus bus;
    if (!bus.useForThisProcess())
        return 1;
    test::OpenboxWindowManager wm;
    // start() returns an error text, and an empty one means that it worked.
    if (const QString error = wm.start(); !error.isEmpty()) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(error));
        return 1;
    }
    QApplication app(argc, argv);
    AccessibilityTest test;
    // qExec() returns nonzero when a test failed, and that becomes the exit code the test runner
    // sees.
    return QTest::qExec(&test, argc, argv);
}

#include "test_accessibility.moc"
