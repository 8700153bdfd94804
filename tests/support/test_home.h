#pragma once

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QTemporaryDir>

namespace tavro::testing {

// Points HOME and the XDG folders at a fresh temporary folder for as long as it lives, so that the save
// folder is "{home}/Downloads/KELVANE TAVRO".
class TestHome {
public:
    TestHome()
    {
        m_saved = {qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_DATA_HOME")};
        qputenv("HOME", m_dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (m_dir.path() + QStringLiteral("/.local/share")).toUtf8());
        qunsetenv("XDG_DOWNLOAD_DIR");
    }
    ~TestHome()
    {
        qputenv("HOME", m_saved[0]);
        qputenv("XDG_CONFIG_HOME", m_saved[1]);
        qputenv("XDG_DATA_HOME", m_saved[2]);
    }
    QString path() const { return m_dir.path(); }
    QString saveDir() const { return m_dir.path() + QStringLiteral("/Downloads/KELVANE TAVRO"); }
    // Every entry of the save folder, hidden ones and ".part" files included.
    QStringList saved() const
    {
        return QDir(saveDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    QTemporaryDir m_dir;
    QList<QByteArray> m_saved;
};

} // namespace tavro::testing
