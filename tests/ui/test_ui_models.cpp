/*
 * Checks the models behind the settings, permissions and setup screens without showing any user
 * interface. A fresh settings file is made for every test run, and models are built on top of it
 * or on hooks that the test supplies. Hooks count their calls or stop at a Gate, so a test can
 * check the state while a request is pending, emit release, and then spin the event loop until the
 * model has settled. The results are read back through the model, the shared settings object,
 * signal spies and, for setup, a second load of the file.
 */
#include "core/app_settings.h"
#include "ui/settings/device_section_model.h"
#include "ui/settings/permissions_model.h"
#include "ui/setup/setup_view_model.h"
#include "ui/tavro_app_model.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tavro;

namespace {
// A hook that finishes only when `release` is emitted, so a test can look at the state in between.
class Gate : public QObject {
    Q_OBJECT
public:
    // Suspends the caller until the next release. An emission is not remembered, so wait must have
    // been entered before release is emitted. One emission resumes everybody waiting at that
    // moment.
    QCoro::Task<> wait() { co_await qCoro(this, &Gate::release); }
Q_SIGNALS:
    void release();
};
} // namespace

class UiModelsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir, so when the test object is destroyed the settings go before the
    // directory that holds their file.
    std::unique_ptr<AppSettings> m_settings;

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so a name stored
    // by one row cannot leak into the next.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = AppSettings::load(m_dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_settings);
        // The starting point of the rows in deviceNameSave_data: whether a typed name counts as
        // new is judged against "Studio".
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Studio")));
    }

    void deviceNameSave_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stores");
        QTest::addColumn<QString>("stored");
        QTest::newRow("same") << QStringLiteral("Studio") << false << QStringLiteral("Studio");
        // Blanks are trimmed before the comparison: "  Studio \t" becomes "Studio", equals the
        // stored name, and nothing is stored.
        QTest::newRow("same with blanks")
            << QStringLiteral("  Studio \t") << false << QStringLiteral("Studio");
        QTest::newRow("new") << QStringLiteral("Desk") << true << QStringLiteral("Desk");
        QTest::newRow("new, padded") << QStringLiteral(" Desk ") << true << QStringLiteral("Desk");
        // Clearing the name falls back to "My device". That differs from "Studio", so it counts as
        // a store and triggers the callback like any other new name.
        QTest::newRow("cleared") << QString() << true << QStringLiteral("My device");
        QTest::newRow("blanks only") << QStringLiteral("   ") << true << QStringLiteral("My device");
    }
    void deviceNameSave()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stores);
        QFETCH(QString, stored);
        int syncs = 0;
        // The callback stands for the re-publishing step. The counter shows both that it ran after
        // a store and that it stayed quiet when the name was unchanged.
        DeviceSectionModel model(*m_settings, [&] { ++syncs; });
        QSignalSpy nameChanged(&model, &DeviceSectionModel::storedNameChanged);

        QCOMPARE(model.save(typed), stores);
        QCOMPARE(m_settings->deviceName(), stored);
        QCOMPARE(model.storedName(), stored);
        // The advertisement is re-published exactly when a new name was stored.
        QCOMPARE(syncs, stores ? 1 : 0);
        QCOMPARE(nameChanged.size(), stores ? 1 : 0);
    }

    void permissionTexts_data()
    {
        // The enum travels as an int and is cast back to Kind in permissionTexts.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("accessible");
        QTest::addColumn<bool>("restart");
        QTest::addColumn<QString>("reason");
        using K = PermissionRowModel::Kind;
        // With no reason set, a missing capture permission gets the restart hint in its subtitle
        // and offers the restart. The input row below has neither.
        QTest::newRow("capture missing") << int(K::Capture) << false << "capture"
                                         << "Lets viewers see this computer's screen. Already switched on in "
                                            "System Settings? Restart the app."
                                         << "Screen Recording: not granted yet" << true << QString();
        QTest::newRow("capture granted") << int(K::Capture) << true << "capture"
                                         << "Lets viewers see this computer's screen"
                                         << "Screen Recording: granted" << false << QString();
        QTest::newRow("input missing") << int(K::Input) << false << "input"
                                       << "Lets viewers move the mouse and type"
                                       << "Accessibility: not granted yet" << false << QString();
        QTest::newRow("camera granted")
            << int(K::Camera) << true << "camera"
            << "Lets paired devices view this camera (always shown here while in use)"
            << "Camera: granted" << false << QString();
        // A reason takes the place of the restart hint and also withdraws the restart offer,
        // although the permission is still missing.
        QTest::newRow("capture refused, with the system's reason")
            << int(K::Capture) << false << "capture"
            << "Lets viewers see this computer's screen. Screen sharing was not allowed"
            << "Screen Recording: not granted yet" << false << "Screen sharing was not allowed";
        QTest::newRow("input missing, with the system's reason")
            << int(K::Input) << false << "input"
            << "Lets viewers move the mouse and type. This desktop's portal offers no remote input"
            << "Accessibility: not granted yet" << false << "This desktop's portal offers no remote input";
        // Being granted wins over a reason that is still set: the subtitle returns to the plain
        // text.
        QTest::newRow("a reason does not show once granted")
            << int(K::Capture) << true << "capture"
            << "Lets viewers see this computer's screen"
            << "Screen Recording: granted" << false << "Screen sharing was not allowed";
    }
    void permissionTexts()
    {
        QFETCH(int, kind);
        QFETCH(bool, granted);
        QFETCH(QString, which);
        QFETCH(QString, subtitle);
        QFETCH(QString, accessible);
        QFETCH(bool, restart);
        QFETCH(QString, reason);
        // Both callbacks stay empty because this test only reads texts and never presses a button.
        PermissionRowModel row(PermissionRowModel::Kind(kind), {}, {});
        row.setGranted(granted);
        row.setReason(reason);
        QCOMPARE(row.which(), which);
        QCOMPARE(row.subtitle(), subtitle);
        QCOMPARE(row.accessibleName(), accessible);
        QCOMPARE(row.offersRestart(), restart);
    }

    void grantAsksOnceAndWaits()
    {
        Gate gate;
        QStringList asked;
        int relaunches = 0;
        UiHooks hooks;
        // QCoro tasks start running at once, so the name is already in asked when grant returns,
        // while the rest of the request hangs at the gate.
        hooks.requestPermission = [&](QString which) -> QCoro::Task<> {
            asked << which;
            co_await gate.wait();
        };
        hooks.relaunchApp = [&] { ++relaunches; };
        PermissionsModel permissions(hooks);
        QSignalSpy changed(permissions.input(), &PermissionRowModel::changed);

        permissions.input()->grant();
        QVERIFY(permissions.input()->requesting());
        // Must be ignored while requesting is true; otherwise asked would hold "input" twice.
        permissions.input()->grant(); // a second press while the first runs
        QCOMPARE(asked, QStringList{QStringLiteral("input")});

        // The capabilities arrive through setGrants while the request is still out.
        permissions.setGrants(false, true, false);
        // The second argument of setGrants belongs to input and the first to capture. The grant
        // shows immediately, without waiting for the request to end.
        QVERIFY(permissions.input()->granted());
        QVERIFY(!permissions.capture()->granted());
        Q_EMIT gate.release();
        // The resumed coroutine may need the event loop before the flag drops, hence the retrying
        // check.
        QTRY_VERIFY(!permissions.input()->requesting());
        // One change each for the request starting, the grant arriving and the request ending. The
        // lower bound leaves room for extra notifications.
        QVERIFY(changed.size() >= 3);

        permissions.capture()->grant();
        permissions.camera()->grant();
        // Asking for capture does not block asking for camera; both now wait at the same gate. The
        // parentheses keep the preprocessor from splitting the list at its commas.
        QCOMPARE(asked,
                 (QStringList{QStringLiteral("input"), QStringLiteral("capture"), QStringLiteral("camera")}));
        // Restart goes straight to relaunchApp even though the capture request is still pending.
        permissions.capture()->restart();
        QCOMPARE(relaunches, 1);
        // A single release ends both requests, so neither is left suspended when the local gate
        // goes away.
        Q_EMIT gate.release();
        QTRY_VERIFY(!permissions.capture()->requesting() && !permissions.camera()->requesting());
    }

    void emptyHooksDoNothing()
    {
        PermissionsModel permissions{UiHooks{}};
        // Without a hook there is nothing to wait for, so the row must not get stuck in the
        // requesting state.
        permissions.capture()->grant();
        permissions.capture()->restart();
        QVERIFY(!permissions.capture()->requesting());
        QCOMPARE(permissions.rows().size(), 3);
        // The order of the rows is part of the contract: capture first, camera last.
        QCOMPARE(permissions.rows().at(0), permissions.capture());
        QCOMPARE(permissions.rows().at(2), permissions.camera());
    }

    void finishStoresThenAppliesHosting()
    {
        Gate gate;
        bool setupDoneWhenApplied = false;
        int applied = 0;
        SetupViewModel setup(*m_settings, [&]() -> QCoro::Task<> {
            ++applied;
            // Sampled inside the hook, before it suspends, to prove that setupDone was stored
            // before hosting is applied.
            setupDoneWhenApplied = m_settings->setupDone();
            co_await gate.wait();
        });
        QSignalSpy finished(&setup, &SetupViewModel::finished);

        setup.finish();
        QVERIFY(setup.finishing());
        // The first call is still held at the gate, so this one must not apply hosting again.
        setup.finish(); // pressed twice
        QCOMPARE(applied, 1);
        QVERIFY(setupDoneWhenApplied);
        // The finished signal has to wait for the hook to complete, not merely for the setting to
        // be stored.
        QCOMPARE(finished.size(), 0);

        Q_EMIT gate.release();
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!setup.finishing());
        // Stored for good, with the name untouched.
        auto reread = AppSettings::load(m_settings->filePath());
        // A second object loaded from the same file shows that the value reached the disk and not
        // just the memory of m_settings.
        QVERIFY(reread->setupDone());
        QCOMPARE(reread->deviceName(), QStringLiteral("Studio"));
    }

    void frameFollowsSetupDone()
    {
        // The hooks are empty, yet finish further down still has to complete and flip setupDone.
        TavroAppModel app(*m_settings, UiHooks{});
        QSignalSpy spy(&app, &TavroAppModel::setupDoneChanged);
        QVERIFY(!app.setupDone());
        // Written straight to the shared settings, behind the model's back. The app model must
        // tell this change from one of setupDone and emit nothing.
        QVERIFY(m_settings->setDeviceName(QStringLiteral("Other"))); // unrelated change
        QCOMPARE(spy.size(), 0);
        app.setup()->finish();
        QTRY_COMPARE(spy.size(), 1);
        QVERIFY(app.setupDone());
        // The device model reads the same settings object, so it shows the name written above.
        QCOMPARE(app.device()->storedName(), QStringLiteral("Other"));
    }
};

// The models need an event loop but no window, so a core application is enough.
QTEST_GUILESS_MAIN(UiModelsTest)
#include "test_ui_models.moc"
