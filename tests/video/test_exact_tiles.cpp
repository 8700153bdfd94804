// Exact tiles between our own peers, over real WebSockets on 127.0.0.1 with the fake native layer's real
// H.264 pictures behind the host channel: negotiation both ways, a resting screen shown exactly by the real
// viewer session, a change after the rest shown exactly again, and a plain peer's stream unchanged.

#include "core/messages.h"
#include "core/msg.h"
#include "core/tile_refinement.h"
#include "host/rest_refiner.h"
#include "host/session.h"
#include "result_printing.h"
#include "test_host.h"
#include "test_viewer.h"
#include "viewer/remote_session.h"

#include <QTemporaryDir>
#include <QTest>
#include <qcoro/qcorotask.h>

using namespace tavro;

namespace {

const QString h264 = QStringLiteral("h264");

// Coloured one-pixel strokes on black, the way a terminal's coloured text looks; `salt` moves them.
QImage terminal(QSize size, int salt)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(0xff000000u);
    const quint32 colours[] = {0xffe04040u, 0xff40e040u, 0xff4040e0u, 0xffe040e0u, 0xffe0e040u};
    for (int y = 3; y < size.height(); y += 6)
        for (int x = (y + salt) % 4; x < size.width(); x += 2)
            if ((x / 6 + y / 6 + salt) % 3 != 0)
                image.setPixel(x, y, colours[(x / 30 + y / 6 + salt) % 5]);
    return image;
}

QByteArray bgrx(const QImage& image)
{
    QByteArray out;
    for (int y = 0; y < image.height(); ++y)
        out.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
    return out;
}

int kindFiveMessages(const TestViewer& viewer)
{
    int n = 0;
    for (const QByteArray& b : viewer.otherBinary)
        n += !b.isEmpty() && quint8(b[0]) == TileRefinement::kind;
    return n;
}

} // namespace

class ExactTilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir viewerDir;
    std::unique_ptr<AppSettings> viewerSettings;

    std::unique_ptr<RemoteSession> makeSession(quint16 port, bool exactTiles = true)
    {
        RemoteSessionOptions o;
        o.timing.reconnectScale = 0.05;
        o.settings = viewerSettings.get();
        o.exactTiles = exactTiles;
        return std::make_unique<RemoteSession>(QStringLiteral("127.0.0.1"), QStringLiteral("Test Host"),
                                               QStringLiteral("viewer-1"), QStringLiteral("Viewer 1"), port,
                                               o);
    }

private Q_SLOTS:
    void init()
    {
        viewerSettings = AppSettings::load(viewerDir.filePath(QStringLiteral("viewer.ini")));
        QVERIFY(viewerSettings);
    }
    void cleanup() { viewerSettings.reset(); }

    // Agreed only with H.264 between two peers that both want it; otherwise "welcome" has no key, the
    // native layer is not asked for pixels and no message of the new kind is ever sent.
    void negotiation_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("hostEncodes");
        QTest::addColumn<QStringList>("codecs");
        QTest::addColumn<bool>("agreed");
        QTest::newRow("both sides") << true << true << QStringList{h264} << true;
        QTest::newRow("viewer does not offer") << false << true << QStringList{h264} << false;
        QTest::newRow("JPEG viewer offers") << true << true << QStringList() << false;
        QTest::newRow("host cannot encode H.264") << true << false << QStringList{h264} << false;
    }
    void negotiation()
    {
        QFETCH(bool, offered);
        QFETCH(bool, hostEncodes);
        QFETCH(QStringList, codecs);
        QFETCH(bool, agreed);
        TestHost host;
        host.fake.setH264(hostEncodes);
        TestViewer viewer;
        QVERIFY(viewer.openAndGreet(host.port()));
        Messages::AuthOffer offer{codecs};
        offer.exactTiles = offered;
        viewer.send(Messages::auth(QStringLiteral("viewer-1"), QStringLiteral("Test Viewer"), DeviceOs::Linux,
                                   QStringLiteral("control"), {}, offer));
        const auto welcome = viewer.next("welcome");
        QVERIFY(welcome);
        QCOMPARE(welcome->contains("exactTiles"), agreed);
        if (agreed)
            QVERIFY(welcome->at("exactTiles") == true);
        viewer.setAckDelay(0);
        viewer.send(Messages::stream(QualityPreset::Auto));
        QVERIFY(viewer.waitFrames(5));
        QTest::qWait(2 * int(RestRefiner::rest.count()) + 100); // a resting screen refines after the rest
        QCOMPARE(host.fake.capturingPixels(), agreed);
        QCOMPARE(kindFiveMessages(viewer) > 0, agreed);
        if (!agreed)
            QVERIFY(viewer.otherBinary.isEmpty());
    }

    // The viewer offers only when asked to; a viewer told not to offers nothing new in "auth".
    void viewerOffersWhenAllowed_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("allowed") << true;
        QTest::newRow("not allowed") << false;
    }
    void viewerOffersWhenAllowed()
    {
        QFETCH(bool, allowed);
        TestHost host;
        host.fake.setH264(true);
        auto s = makeSession(host.port(), allowed);
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        QCOMPARE(s->exactTiles(), allowed);
        QCOMPARE(host.fake.capturingPixels(), allowed);
    }

    // A screen of coloured text that rests is shown exactly, pixel for pixel; a change after the rest is
    // shown by the video picture and then exactly again.
    void restingScreenIsShownExactly()
    {
        TestHost host;
        host.fake.setH264(true);
        const QSize size(640, 360);
        host.fake.setFrameSize(size.width(), size.height());
        host.fake.setFrameSupply(FakeNativeHost::FrameSupply::Manual);
        QImage screen = terminal(size, 0);
        host.fake.setPainter([&](qint64) { return bgrx(screen); });
        host.fake.pushFrame();
        auto s = makeSession(host.port());
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        QVERIFY(s->exactTiles());
        QTRY_VERIFY_WITH_TIMEOUT(s->image() == screen, 5000);
        QVERIFY(s->tilesDrawn() > 0);

        // Another line of text in the middle: the next picture shows it, the rest makes it exact again.
        for (int y = 150; y < 170; ++y)
            for (int x = 100; x < 400; ++x)
                screen.setPixel(x, y, 0xff30a0ffu);
        host.fake.pushFrame();
        QTRY_VERIFY_WITH_TIMEOUT(s->image().pixel(250, 160) != 0xff000000u, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(s->image() == screen, 5000);
        QCOMPARE(s->image().size(), size);
    }

    // A viewer without exact tiles sees the H.264 picture only: close, but not exact, for the same screen.
    void withoutTilesTheRestStaysLossy()
    {
        TestHost host;
        host.fake.setH264(true);
        const QSize size(640, 360);
        host.fake.setFrameSize(size.width(), size.height());
        host.fake.setFrameSupply(FakeNativeHost::FrameSupply::Manual);
        const QImage screen = terminal(size, 0);
        host.fake.setPainter([&](qint64) { return bgrx(screen); });
        host.fake.pushFrame();
        auto s = makeSession(host.port(), false);
        s->connectToHost();
        QCOMPARE(QCoro::waitFor(s->ready()), Result<>());
        QTRY_COMPARE(s->image().size(), size);
        QTest::qWait(2 * int(RestRefiner::rest.count()) + 200);
        QVERIFY(s->image() != screen);
        QCOMPARE(s->tilesDrawn(), 0);
    }
};

QTEST_GUILESS_MAIN(ExactTilesTest)
#include "test_exact_tiles.moc"
