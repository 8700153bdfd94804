#pragma once

// One program started in a host of the test LAN ("lan exec N -- PROGRAM ARGS"), with its own environment;
// everything it prints (standard output and error) is collected. Test code only: the waits spin the event
// loop.

#include <QProcess>
#include <QTest>

namespace tavro::test {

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

} // namespace tavro::test
