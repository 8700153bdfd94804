// The dispatcher's system methods on a private Xvfb: keep awake and lid-closed awake against a logind that
// is a small service on a private D-Bus daemon, start at sign-in under a temporary configuration folder,
// clipboard files put on the X clipboard by another process, and what "cameraGranted" says.

#include "api/camera_source.h"
#include "camera/test_pattern_camera_source.h"
#include "core/native_host_layer.h"
#include "host_call.h"
#include "system/autostart_entry.h"
#include "xvfb_server.h"

#include <QClipboard>
#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <unistd.h>

using namespace tavro;
using namespace tavro::test;

namespace {

// The program plays three parts, chosen in main by its arguments: it runs the tests, or as a child
// process owns the clipboard, or as a child prints it. For each test a new FakeLogind goes on the
// shared private bus and a new native layer gets its own connection to that bus, so locks and
// refusals do not carry over. Lock tests judge by the pipes FakeLogind keeps as well as by the
// replies. Clipboard tests exchange content with the child processes through the X server.
const char* const serveClipboard = "--serve-clipboard";
const char* const printClipboard = "--print-clipboard";

// logind's Inhibit as far as the host uses it: each lock is a pipe whose write end goes to the caller, so the
// read end shows whether the caller still holds it.
class FakeLogind : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    // One granted lock: the arguments of the call and the read end of its pipe, which FakeLogind's
    // destructor closes.
    struct Lock {
        QString what;
        QString who;
        QString mode;
        int readEnd = -1;
    };
    // Released locks stay in the list, so its size is the number of locks granted during the test,
    // while heldCount gives those still open.
    std::vector<Lock> locks;
    bool refuse = false;
    // Above zero, the answer goes out that many milliseconds after the lock was recorded, so a
    // test can act in between.
    int delayMs = 0;

    ~FakeLogind() override
    {
        for (const Lock& lock : locks)
            ::close(lock.readEnd);
    }

    static bool held(const Lock& lock)
    {
        // With a zero timeout poll only looks. While a write end is open and the pipe is empty it
        // returns 0; once the last write end is closed the kernel reports a hang-up, asked for or
        // not, and it returns 1.
        pollfd p{lock.readEnd, POLLIN, 0};
        return ::poll(&p, 1, 0) == 0; // the write end open somewhere and nothing written
    }
    int heldCount() const
    {
        return int(std::count_if(locks.begin(), locks.end(), [](const Lock& l) { return held(l); }));
    }

public Q_SLOTS:
    // Exported as a D-Bus method, so the slot's name and argument types are what the caller has to
    // match.
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                    const QString& mode)
    {
        Q_UNUSED(why);
        if (refuse) {
            // After an error reply Qt D-Bus ignores the slot's return value, so the empty
            // descriptor returned next is not sent.
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Permission denied"));
            return {};
        }
        int fds[2];
        // Close-on-exec keeps both ends out of the child processes the tests start. A child that
        // inherited the write end would make a released lock look held.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("pipe"));
            return {};
        }
        locks.push_back({what, who, mode, fds[0]});
        const QDBusUnixFileDescriptor writeEnd(fds[1]); // a copy: ours is closed at once
        ::close(fds[1]);
        if (delayMs <= 0)
            return writeEnd;
        // The call's message and connection are available only while the slot runs, so the reply
        // and the bus are taken now and carried by the timer. The stored reply also keeps the
        // write end open until it is sent.
        setDelayedReply(true);
        const QDBusMessage reply = message().createReply(QVariant::fromValue(writeEnd));
        QDBusConnection bus = connection();
        QTimer::singleShot(delayMs, this, [bus, reply]() mutable { bus.send(reply); });
        return {};
    }
};

// A D-Bus daemon of the test's own, listening in a temporary folder.
class PrivateBus {
public:
    PrivateBus()
    {
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        // Without forking, the process that QProcess holds is the daemon itself, so killing it
        // ends the bus. The daemon prints its address on standard output, and that line is also
        // the sign that it can be reached.
        m_daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--print-address=1"),
                               QStringLiteral("--address=unix:dir=") + m_dir.path()});
        m_daemon.start();
        if (m_daemon.waitForReadyRead(10000))
            m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    }
    ~PrivateBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    // Empty when the daemon did not start or printed nothing within 10 seconds; initTestCase
    // checks for this.
    QString address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

// Another X client that owns the clipboard with `format` holding the bytes of `file`.
int runClipboardOwner(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The bytes come from a file because a command line argument ends at its first zero byte. If
    // it cannot be read, the process leaves without "ready" and the parent's wait fails.
    QFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    auto* data = new QMimeData;
    data->setData(QString::fromLocal8Bit(argv[2]), file.readAll());
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    // Runs once the event loop has started. The line printed here is what ownClipboard in the
    // parent waits for.
    QTimer::singleShot(0, &app, [] {
        std::printf(QGuiApplication::clipboard()->ownsClipboard() ? "ready\n" : "failed\n");
        std::fflush(stdout);
    });
    // An X client's clipboard content is handed over on request, so the process has to stay in its
    // event loop; the parent ends it by killing it.
    return app.exec();
}

// Another X client that prints, as hex on one line, what the clipboard holds in `format`.
int runClipboardReader(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    const QByteArray bytes = data ? data->data(QString::fromLocal8Bit(argv[2])) : QByteArray();
    // Hex keeps line breaks and arbitrary bytes out of the one-line answer. An empty clipboard
    // prints an empty line, which decodes to no bytes.
    std::printf("%s\n", bytes.toHex().constData());
    return 0;
}

// A camera list as the test sets it, without pictures.
class ListedCameras final : public CameraSource {
public:
    explicit ListedCameras(QList<CameraDevice> cameras) : m_cameras(std::move(cameras)) {}
    QList<CameraDevice> devices() override { return m_cameras; }
    // Opening is refused for each device, yet the row "a camera that opens" expects a grant, so
    // that answer has to come from the device list.
    CameraOpenResult open(const CameraDevice&, int) override
    {
        return {nullptr, CameraOpenFailure::Permission, {}};
    }

private:
    QList<CameraDevice> m_cameras;
};

// Each line ends in CR LF, the last one too, as text/uri-list has it: two URLs a and b become a,
// CR LF, b, CR LF.
QByteArray uriList(const QStringList& urls)
{
    return (urls.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace

// The display and the bus last for the whole run; the fake service, the layer and the clipboard
// owner belong to one test and go in cleanup.
class HostSystemTest : public QObject {
    Q_OBJECT
public:
    explicit HostSystemTest(QByteArray display) : m_display(std::move(display)) {}

private:
    QByteArray m_display;
    std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<FakeLogind> logind;
    std::unique_ptr<NativeHostLayer> plugin;
    std::unique_ptr<QProcess> owner;
    QTemporaryDir scratch;
    // Makes each connection name new. QDBusConnection::connectToBus gives back the existing
    // connection when the name is already in use, and the layer would then share it. The helper
    // named connect also hides QObject::connect inside this class.
    int connections = 0;

    // Keep awake, or lid-closed awake with `lid`.
    NativeResult<bool> lock(bool lid, bool on)
    {
        return callHost(lid ? plugin->setLidClosedAwake(on) : plugin->setKeepAwake(on));
    }
    NativeResult<bool> keepAwake(bool on) { return lock(false, on); }
    NativeResult<bool> lidClosedAwake(bool on) { return lock(true, on); }
    NativeResult<bool> autoStart(bool on) { return callHost(plugin->setAutoStart(on)); }
    // A new connection to the private bus, as a client other than the fake service.
    QDBusConnection connect()
    {
        return QDBusConnection::connectToBus(bus->address(), QStringLiteral("client%1").arg(++connections));
    }
    // The old layer is destroyed before the new one is made, so two never work on the display at
    // once. Without a camera source it gets an empty list, which keeps this computer's own cameras
    // out of the test.
    void startPlugin(std::optional<QDBusConnection> systemBus,
                     std::unique_ptr<CameraSource> cameras = nullptr)
    {
        plugin.reset();
        if (!cameras)
            cameras = std::make_unique<ListedCameras>(QList<CameraDevice>{});
        plugin = NativeHostLayer::create(m_display, std::move(cameras), CameraStreamer::Clock::now,
                                         std::move(systemBus));
        QVERIFY(plugin);
    }
    // Another process takes the clipboard with `bytes` in `format`.
    void ownClipboard(const QString& format, const QByteArray& bytes)
    {
        const QString path = scratch.filePath(QStringLiteral("clipboard"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing writes out what is buffered, so the child started next reads all the bytes.
        file.close();
        owner = std::make_unique<QProcess>();
        owner->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        owner->start(QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(serveClipboard), format, path});
        // Once "ready" has come the child owns the clipboard. This process still learns of it
        // through its event loop, which is why callers retry their first read.
        QVERIFY(owner->waitForReadyRead(10000));
        QCOMPARE(owner->readLine().trimmed(), QByteArray("ready"));
    }
    // What another X client reads from the clipboard in `format`.
    QByteArray readByAnotherClient(const QString& format)
    {
        QProcess reader;
        reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        reader.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(printClipboard), format});
        // The reader asks this process for the content: the event loop must run while it reads.
        if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 10000))
            return "<no answer>";
        return QByteArray::fromHex(reader.readAllStandardOutput().trimmed());
    }
    // No real count is -1, so this watch is answered with the present count instead of waiting for
    // a change. A reply without a count also becomes -1.
    qint64 clipboardCount() { return callHost(plugin->clipboardWatch(-1)).value().value_or(-1); }
    // A failed call becomes a text that no test expects, so an error cannot pass for an empty
    // list.
    QStringList clipboardReply(bool clear = false)
    {
        const auto reply = callHost(plugin->clipboardFiles(clear));
        if (!reply.ok())
            return {QStringLiteral("<failed>")};
        return reply.value();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!m_display.isEmpty(), "Xvfb did not start");
        bus = std::make_unique<PrivateBus>();
        QVERIFY2(!bus->address().isEmpty(), "dbus-daemon did not start");
    }
    void init()
    {
        logind = std::make_unique<FakeLogind>();
        // The connection is kept under the name "logind" after this variable is gone; cleanup and
        // withoutLogind find it again by that name.
        QDBusConnection service = QDBusConnection::connectToBus(bus->address(), QStringLiteral("logind"));
        QVERIFY(service.isConnected());
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.login1")));
        QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/login1"), logind.get(),
                                       QDBusConnection::ExportAllSlots));
        // Last, so that the layer finds the service, its name and its object already on the bus.
        startPlugin(connect());
    }
    void cleanup()
    {
        // The layer goes while the service still answers. The fake object is taken off the bus
        // before it is destroyed, since the registration holds only a pointer to it.
        plugin.reset();
        if (owner) {
            owner->kill();
            owner->waitForFinished();
            owner.reset();
        }
        QDBusConnection service = QDBusConnection(QStringLiteral("logind"));
        service.unregisterObject(QStringLiteral("/org/freedesktop/login1"));
        service.unregisterService(QStringLiteral("org.freedesktop.login1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
        logind.reset();
    }

    void keepAwakeHoldsOneIdleLock()
    {
        // Each "on" is answered once logind has given the lock.
        for (bool on : {true, true}) {
            const NativeResult<bool> reply = keepAwake(on);
            QVERIFY(reply.ok());
            QCOMPARE(reply.value(), true);
        }
        // The pipe tells whether the layer still has the descriptor, which the reply alone would
        // not show.
        QTRY_COMPARE(logind->heldCount(), 1);
        QCOMPARE(logind->locks.size(), std::size_t(1)); // the second "on" asked for nothing
        QCOMPARE(logind->locks[0].what, QStringLiteral("idle:sleep"));
        QCOMPARE(logind->locks[0].who, QStringLiteral("KELVANE TAVRO"));
        QCOMPARE(logind->locks[0].mode, QStringLiteral("block"));

        QVERIFY(keepAwake(false).ok());
        QTRY_COMPARE(logind->heldCount(), 0);
        // On again after off: a new lock.
        keepAwake(true);
        QTRY_COMPARE(logind->heldCount(), 1);
        // The released lock is still listed, so two entries mean that one new lock was asked for.
        QCOMPARE(logind->locks.size(), std::size_t(2));
        // The lock ends with the native layer (as it does with the program).
        plugin.reset();
        QTRY_COMPARE(logind->heldCount(), 0);
    }

    void keepAwakeTakenBackBeforeLogindAnswers()
    {
        logind->delayMs = 300;
        keepAwake(true);
        keepAwake(true);
        keepAwake(false);
        // However often it was switched on, one lock was asked for. The wait of 600 ms is twice
        // the delay, so the answer has come by then, and a descriptor that is no longer wanted
        // must have been closed.
        QTRY_COMPARE(logind->locks.size(), std::size_t(1));
        QTest::qWait(600); // past the answer
        QCOMPARE(logind->heldCount(), 0);
    }

    // Shares its name with the helper that takes a bool; the calls with an argument below go to
    // the helper.
    void lidClosedAwake()
    {
        QCOMPARE(lidClosedAwake(true).value(), true);
        QCOMPARE(logind->heldCount(), 1);
        QCOMPARE(logind->locks[0].what, QStringLiteral("handle-lid-switch"));
        QCOMPARE(logind->locks[0].mode, QStringLiteral("block"));
        QCOMPARE(lidClosedAwake(true).value(), true);
        QCOMPARE(logind->locks.size(), std::size_t(1));
        // The value says that the request was carried out, not that a lock is held, so switching
        // off answers true as well.
        QCOMPARE(lidClosedAwake(false).value(), true);
        QTRY_COMPARE(logind->heldCount(), 0);
        // Keep awake and lid-closed awake are separate locks.
        keepAwake(true);
        QCOMPARE(lidClosedAwake(true).value(), true);
        // Two held out of three granted: the first lid lock was released above and remains in the
        // list.
        QTRY_COMPARE(logind->heldCount(), 2);
        keepAwake(false);
        QTRY_COMPARE(logind->heldCount(), 1);
        QCOMPARE(logind->locks.back().what, QStringLiteral("handle-lid-switch"));
    }

    // A refused lock is an error that says why, so that the switch can show it off with the reason.
    void refusedLock_data()
    {
        QTest::addColumn<bool>("lid");
        QTest::newRow("keep awake") << false;
        QTest::newRow("lid closed") << true;
    }
    void refusedLock()
    {
        QFETCH(bool, lid);
        logind->refuse = true;
        const NativeResult<bool> reply = lock(lid, true);
        QVERIFY(!reply.ok());
        QCOMPARE(reply.error().code, QStringLiteral("power"));
        // The text after the colon is the one FakeLogind sent with its error, passed on unchanged.
        QCOMPARE(reply.error().message, QStringLiteral("logind refused: Permission denied"));
        QCOMPARE(logind->heldCount(), 0);
        // Turning it off needs nobody's leave.
        QCOMPARE(lock(lid, false).value(), true);
        // Allowed again: held, and the refusal is over.
        logind->refuse = false;
        // One refusal must not be remembered: the next "on" has to ask logind again.
        QCOMPARE(lock(lid, true).value(), true);
        QTRY_COMPARE(logind->heldCount(), 1);
    }

    void withoutLogind_data()
    {
        QTest::addColumn<bool>("busThere");
        QTest::newRow("no system bus") << false;
        QTest::newRow("bus without logind") << true;
    }
    void withoutLogind()
    {
        QFETCH(bool, busThere);
        // The row without a bus connects to a socket path that does not exist, which gives a
        // connection object that is not connected.
        startPlugin(busThere ? connect()
                             : QDBusConnection::connectToBus(QStringLiteral("unix:path=") +
                                                                 scratch.filePath(QStringLiteral("no-bus")),
                                                             QStringLiteral("nowhere")));
        // The name is given up only after the layer was made, so the layer has to find out at the
        // time of the call and not rely on what it saw at the start.
        if (busThere) {
            QDBusConnection(QStringLiteral("logind"))
                .unregisterService(QStringLiteral("org.freedesktop.login1"));
        }
        const QString why = busThere ? QStringLiteral("logind is not running")
                                     : QStringLiteral("there is no system bus to reach logind");
        for (bool lid : {false, true}) {
            // Asked twice, because a failed "on" must not count as on: the second would then
            // answer true instead of giving the same reason.
            for (bool on : {true, true}) {
                const NativeResult<bool> reply = lock(lid, on);
                QVERIFY(!reply.ok());
                QCOMPARE(reply.error().message, why);
            }
            QCOMPARE(lock(lid, false).value(), true);
        }
        QVERIFY(logind->locks.empty());
    }

    void autostartEntry()
    {
        QTemporaryDir config;
        // Set after the layer was created in init and changed again further down, so the test
        // holds only if the folder is looked up at each call.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const QString path = config.filePath(QStringLiteral("autostart/kelvane-tavro.desktop"));

        QCOMPARE(autoStart(true).value(), true);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        file.close();
        QCOMPARE(lines.value(0), QByteArray("[Desktop Entry]"));
        QVERIFY(lines.contains("Type=Application"));
        QVERIFY(lines.contains("Name=KELVANE TAVRO"));
        // This executable's absolute path needs no quoting in the build folder.
        const QByteArray exec =
            "Exec=" + QFile::encodeName(QCoreApplication::applicationFilePath()) + " --background";
        QVERIFY2(lines.contains(exec), exec.constData());
        // The icon the installed program puts in the hicolor theme, so that sign-in settings show it.
        QVERIFY(lines.contains("Icon=kelvane-tavro"));
        // Desktops skip an entry they cannot parse.
        QProcess validate;
        validate.start(QStringLiteral("desktop-file-validate"), {path});
        QVERIFY2(validate.waitForFinished(30000),
                 "desktop-file-validate (package desktop-file-utils) did not run");
        QVERIFY2(validate.exitStatus() == QProcess::NormalExit && validate.exitCode() == 0,
                 validate.readAllStandardOutput().constData());
        // On again rewrites the one entry.
        QCOMPARE(autoStart(true).value(), true);
        // Exactly one file in the folder: no second entry and no temporary file left behind.
        QCOMPARE(QDir(config.filePath(QStringLiteral("autostart"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("kelvane-tavro.desktop")});

        QCOMPARE(autoStart(false).value(), true);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(autoStart(false).value(), true); // off when already off

        // A configuration "folder" that is a file: nothing can be written.
        const QString blocked = config.filePath(QStringLiteral("not-a-folder"));
        QFile blocker(blocked);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocked));
        // A folder that cannot be written is answered with the value false, not with an error as a
        // refused lock is.
        QCOMPARE(autoStart(true).value(), false);
        qunsetenv("XDG_CONFIG_HOME");

        // Never an entry that could not start the program.
        AutostartEntry relative(config.path(), QStringLiteral("relative/path"));
        // A path that is not absolute is turned down before anything is written, as the next check
        // confirms.
        QVERIFY(!relative.set(true));
        QVERIFY(!QFile::exists(relative.path()));
    }

    void execArgumentQuoting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "/opt/tavro/kelvane-tavro"
                               << "/opt/tavro/kelvane-tavro";
        // A space puts the whole argument in double quotes but is not escaped itself.
        QTest::newRow("space") << "/home/a b/tavro"
                               << "\"/home/a b/tavro\"";
        // Two escapes apply in turn. Quoting for Exec puts one backslash before the quote or
        // dollar sign, and the desktop file's string rules double it, so two backslashes stand
        // before each in the file.
        QTest::newRow("quote and dollar") << "/x/\"$HOME\""
                                          << "\"/x/\\\\\"\\\\$HOME\\\\\"\"";
        // By the same two steps one backslash becomes two and then four.
        QTest::newRow("backslash") << "/x/a\\b"
                                   << "\"/x/a\\\\\\\\b\"";
        // A single percent sign begins a field code in Exec, so a literal one is doubled. It needs
        // no quotes.
        QTest::newRow("percent") << "/x/100%"
                                 << "/x/100%%";
    }
    void execArgumentQuoting()
    {
        QFETCH(QString, path);
        QFETCH(QString, written);
        QCOMPARE(AutostartEntry::execArgument(path), written);
    }

    void clipboardFiles_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("files");
        QStringList many, manyUrls;
        for (int i = 0; i < 250; ++i) {
            many.append(QStringLiteral("/data/file %1.txt").arg(i));
            manyUrls.append(QUrl::fromLocalFile(many.back()).toString(QUrl::FullyEncoded));
        }
        QTest::newRow("text only") << "text/plain" << QByteArray("/etc/passwd") << QStringList();
        // The limit keeps the order: numbers 0 to 199 are returned and the last 50 are dropped.
        QTest::newRow("250 files: the first 200")
            << "text/uri-list" << uriList(manyUrls) << QStringList(many.mid(0, 200));
        // Two of the six lines count, the file URLs with no host or with localhost. The file on
        // another host, the web and smb URLs and the comment line are passed over.
        QTest::newRow("other URLs are no files")
            << "text/uri-list"
            << uriList({"https://example.com/a.txt", "file:///home/u/b%20c.txt", "file://otherhost/d.txt",
                        "file://localhost/e", "# a comment", "smb://server/share/f"})
            << QStringList{"/home/u/b c.txt", "/e"};
        // The first line names the operation and is not a path; the lines here end in a bare line
        // feed.
        QTest::newRow("GNOME's format")
            << "x-special/gnome-copied-files" << QByteArray("copy\nfile:///tmp/a\nfile:///tmp/b")
            << QStringList{"/tmp/a", "/tmp/b"};
    }
    void clipboardFiles()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, files);
        ownClipboard(format, bytes);
        QTRY_COMPARE(clipboardReply(), files);
    }

    void clipboardChangesAreCountedAndRead_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<NativeHost::ClipboardRead>("read");
        using Format = ClipboardContent::Format;
        // The PNG signature followed by filler is not a picture that can be decoded, so the row
        // passes only if the bytes are handed on as they are.
        const QByteArray png = QByteArrayLiteral("\x89PNG\r\n\x1a\n") + QByteArray(64, 'p');
        QTest::newRow("text") << QStringLiteral("text/plain") << QStringLiteral("héllo").toUtf8()
                              << NativeHost::ClipboardRead{
                                     ClipboardContent{Format::Text, QStringLiteral("héllo").toUtf8()}, 0};
        QTest::newRow("picture") << QStringLiteral("image/png") << png
                                 << NativeHost::ClipboardRead{ClipboardContent{Format::Png, png}, 0};
        // One byte over the limit. The reply then has no content and gives the size instead; with
        // content the size is 0.
        constexpr qint64 tooLarge = ClipboardContent::maxBytes + 1;
        QTest::newRow("too large") << QStringLiteral("text/plain") << QByteArray(tooLarge, 'x')
                                   << NativeHost::ClipboardRead{std::nullopt, tooLarge};
    }
    void clipboardChangesAreCountedAndRead()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, bytes);
        QFETCH(NativeHost::ClipboardRead, read);
        // The owner of the last test may still be leaving: the count settles first.
        qint64 before = clipboardCount();
        // Ends when two counts 150 ms apart agree, and after 20 rounds, or 3 seconds, at the
        // latest.
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(150);
            const qint64 now = clipboardCount();
            if (now == before)
                break;
            before = now;
        }
        // A watch for the next change waits for it.
        std::optional<NativeResult<std::optional<qint64>>> changed;
        QCoro::connect(plugin->clipboardWatch(before), this,
                       [&](NativeResult<std::optional<qint64>> r) { changed = r; });
        // If the watch were answered with the present count it would show within this time. Only
        // then does the clipboard change.
        QTest::qWait(100);
        QVERIFY(!changed);
        ownClipboard(format, bytes);
        QTRY_VERIFY(changed);
        // A watch that ends without a count becomes -1, which is never above the count before.
        QVERIFY(changed->value().value_or(-1) > before);
        const auto reply = callHost(plugin->clipboardRead());
        QVERIFY(reply.ok());
        QCOMPARE(reply.value(), read);
    }

    void clipboardWriteReachesOtherClients_data()
    {
        QTest::addColumn<ClipboardContent>("content");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray png = QByteArrayLiteral("\x89PNG\r\n\x1a\n") + QByteArray(64, 'q');
        const QByteArray text = QStringLiteral("from a viewer ✓").toUtf8();
        QTest::newRow("text") << ClipboardContent{ClipboardContent::Format::Text, text}
                              << QStringLiteral("text/plain") << text;
        QTest::newRow("picture") << ClipboardContent{ClipboardContent::Format::Png, png}
                                 << QStringLiteral("image/png") << png;
    }
    void clipboardWriteReachesOtherClients()
    {
        QFETCH(ClipboardContent, content);
        QFETCH(QString, format);
        QFETCH(QByteArray, bytes);
        const qint64 before = clipboardCount();
        QVERIFY(callHost(plugin->clipboardWrite(content)).ok());
        // Read by a separate process, so the content has to travel through the X server and not
        // just within this application.
        QCOMPARE(readByAnotherClient(format), bytes);
        // The write is a change too: the application tells it from a copy by its content.
        QTRY_VERIFY(clipboardCount() > before);
        QCOMPARE(callHost(plugin->clipboardRead()).value(), (NativeHost::ClipboardRead{content, 0}));
    }

    void clipboardClear()
    {
        ownClipboard(QStringLiteral("text/uri-list"), uriList({"file:///tmp/x"}));
        QTRY_COMPARE(clipboardReply(), QStringList{"/tmp/x"});
        // The call that clears answers with an empty list, not with the files it removed.
        QCOMPARE(clipboardReply(true), QStringList());
        QTRY_VERIFY(!QGuiApplication::clipboard()->mimeData() ||
                    QGuiApplication::clipboard()->mimeData()->formats().isEmpty());
        QCOMPARE(clipboardReply(), QStringList());
    }

    void cameraGranted_data()
    {
        QTest::addColumn<bool>("withCamera");
        QTest::addColumn<bool>("withRefusingCamera");
        QTest::addColumn<bool>("granted");
        // Having no camera counts as granted, since nothing refuses the user; one refusing device
        // is enough to turn the answer around, even next to one that opens.
        QTest::newRow("no camera") << false << false << true;
        QTest::newRow("a camera that opens") << true << false << true;
        QTest::newRow("one refuses this user") << true << true << false;
    }
    void cameraGranted()
    {
        QFETCH(bool, withCamera);
        QFETCH(bool, withRefusingCamera);
        QFETCH(bool, granted);
        QList<CameraDevice> cameras;
        if (withCamera)
            cameras.append({"/dev/video0", "USB", "external", true});
        if (withRefusingCamera)
            cameras.append({"/dev/video2", "Built-in", "front", false});
        // The camera source is handed over when the layer is created, so each source needs a new
        // layer.
        startPlugin(connect(), std::make_unique<ListedCameras>(cameras));
        QCOMPARE(callHost(plugin->capabilities()).value().canCamera, granted);
        startPlugin(connect(), std::make_unique<TestPatternCameraSource>());
        QVERIFY(callHost(plugin->capabilities()).value().canCamera);
    }
};

int main(int argc, char** argv)
{
    // The child parts come first, before a server is started: a child inherits DISPLAY from the
    // test process and so joins the same Xvfb. The exact argument count leaves other command lines
    // to QTest.
    if (argc == 4 && qstrcmp(argv[1], serveClipboard) == 0)
        return runClipboardOwner(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], printClipboard) == 0)
        return runClipboardReader(argc, argv);
    // The clipboard is the X server's: the application itself runs on the test's Xvfb.
    XvfbServer xvfb(QSize(640, 480));
    // Both variables must be set before QGuiApplication is constructed, because it picks its
    // platform and opens the display there.
    qputenv("DISPLAY", xvfb.name());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    // Declared last and so destroyed first, while the application and the X server still exist.
    HostSystemTest test(xvfb.name());
    return QTest::qExec(&test, argc, argv);
}

#include "test_host_system.moc"
