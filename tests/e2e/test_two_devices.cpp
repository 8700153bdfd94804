// Two and three devices on the test LAN, each with its own settings folder; device A has its own X display.
// A runs `kelvane-tavro host` with the real X11 native layer (host 2 of the LAN). B is this test program
// (host 1): a RemoteSession with its own settings, plus, for files sent to B, B's own `kelvane-tavro host`.
// C (host 3) is `kelvane-tavro watch`. Everything is checked where it happens: on A's X display, in A's and
// B's folders, byte for byte.
//
// The cases run in order and build on each other: approval, picture, input, files, file grab, take-over,
// link cut.

#include "lan_devices_test.h"
#include "lan_guard.h"
#include "test_window.h"
#include "viewer/jpeg_decoder.h"
#include "viewer/virtual_camera_feed.h"
#include "xvfb_server.h"

#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tavro;
using namespace tavro::test;

namespace {

const QString hostB = QStringLiteral("192.168.77.1");
constexpr QSize screenA{1280, 800};
const QRect typingWindow{100, 100, 400, 300};

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    auto* words = reinterpret_cast<quint32*>(bytes.data());
    QRandomGenerator::global()->fillRange(words, size / qsizetype(sizeof(quint32)));
    return bytes;
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The one regular file named `name` anywhere below `folder`; empty when there is none or more than one.
QString findFile(const QString& folder, const QString& name)
{
    QStringList found;
    QDirIterator it(folder, {name}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    return found.size() == 1 ? found.first() : QString();
}

bool near(QRgb pixel, QRgb expected)
{
    // JPEG moves colours a little.
    return std::abs(qRed(pixel) - qRed(expected)) < 40 && std::abs(qGreen(pixel) - qGreen(expected)) < 40 &&
           std::abs(qBlue(pixel) - qBlue(expected)) < 40;
}

QString describe(QRgb pixel)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

} // namespace

class TwoDevicesTest : public LanDevicesTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void approvedViewerSeesTheScreen();
    void pointerAndTypingReachTheDisplay();
    void filesGoBothWays();
    void fileGrabFetchesTheCopiedFile();
    void cameraIsWatchedThroughTheLocalFeed();
    void wireCarriesNothingReadable();
    void secondViewerTakesOver();
    void viewerReconnectsAfterTheLinkIsCut();

private:
    // Waits for the next access request A prints after output position `from` and answers it.
    bool answerRequest(LanProgram& host, qsizetype from, const QByteArray& answer);
    bool runOn(int lanHost, const QStringList& command);
    QImage waitForPicture(int timeoutMs = 10000);

    QString m_homeC;
    std::unique_ptr<XvfbServer> m_displayA;
    // Every TCP segment to and from A's session port, as anyone on the network could record it (pcap).
    std::unique_ptr<LanProgram> m_wireA;
    QByteArray m_cameraJpegHead; // the start of a camera picture as B received it
    std::unique_ptr<TestWindow> m_window;
};

bool TwoDevicesTest::answerRequest(LanProgram& host, qsizetype from, const QByteArray& answer)
{
    if (!host.waitFor(" - answer \"", 20000, from))
        return false;
    host.write(answer + '\n');
    return true;
}

bool TwoDevicesTest::runOn(int lanHost, const QStringList& command)
{
    return runInLanHost(lanHost, command).has_value();
}

QImage TwoDevicesTest::waitForPicture(int timeoutMs)
{
    // A picture decoded after this call: the screen as it is now.
    const qint64 after = m_session->framesTotal() + 2;
    (void)QTest::qWaitFor([&] { return m_session->framesTotal() > after && !m_session->image().isNull(); },
                          timeoutMs);
    return m_session->image();
}

void TwoDevicesTest::initTestCase()
{
    QVERIFY(makeDevices());
    m_homeC = makeHome(QStringLiteral("c"));
    QVERIFY(!m_homeC.isEmpty());

    const QString lan = qEnvironmentVariable("TAVRO_LAN_SCRIPT");
    m_displayA = std::make_unique<XvfbServer>(
        screenA, QStringList{},
        QStringList{lan, QStringLiteral("exec"), QStringLiteral("2"), QStringLiteral("--")});
    QVERIFY2(!m_displayA->name().isEmpty(), "Xvfb did not start in host 2");

    QProcessEnvironment env = environmentFor(m_homeA);
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_displayA->name()));
    // A's camera is the native layer's test pattern.
    env.insert(QStringLiteral("TAVRO_TEST_CAMERA"), QStringLiteral("1"));
    // The host reads A's clipboard through Qt's X11 platform.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    startHostA(env);
    QVERIFY2(m_hostA->waitFor("listening on 192.168.77.2:47800"), m_hostA->output().constData());
    m_wireA = std::make_unique<LanProgram>(
        2, QStringLiteral("tcpdump"),
        QStringList{QStringLiteral("-i"), QStringLiteral("eth0"), QStringLiteral("-n"), QStringLiteral("-U"),
                    QStringLiteral("-w"), QStringLiteral("-"), QStringLiteral("tcp"), QStringLiteral("port"),
                    QStringLiteral("47800")},
        QProcessEnvironment::systemEnvironment());
    QVERIFY2(m_wireA->waitFor("listening on eth0"), m_wireA->output().constData());

    m_window = std::make_unique<TestWindow>(m_displayA->name(), typingWindow, 0xd02020);
    QVERIFY(m_window->ok());
}

void TwoDevicesTest::cleanupTestCase()
{
    stopDevices();
    m_window.reset();
}

void TwoDevicesTest::approvedViewerSeesTheScreen()
{
    m_session = sessionToA();
    const qsizetype from = m_hostA->output().size();
    m_session->connectToHost();
    // A's user (its standard input) admits B for good.
    QVERIFY2(answerRequest(*m_hostA, from, "always"), m_hostA->output().constData());
    QTRY_COMPARE_WITH_TIMEOUT(m_session->state(), SessionState::Streaming, 15000);
    QVERIFY(m_hostA->waitFor("controlled by ", 10000, from));

    // Real pictures of A's display: the red window where it is, and then what it becomes.
    QImage picture = waitForPicture();
    QCOMPARE(picture.size(), screenA);
    const QPoint inside = typingWindow.center();
    QVERIFY2(near(picture.pixel(inside), qRgb(0xd0, 0x20, 0x20)),
             qPrintable(describe(picture.pixel(inside))));
    m_window->fill(QRect(QPoint(0, 0), typingWindow.size()), 0x2040e0);
    QTRY_VERIFY_WITH_TIMEOUT(near(m_session->image().pixel(inside), qRgb(0x20, 0x40, 0xe0)), 10000);

    // "always" was stored on A: B is on A's list of trusted devices.
    QProcessEnvironment env = environmentFor(m_homeA);
    LanProgram trusted(2, QStringLiteral(TAVRO_PROGRAM_PATH), {QStringLiteral("trusted")}, env);
    QVERIFY(trusted.waitEnded());
    QVERIFY2(trusted.output().contains(m_settingsB->deviceId().toUtf8()), trusted.output().constData());
}

void TwoDevicesTest::pointerAndTypingReachTheDisplay()
{
    QVERIFY(m_session && m_session->state() == SessionState::Streaming);
    m_session->pointer(PointerKind::Move, 0.25, 0.75);
    QTRY_VERIFY_WITH_TIMEOUT((m_window->pointer() - QPoint(320, 600)).manhattanLength() <= 2, 5000);
    m_session->pointer(PointerKind::Move, 0.2, 0.2);
    QTRY_VERIFY_WITH_TIMEOUT((m_window->pointer() - QPoint(256, 160)).manhattanLength() <= 2, 5000);
    m_session->click(0.2, 0.2);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->eventsOf(TestWindow::Kind::Release).size(), size_t(1), 5000);

    m_window->clearEvents();
    m_session->text(QStringLiteral("Hello from B, 42!"));
    m_session->tapKey(QStringLiteral("Enter"));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->typedText(), QStringLiteral("Hello from B, 42!\n"), 5000);
}

void TwoDevicesTest::filesGoBothWays()
{
    QVERIFY(m_session && m_session->state() == SessionState::Streaming);
    // B to A over the viewing session.
    const QByteArray toA = randomBytes(3 * 1024 * 1024 + 123);
    const QString sent = writeFile(m_root.filePath(QStringLiteral("for-a.bin")), toA);
    QVERIFY(!sent.isEmpty());
    auto sending = m_transfersB.sendFiles(m_session.get(), {sent});
    QTRY_VERIFY_WITH_TIMEOUT(sending.isReady(), 30000);
    QVERIFY(!m_transfersB.transfers().isEmpty());
    QCOMPARE(m_transfersB.transfers().first()->status, TransferStatus::Done);
    const QString atA = findFile(m_homeA, QStringLiteral("for-a.bin"));
    QVERIFY2(!atA.isEmpty(), "the file is not in A's folders");
    QVERIFY(readFile(atA) == toA);

    // A to B: A's `send` to B's own host, whose user admits it once.
    LanProgram hostOfB(1, QStringLiteral(TAVRO_PROGRAM_PATH), {QStringLiteral("host")},
                       environmentFor(m_homeB));
    QVERIFY2(hostOfB.waitFor("listening on 192.168.77.1:47800"), hostOfB.output().constData());
    const QByteArray toB = randomBytes(2 * 1024 * 1024 + 7);
    const QString fromA = writeFile(m_homeA + QStringLiteral("/for-b.bin"), toB);
    QVERIFY(!fromA.isEmpty());
    LanProgram send(2, QStringLiteral(TAVRO_PROGRAM_PATH), {QStringLiteral("send"), hostB, fromA},
                    environmentFor(m_homeA));
    QVERIFY2(answerRequest(hostOfB, 0, "once"), hostOfB.output().constData());
    QVERIFY2(send.waitEnded(30000), send.output().constData());
    QVERIFY2(send.process().exitCode() == 0, send.output().constData());
    QVERIFY2(send.output().contains("for-b.bin: sent (2097159 bytes)"), send.output().constData());
    const QString atB = findFile(m_homeB, QStringLiteral("for-b.bin"));
    QVERIFY2(!atB.isEmpty(), "the file is not in B's folders");
    QVERIFY(readFile(atB) == toB);
    hostOfB.terminate();
    QVERIFY(hostOfB.waitEnded());
}

void TwoDevicesTest::fileGrabFetchesTheCopiedFile()
{
    QVERIFY(m_session && m_session->state() == SessionState::Streaming);
    const QByteArray content = randomBytes(700 * 1024 + 3);
    const QString selected = writeFile(m_homeA + QStringLiteral("/selected report.txt"), content);
    QVERIFY(!selected.isEmpty());
    // A file manager on A with the file selected: it copies it when it sees the shortcut.
    LanProgram fileManager(2, QStringLiteral(TAVRO_COPY_CLIENT_PATH), {selected}, [&] {
        QProcessEnvironment env = environmentFor(m_homeA);
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_displayA->name()));
        return env;
    }());
    QVERIFY2(fileManager.waitFor("ready"), fileManager.output().constData());

    QSignalSpy grabbed(m_session.get(), &RemoteSession::grabResult);
    m_session->grabSelection();
    QVERIFY(grabbed.wait(15000));
    QCOMPARE(grabbed.first().first().toInt(), 1);
    QVERIFY(fileManager.output().contains("copied"));
    const QString onDesktop = m_homeB + QStringLiteral("/Desktop/selected report.txt");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(onDesktop), 15000);
    QVERIFY(readFile(onDesktop) == content);
    fileManager.terminate();
    QVERIFY(fileManager.waitEnded());
    // The typing window has the focus again for what follows.
    m_window->raise();
}

void TwoDevicesTest::cameraIsWatchedThroughTheLocalFeed()
{
    RemoteSession::Options options;
    options.cameraMode = true;
    options.settings = m_settingsB.get();
    RemoteSession camera(hostA, QStringLiteral("Device A"), m_settingsB->deviceId(),
                         m_settingsB->deviceName(), RemoteSession::defaultPort, options);
    // The product's port: this is B's own loopback, inside its LAN host.
    VirtualCameraFeed feed;
    QVERIFY2(feed.start(&camera, &RemoteSession::jpegFrame), qPrintable(feed.lastError()));
    connect(&camera, &RemoteSession::jpegFrame, this, [this](const QByteArray& jpeg) {
        if (m_cameraJpegHead.isEmpty())
            m_cameraJpegHead = jpeg.left(32);
    });
    const qsizetype from = m_hostA->output().size();
    camera.connectToHost();
    QTRY_COMPARE_WITH_TIMEOUT(camera.state(), SessionState::Streaming, 15000);
    QVERIFY(m_hostA->waitFor("camera shared with ", 10000, from));
    QTRY_VERIFY_WITH_TIMEOUT(camera.camera().has_value(), 10000);
    QCOMPARE(camera.camera()->name, QStringLiteral("Test pattern"));
    QTRY_VERIFY_WITH_TIMEOUT(!camera.image().isNull(), 10000);

    // Another program on B reads the camera as a motion-JPEG stream.
    QTcpSocket client;
    QByteArray received;
    connect(&client, &QTcpSocket::readyRead, &client, [&] { received += client.readAll(); });
    client.connectToHost(QStringLiteral("127.0.0.1"), VirtualCameraFeed::defaultPort);
    QVERIFY(client.waitForConnected(5000));
    QVERIFY(client.write("GET /camera.mjpg HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") > 0);
    // The pictures of the first three parts.
    QList<QImage> pictures;
    auto parse = [&] {
        for (;;) {
            const qsizetype length = received.indexOf("Content-Length: ");
            const qsizetype body = received.indexOf("\r\n\r\n", length);
            if (length < 0 || body < 0)
                return;
            const qsizetype size = received.mid(length + 16, body - length - 16).trimmed().toLongLong();
            if (received.size() < body + 4 + size)
                return;
            pictures.append(JpegDecoder::decodeJpeg(received.mid(body + 4, size)));
            received.remove(0, body + 4 + size);
        }
    };
    QTRY_VERIFY_WITH_TIMEOUT((parse(), pictures.size() >= 3), 15000);
    QVERIFY(received.isEmpty() || received.startsWith("\r\n"));
    for (const QImage& picture : pictures) {
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), camera.image().size());
    }
    // A moving picture: the parts differ.
    QVERIFY(pictures[0] != pictures[2]);
    client.close();
    auto closing = camera.close();
    QTRY_VERIFY_WITH_TIMEOUT(closing.isReady(), 5000);
    QVERIFY(m_hostA->waitFor("camera viewer left", 10000, from));
}

// Everything so far (approval, pictures, typing, files both ways, the file grab, the camera) crossed the
// network encrypted: the recording holds none of it in a readable form.
void TwoDevicesTest::wireCarriesNothingReadable()
{
    QVERIFY(m_wireA);
    m_wireA->terminate();
    QVERIFY(m_wireA->waitEnded());
    const QByteArray& wire = m_wireA->output();
    QVERIFY2(wire.size() > 1024 * 1024, qPrintable(QString::number(wire.size())));
    QCOMPARE(m_cameraJpegHead.left(2), QByteArray("\xFF\xD8"));
    for (const QByteArray& readable :
         {QByteArray("Hello from B, 42!"), QByteArray("for-a.bin"), QByteArray("for-b.bin"),
          QByteArray("GET /tavro"), QByteArray(R"("t":"hello")"), QByteArray(R"("t":"auth")"),
          m_cameraJpegHead})
        QVERIFY2(!wire.contains(readable), readable.toPercentEncoding().constData());
}

void TwoDevicesTest::secondViewerTakesOver()
{
    QVERIFY(m_session && m_session->state() == SessionState::Streaming);
    const qsizetype from = m_hostA->output().size();
    LanProgram viewerC(
        3, QStringLiteral(TAVRO_PROGRAM_PATH),
        {QStringLiteral("watch"), hostA, QStringLiteral("--frames"), QStringLiteral("1000000")},
        environmentFor(m_homeC));
    QVERIFY2(answerRequest(*m_hostA, from, "once"), m_hostA->output().constData());
    // B is told, in the words its page shows.
    QTRY_COMPARE_WITH_TIMEOUT(m_session->state(), SessionState::Failed, 15000);
    QCOMPARE(m_session->reason(), QStringLiteral("Another device took over this session"));
    QVERIFY(m_hostA->waitFor("controlled by tavro-h3", 10000, from));

    // B takes the screen back (it is trusted now: no question on A); C is told in turn and gives up.
    const qsizetype back = m_hostA->output().size();
    m_session->clearReason();
    m_session->connectToHost();
    QTRY_COMPARE_WITH_TIMEOUT(m_session->state(), SessionState::Streaming, 15000);
    QVERIFY2(viewerC.waitEnded(15000), viewerC.output().constData());
    QVERIFY2(viewerC.output().contains("Another device took over this session"),
             viewerC.output().constData());
    QCOMPARE(viewerC.process().exitCode(), 1);
    QVERIFY(!m_hostA->output().mid(back).contains(" - answer \""));
}

void TwoDevicesTest::viewerReconnectsAfterTheLinkIsCut()
{
    QVERIFY(m_session && m_session->state() == SessionState::Streaming);
    // B opens the screen again with keep-alive pings every 700 ms, so that a link that is gone for 2 s is
    // noticed as gone (with the product's 3 s the connection may simply outlive the cut). Trusted: no
    // question.
    RemoteSessionTiming timing;
    timing.keepAlive = std::chrono::milliseconds(700);
    m_session = sessionToA(timing);
    m_session->connectToHost();
    QTRY_COMPARE_WITH_TIMEOUT(m_session->state(), SessionState::Streaming, 15000);

    QSignalSpy reconnects(m_session.get(), &RemoteSession::reconnectScheduled);
    QList<SessionState> states;
    QObject watching; // ends the connection below with this case
    connect(m_session.get(), &RemoteSession::changed, &watching, [&] {
        if (states.isEmpty() || states.last() != m_session->state())
            states.append(m_session->state());
    });
    QVERIFY(runOn(2, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("set"),
                      QStringLiteral("eth0"), QStringLiteral("down")}));
    QTest::qWait(2000);
    QVERIFY(runOn(2, {QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("set"),
                      QStringLiteral("eth0"), QStringLiteral("up")}));
    // Bringing the link down dropped A's default route; the LAN gets it back as it was.
    QVERIFY(runOn(2, {QStringLiteral("ip"), QStringLiteral("route"), QStringLiteral("replace"),
                      QStringLiteral("default"), QStringLiteral("dev"), QStringLiteral("eth0")}));

    // B noticed the drop and comes back by itself: streaming again, with pictures of what A shows now.
    QVERIFY(!reconnects.isEmpty());
    QVERIFY(states.contains(SessionState::Reconnecting));
    m_window->fill(QRect(QPoint(0, 0), typingWindow.size()), 0x20c040);
    QTRY_VERIFY_WITH_TIMEOUT(
        m_session->state() == SessionState::Streaming &&
            near(m_session->image().pixel(typingWindow.center()), qRgb(0x20, 0xc0, 0x40)),
        30000);
    // And input flows again.
    m_session->pointer(PointerKind::Move, 0.5, 0.5);
    QTRY_VERIFY_WITH_TIMEOUT((m_window->pointer() - QPoint(640, 400)).manhattanLength() <= 2, 10000);
}

TAVRO_LAN_TEST_MAIN(TwoDevicesTest)
#include "test_two_devices.moc"
