// The views over the running services (fake native layer): the pages load without a QML warning, follow
// the services, and an unknown viewer that connects is asked about in the approval prompt. Runs inside a
// network namespace of its own (tests/support/isolated-net): the services start discovery.

#include "core/app_settings.h"
#include "fake_native_host.h"
#include "host/host_server.h"
#include "isolation_guard.h"
#include "qml_view_harness.h"
#include "quick_items.h"
#include "services/app_services.h"
#include "shell/app_ui_wiring.h"
#include "test_home.h"
#include "test_viewer.h"
#include "ui/approval/approval_prompt_model.h"
#include "ui/shared/app_motion.h"
#include "ui/tavro_app_model.h"

#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;
using namespace tavro::test;

namespace {
QString textOf(QQuickItem* item)
{
    // A missing item yields a text no expectation matches, so the comparison fails with a message
    // instead of dereferencing null.
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}
} // namespace

class AppViewsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        requireIsolatedNetwork();
        qputenv(AppMotion::overrideVariable, "1");
    }

    void pagesFollowTheServicesAndAskAboutViewers()
    {
        test::TestHome dir;
        const QString settingsPath = dir.filePath(QStringLiteral("settings.ini"));
        {
            auto settings = AppSettings::load(settingsPath);
            QVERIFY(settings && settings->setSetupDone() &&
                    settings->setDeviceName(QStringLiteral("Studio")));
        }
        FakeNativeHost fake;
        ApprovalPromptModel approvals;
        AppServices::Options options;
        options.settingsPath = settingsPath;
        options.native = &fake;
        options.observeLifecycle = false;
        options.approver = &approvals;
        std::unique_ptr<AppServices> services = QCoro::waitFor(AppServices::start(options));
        QVERIFY(services);
        int relaunches = 0;
        std::unique_ptr<TavroAppModel> app = makeAppModel(*services, [&relaunches] { ++relaunches; });

        {
            QmlViewHarness view;
            QQuickWindow* window = view.showApp({1100, 2400}, {app.get(), &approvals});
            QVERIFY(window);

            QQuickItem* pill = view.find("hostingPill");
            QVERIFY(pill);
            QTRY_COMPARE(pill->property("label").toString(), QStringLiteral("Hosting · ready"));
            QCOMPARE(textOf(view.find("scanTitle")), QStringLiteral("Scanning your Wi-Fi…"));

            // An unknown viewer asks in; the prompt shows over the window.
            TestViewer viewer;
            QVERIFY(viewer.openAndGreet(services->server().port()));
            viewer.auth(QStringLiteral("control"), QStringLiteral("tablet-9"), QStringLiteral("Bo's tablet"));
            auto* prompt = window->findChild<QQuickWindow*>(QStringLiteral("approvalWindow"));
            QVERIFY(prompt);
            QTRY_VERIFY(prompt->isExposed());
            QCOMPARE(textOf(findItem(prompt, "approvalHeadline")),
                     QStringLiteral("Bo's tablet wants to control this device"));
            QVERIFY(textOf(findItem(prompt, "approvalDetail")).startsWith(QStringLiteral("127.0.0.1")));
            clickItem(prompt, findItem(prompt, "approvalAlways"));
            const auto welcome = viewer.next("welcome");
            QVERIFY(welcome);
            QVERIFY(welcome->contains("pairKey"));
            QTRY_VERIFY(!prompt->isVisible());

            // The home page shows the controlling viewer.
            QTRY_COMPARE(pill->property("label").toString(), QStringLiteral("Controlled by Bo's tablet"));
            QVERIFY(view.find("controlPanel")->isVisible());

            // Settings: diagnostics follow the server, the new trusted device is listed and can be forgotten.
            view.click(view.find("railSettings"));
            QTRY_VERIFY(view.find("settingsPage")->isVisible());
            QCOMPARE(textOf(view.find("diag_Session server")),
                     QStringLiteral("listening :%1").arg(services->server().port()));
            QCOMPARE(textOf(view.find("diag_Device ID")), services->settings().deviceId());
            QQuickItem* forget = nullptr;
            QTRY_VERIFY((forget = view.find("forget_tablet-9")) != nullptr);
            view.grab(QStringLiteral("settings_live.png"));
            view.click(forget);
            QVERIFY(!services->settings().trustedDevice(QStringLiteral("tablet-9")));

            // Switching hosting off stops the server; the pill follows.
            view.click(view.find("hostingRowSwitch"));
            QTRY_VERIFY(!services->server().listening());
            QTRY_COMPARE(pill->property("label").toString(), QStringLiteral("Hosting off"));
            QCOMPARE(relaunches, 0);
            view.unload();
            view.verifyNoWarnings();
        }
        app.reset();
        services.reset();
    }
};

QTEST_MAIN(AppViewsTest)
#include "test_app_views.moc"
