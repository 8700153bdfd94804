// Runs the real program under a private Xvfb, inside a network namespace of its own
// (tests/support/isolated-net): the program starts discovery.

#include "isolation_guard.h"
#include "shell/program_entry.h"
#include "xvfb_server.h"

#include <QDir>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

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

// True once something answers plain HTTP on the session port with the server's 404 page.
bool hostAnswers()
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), 47800);
    if (!s.waitForConnected(1000))
        return false;
    s.write("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    QByteArray reply;
    while (s.waitForReadyRead(1000))
        reply += s.readAll();
    return reply.startsWith("HTTP/1.1 404") && reply.endsWith("KELVANE TAVRO");
}
} // namespace

class ProgramEntryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::XvfbServer> m_x;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QProcess> m_program;

    void startProgram(const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_x->name()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), m_home->path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("TAVRO_REDUCED_MOTION"), QStringLiteral("1"));
        m_program = std::make_unique<QProcess>();
        m_program->setProcessEnvironment(env);
        // Both channels reach the test log, so that a start that never hosts leaves its account there.
        m_program->setProcessChannelMode(QProcess::ForwardedChannels);
        m_program->start(programPath(), args);
        QVERIFY(m_program->waitForStarted());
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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("HOME"), m_home->path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral("config")));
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

    void backgroundStartHostsWithoutAWindow()
    {
        startProgram({QStringLiteral("--background")});
        QVERIFY(QTest::qWaitFor(hostAnswers, 20000));
        QTest::qWait(500);
        QVERIFY(visibleWindows(QString::fromLatin1(m_x->name())).isEmpty());
        QCOMPARE(m_program->state(), QProcess::Running);
    }

    void plainStartShowsTheWindow()
    {
        startProgram({});
        QVERIFY(QTest::qWaitFor(
            [this] { return !visibleWindows(QString::fromLatin1(m_x->name())).isEmpty(); }, 20000));
        QVERIFY(QTest::qWaitFor(hostAnswers, 20000));
    }
};

QTEST_GUILESS_MAIN(ProgramEntryTest)
#include "test_program_entry.moc"
