#pragma once

// A private Xvfb for one test or benchmark: started on a display number that the server picks itself
// (-displayfd), stopped by the destructor.

#include <QByteArray>
#include <QSize>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tavro::test {

class XvfbServer {
public:
    // `extraArguments` go to Xvfb as they are (for instance "-extension", "MIT-SHM" to leave one out).
    // `launcher`, when given, is a command that runs its arguments in place of itself (exec), e.g. the test
    // LAN's "lan exec N --": Xvfb then runs where that command puts it, still as this object's child.
    explicit XvfbServer(QSize size = {1280, 800}, const QStringList& extraArguments = {},
                        const QStringList& launcher = {})
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        // Everything the child needs is built before fork: after it, only exec.
        std::vector<std::string> args;
        for (const QString& a : launcher)
            args.push_back(a.toStdString());
        const std::vector<std::string> xvfb = {
            "Xvfb",
            "-displayfd",
            std::to_string(fds[1]),
            "-screen",
            "0",
            std::to_string(size.width()) + "x" + std::to_string(size.height()) + "x24",
            "-nolisten",
            "tcp",
            "-noreset"};
        args.insert(args.end(), xvfb.begin(), xvfb.end());
        for (const QString& a : extraArguments)
            args.push_back(a.toStdString());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        m_pid = fork();
        if (m_pid == 0) {
            fcntl(fds[1], F_SETFD, 0);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        QByteArray number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (m_pid > 0 && poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number.append(c);
        close(fds[0]);
        if (!number.isEmpty())
            m_name = ":" + number;
    }

    ~XvfbServer()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
                return;
            usleep(50000);
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }

    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or empty when the server did not start.
    QByteArray name() const { return m_name; }
    pid_t pid() const { return m_pid; }

    // Makes this server the display of this process's Qt application (DISPLAY and the xcb platform). Called
    // in main() before the application is made; false, said on standard error, when the server did not start.
    bool useForThisProcess() const
    {
        if (m_name.isEmpty()) {
            std::fprintf(stderr, "FAIL: Xvfb did not start\n");
            return false;
        }
        qputenv("DISPLAY", m_name);
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }

private:
    pid_t m_pid = -1;
    QByteArray m_name;
};

} // namespace tavro::test
