// Runs inside a network namespace of its own (tests/support/isolated-net): `host` starts discovery.

#include "core/json.h"
#include "core/messages.h"
#include "core/msg.h"
#include "isolation_guard.h"
#include "scripted_host.h"
#include "test_home.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;

namespace {
// Runs the command-line program as real child processes and checks their exit codes, output text
// and the files they leave on disk. Each device is a temporary home folder, so what a command
// remembers lasts from one run to the next for that device and is not shared with the others. A
// long-running host is read and answered from the test's own event loop, and one-shot commands are
// waited for while that same loop keeps turning, since otherwise a host's question would go
// unanswered. Answers must therefore be scripted before the command that raises the question is
// started.
QString cliPath()
{
    // The program is looked up next to the test binary, so both must be built into the same
    // folder.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/cli_with_fake_native");
}

// One device: its own home folder, so its own settings, identity and download folder.
struct Device {
    // The folder is deleted with the Device. The tests declare their devices before the hosts that
    // use them, so a host process is gone before its home is.
    QTemporaryDir home;
    QProcessEnvironment env() const { return test::homeEnvironment(home.path()); }
    QString downloads() const { return home.filePath(QStringLiteral("Downloads/KELVANE TAVRO")); }
};

// What a finished command left behind. Standard output and standard error stay apart because the
// tests check which of the two a text was written to.
struct Run {
    // Stays -1 unless the program exited by itself, so a timeout or crash cannot pass for the exit
    // code 1 that many tests expect.
    int status = -1;
    QString out;
    QString err;
};

// Starts the command in the device's environment and blocks until it ends or timeoutMs has passed.
// On a timeout the process is killed and the result has status -1, the error "timed out" and no
// output, even if the command had printed some.
Run runCli(const Device& device, const QStringList& args, int timeoutMs = 30000)
{
    QProcess p;
    p.setProcessEnvironment(device.env());
    p.start(cliPath(), args);
    // The command sees the end of its input at once, so one that reads standard input cannot sit
    // waiting for it.
    p.closeWriteChannel();
    Run r;
    // Keep the event loop turning: the host process is answered from it.
    if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, timeoutMs)) {
        // kill() only asks for the end; waiting for it keeps the QProcess from being destroyed
        // while its child still runs.
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("timed out");
        return r;
    }
    // An exit code means something only after a normal exit, so a crash is reported as -1 instead.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The headless host, answering each access request with the next scripted answer.
class HostProcess : public QObject {
public:
    // Starts the host at once but does not wait for it. Call waitListening() before a viewer
    // connects.
    explicit HostProcess(const Device& device, const QProcessEnvironment& extra = {})
    {
        QProcessEnvironment env = device.env();
        // Inserted after the device's own variables, so a variable named in both takes its value
        // from extra.
        env.insert(extra);
        m_process.setProcessEnvironment(env);
        // Connected before the process starts, so the first lines are collected too. The handler
        // runs only while an event loop turns, which qWaitFor sees to here and in runCli.
        connect(&m_process, &QProcess::readyReadStandardOutput, this, [this] {
            // A line still missing its newline stays in the process buffer until the rest arrives,
            // so no half line is stored or matched.
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                lines.append(line);
                // Both parts must be there: a line that starts with "request " but does not ask
                // for an answer is stored without being counted.
                if (line.startsWith(QLatin1String("request ")) &&
                    line.contains(QLatin1String(" - answer \""))) {
                    // Counted whether or not an answer is scripted, so a test can also show that
                    // the host did not ask.
                    ++requests;
                    // Answered by number, as a script that may answer late should.
                    const QString number = line.section(u' ', 1, 1).chopped(1);
                    // With the script used up nothing is written, and the request is left without
                    // an answer from here.
                    if (!answers.isEmpty())
                        m_process.write((number + u' ' + answers.takeFirst()).toUtf8() + '\n');
                }
            }
        });
        m_process.start(cliPath(), {QStringLiteral("host")});
    }
    // Also reached when a failed check returns from a test early, so no host is left holding the
    // port for the next test.
    ~HostProcess() override
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // Turns the event loop until the line shows up, for up to 15 seconds. False means it did not
    // come, and the callers then print the collected lines.
    bool waitListening()
    {
        return QTest::qWaitFor([this] { return hasLine(QStringLiteral("listening on")); }, 15000);
    }
    // Looks through everything collected since the start, so a line that came long before the call
    // still counts. Only the beginning of a line is compared.
    bool hasLine(const QString& start) const
    {
        for (const QString& l : lines)
            if (l.startsWith(start))
                return true;
        return false;
    }
    // The device id the host printed when it started.
    QString deviceId() const
    {
        // Takes what follows the first "(id " and drops the closing bracket: "hosting as X (id
        // abc)" gives "abc". The result is empty while the line has not been printed, so call it
        // after waitListening().
        for (const QString& l : lines)
            if (l.startsWith(QLatin1String("hosting as ")))
                return l.section(QStringLiteral("(id "), 1).chopped(1);
        return {};
    }
    // Asks the host to end and blocks for up to 10 seconds, so that its port is free again for
    // another host.
    void stop()
    {
        m_process.terminate();
        m_process.waitForFinished(10000);
    }
    // The host reads the end of its input from here on, and answers scripted later can no longer
    // reach it.
    void closeInput() { m_process.closeWriteChannel(); }
    QProcess& process() { return m_process; }

    // Trimmed, complete lines of the host's standard output in the order they came. They are not
    // cleared between the steps of a test.
    QStringList lines;
    // Taken from the front, one for each question. Assigning a new list drops any answers left
    // over from the step before.
    QStringList answers;
    int requests = 0;

private:
    // Declared last and so destroyed first, while the lists its output handler writes to still
    // exist.
    QProcess m_process;
};

// Returns n bytes, each from 0 to 255, since the bound given to bounded() is excluded. Zero bytes
// and line ends can occur, so a transfer that treated the data as text would show up in the
// comparison.
QByteArray randomBytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b)
        c = char(QRandomGenerator::global()->bounded(256));
    return b;
}
} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before the first test, so the network is checked before any host is
    // started.
    void initTestCase() { requireIsolatedNetwork(); }
    void hostSendWatchAndTrust()
    {
        Device hostDevice, viewerDevice;
        HostProcess host(hostDevice);
        QVERIFY2(host.waitListening(), qPrintable(host.lines.join(u'\n')));

        // send: an unknown viewer waits for the answer "once".
        const QByteArray a = randomBytes(70000), b = randomBytes(1);
        QFile fa(viewerDevice.home.filePath(QStringLiteral("a.bin"))),
            fb(viewerDevice.home.filePath(QStringLiteral("b.txt")));
        QVERIFY(fa.open(QIODevice::WriteOnly) && fa.write(a) == a.size());
        QVERIFY(fb.open(QIODevice::WriteOnly) && fb.write(b) == b.size());
        // Closing writes out what QFile still buffers; the child process could otherwise read a
        // shortened file.
        fa.close();
        fb.close();
        // The send uses up "once" and the first watch uses up "always". The request counts of 1
        // and then 2 below show that each was asked for exactly once.
        host.answers = {QStringLiteral("once"), QStringLiteral("always")};
        const Run sent = runCli(viewerDevice, {QStringLiteral("send"), QStringLiteral("127.0.0.1"),
                                               fa.fileName(), fb.fileName()});
        QVERIFY2(sent.status == 0, qPrintable(sent.out + sent.err));
        QVERIFY(sent.out.contains(QLatin1String("a.bin: sent (70000 bytes)")));
        // One question covers the whole send, although it carries two files.
        QCOMPARE(host.requests, 1);
        for (const auto& [name, bytes] :
             {std::pair{QStringLiteral("a.bin"), a}, std::pair{QStringLiteral("b.txt"), b}}) {
            QFile got(hostDevice.downloads() + u'/' + name);
            QVERIFY2(got.open(QIODevice::ReadOnly), qPrintable(got.fileName()));
            QCOMPARE(got.readAll(), bytes);
        }

        // watch: answered "always", so the device is paired and the next watch needs no answer.
        Run watched = runCli(viewerDevice,
                             {QStringLiteral("watch"), QStringLiteral("127.0.0.1"),
                              QStringLiteral("--frames"), QStringLiteral("12"), QStringLiteral("--json")});
        QVERIFY2(watched.status == 0, qPrintable(watched.out + watched.err));
        // All of standard output is parsed, so with --json the command may print nothing there
        // besides the report.
        const Json report = Json::parse(watched.out.toStdString());
        QCOMPARE(report["frames"].get<int>(), 12);
        QVERIFY(report["fps"].get<double>() > 0);
        // Two copies of this program use the fast path unless told otherwise.
        QCOMPARE(report["codec"].get<std::string>(), "h264");
        QVERIFY(report["bytesPerFrame"].get<double>() > 0);
        QVERIFY(report["decodeMs"].get<double>() > 0);
        QCOMPARE(host.requests, 2);

        // The port is spelled out here and left out in the other calls; both forms must reach the
        // same host. The count stays at 2 because the viewer is paired by now.
        watched = runCli(viewerDevice, {QStringLiteral("watch"), QStringLiteral("127.0.0.1:47800"),
                                        QStringLiteral("--frames"), QStringLiteral("3"),
                                        QStringLiteral("--preset"), QStringLiteral("smooth")});
        QVERIFY2(watched.status == 0, qPrintable(watched.out + watched.err));
        QVERIFY(watched.out.contains(QLatin1String("3 frames in")));
        QCOMPARE(host.requests, 2);
        watched =
            runCli(viewerDevice, {QStringLiteral("watch"), QStringLiteral("127.0.0.1"),
                                  QStringLiteral("--frames"), QStringLiteral("3"), QStringLiteral("--codec"),
                                  QStringLiteral("jpeg"), QStringLiteral("--json")});
        QVERIFY2(watched.status == 0, qPrintable(watched.out + watched.err));
        QCOMPARE(Json::parse(watched.out.toStdString())["codec"].get<std::string>(), "jpeg");
        QVERIFY(host.hasLine(QStringLiteral("controlled by ")));

        // trusted: the host lists the paired viewer and can forget it.
        const Run listed = runCli(hostDevice, {QStringLiteral("trusted")});
        QCOMPARE(listed.status, 0);
        // Without trimming, the final newline would add an empty second row. A row's fields are
        // separated by tabs, with the id first.
        const QStringList rows = listed.out.trimmed().split(u'\n');
        QCOMPARE(rows.size(), 1);
        const QString viewerId = rows.first().section(u'\t', 0, 0);
        QCOMPARE(viewerId.size(), 36);
        const Run forgot =
            runCli(hostDevice, {QStringLiteral("trusted"), QStringLiteral("--forget"), viewerId});
        QCOMPARE(forgot.status, 0);
        // With its last entry gone the list is a plain sentence, and forgetting the same id a
        // second time exits with 1 instead of 0.
        QCOMPARE(runCli(hostDevice, {QStringLiteral("trusted")}).out.trimmed(),
                 QStringLiteral("no trusted devices"));
        QCOMPARE(runCli(hostDevice, {QStringLiteral("trusted"), QStringLiteral("--forget"), viewerId}).status,
                 1);

        // SIGTERM ends the host cleanly.
        host.process().terminate();
        QVERIFY(host.process().waitForFinished(10000));
        QCOMPARE(host.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.process().exitCode(), 0);
        // Takes whatever the line handler has not read yet. The piece may hold several lines, so
        // the check after it searches the joined text instead of using hasLine().
        host.lines.append(QString::fromUtf8(host.process().readAllStandardOutput()).trimmed());
        QVERIFY(host.lines.join(u'\n').contains(QLatin1String("stopped")));
    }

    // Measured: a host answering "once" to everything turned the fourth send of a minute away, unasked,
    // saying its user had not allowed it. Only refused prompts count; a refusal by that limit says so.
    void promptLimitCountsOnlyRefusals()
    {
        // Four sends are allowed, three refused, and the eighth must be turned away by the host
        // without a question. The refusals have to fall within one minute for the limit to apply.
        Device hostDevice, viewerDevice;
        HostProcess host(hostDevice);
        QVERIFY2(host.waitListening(), qPrintable(host.lines.join(u'\n')));
        QFile f(viewerDevice.home.filePath(QStringLiteral("x.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
        f.close();
        const QStringList send{QStringLiteral("send"), QStringLiteral("127.0.0.1"), f.fileName()};

        // One more than the three refusals an address may collect in a minute.
        const int allowed = 4;
        for (int i = 0; i < allowed; ++i) {
            // "once" is not remembered, so each send raises a new question and needs its own
            // answer.
            host.answers = {QStringLiteral("once")};
            const Run sent = runCli(viewerDevice, send);
            QVERIFY2(sent.status == 0, qPrintable(sent.out + sent.err));
        }
        QCOMPARE(host.requests, allowed);

        for (int i = 0; i < 3; ++i) {
            host.answers = {QStringLiteral("no")};
            const Run sent = runCli(viewerDevice, send);
            QCOMPARE(sent.status, 1);
            QVERIFY2(sent.err.contains(QLatin1String("did not allow this device")), qPrintable(sent.err));
        }
        // The script is empty here, so a host that did ask would get no answer and the expected
        // message would not come.
        const Run limited = runCli(viewerDevice, send);
        QCOMPARE(limited.status, 1);
        QVERIFY2(limited.err.contains(QLatin1String("is not taking requests from this device for a minute")),
                 qPrintable(limited.err));
        // Eight sends but 4 + 3 = 7 questions: the last one was refused without asking.
        QCOMPARE(host.requests, allowed + 3);
        // The host's line comes through its own pipe and may arrive after the viewer has exited,
        // so it is waited for.
        QVERIFY2(
            QTest::qWaitFor([&] { return host.hasLine(QStringLiteral("not taking requests from ")); }, 5000),
            qPrintable(host.lines.join(u'\n')));
    }

    // No answer is scripted. The end of the host's input alone has to lead to a refusal, with the
    // same message as a typed "no" and without a file being written.
    void hostWithNoOneAtItDenies()
    {
        Device hostDevice, viewerDevice;
        HostProcess host(hostDevice);
        QVERIFY(host.waitListening());
        host.closeInput();
        QFile f(viewerDevice.home.filePath(QStringLiteral("x.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
        f.close();
        const Run sent =
            runCli(viewerDevice, {QStringLiteral("send"), QStringLiteral("127.0.0.1"), f.fileName()});
        QCOMPARE(sent.status, 1);
        QVERIFY2(sent.err.contains(QLatin1String("did not allow this device")), qPrintable(sent.err));
        QVERIFY(!QFile::exists(hostDevice.downloads() + QStringLiteral("/x.txt")));
    }

    // A device named by its remembered id or name is expected to present the certificate pinned for it,
    // whatever id whoever answers at its address claims.
    void aNamedDeviceMustPresentItsPin()
    {
        // Each home gives its host an identity of its own. The two hosts take turns at the same
        // address and port, and the viewer keeps its home throughout, so it remembers the first
        // one when it meets the second.
        Device hostDevice, impostorDevice, viewerDevice;
        QFile f(viewerDevice.home.filePath(QStringLiteral("secret.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("secret") == 6);
        f.close();
        QString hostId;
        {
            // The block ends the real host before the impostor starts, as both need the same port.
            // Only its id is kept.
            HostProcess host(hostDevice);
            QVERIFY(host.waitListening());
            hostId = host.deviceId();
            QCOMPARE(hostId.size(), 36);
            host.answers = {QStringLiteral("always")};
            const Run paired =
                runCli(viewerDevice, {QStringLiteral("send"), QStringLiteral("127.0.0.1"), f.fileName()});
            QVERIFY2(paired.status == 0, qPrintable(paired.out + paired.err));
            // The send succeeds and still prints this note, because an address says nothing about
            // which device should be there.
            QVERIFY2(paired.err.contains(QLatin1String("127.0.0.1:47800 is reached by its address alone")),
                     qPrintable(paired.err));
            host.stop();
        }
        // remove() fails for a missing file, so this also proves that the first send arrived.
        QVERIFY(QFile::remove(hostDevice.downloads() + QStringLiteral("/secret.txt")));

        HostProcess impostor(impostorDevice);
        QVERIFY(impostor.waitListening());
        QVERIFY(impostor.deviceId() != hostId);
        // The impostor would let the viewer in if it asked, so the failures below must come from
        // the viewer. Zero requests show that it gave up before the host had anything to ask.
        impostor.answers = {QStringLiteral("once"), QStringLiteral("once"), QStringLiteral("once")};
        for (const QStringList& args : {QStringList{QStringLiteral("send"), hostId, f.fileName()},
                                        QStringList{QStringLiteral("watch"), hostId,
                                                    QStringLiteral("--frames"), QStringLiteral("1")}}) {
            const Run r = runCli(viewerDevice, args);
            QCOMPARE(r.status, 1);
            QVERIFY2(r.err.contains(QLatin1String("presented a different identity")), qPrintable(r.err));
            QVERIFY2(!r.err.contains(QLatin1String("by its address alone")), qPrintable(r.err));
        }
        QCOMPARE(impostor.requests, 0);
        QVERIFY(!QFile::exists(impostorDevice.downloads() + QStringLiteral("/secret.txt")));

        // By address, a device whose id is pinned nowhere gets in as before, and the output says how it was
        // reached.
        const Run byAddress =
            runCli(viewerDevice, {QStringLiteral("send"), QStringLiteral("127.0.0.1"), f.fileName()});
        QVERIFY2(byAddress.status == 0, qPrintable(byAddress.out + byAddress.err));
        QVERIFY(byAddress.err.contains(QLatin1String("by its address alone")));
        // Only now is the first of the three scripted answers used.
        QCOMPARE(impostor.requests, 1);
    }

    // `trusted --forget` in another process reaches the running host at once: the device is asked again.
    void forgettingReachesTheRunningHost()
    {
        Device hostDevice, viewerDevice;
        HostProcess host(hostDevice);
        QVERIFY(host.waitListening());
        // "no" stays queued through the second watch and is used only if the host asks again,
        // which it must do after the id is forgotten.
        host.answers = {QStringLiteral("always"), QStringLiteral("no")};
        const QStringList watch{QStringLiteral("watch"), QStringLiteral("127.0.0.1"),
                                QStringLiteral("--frames"), QStringLiteral("1")};
        Run watched = runCli(viewerDevice, watch);
        QVERIFY2(watched.status == 0, qPrintable(watched.out + watched.err));
        watched = runCli(viewerDevice, watch);
        QVERIFY2(watched.status == 0, qPrintable(watched.out + watched.err));
        QCOMPARE(host.requests, 1);

        // Takes the text up to the first tab. If nothing were listed there would be no tab and the
        // whole output would come back, which the length check catches.
        const QString viewerId = runCli(hostDevice, {QStringLiteral("trusted")}).out.section(u'\t', 0, 0);
        QCOMPARE(viewerId.size(), 36);
        QCOMPARE(runCli(hostDevice, {QStringLiteral("trusted"), QStringLiteral("--forget"), viewerId}).status,
                 0);
        // The host has not been restarted since the pairing, so a refusal here means it took up
        // the change while running.
        watched = runCli(viewerDevice, watch);
        QCOMPARE(watched.status, 1);
        QCOMPARE(host.requests, 2);
        QVERIFY2(watched.err.contains(QLatin1String("did not allow this device")), qPrintable(watched.err));
    }

    // A rogue host's reason and a doctored settings file reach the terminal escaped, one line each.
    void outsideTextIsEscaped()
    {
        // Holds a terminal escape sequence, a line break and a text shaped like the host's own
        // question. Printed raw, it could clear the screen and show a request that was not made.
        const QString forged = QStringLiteral("\x1b[2J\nrequest 9: Mallory wants to control this device");
        Device viewerDevice;
        ScriptedHost rogue;
        // Denied only at the first protocol ping, a second into streaming: long after `watch` was let in.
        rogue.onMessage = [&](const Json& m) {
            // Runs inside runCli's wait, on this thread. The captured references stay valid
            // because the command ends before this function does.
            if (Msg::name(m) == "ping")
                rogue.send(Messages::denied(forged));
        };
        const Run watched =
            runCli(viewerDevice, {QStringLiteral("watch"), QStringLiteral("127.0.0.1:%1").arg(rogue.port()),
                                  QStringLiteral("--frames"), QStringLiteral("1")});
        QCOMPARE(watched.status, 1);
        // The doubled backslashes stand for single ones in the output: the escape character must
        // appear as \x1b and the line break as \x0a, both as visible text.
        QVERIFY2(watched.err.contains(QLatin1String("(\\x1b[2J\\x0arequest 9: Mallory")),
                 qPrintable(watched.err));
        QVERIFY(!watched.err.contains(QChar(0x1b)));
        // Had the line break come through, the forged second half would be a line without this
        // prefix.
        for (const QString& line : watched.err.trimmed().split(u'\n'))
            QVERIFY2(line.startsWith(QLatin1String("kelvane-tavro watch: ")), qPrintable(line));

        // The second half puts the same text into a host's settings as its device id, which the
        // host prints when it starts.
        Device hostDevice;
        {
            QSettings store(test::configFolderOf(hostDevice.home.path()) +
                                QStringLiteral("/kelvane-tavro/settings.ini"),
                            QSettings::IniFormat);
            store.setValue(QStringLiteral("deviceId"), forged);
            // Writes the file now, so the status check covers the writing and the host started
            // below finds the value.
            store.sync();
            QCOMPARE(store.status(), QSettings::NoError);
        }
        HostProcess host(hostDevice);
        QVERIFY2(host.waitListening(), qPrintable(host.lines.join(u'\n')));
        QVERIFY2(host.hasLine(QStringLiteral("hosting as \"")), qPrintable(host.lines.join(u'\n')));
        QVERIFY(host.deviceId().startsWith(QLatin1String("\\x1b[2J\\x0arequest 9: ")));
        // A raw line break would have made the handler store a separate line starting with
        // "request 9:".
        QVERIFY(!host.hasLine(QStringLiteral("request 9:")));
        QVERIFY(!host.lines.join(u'\n').contains(QChar(0x1b)));
    }

    // Each row holds one faulty command line. The rows run against a fresh home, so no device is
    // remembered and a name such as "nobody" cannot match one.
    void badArgumentsAreOneLineAndNonZero_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("send without files")
            << QStringList{QStringLiteral("send"), QStringLiteral("127.0.0.1")};
        // Names a file that Linux systems normally have, which leaves the host name as the reason
        // to refuse.
        QTest::newRow("send to a name") << QStringList{QStringLiteral("send"), QStringLiteral("host.local"),
                                                       QStringLiteral("/etc/hostname")};
        QTest::newRow("send a missing file") << QStringList{
            QStringLiteral("send"), QStringLiteral("127.0.0.1"), QStringLiteral("/no/such/file")};
        // 70000 is above 65535, the highest port number there is.
        QTest::newRow("watch bad port")
            << QStringList{QStringLiteral("watch"), QStringLiteral("127.0.0.1:70000")};
        QTest::newRow("watch bad preset") << QStringList{QStringLiteral("watch"), QStringLiteral("127.0.0.1"),
                                                         QStringLiteral("--preset"), QStringLiteral("Sharp")};
        QTest::newRow("watch bad codec") << QStringList{QStringLiteral("watch"), QStringLiteral("127.0.0.1"),
                                                        QStringLiteral("--codec"), QStringLiteral("vp8")};
        QTest::newRow("devices bad wait")
            << QStringList{QStringLiteral("devices"), QStringLiteral("--wait"), QStringLiteral("soon")};
        QTest::newRow("trusted junk") << QStringList{QStringLiteral("trusted"), QStringLiteral("--drop")};
        QTest::newRow("host junk") << QStringList{QStringLiteral("host"), QStringLiteral("--port")};
        QTest::newRow("wake nothing") << QStringList{QStringLiteral("wake")};
        QTest::newRow("wake a stranger") << QStringList{QStringLiteral("wake"), QStringLiteral("nobody")};
        QTest::newRow("watch a stranger") << QStringList{QStringLiteral("watch"), QStringLiteral("nobody")};
    }
    // A status above 0 rules out success and also the -1 of a crash or timeout. Exactly one
    // newline means one finished line, with no usage text after it.
    void badArgumentsAreOneLineAndNonZero()
    {
        QFETCH(QStringList, args);
        Device device;
        const Run r = runCli(device, args);
        QVERIFY(r.status > 0);
        QCOMPARE(r.err.count(u'\n'), 1);
        QVERIFY(r.err.startsWith(QLatin1String("kelvane-tavro ")));
    }

    // The host's screen cannot be captured: the viewer hears why and says so at once, rather than how many
    // frames did not come.
    void watchSaysWhyTheHostSentNoPicture()
    {
        Device hostDevice, viewerDevice;
        // Passed through the host's environment, since the test cannot reach into another process.
        // The same text must come back at the viewer, so it has crossed the connection.
        QProcessEnvironment failing;
        failing.insert(QStringLiteral("TAVRO_TEST_CAPTURE_ERROR"),
                       QStringLiteral("The system could not share the screen: no DMA-BUF"));
        HostProcess host(hostDevice, failing);
        QVERIFY2(host.waitListening(), qPrintable(host.lines.join(u'\n')));
        host.answers = {QStringLiteral("once")};
        QElapsedTimer clock;
        clock.start();
        // Asks for far more frames than will come, so the command can end early only by reacting
        // to the host's reason.
        const Run r = runCli(viewerDevice, {QStringLiteral("watch"), QStringLiteral("127.0.0.1"),
                                            QStringLiteral("--frames"), QStringLiteral("300")});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QLatin1String("received 0 of 300 frames")), qPrintable(r.err));
        QVERIFY2(r.err.contains(QLatin1String(
                     "could not share its screen: The system could not share the screen: no DMA-BUF")),
                 qPrintable(r.err));
        // Half of runCli's own limit of 30 seconds, so a watch that merely waited for frames for
        // long would fail here.
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    }

    // Nothing is started at this address. The limit is raised to 60 seconds, and the command must
    // give up by itself within it, because a kill would give -1 instead of 1.
    void watchAHostThatIsNotThere()
    {
        Device device;
        const Run r = runCli(device, {QStringLiteral("watch"), QStringLiteral("127.0.0.1:9")}, 60000);
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.startsWith(QLatin1String("kelvane-tavro watch: ")));
    }

    void everyCommandHasHelp_data()
    {
        QTest::addColumn<QString>("command");
        // The command's name is also the row's name, so a failure shows which command it was. A
        // new command has to be added here to be covered.
        for (const char* c : {"host", "trusted", "devices", "send", "watch", "wake"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    // Help that was asked for goes to standard output with status 0, unlike the errors above,
    // which go to standard error.
    void everyCommandHasHelp()
    {
        QFETCH(QString, command);
        Device device;
        const Run r = runCli(device, {command, QStringLiteral("--help")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.startsWith(QStringLiteral("usage: kelvane-tavro ") + command));
    }
};

// Creates a QCoreApplication, so no display is needed. cliPath() relies on that object for the
// program's folder.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
