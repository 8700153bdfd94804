#pragma once

// A private session bus with the accessibility bus of AT-SPI on it, for one test: what a desktop with a
// screen reader runs. dbus-daemon and at-spi-bus-launcher run in a process group of their own (the launcher
// starts the accessibility bus's own daemon), which the destructor ends as a whole. `useForThisProcess`
// points this process at the bus and asks Qt's bridge to serve the accessibility tree without waiting for a
// screen reader; call it in main() before the application is made.

#include <QByteArray>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tavro::test {

class AccessibilityBus {
public:
    AccessibilityBus()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        const std::string addressFd = "--print-address=" + std::to_string(fds[1]);
        m_group = fork();
        if (m_group == 0) {
            setpgid(0, 0);
            fcntl(fds[1], F_SETFD, 0);
            quiet();
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", addressFd.c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        setpgid(m_group, m_group);
        close(fds[1]);
        QByteArray address;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            address.append(c);
        close(fds[0]);
        if (address.isEmpty())
            return;
        m_address = address;
        const pid_t launcher = fork();
        if (launcher == 0) {
            setpgid(0, m_group);
            setenv("DBUS_SESSION_BUS_ADDRESS", m_address.constData(), 1);
            quiet();
            execl("/usr/libexec/at-spi-bus-launcher", "at-spi-bus-launcher", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (launcher > 0)
            setpgid(launcher, m_group);
        m_launcher = launcher;
    }

    ~AccessibilityBus()
    {
        if (m_group <= 0)
            return;
        kill(-m_group, SIGTERM);
        for (pid_t pid : {m_launcher, m_group}) {
            if (pid <= 0)
                continue;
            for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) != pid; ++i)
                usleep(20000);
        }
        kill(-m_group, SIGKILL);
        for (pid_t pid : {m_launcher, m_group})
            if (pid > 0)
                waitpid(pid, nullptr, 0);
    }

    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // The session bus's address; empty when it did not start.
    QByteArray address() const { return m_address; }

    // False, said on standard error, when the buses did not start.
    bool useForThisProcess() const
    {
        if (m_address.isEmpty() || m_launcher <= 0) {
            std::fprintf(stderr, "FAIL: the session bus or at-spi-bus-launcher did not start\n");
            return false;
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);
        qunsetenv("AT_SPI_BUS_ADDRESS");
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        qputenv("QT_ACCESSIBILITY", "1");
        return true;
    }

private:
    static void quiet()
    {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }

    pid_t m_group = -1;
    pid_t m_launcher = -1;
    QByteArray m_address;
};

} // namespace tavro::test
