#pragma once

// A private PipeWire with WirePlumber and one null output that is the default, for one test binary or
// benchmark: started by the `sound-session` script beside this file, stopped by the destructor (or by the
// script's watchdog when the binary ends without it). When it cannot start, `skipReason` says why (the
// caller skips with it).

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tavro::test {

class SoundDaemon {
public:
    SoundDaemon()
    {
        if (!m_dir.isValid()) {
            m_skipReason = QStringLiteral("no temporary folder");
            return;
        }
        QProcess start;
        start.start(script(), {QStringLiteral("start"), m_dir.path()});
        start.waitForFinished(60000);
        m_started = true;
        if (start.exitStatus() != QProcess::NormalExit || start.exitCode() != 0) {
            m_skipReason = QString::fromUtf8(start.readAllStandardError()).trimmed();
            if (m_skipReason.isEmpty())
                m_skipReason = QStringLiteral("sound-session exited with %1").arg(start.exitCode());
            return;
        }
        QFile env(m_dir.filePath(QStringLiteral("env")));
        if (!env.open(QIODevice::ReadOnly)) {
            m_skipReason = QStringLiteral("sound-session wrote no environment");
            return;
        }
        for (const QByteArray& line : env.readAll().split('\n'))
            if (line.startsWith("PIPEWIRE_SOCKET="))
                m_socket = QString::fromUtf8(line.mid(int(qstrlen("PIPEWIRE_SOCKET="))));
        if (m_socket.isEmpty())
            m_skipReason = QStringLiteral("sound-session named no socket");
    }
    ~SoundDaemon()
    {
        if (m_started)
            QProcess::execute(script(), {QStringLiteral("stop"), m_dir.path()});
    }
    SoundDaemon(const SoundDaemon&) = delete;
    SoundDaemon& operator=(const SoundDaemon&) = delete;

    bool ok() const { return m_skipReason.isEmpty(); }
    QString skipReason() const { return m_skipReason; }
    // The daemon's socket, a full path: what PipeWireSound takes as its remote.
    QString socket() const { return m_socket; }

private:
    static QString script()
    {
        return qEnvironmentVariable("TAVRO_SOURCE_DIR") + QStringLiteral("/tests/support/sound-session");
    }

    QTemporaryDir m_dir;
    bool m_started = false;
    QString m_skipReason;
    QString m_socket;
};

} // namespace tavro::test
