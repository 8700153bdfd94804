// Exact tiles of resting regions as pieces: the wire form, the host's refiner (damage, rest, cancelling) and
// the viewer's overlay (drawing, keeping, refusing late, stale or hostile tiles), the refiner's tiles
// feeding the overlay as they would over a link.

#include "core/tile_refinement.h"
#include "host/rest_refiner.h"
#include "viewer/tile_overlay.h"

#include <QElapsedTimer>
#include <QTest>
#include <QtEndian>

using namespace tavro;
using namespace std::chrono_literals;
using Clock = RestRefiner::Clock;

namespace {

// A picture of coloured one-pixel strokes on black, as text is: what 4:2:0 blurs and a tile keeps exact.
QImage textPicture(QSize size, int salt)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(0xff000000u);
    const quint32 colours[] = {0xffff3030u, 0xff30ff30u, 0xff3030ffu, 0xffff30ffu, 0xffffff30u};
    for (int y = 2; y < size.height(); y += 5)
        for (int x = (y * 7 + salt) % 3; x < size.width(); x += 3)
            image.setPixel(x, y, colours[(x / 9 + y + salt) % 5]);
    return image;
}

RestRefiner::Pixels pixelsOf(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    auto bytes = std::make_shared<std::vector<uint8_t>>(size_t(rgb.width()) * size_t(rgb.height()) * 4);
    for (int y = 0; y < rgb.height(); ++y)
        memcpy(bytes->data() + size_t(y) * size_t(rgb.width()) * 4, rgb.constScanLine(y),
               size_t(rgb.width()) * 4);
    return bytes;
}

// Takes from `refiner` at `now` until `count` refinements came (the worker encodes meanwhile), or `limitMs`.
std::vector<QByteArray> takeAll(RestRefiner& refiner, Clock::time_point now, int count, int limitMs = 5000)
{
    std::vector<QByteArray> out;
    QElapsedTimer waited;
    waited.start();
    while (int(out.size()) < count && waited.elapsed() < limitMs) {
        for (QByteArray& m : refiner.take(now, std::numeric_limits<qint64>::max()))
            out.push_back(std::move(m));
        if (int(out.size()) < count)
            QTest::qWait(5);
    }
    return out;
}

// Every tile of the grid, as the refiner's rectangles cover it.
int tilesCovered(const std::vector<QByteArray>& messages)
{
    int n = 0;
    for (const QByteArray& m : messages) {
        const auto r = TileRefinement::decode(m);
        if (!r || r->type != TileRefinement::tileType)
            return -1;
        n += TileRefinement::grid(r->rect.size()).width() * TileRefinement::grid(r->rect.size()).height();
    }
    return n;
}

QByteArray withRect(QByteArray message, QRect rect)
{
    auto* p = reinterpret_cast<uchar*>(message.data()) + TileRefinement::headerSize;
    qToBigEndian<quint16>(quint16(rect.x()), p);
    qToBigEndian<quint16>(quint16(rect.y()), p + 2);
    qToBigEndian<quint16>(quint16(rect.width()), p + 4);
    qToBigEndian<quint16>(quint16(rect.height()), p + 6);
    return message;
}

} // namespace

class TileRefinementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wireRoundTrip()
    {
        const QSize size(200, 130); // a grid of 4 x 3, the last column and row cut
        QCOMPARE(TileRefinement::grid(size), QSize(4, 3));
        QCOMPARE(TileRefinement::tileRect(size, 3, 2), QRect(192, 128, 8, 2));
        std::vector<bool> damaged(12, false);
        damaged[0] = damaged[5] = damaged[11] = true;
        const QByteArray d = TileRefinement::encodeDamage(9, size, damaged);
        QCOMPARE(d.toHex(), QByteArray("0500000000090"
                                       "0c80082"
                                       "8410"));
        const auto back = TileRefinement::decode(d);
        QVERIFY(back);
        QCOMPARE(back->type, TileRefinement::damageType);
        QCOMPARE(back->seq, 9u);
        QCOMPARE(back->picture, size);
        QVERIFY(back->damaged == damaged);

        const QByteArray t = TileRefinement::encodeTile(9, size, QRect(128, 64, 72, 66), "WEBP");
        const auto tile = TileRefinement::decode(t);
        QVERIFY(tile);
        QCOMPARE(tile->rect, QRect(128, 64, 72, 66));
        QCOMPARE(tile->webp, QByteArray("WEBP"));
    }

    // A hostile host's messages are refused before anything is allocated or drawn.
    void malformedMessagesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("message");
        const QSize size(200, 130);
        const QByteArray tile = TileRefinement::encodeTile(1, size, QRect(0, 0, 64, 64), "x");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << tile.left(TileRefinement::headerSize);
        QTest::newRow("another kind") << QByteArray(tile).replace(0, 1, "\x03");
        QTest::newRow("unknown type") << QByteArray(tile).replace(1, 1, "\x07");
        QTest::newRow("no picture") << TileRefinement::encodeTile(1, QSize(0, 130), QRect(0, 0, 64, 64), "x");
        QTest::newRow("larger than 8K")
            << TileRefinement::encodeTile(1, QSize(7681, 64), QRect(0, 0, 64, 64), "x");
        QTest::newRow("beyond the right edge") << withRect(tile, QRect(192, 0, 64, 64));
        QTest::newRow("beyond the bottom") << withRect(tile, QRect(0, 128, 64, 64));
        QTest::newRow("off the grid") << withRect(tile, QRect(32, 0, 64, 64));
        QTest::newRow("part of a tile") << withRect(tile, QRect(0, 0, 40, 64));
        QTest::newRow("no width") << withRect(tile, QRect(0, 0, 0, 64));
        QTest::newRow("no bytes") << tile.left(TileRefinement::headerSize + TileRefinement::rectSize);
        QTest::newRow("damage too short")
            << TileRefinement::encodeDamage(1, size, std::vector<bool>(12)).chopped(1);
        QTest::newRow("damage too long")
            << TileRefinement::encodeDamage(1, size, std::vector<bool>(12)) + QByteArray(1, '\0');
    }
    void malformedMessagesAreRefused()
    {
        QFETCH(QByteArray, message);
        QVERIFY(!TileRefinement::decode(message));
    }

    // The first picture names every tile; one that follows names exactly the tiles whose pixels differ.
    void damageNamesTheChangedTiles()
    {
        RestRefiner refiner;
        const QSize size(256, 128);
        QImage a = textPicture(size, 0);
        const auto now = Clock::now();
        const auto first = TileRefinement::decode(refiner.picture(1, size, pixelsOf(a), now));
        QVERIFY(first);
        QCOMPARE(std::count(first->damaged.begin(), first->damaged.end(), true), 8);
        a.setPixel(130, 70, 0xff123456u); // tile (2, 1)
        a.setPixel(0, 0, 0xff123456u);    // tile (0, 0)
        const auto second = TileRefinement::decode(refiner.picture(2, size, pixelsOf(a), now));
        QVERIFY(second);
        std::vector<bool> expected(8, false);
        expected[0] = expected[6] = true;
        QVERIFY(second->damaged == expected);
        // A picture that does not follow the last one (one was made for another viewer) names every tile.
        const auto skipped = TileRefinement::decode(refiner.picture(5, size, pixelsOf(a), now));
        QCOMPARE(std::count(skipped->damaged.begin(), skipped->damaged.end(), true), 8);
    }

    // Nothing is sent before the rest; after it, the whole picture, in rectangles of whole tiles.
    void restingPictureIsSentAfterTheRest()
    {
        RestRefiner refiner;
        const QSize size(300, 200); // 5 x 4 tiles
        const auto t0 = Clock::now();
        refiner.picture(1, size, pixelsOf(textPicture(size, 1)), t0);
        QTest::qWait(100);
        QVERIFY(refiner.take(t0 + RestRefiner::rest - 1ms, std::numeric_limits<qint64>::max()).empty());
        QTest::qWait(100);
        QVERIFY(refiner.take(t0 + RestRefiner::rest - 1ms, std::numeric_limits<qint64>::max()).empty());
        const auto sent = takeAll(refiner, t0 + RestRefiner::rest, 1);
        QVERIFY(!sent.empty());
        QCOMPARE(tilesCovered(sent), 20);
        QCOMPARE(refiner.exactTiles(), 20);
        QCOMPARE(refiner.tiles(), 20);
        QVERIFY(refiner.take(t0 + 10s, std::numeric_limits<qint64>::max()).empty());
    }

    // A tile that changes while its refinement is being encoded is not sent; the others are, and the
    // changed one rests anew.
    void changeDuringTheRestCancelsItsRefinement()
    {
        RestRefiner refiner;
        const QSize size(128, 64); // 2 x 1 tiles: one rectangle
        QImage picture = textPicture(size, 2);
        const auto t0 = Clock::now();
        refiner.picture(1, size, pixelsOf(picture), t0);
        QVERIFY(refiner.take(t0 + RestRefiner::rest, 0).empty()); // starts encoding both tiles
        picture.setPixel(100, 10, 0xffffffffu);
        refiner.picture(2, size, pixelsOf(picture), t0 + RestRefiner::rest + 1ms);
        QTest::qWait(200);
        // The rectangle of both tiles was dropped; the unchanged tile alone goes now, the changed one later.
        const auto now = t0 + RestRefiner::rest + 2ms;
        const auto first = takeAll(refiner, now, 1);
        QCOMPARE(refiner.cancelled(), 1);
        QCOMPARE(first.size(), size_t(1));
        const auto tile = TileRefinement::decode(first.front());
        QCOMPARE(tile->rect, QRect(0, 0, 64, 64));
        QCOMPARE(tile->seq, 2u); // taken from the picture of the moment, in which it is unchanged
        const auto later = takeAll(refiner, t0 + 2 * RestRefiner::rest + 1ms, 1);
        QCOMPARE(later.size(), size_t(1));
        QCOMPARE(TileRefinement::decode(later.front())->rect, QRect(64, 0, 64, 64));
        QCOMPARE(TileRefinement::decode(later.front())->seq, 2u);
        QCOMPARE(refiner.exactTiles(), 2);
    }

    // A size change, or `reset` (another monitor), drops what was encoded for the old picture.
    void sizeChangeDropsEveryRefinement()
    {
        RestRefiner refiner;
        const auto t0 = Clock::now();
        refiner.picture(1, QSize(128, 128), pixelsOf(textPicture(QSize(128, 128), 3)), t0);
        QVERIFY(refiner.take(t0 + 1s, 0).empty());
        QTest::qWait(200); // encoded by now
        refiner.picture(2, QSize(192, 64), pixelsOf(textPicture(QSize(192, 64), 3)), t0 + 1s);
        QVERIFY(refiner.take(t0 + 1s, std::numeric_limits<qint64>::max()).empty());
        QCOMPARE(refiner.exactTiles(), 0);
        refiner.reset();
        QVERIFY(takeAll(refiner, t0 + 5s, 1, 500).empty());
    }

    // Over a link: the viewer's picture, an H.264-like approximation, becomes the host's exactly, and the
    // next picture's damage redraws only the tiles it names.
    void overlayMakesTheRestingPictureExact()
    {
        RestRefiner refiner;
        TileOverlay overlay;
        const QSize size(300, 200);
        const QImage host = textPicture(size, 4);
        QImage blurred(size, QImage::Format_RGB32);
        blurred.fill(0xff202020u); // what a lossy picture might show
        const auto t0 = Clock::now();
        overlay.damage(*TileRefinement::decode(refiner.picture(1, size, pixelsOf(host), t0)));
        QImage shown = blurred;
        overlay.picture(1, shown);
        QCOMPARE(shown, blurred);
        for (const QByteArray& m : takeAll(refiner, t0 + RestRefiner::rest, 1))
            QVERIFY(overlay.refine(*TileRefinement::decode(m), shown));
        QCOMPARE(overlay.exactTiles(), 20);
        QCOMPARE(shown, host);

        // Picture 2 changes tile (1, 1) only: the lossy pixels show there, the exact ones stay elsewhere.
        QImage changed = host;
        changed.setPixel(70, 70, 0xffabcdefu);
        overlay.damage(*TileRefinement::decode(refiner.picture(2, size, pixelsOf(changed), t0 + 1s)));
        QImage next = blurred;
        overlay.picture(2, next);
        QCOMPARE(overlay.exactTiles(), 19);
        for (int y = 0; y < size.height(); y += 7)
            for (int x = 0; x < size.width(); x += 5) {
                const bool inChanged = QRect(64, 64, 64, 64).contains(x, y);
                QCOMPARE(next.pixel(x, y), inChanged ? blurred.pixel(x, y) : host.pixel(x, y));
            }
    }

    // A refinement taken before a later change of its tile arrives after that change's damage: refused.
    // One of another size, or after a lost picture, too.
    void lateOrStaleTilesNeverCoverNewerPixels()
    {
        RestRefiner refiner;
        const QSize size(128, 64);
        const QImage host = textPicture(size, 5);
        const auto t0 = Clock::now();
        const QByteArray damage1 = refiner.picture(1, size, pixelsOf(host), t0);
        const auto tiles = takeAll(refiner, t0 + RestRefiner::rest, 1);
        QCOMPARE(tiles.size(), size_t(1));
        const TileRefinement tile = *TileRefinement::decode(tiles.front());

        // Late: picture 2 changed tile (0, 0) before the tile of picture 1 arrived.
        {
            TileOverlay overlay;
            QImage shown(size, QImage::Format_RGB32);
            overlay.damage(*TileRefinement::decode(damage1));
            overlay.picture(1, shown);
            std::vector<bool> first(2, false);
            first[0] = true;
            overlay.damage(*TileRefinement::decode(TileRefinement::encodeDamage(2, size, first)));
            overlay.picture(2, shown);
            const QImage before = shown;
            QVERIFY(!overlay.refine(tile, shown));
            QCOMPARE(shown, before);
        }
        // Lost: a picture that did not decode leaves nothing to draw on until the next picture.
        {
            TileOverlay overlay;
            QImage shown(size, QImage::Format_RGB32);
            overlay.picture(1, shown);
            overlay.lost();
            QVERIFY(!overlay.refine(tile, shown));
        }
        // Another size: the viewer's pictures are no longer the ones the tile belongs to.
        {
            TileOverlay overlay;
            QImage shown(QSize(192, 64), QImage::Format_RGB32);
            overlay.picture(1, shown);
            QVERIFY(!overlay.refine(tile, shown));
        }
        // A picture without its damage forgets every exact tile.
        {
            TileOverlay overlay;
            QImage shown(size, QImage::Format_RGB32);
            shown.fill(0xff000000u);
            overlay.picture(1, shown);
            QVERIFY(overlay.refine(tile, shown));
            QCOMPARE(overlay.exactTiles(), 2);
            QImage next(size, QImage::Format_RGB32);
            next.fill(0xff000000u);
            overlay.picture(2, next);
            QCOMPARE(overlay.exactTiles(), 0);
            QCOMPARE(next.pixel(3, 2), 0xff000000u);
        }
    }

    // A WebP whose size is not its rectangle's, or that is not WebP at all, is refused without drawing.
    void hostileTileImagesAreRefused_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("smaller rectangle than its image") << 0;
        QTest::newRow("garbage bytes") << 1;
        QTest::newRow("truncated image") << 2;
    }
    void hostileTileImagesAreRefused()
    {
        QFETCH(int, change);
        RestRefiner refiner;
        const QSize size(128, 64);
        const auto t0 = Clock::now();
        refiner.picture(1, size, pixelsOf(textPicture(size, 6)), t0);
        const auto tiles = takeAll(refiner, t0 + RestRefiner::rest, 1);
        QCOMPARE(tiles.size(), size_t(1));
        TileRefinement tile = *TileRefinement::decode(tiles.front());
        if (change == 0)
            tile.rect = QRect(0, 0, 64, 64);
        else if (change == 1)
            tile.webp = QByteArray(tile.webp.size(), 'x');
        else
            tile.webp.chop(tile.webp.size() / 2);
        TileOverlay overlay;
        QImage shown(size, QImage::Format_RGB32);
        shown.fill(0xff102030u);
        overlay.picture(1, shown);
        const QImage before = shown;
        QVERIFY(!overlay.refine(tile, shown));
        QCOMPARE(shown, before);
        QCOMPARE(overlay.exactTiles(), 0);
    }
};

QTEST_GUILESS_MAIN(TileRefinementTest)
#include "test_tile_refinement.moc"
