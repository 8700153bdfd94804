#pragma once

// A real window manager (openbox) on the test's display, for faults that depend on one: size hints
// honoured, an active window, focus. Started on the display in DISPLAY, ended by the destructor.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QTest>

namespace tavro::test {

class OpenboxWindowManager {
public:
    ~OpenboxWindowManager()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Empty once openbox has taken the display; else what went wrong.
    QString start()
    {
        m_process.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!m_process.waitForStarted(5000))
            return QStringLiteral("openbox did not start (install it: ./dev deps)");
        QElapsedTimer waited;
        waited.start();
        while (!running() && waited.elapsed() < 10000)
            QTest::qWait(100);
        return running() ? QString() : QStringLiteral("openbox did not take the display");
    }

private:
    // A window manager runs once it has set its check window on the root.
    static bool running()
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        return xprop.waitForFinished(5000) && xprop.exitCode() == 0 &&
               xprop.readAllStandardOutput().contains("window id");
    }

    QProcess m_process;
};

} // namespace tavro::test
