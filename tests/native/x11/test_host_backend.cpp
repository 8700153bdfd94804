// Which backend of the native host layer a session gets, from its environment.

#include "core/host_backend.h"

#include <QTest>

using namespace tavro;

// Table test of how a session's variables become a backend name: each row fills an environment of
// its own, hands it to HostBackendChoice::fromEnvironment and compares the name of the result.
// Together the rows fix the precedence, with TAVRO_HOST_BACKEND over the session type and x11 when
// nothing decides. No display server is involved, so it runs without a GUI application.
class HostBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choosesFromTheSession_data()
    {
        QTest::addColumn<QStringList>("variables"); // KEY=VALUE
        QTest::addColumn<QString>("backend");
        QTest::newRow("nothing set: X11") << QStringList{} << QStringLiteral("x11");
        QTest::newRow("an X session")
            << QStringList{"XDG_SESSION_TYPE=x11", "DISPLAY=:0"} << QStringLiteral("x11");
        QTest::newRow("a Wayland session")
            << QStringList{"XDG_SESSION_TYPE=wayland"} << QStringLiteral("wayland");
        QTest::newRow("session type in capitals")
            << QStringList{"XDG_SESSION_TYPE=Wayland"} << QStringLiteral("wayland");
        // DISPLAY is set as well, so this row shows that a Wayland display wins over an X one when
        // no session type is given.
        QTest::newRow("only a Wayland display")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << QStringLiteral("wayland");
        QTest::newRow("an empty Wayland display is none")
            << QStringList{"WAYLAND_DISPLAY="} << QStringLiteral("x11");
        QTest::newRow("forced X11 in a Wayland session")
            << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0", "TAVRO_HOST_BACKEND=x11"}
            << QStringLiteral("x11");
        QTest::newRow("forced Wayland in an X session")
            << QStringList{"XDG_SESSION_TYPE=x11", "TAVRO_HOST_BACKEND=wayland"} << QStringLiteral("wayland");
        QTest::newRow("forced value in capitals with spaces")
            << QStringList{"TAVRO_HOST_BACKEND= WAYLAND "} << QStringLiteral("wayland");
        // Expecting wayland tells "ignored" from "falls back to x11": the choice goes on to the
        // session type.
        QTest::newRow("an unknown forced value is ignored")
            << QStringList{"XDG_SESSION_TYPE=wayland", "TAVRO_HOST_BACKEND=mir"} << QStringLiteral("wayland");
    }
    void choosesFromTheSession()
    {
        QFETCH(QStringList, variables);
        QFETCH(QString, backend);
        QProcessEnvironment env(QProcessEnvironment::InheritFromParent);
        env.clear();
        // Split at the first equals sign: "WAYLAND_DISPLAY=" gives a variable that is set but
        // empty, and spaces in a value are kept.
        for (const QString& v : variables)
            env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        QCOMPARE(HostBackendChoice::name(HostBackendChoice::fromEnvironment(env)), backend);
    }
};

QTEST_GUILESS_MAIN(HostBackendTest)
#include "test_host_backend.moc"
