#include "ui/shared/app_motion.h"
#include "ui/ui_module.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

using namespace tavro;

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString gnome = QStringLiteral("org.gnome.desktop.interface");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
} // namespace

// Stands in for the desktop's settings portal on a private session bus: answers Read like the real one
// (the value wrapped twice) and announces changes with SettingChanged.
class SettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Keyed by group and key. A pair that is absent is answered with the NotFound error, so an
    // empty map means a desktop that knows none of the settings.
    QMap<QPair<QString, QString>, QVariant> values;

    // Stores first and signals second, so a client that reads again on the signal gets the new
    // value. The signal wraps the value once, unlike Read, which wraps it twice.
    void change(const QString& group, const QString& key, const QVariant& value)
    {
        values[{group, key}] = value;
        Q_EMIT SettingChanged(group, key, QDBusVariant(value));
    }

public Q_SLOTS:
    QDBusVariant Read(const QString& group, const QString& key)
    {
        const QVariant value = values.value({group, key});
        if (!value.isValid()) {
            // As the real portal does for keys it does not know.
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("no such key"));
            // The error reply has already been sent, so this value goes nowhere; the signature
            // merely demands one.
            return QDBusVariant(QVariant(0));
        }
        // The inner QDBusVariant is the payload and the outer one is the declared return type,
        // which gives the double wrapping on the wire.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(value)));
    }

Q_SIGNALS:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

class UiMotionTest : public QObject {
    Q_OBJECT
    QProcess m_bus;
    // One portal serves all tests, since it is registered on the bus once; init empties it between
    // them.
    SettingsPortal m_portal;

private Q_SLOTS:
    void initTestCase()
    {
        // With --nofork the daemon stays a direct child that cleanupTestCase can terminate, and
        // --print-address=1 writes the address to standard output, where it is read below.
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                     QStringLiteral("--print-address=1")});
        if (!m_bus.waitForStarted(5000))
            QSKIP("dbus-daemon is not installed; the platform side of reduced motion cannot be tested");
        QVERIFY(m_bus.waitForReadyRead(5000));
        // The address comes as a line of text, and its line break must not end up in the
        // environment variable.
        const QByteArray address = m_bus.readLine().trimmed();
        QVERIFY(!address.isEmpty());
        // Before anything in this process touches the session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        qunsetenv(AppMotion::overrideVariable);
        // Qt opens the shared session connection on first use and keeps it, so a later change of
        // the address would have no effect on it.
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerService(portalService));
        // Exporting the slots makes Read callable, and exporting the signals relays SettingChanged
        // to listeners on the bus.
        QVERIFY(bus.registerObject(portalPath, &m_portal,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    }

    void cleanupTestCase()
    {
        // If the daemon could not be started there is nothing to stop.
        if (m_bus.state() == QProcess::Running) {
            m_bus.terminate();
            m_bus.waitForFinished(5000);
        }
    }

    void init()
    {
        m_portal.values.clear();
        // A test that sets the override leaves it in the environment, where it would decide the
        // outcome of the next one.
        qunsetenv(AppMotion::overrideVariable);
    }

    void readsTheDesktopSettingAtStart_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("reduced");
        // The two settings point in opposite directions: enable-animations false means reduced,
        // while reduced-motion 1 means reduced.
        QTest::newRow("gnome animations off") << gnome << "enable-animations" << QVariant(false) << true;
        QTest::newRow("gnome animations on") << gnome << "enable-animations" << QVariant(true) << false;
        QTest::newRow("appearance reduced") << appearance << "reduced-motion" << QVariant(1u) << true;
        QTest::newRow("appearance no preference") << appearance << "reduced-motion" << QVariant(0u) << false;
        // This factor arrives as text, so "0" has to be converted before it can count as reduced.
        QTest::newRow("kde factor 0") << "org.kde.kdeglobals.KDE"
                                      << "AnimationDurationFactor" << QVariant(QStringLiteral("0")) << true;
        QTest::newRow("kde factor unreadable") << "org.kde.kdeglobals.KDE"
                                               << "AnimationDurationFactor" << QVariant(QString()) << false;
    }
    void readsTheDesktopSettingAtStart()
    {
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(bool, reduced);
        // Must be in place before AppMotion is created, because this test sends no change signal
        // that could correct a missed value.
        m_portal.values[{group, key}] = value;
        AppMotion motion;
        QVERIFY(!motion.reduced()); // the answer arrives later; nothing blocked
        if (reduced) {
            // Attaching the spy after construction loses nothing: the reply is only delivered once
            // wait runs the event loop.
            QSignalSpy changed(&motion, &AppMotion::reducedChanged);
            QVERIFY(changed.wait(5000));
            QVERIFY(motion.reduced());
            QCOMPARE(motion.of(240), 0);
        } else {
            // No signal is expected here, so the test can only allow time for the answer to arrive
            // and then check that nothing changed.
            QTest::qWait(300);
            QVERIFY(!motion.reduced());
            QCOMPARE(motion.of(240), 240);
        }
    }

    void followsChanges()
    {
        AppMotion motion;
        QSignalSpy changed(&motion, &AppMotion::reducedChanged);
        m_portal.change(gnome, QStringLiteral("enable-animations"), false);
        QVERIFY(changed.wait(5000));
        QVERIFY(motion.reduced());
        m_portal.change(gnome, QStringLiteral("enable-animations"), true);
        QVERIFY(changed.wait(5000));
        QVERIFY(!motion.reduced());
        // Exactly one signal per switch: off, then on again.
        QCOMPARE(changed.size(), 2);
        // A setting of no concern changes nothing.
        m_portal.change(gnome, QStringLiteral("cursor-size"), 48);
        QVERIFY(!changed.wait(300));
    }

    void environmentOverridesThePlatform()
    {
        // The platform asks for reduced motion twice, here as the stored value and below as a
        // change signal. The override "0" has to win against both.
        m_portal.values[{gnome, QStringLiteral("enable-animations")}] = false;
        qputenv(AppMotion::overrideVariable, "0");
        AppMotion motion;
        QSignalSpy changed(&motion, &AppMotion::reducedChanged);
        m_portal.change(gnome, QStringLiteral("enable-animations"), false);
        QVERIFY(!changed.wait(300));
        QVERIFY(!motion.reduced());
    }

    void viewsFollowAChange()
    {
        QQmlEngine engine;
        UiModule::prepareEngine(engine);
        QQmlComponent component(&engine);
        // The fade binding calls AppMotion.of, so it must be re-evaluated when the setting
        // changes. The alias lets the C++ side reach the dot inside the snippet.
        component.setData("import QtQuick\nimport Tavro\n"
                          "Item { property int fade: AppMotion.of(240)\n"
                          "       property alias pulse: dot\n"
                          "       PulseDot { id: dot } }",
                          QUrl(QStringLiteral("qrc:/motion-snippet.qml")));
        // A snippet that fails to compile yields null here, and the check below then prints the
        // QML error.
        auto* root = qobject_cast<QQuickItem*>(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // Declared after the engine, so it is destroyed before the engine it uses.
        QQuickView view(&engine, nullptr);
        view.setContent(QUrl(), nullptr, root);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* dot = root->property("pulse").value<QQuickItem*>();
        QVERIFY(dot);
        QCOMPARE(root->property("fade").toInt(), 240);
        QVERIFY(dot->property("pulsing").toBool());

        m_portal.change(gnome, QStringLiteral("enable-animations"), false);
        // The change still has to cross the bus, so this retries. Once fade is 0 the dot must have
        // stopped as well, which is why the next line checks only once.
        QTRY_COMPARE(root->property("fade").toInt(), 0);
        QVERIFY(!dot->property("pulsing").toBool());
        // Stopped where it stood: the halo keeps its size until motion comes back.
        const double frozen = dot->property("haloScale").toDouble();
        // Long enough for an animation that was still running to move the halo visibly.
        QTest::qWait(200);
        QCOMPARE(dot->property("haloScale").toDouble(), frozen);

        m_portal.change(gnome, QStringLiteral("enable-animations"), true);
        QTRY_COMPARE(root->property("fade").toInt(), 240);
        QVERIFY(dot->property("pulsing").toBool());
        // Retries until the restarted animation has moved the halo away from its frozen size.
        QTRY_VERIFY(dot->property("haloScale").toDouble() != frozen);
    }
};

// A QQuickView needs a GUI application, so the guiless main would not do here.
QTEST_MAIN(UiMotionTest)
#include "test_ui_motion.moc"
