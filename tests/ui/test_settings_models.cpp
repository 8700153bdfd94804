/*
 * Checks the settings page's model against real settings kept in a temporary directory and hooks
 * that stand in for the system. A test changes a switch on the model, the model writes the
 * settings and calls a hook, and the hook logs the call in a list and answers with the success or
 * refusal the test has chosen. The tests then compare the log, the stored settings and what the
 * model reports. Hooks are coroutines for the most part, so results are mostly awaited with the
 * QTRY macros rather than read at once.
 */
#include "core/app_settings.h"
#include "core/quality_preset.h"
#include "ui/settings/settings_view_model.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;

namespace {
// Returns the value of the first row with this label. The marker for a missing row differs from an
// empty value, so a test can assert that a row is absent.
QString valueOf(const QVariantList& rows, const QString& label)
{
    for (const QVariant& r : rows)
        if (r.toMap().value("label").toString() == label)
            return r.toMap().value("value").toString();
    return QStringLiteral("<no row>");
}

// A missing row gives an invalid QColor, which equals none of the colours the tests expect.
QColor colorOf(const QVariantList& rows, const QString& label)
{
    for (const QVariant& r : rows)
        if (r.toMap().value("label").toString() == label)
            return r.toMap().value("color").value<QColor>();
    return {};
}
} // namespace

// The hooks capture this fixture, so each model is a local of its test and is gone before init()
// replaces the settings it refers to.
class SettingsModelsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir, so it is destroyed before the directory that holds its file when the
    // fixture goes.
    std::unique_ptr<AppSettings> m_settings;
    // Hook calls in the order they ran. Switch values appear as 1 or 0, because arg() formats a
    // bool as a number.
    QStringList m_calls;
    // The answer of the three power hooks. A test may flip it between two calls on the same model,
    // since it is read when the hook runs.
    bool m_systemSays = true;
    QString m_refusal = QStringLiteral("logind refused: Permission denied");

    // Builds hooks that record their call and finish without suspending. The coroutine lambdas
    // reach the fixture through their captured this, so the closures must outlive any call still
    // running; storing them in the returned UiHooks keeps them alive beyond this function.
    UiHooks hooks()
    {
        UiHooks h;
        h.applyHostSettings = [this]() -> QCoro::Task<> {
            // Logs the stored value rather than an argument, so "apply:0" also proves that the
            // setting was written before the hook ran.
            m_calls << QStringLiteral("apply:%1").arg(m_settings->hostEnabled());
            co_return;
        };
        h.stopCameraSharing = [this]() -> QCoro::Task<> {
            m_calls << QStringLiteral("stopCamera");
            co_return;
        };
        h.rescan = [this] { m_calls << QStringLiteral("rescan"); };
        h.refreshCaps = [this]() -> QCoro::Task<> {
            m_calls << QStringLiteral("refreshCaps");
            co_return;
        };
        // This hook answers with a plain bool, so a refused registration carries no reason, unlike
        // the two lock hooks below.
        h.setAutoStart = [this](bool on) -> QCoro::Task<bool> {
            m_calls << QStringLiteral("autoStart:%1").arg(on);
            co_return m_systemSays;
        };
        h.setKeepAwake = [this](bool on) -> QCoro::Task<Result<>> {
            // The switch's value is stored before the system is asked.
            m_calls << QStringLiteral("keepAwake:%1 stored:%2").arg(on).arg(m_settings->keepAwake());
            co_return m_systemSays ? Result<>() : Result<>(Error(m_refusal));
        };
        h.setLidClosedAwake = [this](bool on) -> QCoro::Task<Result<>> {
            m_calls << QStringLiteral("lid:%1").arg(on);
            co_return m_systemSays ? Result<>() : Result<>(Error(m_refusal));
        };
        return h;
    }

private Q_SLOTS:
    // Runs before each test function. A fresh directory and reset answers keep a switch stored or
    // refused in one test from leaking into the next.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_settings = AppSettings::load(m_dir->filePath(QStringLiteral("settings.ini")));
        QVERIFY(m_settings);
        m_calls.clear();
        m_systemSays = true;
        m_refusal = QStringLiteral("logind refused: Permission denied");
    }

    void diagnostics()
    {
        // No diagnostics have been set yet, so these rows show the defaults.
        SettingsViewModel model(*m_settings, hooks());
        QSignalSpy changed(&model, &SettingsViewModel::changed);
        QVariantList rows = model.diagnostics();
        QCOMPARE(valueOf(rows, "Local IPv4"), QStringLiteral("none (not on Wi-Fi?)"));
        QCOMPARE(valueOf(rows, "Session server"), QStringLiteral("stopped"));
        QCOMPARE(valueOf(rows, "mDNS browse"), QStringLiteral("unavailable"));
        QCOMPARE(colorOf(rows, "mDNS browse"), QColor(0xF5, 0x9E, 0x0B));
        QCOMPARE(valueOf(rows, "mDNS advertise"), QStringLiteral("off"));
        QCOMPARE(valueOf(rows, "UDP :47801"), QStringLiteral("unavailable"));
        QCOMPARE(valueOf(rows, "Devices found"), QStringLiteral("0"));
        QCOMPARE(valueOf(rows, "Device ID"), m_settings->deviceId());
        QCOMPARE(valueOf(rows, "Screen and input"), QStringLiteral("unavailable"));
        QCOMPARE(valueOf(rows, "Last error"), QStringLiteral("<no row>"));
        // The eight rows looked up above; "Last error" is left out while there is no error, and
        // makes nine further down.
        QCOMPARE(rows.size(), 8);
        QCOMPARE(model.hostingSubtitle(), QStringLiteral("Listening on TCP 47800 when on"));

        SettingsViewModel::Diagnostics d;
        d.localIps = {QStringLiteral("192.168.1.4"), QStringLiteral("10.0.0.2")};
        d.listening = true;
        d.browseOk = true;
        d.advertising = true;
        d.udpOk = true;
        d.peerCount = 3;
        d.lastError = QStringLiteral("avahi: daemon not running");
        // Differs from lastError on purpose: this text ends up in the hosting subtitle, the other
        // in the "Last error" row. The "Session server" row follows the listening flag and still
        // says listening.
        d.serverError = QStringLiteral("Could not listen on :47800 (address in use)");
        d.hostBackend = QStringLiteral("wayland");
        model.setDiagnostics(d);
        QCOMPARE(changed.count(), 1);
        // Setting equal diagnostics again must not emit changed, or the page would be refreshed
        // for nothing.
        model.setDiagnostics(d);
        QCOMPARE(changed.count(), 1);
        rows = model.diagnostics();
        QCOMPARE(valueOf(rows, "Local IPv4"), QStringLiteral("192.168.1.4, 10.0.0.2"));
        QCOMPARE(valueOf(rows, "Session server"), QStringLiteral("listening :47800"));
        QCOMPARE(valueOf(rows, "mDNS browse"), QStringLiteral("OK"));
        QCOMPARE(colorOf(rows, "mDNS browse"), QColor(0x10, 0xB9, 0x81));
        QCOMPARE(valueOf(rows, "mDNS advertise"), QStringLiteral("_kelvanetavro._tcp"));
        QCOMPARE(valueOf(rows, "UDP :47801"), QStringLiteral("OK"));
        QCOMPARE(valueOf(rows, "Devices found"), QStringLiteral("3"));
        QCOMPARE(valueOf(rows, "Last error"), QStringLiteral("avahi: daemon not running"));
        QCOMPARE(colorOf(rows, "Last error"), QColor(0xF5, 0x9E, 0x0B));
        QCOMPARE(valueOf(rows, "Screen and input"), QStringLiteral("Wayland (desktop portal)"));
        QCOMPARE(rows.size(), 9);
        d.hostBackend = QStringLiteral("x11");
        model.setDiagnostics(d);
        QCOMPARE(valueOf(model.diagnostics(), "Screen and input"), QStringLiteral("X11"));
        QCOMPARE(model.hostingSubtitle(), QStringLiteral("Could not listen on :47800 (address in use)"));
    }

    void hostingAndCameraSwitches()
    {
        SettingsViewModel model(*m_settings, hooks());
        QVERIFY(model.hostEnabled());
        model.setHostEnabled(false);
        QVERIFY(!m_settings->hostEnabled());
        // The list is compared as a whole, so an extra call, such as one made while the model was
        // built, would fail too.
        QTRY_COMPARE(m_calls, QStringList{QStringLiteral("apply:0")});
        QVERIFY(!model.hostEnabled());

        m_calls.clear();
        // Allowing the camera only stores the setting; withdrawing it must also stop sharing that
        // is under way. The short wait runs the event loop, so a hook called late would still be
        // caught.
        model.setAllowCamera(true);
        QVERIFY(m_settings->allowCamera());
        QTest::qWait(10);
        QVERIFY(m_calls.isEmpty());
        model.setAllowCamera(false);
        QVERIFY(!m_settings->allowCamera());
        QTRY_COMPARE(m_calls, QStringList{QStringLiteral("stopCamera")});
    }

    void powerSwitchesFollowTheSystem()
    {
        SettingsViewModel model(*m_settings, hooks());
        QSignalSpy changed(&model, &SettingsViewModel::changed);
        // Sign-in registration refused: the switch returns to off and off is stored.
        m_systemSays = false;
        model.setAutoStart(true);
        QTRY_COMPARE(m_calls, QStringList{QStringLiteral("autoStart:1")});
        // The signal matters even though the switch ends up off: it is what tells the page to read
        // the value again.
        QTRY_VERIFY(changed.count() > 0);
        QVERIFY(!m_settings->autoStart());
        m_systemSays = true;
        model.setAutoStart(true);
        QTRY_VERIFY(m_settings->autoStart());
        QVERIFY(model.autoStart());

        // Password prompt cancelled: nothing is stored, the switch stays where it was.
        m_calls.clear();
        // Drops the signals of the sign-in part, so that the wait below ends on the lid switch's
        // own signal.
        changed.clear();
        m_systemSays = false;
        model.setLidClosedAwake(true);
        QTRY_VERIFY(changed.count() > 0);
        QCOMPARE(m_calls, QStringList{QStringLiteral("lid:1")});
        QVERIFY(!m_settings->lidClosedAwake());
        m_systemSays = true;
        model.setLidClosedAwake(true);
        QTRY_VERIFY(m_settings->lidClosedAwake());

        QCOMPARE(model.lidClosedRefusal(), QString());

        m_calls.clear();
        model.setKeepAwake(true);
        // "stored:1" shows that keep-awake is written before the hook is called. The lid switch
        // works the other way round and is stored after the system agrees.
        QTRY_COMPARE(m_calls, QStringList{QStringLiteral("keepAwake:1 stored:1")});
        QVERIFY(model.keepAwake());
        QCOMPARE(model.keepAwakeRefusal(), QString());
    }

    // A lock the system refuses shows off, with why, instead of on.
    void refusedPowerSwitchesSayWhy()
    {
        SettingsViewModel model(*m_settings, hooks());
        m_systemSays = false;
        model.setKeepAwake(true);
        // The text is the model's own prefix followed by the message of the hook's error.
        QTRY_COMPARE(model.keepAwakeRefusal(),
                     QStringLiteral("Sleep is not prevented: logind refused: Permission denied"));
        QVERIFY(!model.keepAwake());
        // The value was stored before asking, so the refusal has to take it back.
        QVERIFY(!m_settings->keepAwake());
        model.setLidClosedAwake(true);
        QTRY_COMPARE(model.lidClosedRefusal(),
                     QStringLiteral("Not kept awake: logind refused: Permission denied"));
        QVERIFY(!model.lidClosedAwake());
        // Allowed the next time: on, and the reason goes.
        m_systemSays = true;
        model.setKeepAwake(true);
        QTRY_VERIFY(model.keepAwake());
        QCOMPARE(model.keepAwakeRefusal(), QString());
        model.setLidClosedAwake(true);
        QTRY_VERIFY(model.lidClosedAwake());
        QCOMPARE(model.lidClosedRefusal(), QString());
    }

    // Stored on from an earlier run, but refused at this start: the page shows it off from the first look.
    void storedKeepAwakeIsCheckedAtStart()
    {
        // Written straight to the settings before a model exists, so no hook has run when the
        // model is built.
        QVERIFY(m_settings->setKeepAwake(true));
        m_systemSays = false;
        m_refusal = QStringLiteral("logind is not running");
        SettingsViewModel model(*m_settings, hooks());
        // No switch is touched here: building the model is enough to have the stored lock
        // requested and its refusal shown.
        QTRY_COMPARE(model.keepAwakeRefusal(),
                     QStringLiteral("Sleep is not prevented: logind is not running"));
        QCOMPARE(m_calls, QStringList{QStringLiteral("keepAwake:1 stored:1")});
        QVERIFY(!model.keepAwake());
    }

    void quality()
    {
        SettingsViewModel model(*m_settings, hooks());
        QCOMPARE(model.qualityLabels(), (QStringList{"Auto", "Smooth", "Balanced", "Sharp"}));
        QCOMPARE(model.qualityIndex(), 0);
        // What Auto does for either codec, and where the preset that is not listed is found.
        QCOMPARE(
            model.qualityNote(),
            QStringLiteral("Auto follows the Wi-Fi: when it gets slow, H.264 pictures are sent coarser and "
                           "JPEG pictures at a lower quality; both sharpen again when it recovers. Fluid "
                           "(60 fps) is chosen in the viewer, on hosts that send H.264."));
        QSignalSpy changed(&model, &SettingsViewModel::changed);
        // Index 3 is the last of the four labels, Sharp.
        model.setQualityIndex(3);
        QCOMPARE(m_settings->quality(), QualityPreset::Sharp);
        QCOMPARE(model.qualityIndex(), 3);
        QVERIFY(changed.count() >= 1);
        // Indexes outside 0 to 3 are ignored, and the earlier choice stays.
        model.setQualityIndex(7);
        model.setQualityIndex(-1);
        QCOMPARE(m_settings->quality(), QualityPreset::Sharp);
    }

    void rerunChecksRescansThenRereadsCaps()
    {
        SettingsViewModel model(*m_settings, hooks());
        model.rerunChecks();
        // The order counts: the list comparison fails if the capabilities are read before the
        // rescan.
        QTRY_COMPARE(m_calls, (QStringList{"rescan", "refreshCaps"}));
    }

    void trustedDevicesAndForget()
    {
        SettingsViewModel model(*m_settings, hooks());
        QVERIFY(model.trustedDevices().isEmpty());
        QSignalSpy changed(&model, &SettingsViewModel::changed);
        // Added through the settings, not the model, so the two signals counted below show that
        // the model passes on changes made elsewhere. This device has no certificate fingerprint;
        // the next one has 64 hex digits.
        QVERIFY(m_settings->addTrustedDevice(
            {QStringLiteral("id-1"), QStringLiteral("Ana's laptop"), QStringLiteral("aa")}));
        QVERIFY(m_settings->addTrustedDevice(
            {QStringLiteral("id-2"), QStringLiteral("Bo's phone"), QStringLiteral("bb"),
             QStringLiteral("a1b2c3d4e5f60718293a4b5c6d7e8f90") + QString(32, u'0')}));
        QCOMPARE(changed.count(), 2);
        QVariantList list = model.trustedDevices();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).toMap().value("name").toString(), QStringLiteral("Ana's laptop"));
        QCOMPARE(list.at(1).toMap().value("id").toString(), QStringLiteral("id-2"));
        // The key is never shown; the certificate's fingerprint is, in short.
        QVERIFY(!list.at(0).toMap().contains("key"));
        QCOMPARE(list.at(0).toMap().value("fingerprint").toString(), QStringLiteral("No certificate"));
        // The first 16 of the 64 digits, in upper case and paired with colons: eight bytes.
        QCOMPARE(list.at(1).toMap().value("fingerprint").toString(),
                 QStringLiteral("A1:B2:C3:D4:E5:F6:07:18"));
        // Forgetting by id reaches the stored list as well, which the last check reads directly
        // from the settings.
        model.forgetTrusted(QStringLiteral("id-1"));
        list = model.trustedDevices();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.at(0).toMap().value("id").toString(), QStringLiteral("id-2"));
        QVERIFY(!m_settings->trustedDevice(QStringLiteral("id-1")));
    }
};

QTEST_MAIN(SettingsModelsTest)
#include "test_settings_models.moc"
