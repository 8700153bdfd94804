#pragma once

// The pages, sheets, menus and the prompt of the accessibility tests, each made in the real window: the scene
// names are the rows' ("home", "settings", "viewer more menu", "approval confirming"...). The tests run on a
// display of their own with a window manager, a session bus and the accessibility bus of AT-SPI, so that
// accessibility is on as it is under a screen reader (runOnAccessibleDesktop).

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
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace tavro::test {

inline Peer peer(const QString& id, const QString& name, DeviceOs os, const QString& address, int port,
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

inline AccessRequest request(quint64 id, const QString& name)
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
    static inline QStringList spoken;
    static void record(QAccessibleEvent* event)
    {
        QAccessibleInterface* iface = event->accessibleInterface();
        if (!iface || iface->role() != QAccessible::AlertMessage || iface->state().invisible)
            return;
        if (event->type() == QAccessible::ObjectShow || event->type() == QAccessible::NameChanged)
            spoken << iface->text(QAccessible::Name);
    }
};

class AccessibilityScenes {
protected:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<TavroAppModel> m_app;
    std::unique_ptr<ApprovalPromptModel> m_approvals;
    std::unique_ptr<QmlViewHarness> m_view;
    std::unique_ptr<ScriptedHost> m_host;

    std::optional<AccessDecision> m_decision; // the prompt's answer

    QQuickWindow* window() const { return m_view->window(); }

    // Presses Tab until the item so named has the keyboard; false when it never gets it.
    bool tabTo(QQuickWindow* w, const char* name)
    {
        for (int i = 0; i < 60; ++i) {
            if (w->activeFocusItem() && w->activeFocusItem()->objectName() == QLatin1String(name))
                return true;
            QTest::keyClick(w, Qt::Key_Tab);
        }
        return false;
    }

    void makeApp(bool setupDone)
    {
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Studio")));
        if (setupDone)
            QVERIFY(m_settings->setSetupDone());
        m_app = std::make_unique<TavroAppModel>(*m_settings, UiHooks{});
        m_app->permissions()->setGrants(true, false, true);
    }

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

    bool show(QSize size)
    {
        return m_view->showApp(size, {m_app.get(), m_approvals.get()}, QmlViewHarness::Readiness::Active);
    }

    // Lets the window lay out and draw what changed (positioners lay out when a frame is prepared).
    void settle()
    {
        QTest::qWait(50);
        window()->grabWindow();
    }

    QQuickItem* openPeer(const QString& mode)
    {
        const QVariantMap p{{QStringLiteral("id"), QStringLiteral("host-1")},
                            {QStringLiteral("name"), QStringLiteral("Ana's MacBook")},
                            {QStringLiteral("os"), QStringLiteral("macos")},
                            {QStringLiteral("address"), QStringLiteral("127.0.0.1")},
                            {QStringLiteral("port"), int(m_host->port())}};
        QVariant page;
        QMetaObject::invokeMethod(window(), "openPeer", Q_RETURN_ARG(QVariant, page), Q_ARG(QVariant, p),
                                  Q_ARG(QVariant, mode));
        return page.value<QQuickItem*>();
    }

    // The viewer page streaming, with the keyboard given back to this device (the escape chord), so that keys
    // are the program's and Tab walks the page.
    void openViewer()
    {
        QQuickItem* page = openPeer(QStringLiteral("screen"));
        QVERIFY(page);
        auto* model = page->property("model").value<ViewerPageModel*>();
        QVERIFY(model);
        QTRY_COMPARE(model->stateName(), QStringLiteral("streaming"));
        m_host->sendPaced(
            {VideoFrame::encode(1, 640, 360, makeJpeg(QImage(640, 360, QImage::Format_RGB32), 80))});
        QTRY_VERIFY(model->hasPicture());
        QTRY_VERIFY(isShown(m_view->find("barDisconnect")));
        model->releaseKeyboard();
        settle();
    }

    void openCamera()
    {
        QVERIFY(openPeer(QStringLiteral("camera")));
        QTRY_VERIFY(isShown(m_view->find("camSnapshot")));
        settle();
    }

    void openPopup(const char* name)
    {
        QObject* popup = window()->findChild<QObject*>(QString::fromLatin1(name));
        QVERIFY2(popup, name);
        QMetaObject::invokeMethod(popup, "open");
        QTRY_VERIFY(popup->property("opened").toBool());
        settle();
    }

    // Makes the scene `scene`; m_scene is the window it shows in (null after a failure).
    QQuickWindow* m_scene = nullptr;
    void openScene(const QString& scene)
    {
        m_scene = nullptr;
        const bool setup = scene == QLatin1String("setup");
        makeApp(!setup);
        if (!setup)
            feedHome();
        const bool narrow = scene == QLatin1String("home narrow");
        QVERIFY(show(narrow ? QSize(420, 760) : QSize(1100, 760)));
        settle();
        if (scene == QLatin1String("settings")) {
            m_view->click(m_view->find("railSettings"));
            QTest::qWait(400);
        } else if (scene == QLatin1String("connect sheet")) {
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
            QQuickItem* page = openPeer(QStringLiteral("screen"));
            QVERIFY(page);
            auto* model = page->property("model").value<ViewerPageModel*>();
            QVERIFY(model);
            QTRY_COMPARE(model->overlayTitle(), QStringLiteral("Waiting for approval…"));
            QTRY_COMPARE(window()->activeFocusItem(), m_view->find("viewport"));
        } else if (scene.startsWith(QLatin1String("viewer"))) {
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
            m_approvals->ask(request(1, QStringLiteral("Ana's laptop")),
                             [this](AccessDecision d) { m_decision = d; });
            auto* prompt = window()->findChild<QQuickWindow*>(QStringLiteral("approvalWindow"));
            QVERIFY(prompt);
            QVERIFY(QTest::qWaitForWindowActive(prompt));
            if (scene == QLatin1String("approval confirming")) {
                m_approvals->alwaysAllow();
                QTRY_VERIFY(isShown(findItem(prompt, "approvalSameCode")));
            }
            QTest::qWait(50);
            m_scene = prompt;
            return;
        }
        settle();
        m_scene = window();
    }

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

    // In init(): what every scene starts from.
    void initScenes()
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

    // In cleanup(): the window, then the models, go.
    void cleanupScenes()
    {
        QAccessible::installUpdateHandler(nullptr);
        m_view->unload();
        m_app.reset();
        m_approvals.reset();
        m_host.reset();
        m_view->verifyNoWarnings();
        m_view.reset();
    }
};

// Runs the test `T` on a display of its own with a window manager and an accessibility bus, as under a screen
// reader; call it from main().
template <class T> int runOnAccessibleDesktop(int argc, char** argv)
{
    XvfbServer x({1400, 900});
    if (!x.useForThisProcess())
        return 1;
    AccessibilityBus bus;
    if (!bus.useForThisProcess())
        return 1;
    OpenboxWindowManager wm;
    if (const QString error = wm.start(); !error.isEmpty()) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(error));
        return 1;
    }
    QApplication app(argc, argv);
    T test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace tavro::test
