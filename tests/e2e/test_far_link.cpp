// Two devices on a far link: every frame to and from device A (host 2, `kelvane-tavro host` on its own X
// display) is held 50 ms each way, so a round trip takes 100 ms or more. B is this test program, viewing A's
// changing screen at 60 fps (Fluid, H.264).
//
// On the plain protocol two pictures are in flight at most, which allows at most 2 pictures per round trip
// (20 a second here). With the link's window agreed the host keeps as many in flight as the link holds and
// encodes the next one meanwhile: the picture moves well beyond that, and what arrives is still right.

#include "lan_devices_test.h"
#include "lan_guard.h"
#include "test_window.h"
#include "xvfb_server.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace tavro;
using namespace tavro::test;

namespace {

constexpr QSize screenA{1280, 800};
const QRect paintedWindow{100, 100, 480, 320};
// Each way: what the test LAN's far link (DELAY in CMakeLists.txt) holds every frame for.
constexpr int oneWayMs = 50;
// The most pictures a second two in flight allow on this link.
constexpr double plainCeilingFps = 2.0 * 1000.0 / (2 * oneWayMs);

bool near(QRgb pixel, QRgb expected)
{
    return std::abs(qRed(pixel) - qRed(expected)) < 40 && std::abs(qGreen(pixel) - qGreen(expected)) < 40 &&
           std::abs(qBlue(pixel) - qBlue(expected)) < 40;
}

} // namespace

class FarLinkTest : public LanDevicesTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void plainProtocolHoldsTwoPicturesPerRoundTrip();
    void linkWindowKeepsThePictureMoving();

private:
    // Connects B to A (admitted for good the first time), streaming Fluid.
    bool connectToA(bool linkWindow);
    // Pictures a second B decodes over `ms` while A's window changes every 16 ms.
    double measureFps(int ms);

    std::unique_ptr<XvfbServer> m_displayA;
    std::unique_ptr<TestWindow> m_window;
    bool m_admitted = false;
};

void FarLinkTest::initTestCase()
{
    requireTestLan();
    QVERIFY(makeDevices());
    const QString lan = qEnvironmentVariable("TAVRO_LAN_SCRIPT");
    m_displayA = std::make_unique<XvfbServer>(
        screenA, QStringList{},
        QStringList{lan, QStringLiteral("exec"), QStringLiteral("2"), QStringLiteral("--")});
    QVERIFY2(!m_displayA->name().isEmpty(), "Xvfb did not start in host 2");
    QProcessEnvironment env = environmentFor(m_homeA);
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_displayA->name()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    startHostA(env);
    QVERIFY2(m_hostA->waitFor("listening on 192.168.77.2:47800", 20000), m_hostA->output().constData());
    m_window = std::make_unique<TestWindow>(m_displayA->name(), paintedWindow, 0x202020);
    QVERIFY(m_window->ok());
}

void FarLinkTest::cleanupTestCase()
{
    // The host stops once the viewer's leaving has crossed the far link (a host stopped while a TLS session
    // still streams over it is another case).
    const qsizetype from = m_hostA->output().size();
    m_session.reset();
    QVERIFY(m_hostA->waitFor("viewer left", 10000, from));
    stopDevices();
    m_window.reset();
}

bool FarLinkTest::connectToA(bool linkWindow)
{
    m_session.reset();
    m_session = sessionToA({}, linkWindow);
    const qsizetype from = m_hostA->output().size();
    m_session->connectToHost();
    if (!m_admitted) {
        // A's user (its standard input) admits B for good; later sessions prove the pairing.
        if (!m_hostA->waitFor(" - answer \"", 20000, from))
            return false;
        m_hostA->write("always\n");
        m_admitted = true;
    }
    if (!QTest::qWaitFor([&] { return m_session->state() == SessionState::Streaming; }, 20000))
        return false;
    m_session->setPreset(QualityPreset::Fluid);
    return true;
}

double FarLinkTest::measureFps(int ms)
{
    int step = 0;
    QTimer painter;
    QObject::connect(&painter, &QTimer::timeout, &painter, [&] {
        // A bar that moves across the window, on a background that changes colour: every picture differs.
        ++step;
        m_window->fill(QRect(QPoint(0, 0), paintedWindow.size()), 0x101010 * (step % 8));
        m_window->fill(QRect((step * 7) % paintedWindow.width(), 0, 24, paintedWindow.height()), 0xffffff);
    });
    painter.start(16);
    QTest::qWait(1500); // the window grows to what the link holds
    const qint64 before = m_session->framesTotal();
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(ms);
    const double fps = double(m_session->framesTotal() - before) * 1000.0 / double(clock.elapsed());
    painter.stop();
    return fps;
}

void FarLinkTest::plainProtocolHoldsTwoPicturesPerRoundTrip()
{
    QVERIFY(connectToA(false));
    // The far link is there: the protocol's own round trip takes the two delays.
    QTRY_VERIFY_WITH_TIMEOUT(m_session->rttMs() >= 2 * oneWayMs - 5, 15000);
    const double fps = measureFps(3000);
    qInfo("plain protocol over %d ms each way: %.1f pictures a second", oneWayMs, fps);
    QVERIFY2(fps > 3 && fps <= plainCeilingFps * 1.1, qPrintable(QString::number(fps)));
}

void FarLinkTest::linkWindowKeepsThePictureMoving()
{
    QVERIFY(connectToA(true));
    QTRY_VERIFY_WITH_TIMEOUT(m_session->rttMs() >= 2 * oneWayMs - 5, 15000);
    const double fps = measureFps(3000);
    qInfo("link window over %d ms each way: %.1f pictures a second", oneWayMs, fps);
    QVERIFY2(fps >= plainCeilingFps * 1.35, qPrintable(QString::number(fps)));

    // The stream stayed one stream: a still screen shows as it is, everywhere.
    m_window->fill(QRect(QPoint(0, 0), paintedWindow.size()), 0x2040e0);
    const QPoint inside = paintedWindow.center();
    QTRY_VERIFY_WITH_TIMEOUT(near(m_session->image().pixel(inside), qRgb(0x20, 0x40, 0xe0)), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(
        near(m_session->image().pixel(paintedWindow.topLeft() + QPoint(3, 3)), qRgb(0x20, 0x40, 0xe0)),
        10000);
}

QTEST_GUILESS_MAIN(FarLinkTest)
#include "test_far_link.moc"
