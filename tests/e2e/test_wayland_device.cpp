// A device with a Wayland desktop on the test LAN: A runs `kelvane-tavro host` (host 2 of the LAN) in the
// session of a headless mutter with the desktop portal, PipeWire and Xwayland, as GNOME runs them; the
// portal's consent dialog is answered "allow" by the desktop's test backend. B is this test program (host 1),
// a RemoteSession with its own settings. On A's desktop a Wayland client fills the screen with one colour,
// reports the input it gets and copies files when it receives Control+c, as a file manager does.
//
// The cases run in order and build on each other: consent and approval, picture, input, file grab.

#include "lan_devices_test.h"
#include "lan_guard.h"
#include "transfer_test_util.h"
#include "wayland_colour_client.h"
#include "wayland_desktop.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

using namespace tavro;
using namespace tavro::test;

namespace {

constexpr QSize screenA{1280, 800};
// Set when the desktop cannot start here: the test is then skipped, not passed.
bool noDesktop = false;

} // namespace

class WaylandDeviceTest : public LanDevicesTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void theDesktopsDialogSharesTheScreen();
    void approvedViewerSeesTheScreen();
    void pointerAndTypingReachTheClient();
    void fileGrabFetchesTheCopiedFile();

private:
    std::unique_ptr<WaylandDesktop> m_desktopA;
    QTemporaryDir m_clientRuntime;
    ColourClientProcess m_client;
};

void WaylandDeviceTest::initTestCase()
{
    QVERIFY(makeDevices());
    const QString runtimeA = m_root.filePath(QStringLiteral("a-run"));
    QVERIFY(QDir().mkpath(runtimeA));
    QVERIFY(QFile::setPermissions(runtimeA, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    m_desktopA = std::make_unique<WaylandDesktop>(screenA, WaylandDesktop::Compositor::MutterPortal,
                                                  WaylandDesktop::X11::Xwayland);
    if (!m_desktopA->skipReason().isEmpty()) {
        noDesktop = true;
        QSKIP(qPrintable(QStringLiteral("no headless mutter with Xwayland and the desktop portal: ") +
                         m_desktopA->skipReason()));
    }
    QVERIFY(m_client.start(m_desktopA->clientEnvironment(m_clientRuntime.path())));
    // A's user will allow the sharing in the desktop's dialog.
    QVERIFY(m_desktopA->setConsent(true));

    // A's program in A's desktop session, as its user starts it there.
    QProcessEnvironment env = environmentFor(m_homeA);
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeA);
    for (const char* key : {"WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "XAUTHORITY"})
        env.insert(QString::fromLatin1(key), m_desktopA->value(QString::fromLatin1(key)));
    startHostA(env);
    QVERIFY2(m_hostA->waitFor("listening on 192.168.77.2:47800"), m_hostA->output().constData());
}

void WaylandDeviceTest::cleanupTestCase()
{
    stopDevices();
    m_client.stop();
    m_desktopA.reset();
}

void WaylandDeviceTest::theDesktopsDialogSharesTheScreen()
{
    QVERIFY(m_hostA);
    QVERIFY2(m_hostA->waitFor("screen and input: wayland\n"), m_hostA->output().constData());
    QVERIFY2(m_hostA->waitFor("screen: asking the desktop to share it"), m_hostA->output().constData());
    QVERIFY2(m_hostA->waitFor("screen: shared\n"),
             qPrintable(QString::fromUtf8(m_hostA->output()) + m_desktopA->log(QStringLiteral("portal"))));
    QVERIFY2(m_hostA->waitFor("input: allowed\n"), m_hostA->output().constData());
    QCOMPARE(m_desktopA->dialogs(), 1);
}

void WaylandDeviceTest::approvedViewerSeesTheScreen()
{
    QVERIFY(m_hostA);
    m_session = sessionToA();
    const qsizetype from = m_hostA->output().size();
    m_session->connectToHost();
    QVERIFY2(m_hostA->waitFor(" - answer \"", 20000, from), m_hostA->output().constData());
    m_hostA->write("always\n");
    QTRY_COMPARE_WITH_TIMEOUT(m_session->state(), SessionState::Streaming, 15000);

    // The pictures are the desktop's screen: the client's colour, and then what it paints next (a screen
    // that does not change sends no pictures).
    const QPoint centre(screenA.width() / 2, screenA.height() / 2);
    const auto shows = [&](QColor colour) {
        const QImage picture = m_session->image();
        return picture.size() == screenA && ColourClient::shows(picture.pixel(centre), colour);
    };
    const auto describe = [&] {
        const QImage picture = m_session->image();
        return QStringLiteral("%1 pictures, the last %2x%3 with %4 in the centre; A printed:\n%5")
            .arg(m_session->framesTotal())
            .arg(picture.width())
            .arg(picture.height())
            .arg(picture.isNull() ? QStringLiteral("nothing") : QColor(picture.pixel(centre)).name())
            .arg(QString::fromUtf8(m_hostA->output()) + QStringLiteral("\nThe session manager printed:\n") +
                 m_desktopA->log(QStringLiteral("wireplumber")));
    };
    QVERIFY2(QTest::qWaitFor([&] { return shows(QColor(0xff, 0x00, 0x00)); }, 10000), qPrintable(describe()));
    m_client.paint("2040e0");
    QVERIFY2(QTest::qWaitFor([&] { return shows(QColor(0x20, 0x40, 0xe0)); }, 10000), qPrintable(describe()));
}

void WaylandDeviceTest::pointerAndTypingReachTheClient()
{
    QVERIFY(m_session && m_session->state() == SessionState::Streaming);
    // The session's first click and keys: mutter 43 drops them unless the host made its devices before.
    m_client.dropReports();

    m_session->pointer(PointerKind::Move, 0.25, 0.75);
    m_session->click(0.25, 0.75);
    const QStringList press = m_client.nextReport(QStringLiteral("press ")).split(QLatin1Char(' '));
    QVERIFY2(press.size() == 4,
             qPrintable(QStringLiteral("the viewer's click never reached the client; it saw: ") +
                        m_client.passedOver.join(QLatin1String(", "))));
    QCOMPARE(press[1].toInt(), int(Qt::LeftButton));
    QVERIFY2(std::abs(press[2].toInt() - 320) <= 1 && std::abs(press[3].toInt() - 600) <= 1,
             qPrintable(press.join(QLatin1Char(' '))));

    m_client.dropReports();
    const QString text = QStringLiteral("Hello from B, 42!");
    m_session->text(text);
    QCOMPARE(m_client.typedText(text.size()), text);
}

void WaylandDeviceTest::fileGrabFetchesTheCopiedFile()
{
    QVERIFY(m_session && m_session->state() == SessionState::Streaming);
    const QByteArray content = pattern(700 * 1024 + 3, 24);
    const QString selected = writeFile(m_homeA, QStringLiteral("selected report ✓.txt"), content);
    QVERIFY(!selected.isEmpty());
    // A file manager on A with the file selected: it copies it when it gets the copy shortcut.
    m_client.offerCopy(QStringLiteral("text/uri-list"), QUrl::fromLocalFile(selected).toEncoded() + "\r\n");
    m_client.dropReports();

    QSignalSpy grabbed(m_session.get(), &RemoteSession::grabResult);
    m_session->grabSelection();
    QVERIFY(grabbed.wait(15000));
    QCOMPARE(m_client.nextReport(QStringLiteral("copied ")), QStringLiteral("copied text/uri-list"));
    QCOMPARE(grabbed.first().first().toInt(), 1);
    const QString onDesktop = m_homeB + QStringLiteral("/Desktop/selected report ✓.txt");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(onDesktop), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(readFile(onDesktop) == content, 15000);
}

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], ColourClient::flag) == 0)
        return ColourClient::run(argc, argv);
    QCoreApplication app(argc, argv);
    tavro::test::requireTestLan();
    // The machine's own X display must not stand in for the desktop's.
    qunsetenv("DISPLAY");
    WaylandDeviceTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int failed = QTest::qExec(&test, argc, argv);
    return failed == 0 && noDesktop ? 77 : failed;
}

#include "test_wayland_device.moc"
