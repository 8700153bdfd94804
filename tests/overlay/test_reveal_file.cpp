// "Show in folder" against a private session bus started by the test: a file manager that takes the call,
// and no file manager at all, when the folder goes to xdg-open (a stand-in script found through PATH).

#include "ui/shared/reveal_file.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace tavro;

namespace {
// Stands in for the desktop's file manager on the private bus.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QList<QStringList> shown;
    QStringList startupIds;

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        shown << uris;
        startupIds << startupId;
    }
};
} // namespace

class RevealFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QProcess bus;
    QString address;
    QString file;      // a file in a folder whose name needs escaping
    QString openedLog; // what the stand-in xdg-open was given, one argument per line

    QStringList opened() const
    {
        QFile f(openedLog);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // A bus of our own: nothing to activate, no one else on it.
        const QString config = dir.filePath(QStringLiteral("bus.conf"));
        QFile conf(config);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral(
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig><type>session</type><listen>unix:dir=%1</listen>\n"
                       "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                       "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                       .arg(dir.path())
                       .toUtf8());
        conf.close();
        bus.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                   QStringLiteral("--print-address")});
        if (!bus.waitForStarted(5000))
            QSKIP("dbus-daemon is not installed");
        QTRY_VERIFY(bus.canReadLine());
        address = QString::fromUtf8(bus.readLine()).trimmed();
        QVERIFY(!address.isEmpty());
        // Before anything in this process touches the session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        QVERIFY(QDBusConnection::sessionBus().isConnected());

        // The stand-in xdg-open records its arguments.
        const QString bin = dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        openedLog = dir.filePath(QStringLiteral("opened.log"));
        QFile script(bin + QStringLiteral("/xdg-open"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n")
                         .arg(openedLog)
                         .toUtf8());
        script.close();
        QVERIFY(
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        qputenv("PATH", bin.toUtf8() + ':' + qgetenv("PATH"));

        const QString folder = dir.filePath(QStringLiteral("My Files #1"));
        QVERIFY(QDir().mkpath(folder));
        file = folder + QStringLiteral("/a b%.txt");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    void cleanupTestCase()
    {
        bus.terminate();
        bus.waitForFinished(5000);
    }

    void init() { QFile::remove(openedLog); }

    void fileManagerShowsTheFile()
    {
        QDBusConnection fm = QDBusConnection::connectToBus(address, QStringLiteral("fake-file-manager"));
        QVERIFY(fm.isConnected());
        FakeFileManager manager;
        QVERIFY(fm.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                  QDBusConnection::ExportAllSlots));
        QVERIFY(fm.registerService(QStringLiteral("org.freedesktop.FileManager1")));

        revealFile(file);
        QTRY_COMPARE(manager.shown.size(), 1);
        QCOMPARE(manager.shown[0], QStringList{QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)});
        QVERIFY(manager.shown[0][0].contains(QStringLiteral("My%20Files%20%231/a%20b%25.txt")));
        QCOMPARE(manager.startupIds, QStringList{QString()});
        // The folder was not opened as well.
        QTest::qWait(300);
        QCOMPARE(opened(), QStringList());

        fm.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
        fm.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-file-manager"));
    }

    void withoutFileManagerTheFolderOpens()
    {
        QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.freedesktop.FileManager1")));
        revealFile(file);
        // One argument, the folder, however many blanks and signs its name holds.
        QTRY_COMPARE(opened(), QStringList{dir.filePath(QStringLiteral("My Files #1"))});
    }

    void relativePathsAreMadeAbsolute()
    {
        QVERIFY(QDir::setCurrent(dir.filePath(QStringLiteral("My Files #1"))));
        revealFile(QStringLiteral("a b%.txt"));
        QTRY_COMPARE(opened(), QStringList{dir.filePath(QStringLiteral("My Files #1"))});
    }
};

QTEST_GUILESS_MAIN(RevealFileTest)
#include "test_reveal_file.moc"
