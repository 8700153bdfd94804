// The file grab through the real native layer on a private Xvfb under a window manager (openbox): the
// focused window's class comes from the display, the copy shortcut goes out through XTest to a stand-in file
// manager (or a window that says it is a terminal), and the clipboard is another process's until the grab
// borrows it. A viewer on 127.0.0.1 asks for the grab as a real viewer does.

#include "core/messages.h"
#include "core/native_host_layer.h"
#include "host_call.h"
#include "openbox_window_manager.h"
#include "test_host.h"
#include "xvfb_server.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>

using namespace tavro;
using namespace tavro::test;

namespace {

const char* const serveText = "--serve-text";
const char* const printText = "--print-text";

// Another X client that owns the clipboard with `text` until it is terminated or loses it.
int runTextOwner(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(argv[2]), QClipboard::Clipboard);
    QTimer::singleShot(0, &app, [] {
        std::printf(QGuiApplication::clipboard()->ownsClipboard() ? "ready\n" : "failed\n");
        std::fflush(stdout);
    });
    return app.exec();
}

// Another X client that prints the clipboard's text as hex on one line.
int runTextReader(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    std::printf("%s\n",
                QGuiApplication::clipboard()->text(QClipboard::Clipboard).toUtf8().toHex().constData());
    return 0;
}

} // namespace

class FileGrabTest : public QObject {
    Q_OBJECT
public:
    explicit FileGrabTest(QByteArray display) : m_display(std::move(display)) {}

private:
    QByteArray m_display;
    QTemporaryDir m_scratch;
    std::unique_ptr<NativeHostLayer> m_plugin;
    std::unique_ptr<TestHost> m_host;
    std::unique_ptr<QProcess> m_owner;
    std::unique_ptr<QProcess> m_window;

    void stop(std::unique_ptr<QProcess>& process)
    {
        if (!process)
            return;
        process->kill();
        process->waitForFinished(5000);
        process.reset();
    }

    // Another process owns the clipboard with `text`.
    void ownClipboard(const QString& text)
    {
        m_owner = std::make_unique<QProcess>();
        m_owner->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_owner->start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(serveText), text});
        QVERIFY(m_owner->waitForReadyRead(10000));
        QCOMPARE(m_owner->readLine().trimmed(), QByteArray("ready"));
    }

    // The clipboard's text as another X client reads it.
    QString clipboardText()
    {
        QProcess reader;
        reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        reader.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(printText)});
        // The reader may ask this process for the content: the event loop runs while it reads.
        if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 10000))
            return QStringLiteral("<no answer>");
        return QString::fromUtf8(QByteArray::fromHex(reader.readAllStandardOutput().trimmed()));
    }

    // The stand-in file manager, offering `file`, focused; `windowClass` (instance, class) or its own.
    void openWindow(const QString& file, const QStringList& windowClass = {})
    {
        m_window = std::make_unique<QProcess>();
        m_window->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args;
        if (!windowClass.isEmpty())
            args << QStringLiteral("--class") << windowClass;
        m_window->start(QStringLiteral(TAVRO_COPY_CLIENT_PATH), args << file);
        QVERIFY(m_window->waitForReadyRead(10000));
        QCOMPARE(m_window->readLine().trimmed(), QByteArray("ready"));
        // The window manager has the window once it is the active one.
        QTRY_VERIFY_WITH_TIMEOUT(
            focusedClass().value(1) ==
                (windowClass.isEmpty() ? QStringLiteral("CopyShortcutClient") : windowClass.value(1)),
            5000);
    }

    // Instance and class; empty when unknown.
    QStringList focusedClass()
    {
        const auto focused = callHost(m_plugin->focusedWindow()).value();
        return focused ? QStringList{focused->instance, focused->className} : QStringList();
    }

    // A viewer that was let in for control and offered to hear why a grab found nothing.
    std::unique_ptr<TestViewer> admit()
    {
        auto viewer = std::make_unique<TestViewer>();
        if (!viewer->openAndGreet(m_host->port()))
            return nullptr;
        Messages::AuthOffer offer;
        offer.grabReasons = true;
        viewer->send(Messages::auth(QStringLiteral("viewer-1"), QStringLiteral("Test Viewer"),
                                    DeviceOs::Linux, QStringLiteral("control"), {}, offer));
        return viewer->next("welcome") ? std::move(viewer) : nullptr;
    }

    QString writeFile(const QString& name)
    {
        const QString path = m_scratch.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("grabbed");
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!m_display.isEmpty(), "Xvfb did not start");
        // Files the grab sends are saved under this home, never the real one.
        qputenv("HOME", m_scratch.filePath(QStringLiteral("home")).toUtf8());
        m_plugin = NativeHostLayer::create(m_display);
        QVERIFY(m_plugin);
        m_host = std::make_unique<TestHost>(AccessDecision::AllowOnce, HostServer::Timings{}, m_plugin.get());
    }
    void cleanup()
    {
        stop(m_window);
        stop(m_owner);
    }
    void cleanupTestCase()
    {
        m_host.reset();
        m_plugin.reset();
    }

    void focusedWindowIsTheWindowManagersActiveClient_data()
    {
        QTest::addColumn<QStringList>("windowClass");
        QTest::newRow("a terminal's class") << QStringList{"xterm", "XTerm"};
        QTest::newRow("another program's") << QStringList{"nautilus", "Org.gnome.Nautilus"};
    }
    void focusedWindowIsTheWindowManagersActiveClient()
    {
        QFETCH(QStringList, windowClass);
        openWindow(writeFile(QStringLiteral("a.txt")), windowClass);
        QCOMPARE(focusedClass(), windowClass);
    }

    void terminalGetsNoCopyShortcut()
    {
        ownClipboard(QStringLiteral("the user's text"));
        openWindow(writeFile(QStringLiteral("b.txt")), {QStringLiteral("xterm"), QStringLiteral("XTerm")});
        auto viewer = admit();
        QVERIFY(viewer);
        viewer->send(Messages::fgrab());
        const auto res = viewer->next("fgrabres", 10000);
        QVERIFY(res);
        QCOMPARE(QString::fromStdString(res->dump()),
                 QStringLiteral(R"({"t":"fgrabres","n":0,"reason":"terminal"})"));
        // Long enough for a key press to reach the window, had one been sent.
        QTest::qWait(500);
        QVERIFY2(!m_window->readAllStandardOutput().contains("copied"), "the terminal got the copy shortcut");
        QCOMPARE(clipboardText(), QStringLiteral("the user's text"));
    }

    void grabCopiesAndPutsTheClipboardBack()
    {
        ownClipboard(QStringLiteral("the user's text"));
        openWindow(writeFile(QStringLiteral("c.txt")));
        auto viewer = admit();
        QVERIFY(viewer);
        viewer->send(Messages::fgrab());
        const auto res = viewer->next("fgrabres", 10000);
        QVERIFY(res);
        QCOMPARE(QString::fromStdString(res->dump()), QStringLiteral(R"({"t":"fgrabres","n":1})"));
        QVERIFY(m_window->readAllStandardOutput().contains("copied"));
        const auto start = viewer->next("fstart");
        QVERIFY(start);
        QCOMPARE(textOf(*start, "name"), QStringLiteral("c.txt"));
        // The user pastes what they copied before the grab, not the grabbed file.
        QTRY_COMPARE_WITH_TIMEOUT(clipboardText(), QStringLiteral("the user's text"), 5000);
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], serveText) == 0)
        return runTextOwner(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], printText) == 0)
        return runTextReader(argc, argv);
    // The clipboard is the X server's: the native layer's application runs on the test's Xvfb.
    XvfbServer xvfb(QSize(1024, 768));
    qputenv("DISPLAY", xvfb.name());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    OpenboxWindowManager wm;
    if (const QString error = wm.start(); !error.isEmpty()) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(error));
        return 1;
    }
    FileGrabTest test(xvfb.name());
    return QTest::qExec(&test, argc, argv);
}

#include "test_file_grab.moc"
