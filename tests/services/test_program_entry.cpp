// Runs the real program under a private Xvfb, inside a network namespace of its own
// (tests/support/isolated-net): the program starts discovery.

#include "core/app_settings.h"
#include "core/wire_constants.h"
#include "isolation_guard.h"
#include "openbox_window_manager.h"
#include "shell/program_entry.h"
#include "test_home.h"
#include "xvfb_server.h"

#include <QDir>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>

using namespace tavro;

namespace {
QString programPath()
{
    return QStringLiteral(TAVRO_PROGRAM_PATH);
}

// The ids of the program's visible top-level windows named "KELVANE TAVRO".
QStringList visibleWindows(const QString& display)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--name"), QStringLiteral("^KELVANE TAVRO$")});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Sends keys to the window named "KELVANE TAVRO" on the display, as the user types them.
bool typeKeys(const QString& display, const QString& windowId, const QString& keys)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), windowId,
                                        QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
    return p.waitForFinished(10000) && p.exitCode() == 0;
}

// What the session port answered to a plain HTTP request: the server's 404 page once the host listens.
struct PortAnswer {
    bool hosting = false;
    QString account;
};

PortAnswer askSessionPort()
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), Wire::sessionPort);
    if (!s.waitForConnected(1000))
        return {false, QStringLiteral("connect: ") + s.errorString()};
    s.write("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    QByteArray reply;
    while (s.waitForReadyRead(1000))
        reply += s.readAll();
    if (reply.startsWith("HTTP/1.1 404") && reply.endsWith("KELVANE TAVRO"))
        return {true, {}};
    return {false, QStringLiteral("reply: ") + QString::fromLatin1(reply.left(200).toPercentEncoding(" /:"))};
}
// Where every thread of a program that does not host stands, for the log (nothing when gdb is missing).
void printStacks(qint64 pid)
{
    QProcess gdb;
    gdb.setProcessChannelMode(QProcess::MergedChannels);
    gdb.start(QStringLiteral("gdb"), {QStringLiteral("-batch"), QStringLiteral("-p"), QString::number(pid),
                                      QStringLiteral("-ex"), QStringLiteral("thread apply all bt 40")});
    if (!gdb.waitForFinished(60000))
        gdb.kill();
    qWarning().noquote() << "stacks of the program:\n" << QString::fromLocal8Bit(gdb.readAll());
}
} // namespace

class ProgramEntryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::XvfbServer> m_x;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QProcess> m_program;
    // Generous: a loaded machine has held the first start of the program for many seconds.
    static constexpr int hostingLimitMs = 60000;

    // The same user, display and settings store for every copy a case starts.
    QProcessEnvironment programEnvironment() const
    {
        QProcessEnvironment env = test::homeEnvironment(m_home->path());
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_x->name()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("TAVRO_REDUCED_MOTION"), QStringLiteral("1"));
        return env;
    }

    void startProgram(const QStringList& args)
    {
        m_program = std::make_unique<QProcess>();
        m_program->setProcessEnvironment(programEnvironment());
        // Both channels reach the test log, so that a start that never hosts leaves its account there.
        m_program->setProcessChannelMode(QProcess::ForwardedChannels);
        m_program->start(programPath(), args);
        QVERIFY(m_program->waitForStarted());
    }

    // Waits for the program to host; on failure says whether it still runs and what the port last answered.
    void waitUntilHosting()
    {
        PortAnswer last;
        const bool hosting = QTest::qWaitFor(
            [&] {
                last = askSessionPort();
                return last.hosting || m_program->state() == QProcess::NotRunning;
            },
            hostingLimitMs);
        const QString account =
            m_program->state() == QProcess::NotRunning
                ? QStringLiteral("the program ended (exit status %1, %2)")
                      .arg(m_program->exitCode())
                      .arg(m_program->exitStatus() == QProcess::CrashExit ? "crashed" : "exited")
                : QStringLiteral("the program runs; the port last gave %1").arg(last.account);
        if (!(hosting && last.hosting) && m_program->state() == QProcess::Running)
            printStacks(m_program->processId());
        QVERIFY2(hosting && last.hosting, qPrintable(account));
    }

private Q_SLOTS:
    void initTestCase() { requireIsolatedNetwork(); }
    void init()
    {
        m_x = std::make_unique<test::XvfbServer>();
        QVERIFY(!m_x->name().isEmpty());
        m_home = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        if (m_program && m_program->state() != QProcess::NotRunning) {
            m_program->kill();
            m_program->waitForFinished();
        }
        m_program.reset();
        m_x.reset();
    }

    void switchIsExact_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("background");
        QTest::newRow("none") << QStringList{QStringLiteral("prog")} << false;
        QTest::newRow("exact") << QStringList{QStringLiteral("prog"), QStringLiteral("--background")} << true;
        QTest::newRow("other case") << QStringList{QStringLiteral("prog"), QStringLiteral("--Background")}
                                    << false;
        QTest::newRow("with value") << QStringList{QStringLiteral("prog"), QStringLiteral("--background=1")}
                                    << false;
        QTest::newRow("among others")
            << QStringList{QStringLiteral("prog"), QStringLiteral("-x"), QStringLiteral("--background")}
            << true;
    }
    void switchIsExact()
    {
        QFETCH(QStringList, args);
        QTEST(startsInBackground(args), "background");
    }

    // Asked for its usage or version, the program prints and ends before it makes anything: no settings
    // store, no window, no service on the network.
    void queriesPrintAndEnd_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("start");
        const QString usage = QStringLiteral("usage: kelvane-tavro [--background]\n");
        QTest::newRow("version") << QStringLiteral("--version")
                                 << QStringLiteral("kelvane-tavro " TAVRO_PROJECT_VERSION "\n");
        QTest::newRow("help") << QStringLiteral("--help") << usage;
        QTest::newRow("short help") << QStringLiteral("-h") << usage;
    }
    void queriesPrintAndEnd()
    {
        QFETCH(QString, argument);
        QFETCH(QString, start);
        QProcess p;
        QProcessEnvironment env = test::homeEnvironment(m_home->path());
        env.remove(QStringLiteral("DISPLAY"));
        p.setProcessEnvironment(env);
        p.start(programPath(), {argument});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(out.startsWith(start), qPrintable(out));
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
        QVERIFY(!QDir(m_home->filePath(QStringLiteral("config"))).exists());
    }

    // The user chose "Keep hosting" once, on a desktop with a window manager and no tray. The close button
    // then hides the window; starting the program again shows it with a way to quit, and Ctrl+Q quits.
    void keptHostingStillQuits()
    {
        const QString display = QString::fromLatin1(m_x->name());
        qputenv("DISPLAY", m_x->name());
        test::OpenboxWindowManager wm;
        QCOMPARE(wm.start(), QString());
        {
            auto settings =
                AppSettings::load(m_home->filePath(QStringLiteral("config/kelvane-tavro/settings.ini")));
            QVERIFY(settings && settings->setSetupDone() &&
                    settings->setDeviceName(QStringLiteral("Studio")) &&
                    settings->setCloseKeepsHosting(true));
        }
        startProgram({});
        QVERIFY(QTest::qWaitFor([&] { return visibleWindows(display).size() == 1; }, hostingLimitMs));
        waitUntilHosting();
        if (QTest::currentTestFailed())
            return;

        // The window manager's close (Alt+F4 in openbox) hides the window as remembered.
        // Typed again while the window stays: a loaded machine has lost the first key to a window that was
        // not yet active.
        const auto typeUntil = [&](const QString& keys, const std::function<bool()>& done) {
            for (int attempt = 0; attempt < 5 && !done(); ++attempt) {
                const QString window = visibleWindows(display).value(0);
                if (!window.isEmpty())
                    typeKeys(display, window, keys);
                if (QTest::qWaitFor(done, 4000))
                    break;
            }
            return done();
        };
        QVERIFY(typeUntil(QStringLiteral("alt+F4"), [&] { return visibleWindows(display).isEmpty(); }));
        QCOMPARE(m_program->state(), QProcess::Running);

        QProcess later;
        later.setProcessEnvironment(programEnvironment());
        later.start(programPath(), QStringList());
        QVERIFY(later.waitForFinished(30000));
        QCOMPARE(later.exitCode(), 0);
        QVERIFY(QTest::qWaitFor([&] { return visibleWindows(display).size() == 1; }, 10000));

        QVERIFY2(
            typeUntil(QStringLiteral("ctrl+q"), [&] { return m_program->state() == QProcess::NotRunning; }),
            "Ctrl+Q left the program running");
        QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_program->exitCode(), 0);
        QVERIFY(!askSessionPort().hosting);
    }

    // A mistyped command or an unknown option is a usage error on standard error, status 2, decided before
    // the program makes anything: with a display it opens no window, and nothing is stored or hosted.
    void mistakesAreUsageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("display");
        QTest::addColumn<QString>("says");
        const QString sned = QStringLiteral("kelvane-tavro: unknown command \"sned\"\n");
        const QString bogus = QStringLiteral("kelvane-tavro: unknown option \"--bogus\"\n");
        for (const bool display : {true, false}) {
            const char* where = display ? "with a display" : "without a display";
            QTest::addRow("mistyped command %s", where)
                << QStringList{QStringLiteral("sned"), QStringLiteral("Studio"), QStringLiteral("a.txt")}
                << display << sned;
            QTest::addRow("unknown option %s", where)
                << QStringList{QStringLiteral("--bogus")} << display << bogus;
            QTest::addRow("unknown option after a good one %s", where)
                << QStringList{QStringLiteral("--background"), QStringLiteral("--verbose"),
                               QStringLiteral("--bogus")}
                << display << bogus;
        }
        QTest::newRow("Qt option without its value")
            << QStringList{QStringLiteral("-platform")} << true
            << QStringLiteral("kelvane-tavro: the option \"-platform\" needs a value\n");
        QTest::newRow("unprintable bytes are not echoed")
            << QStringList{QStringLiteral("x\x1b[2J")} << false
            << QStringLiteral("kelvane-tavro: unknown command \"x?[2J\"\n");
    }
    void mistakesAreUsageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, display);
        QFETCH(QString, says);
        QProcess p;
        QProcessEnvironment env = programEnvironment();
        if (!display)
            env.remove(QStringLiteral("DISPLAY"));
        p.setProcessEnvironment(env);
        p.start(programPath(), args);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.startsWith(says + QStringLiteral("usage: kelvane-tavro [--background]\n")),
                 qPrintable(err));
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), QString());
        QVERIFY(!QDir(m_home->filePath(QStringLiteral("config"))).exists());
        QVERIFY(visibleWindows(QString::fromLatin1(m_x->name())).isEmpty());
        QVERIFY(!askSessionPort().hosting);
    }

    void backgroundStartHostsWithoutAWindow()
    {
        startProgram({QStringLiteral("--background")});
        waitUntilHosting();
        if (QTest::currentTestFailed())
            return;
        QTest::qWait(500);
        QVERIFY(visibleWindows(QString::fromLatin1(m_x->name())).isEmpty());
        QCOMPARE(m_program->state(), QProcess::Running);
    }

    void plainStartShowsTheWindow()
    {
        startProgram({});
        QVERIFY(QTest::qWaitFor(
            [this] { return !visibleWindows(QString::fromLatin1(m_x->name())).isEmpty(); }, hostingLimitMs));
        waitUntilHosting();
    }

    // One copy per user and settings store: a later start hands over to the running one and ends.
    void secondStartHandsOver_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("windowShown");
        QTest::addColumn<QString>("says");
        const QStringList plain;
        const QStringList background{QStringLiteral("--background")};
        // Without a tray, starting the program again is the way back to a hidden window.
        QTest::newRow("plain start shows the hidden window") << background << plain << 0 << true << QString();
        QTest::newRow("sign-in start beside the window") << plain << background << 0 << true << QString();
        QTest::newRow("sign-in start beside a hidden copy")
            << background << background << 0 << false << QString();
        QTest::newRow("host command beside the program")
            << background << QStringList{QStringLiteral("host")} << 1 << false
            << QStringLiteral("KELVANE TAVRO already runs for this user");
    }
    void secondStartHandsOver()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        startProgram(first);
        waitUntilHosting();
        if (QTest::currentTestFailed())
            return;

        QProcess later;
        later.setProcessEnvironment(programEnvironment());
        later.start(programPath(), second);
        QVERIFY(later.waitForStarted());
        QVERIFY2(later.waitForFinished(30000), "the second copy kept running beside the first");
        QTEST(later.exitCode(), "exitCode");
        QFETCH(QString, says);
        const QString said = QString::fromUtf8(later.readAllStandardError());
        QVERIFY2(said.contains(says), qPrintable(said));

        QFETCH(bool, windowShown);
        const QString display = QString::fromLatin1(m_x->name());
        if (windowShown)
            QVERIFY(QTest::qWaitFor([&] { return visibleWindows(display).size() == 1; }, 10000));
        QTest::qWait(500);
        QCOMPARE(visibleWindows(display).size(), windowShown ? 1 : 0);
        QCOMPARE(m_program->state(), QProcess::Running);
        QVERIFY(askSessionPort().hosting);
    }

    // A session that ends takes its display and the host with it, often in the same instant: the host ends
    // by itself, never by a signal, and as a stop by signal ends when one came.
    void hostEndsWithItsDisplay_data()
    {
        QTest::addColumn<bool>("signalled");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("host and display stopped at once") << true << 0;
        QTest::newRow("display ends under the host") << false << 1;
    }
    void hostEndsWithItsDisplay()
    {
        QFETCH(bool, signalled);
        // The end races with the host's own stop; one round has gone well where most did not.
        for (int round = 0; round < 4; ++round) {
            m_x = std::make_unique<test::XvfbServer>();
            QVERIFY(!m_x->name().isEmpty());
            QProcess host;
            host.setProcessEnvironment(programEnvironment());
            host.setProcessChannelMode(QProcess::MergedChannels);
            QByteArray said;
            connect(&host, &QProcess::readyReadStandardOutput, &host, [&] { said += host.readAll(); });
            host.start(programPath(), {QStringLiteral("host")});
            QVERIFY(host.waitForStarted());
            QVERIFY2(QTest::qWaitFor([&] { return said.contains("screen and input: x11"); }, hostingLimitMs),
                     said.constData());
            if (signalled)
                host.terminate();
            ::kill(m_x->pid(), SIGTERM);
            QVERIFY2(QTest::qWaitFor([&] { return host.state() == QProcess::NotRunning; }, 20000),
                     said.constData());
            QVERIFY2(host.exitStatus() == QProcess::NormalExit,
                     qPrintable(QStringLiteral("round %1 ended by a signal:\n").arg(round) +
                                QString::fromUtf8(said)));
            QTEST(host.exitCode(), "exitCode");
        }
    }
};

QTEST_GUILESS_MAIN(ProgramEntryTest)
#include "test_program_entry.moc"
