#pragma once

// Programs and commands in the hosts of the test LAN ("lan exec N -- PROGRAM ARGS"). Test code only: the
// waits spin the event loop or block.

#include <QProcess>
#include <QTest>
#include <optional>

namespace tavro::test {

// One program started in host `lanHost` with its own environment; everything it prints (standard output and
// error) is collected.
class LanProgram {
public:
    LanProgram(int lanHost, const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setProcessEnvironment(environment);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                         [this] { m_output += m_process.readAllStandardOutput(); });
        m_process.start(
            qEnvironmentVariable("TAVRO_LAN_SCRIPT"),
            QStringList{QStringLiteral("exec"), QString::number(lanHost), QStringLiteral("--"), program} +
                arguments);
    }
    ~LanProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // True once `text` appears in the output after `from` (a position in the output), within `timeoutMs`.
    bool waitFor(const QByteArray& text, int timeoutMs = 20000, qsizetype from = 0)
    {
        return QTest::qWaitFor([&] { return m_output.indexOf(text, from) >= 0; }, timeoutMs);
    }
    // Waits for the program to end by itself; true when it did within `timeoutMs`.
    bool waitEnded(int timeoutMs = 20000)
    {
        return QTest::qWaitFor([&] { return m_process.state() == QProcess::NotRunning; }, timeoutMs);
    }
    void write(const QByteArray& line) { m_process.write(line); }
    void terminate() { m_process.terminate(); }

    const QByteArray& output() const { return m_output; }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_output;
};

// Runs `command` in LAN host `lanHost` (1 is the test's own) and waits up to 10 s for it to end; its standard
// output, or none when it did not end with status 0.
inline std::optional<QByteArray> runInLanHost(int lanHost, const QStringList& command)
{
    QProcess p;
    if (lanHost == 1)
        p.start(command.first(), command.mid(1));
    else
        p.start(qEnvironmentVariable("TAVRO_LAN_SCRIPT"),
                QStringList{QStringLiteral("exec"), QString::number(lanHost), QStringLiteral("--")} +
                    command);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

// Shapes what leaves eth0 of LAN host `lanHost` with a token bucket of `rate` ("16mbit"); true when `tc` did.
inline bool shapeLink(int lanHost, const QString& rate)
{
    return runInLanHost(lanHost,
                        {QStringLiteral("tc"), QStringLiteral("qdisc"), QStringLiteral("replace"),
                         QStringLiteral("dev"), QStringLiteral("eth0"), QStringLiteral("root"),
                         QStringLiteral("tbf"), QStringLiteral("rate"), rate, QStringLiteral("burst"),
                         QStringLiteral("64kb"), QStringLiteral("latency"), QStringLiteral("50ms")})
        .has_value();
}

} // namespace tavro::test
