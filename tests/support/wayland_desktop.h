#pragma once

// A headless Wayland desktop (sway with the desktop portal, mutter with its own screen cast API, or mutter
// with the desktop portal and a test backend that plays the user; a private session bus; PipeWire) for one
// test binary or benchmark, started by the `wayland-session` script beside this file and stopped by the
// destructor, or by the script's watchdog when the test binary ends without it. With `X11::Xwayland` the
// compositor runs its Xwayland, ready when the constructor returns (DISPLAY, and XAUTHORITY where it asks a
// cookie). When it cannot start, `skipReason` says why (the caller skips with it).

#include <QDBusConnection>
#include <QDBusError>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QTemporaryDir>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tavro::test {

class WaylandDesktop {
public:
    enum class Compositor { Sway, Mutter, MutterPortal };
    enum class X11 { None, Xwayland };

    explicit WaylandDesktop(QSize size = {1280, 800}, Compositor compositor = Compositor::Sway,
                            X11 x11 = X11::None)
    {
        if (!m_dir.isValid()) {
            m_skipReason = QStringLiteral("no temporary folder");
            return;
        }
        QProcess start;
        QStringList arguments{QStringLiteral("start"), m_dir.path(),
                              QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                              compositorName(compositor)};
        if (x11 == X11::Xwayland)
            arguments.append(QStringLiteral("x11"));
        start.start(script(), arguments);
        start.waitForFinished(60000);
        m_started = true;
        if (start.exitStatus() != QProcess::NormalExit || start.exitCode() != 0) {
            m_skipReason = QString::fromUtf8(start.readAllStandardError()).trimmed();
            if (m_skipReason.isEmpty())
                m_skipReason = QStringLiteral("wayland-session exited with %1").arg(start.exitCode());
            return;
        }
        QFile env(m_dir.filePath(QStringLiteral("env")));
        if (!env.open(QIODevice::ReadOnly)) {
            m_skipReason = QStringLiteral("wayland-session wrote no environment");
            return;
        }
        for (const QByteArray& line : env.readAll().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                m_env.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
        }
        m_bus = QDBusConnection::connectToBus(m_env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")),
                                              QStringLiteral("wayland-desktop-") + m_dir.path());
        if (!m_bus.isConnected())
            m_skipReason =
                QStringLiteral("cannot connect to the desktop's bus: ") + m_bus.lastError().message();
    }

    ~WaylandDesktop()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("wayland-desktop-") + m_dir.path());
        if (m_started)
            QProcess::execute(script(), {QStringLiteral("stop"), m_dir.path()});
    }

    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    // Empty when the desktop runs.
    const QString& skipReason() const { return m_skipReason; }
    // The desktop's private session bus, where its portal answers.
    QDBusConnection bus() const { return m_bus; }
    // WAYLAND_DISPLAY (a full path), DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR, PIPEWIRE_SOCKET, SWAYSOCK;
    // DISPLAY and XAUTHORITY with Xwayland.
    QString value(const QString& key) const { return m_env.value(key); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The last lines a program of the desktop wrote ("sway", "portal", "xdpw", "pipewire"...), for failure
    // messages.
    QString log(const QString& program) const
    {
        QFile file(m_dir.filePath(QStringLiteral("log/") + program));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray all = file.readAll();
        return QString::fromUtf8(all.right(6000));
    }

    // A new connection to the desktop's PipeWire daemon, or -1.
    int connectPipeWire() const
    {
        const QByteArray socketPath = m_env.value(QStringLiteral("PIPEWIRE_SOCKET")).toLocal8Bit();
        sockaddr_un address{};
        if (socketPath.isEmpty() || size_t(socketPath.size()) >= sizeof address.sun_path)
            return -1;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // Makes the portal share the output without asking (`allow`) or refuse every request (on MutterPortal:
    // its dialogs are answered so). True on success.
    bool setConsent(bool allow)
    {
        return setConsentAnswer(allow ? QStringLiteral("allow") : QStringLiteral("refuse"));
    }
    // MutterPortal: "allow", "refuse", or "fail": the portal's backend fails the dialog by itself.
    bool setConsentAnswer(const QString& answer)
    {
        return QProcess::execute(script(), {QStringLiteral("consent"), m_dir.path(), answer}) == 0;
    }

    // MutterPortal: restarts the portal with its remote desktop or as a screen cast alone. True on success.
    bool setRemoteDesktop(bool offered)
    {
        return QProcess::execute(
                   script(), {QStringLiteral("portal"), m_dir.path(),
                              offered ? QStringLiteral("full") : QStringLiteral("screen-cast-only")}) == 0;
    }

    // MutterPortal: how many consent dialogs the portal has shown (and answered) so far.
    int dialogs() const
    {
        QFile file(m_dir.filePath(QStringLiteral("dialogs")));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return int(file.readAll().count('\n'));
    }

    // An environment in which a Wayland client (Qt with QT_QPA_PLATFORM=wayland) shows on this desktop.
    QProcessEnvironment clientEnvironment(const QString& runtimeDir) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_env.value(QStringLiteral("WAYLAND_DISPLAY")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("QT_WAYLAND_DISABLE_WINDOWDECORATION"), QStringLiteral("1"));
        env.remove(QStringLiteral("DISPLAY"));
        return env;
    }

private:
    static QString compositorName(Compositor compositor)
    {
        switch (compositor) {
        case Compositor::Sway:
            return QStringLiteral("sway");
        case Compositor::Mutter:
            return QStringLiteral("mutter");
        case Compositor::MutterPortal:
            return QStringLiteral("mutter-portal");
        }
        return {};
    }

    static QString script()
    {
        return QString::fromLocal8Bit(qgetenv("TAVRO_SOURCE_DIR")) +
               QStringLiteral("/tests/support/wayland-session");
    }

    QTemporaryDir m_dir;
    bool m_started = false;
    QString m_skipReason;
    QProcessEnvironment m_env;
    QDBusConnection m_bus{QString()};
};

} // namespace tavro::test
