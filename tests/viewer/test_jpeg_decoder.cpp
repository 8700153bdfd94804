/*
 * Exercises JPEG decoding in two layers: the static decodeJpeg, which turns bytes into a picture
 * or a null image, and a JpegDecoder object, which queues frames and reports each with a decoded
 * signal carrying its sequence number. The queue tests collect those signals in a list and compare
 * order, failures and limits. Results arrive through the event loop, so the tests must spin it
 * with QTRY macros or qWait before looking at the list.
 */
#include "test_jpeg.h"
#include "viewer/jpeg_decoder.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace tavro;

namespace {

VideoFrame frameOf(quint32 seq, const QByteArray& jpeg)
{
    // Going through encode and decode gives the decoder a frame built from its wire form. The
    // result is dereferenced unchecked, so the input must be something VideoFrame::decode accepts.
    return *VideoFrame::decode(VideoFrame::encode(seq, 0, 0, jpeg));
}

// The same JPEG with its frame header claiming another size.
QByteArray withClaimedSize(QByteArray jpeg, quint16 width, quint16 height)
{
    // After the two marker bytes come two length bytes and one precision byte, so the big-endian
    // height sits at offsets 5 and 6 and the width at 7 and 8. A claim of 9000 is written as 23 28
    // in hex. The array was passed by value, so the caller's picture keeps its true size.
    const qsizetype sof = jpeg.indexOf(QByteArray::fromHex("ffc0"));
    Q_ASSERT(sof > 0);
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xff);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xff);
    return jpeg;
}

// One decoded signal as it arrived. A null picture stands for a frame that was answered but gave
// no image.
struct Result {
    quint32 seq;
    QImage picture;
};

} // namespace

class JpegDecoderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesPicture()
    {
        const QImage p = JpegDecoder::decodeJpeg(makeJpeg(64, 48, QColor(200, 30, 90)));
        QCOMPARE(p.size(), QSize(64, 48));
        QCOMPARE(p.format(), QImage::Format_RGB32);
        QVERIFY(nearColor(p.pixel(10, 10), QColor(200, 30, 90)));
        // The far corner shows that the last row and column were filled and are opaque.
        QCOMPARE(qAlpha(p.pixel(63, 47)), 255);
    }

    void refusesBadBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = makeJpeg(320, 240, Qt::blue);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a jpeg") << QByteArray("hello, this is text, not a picture");
        QTest::newRow("truncated") << good.left(good.size() / 2);
        QByteArray corrupt = good;
        // The first third and the closing two-byte end marker stay intact, so the damage lies
        // between a valid start and a valid end.
        for (qsizetype i = corrupt.size() / 3; i < corrupt.size() - 2; i += 7)
            corrupt[i] = char(0xff);
        QTest::newRow("corrupt data") << corrupt;
        // The bytes ff da open the scan; cutting there keeps the tables and size but no picture
        // data.
        QTest::newRow("header only") << good.left(good.indexOf(QByteArray::fromHex("ffda")));
        QTest::newRow("claims 65535x65535") << withClaimedSize(good, 65535, 65535);
        QTest::newRow("claims 9000x9000") << withClaimedSize(good, 9000, 9000);
    }
    void refusesBadBytes()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(JpegDecoder::decodeJpeg(bytes).isNull());
    }

    // Frames 3, 7 and 11 are broken, frames 1, 5 and 9 are 1600x900 and the rest 16x9. Sequence
    // numbers run from 100 to 111, and a failure has to come out at its own place in that run.
    void deliversInQueueOrderWithFailuresInPlace()
    {
        JpegDecoder decoder;
        QList<Result> results;
        connect(&decoder, &JpegDecoder::decoded, this, [&](quint32 seq, const QImage& p) {
            results.append({seq, p});
        });
        const QColor colors[] = {Qt::red, Qt::green, Qt::blue};
        // Big and small pictures mixed, so that a decoder that ran them side by side would finish out of
        // order.
        for (quint32 i = 0; i < 12; ++i) {
            const QByteArray jpeg = i % 4 == 3 ? QByteArray("broken") + QByteArray(100, 'x')
                                               : makeJpeg(i % 2 ? 1600 : 16, i % 2 ? 900 : 9, colors[i % 3]);
            decoder.decode(frameOf(100 + i, jpeg));
        }
        // The loop above never returned to the event loop, so no result has been delivered and all
        // twelve still count as pending.
        QCOMPARE(decoder.pending(), 12);
        QTRY_COMPARE(results.size(), 12);
        QCOMPARE(decoder.pending(), 0);
        for (quint32 i = 0; i < 12; ++i) {
            QCOMPARE(results[int(i)].seq, 100 + i);
            QCOMPARE(results[int(i)].picture.isNull(), i % 4 == 3);
            if (i % 4 != 3) {
                QCOMPARE(results[int(i)].picture.width(), i % 2 ? 1600 : 16);
                QVERIFY(nearColor(results[int(i)].picture.pixel(5, 5), colors[i % 3]));
            }
        }
    }

    void failureDoesNotTaintTheNextPicture()
    {
        JpegDecoder decoder;
        QList<Result> results;
        connect(&decoder, &JpegDecoder::decoded, this, [&](quint32 seq, const QImage& p) {
            results.append({seq, p});
        });
        const QByteArray good = makeJpeg(64, 32, Qt::white);
        QByteArray corrupt = makeJpeg(200, 100, Qt::black);
        for (qsizetype i = corrupt.size() / 3; i < corrupt.size() - 2; i += 5)
            corrupt[i] = char(0xff);
        const QByteArray bad[] = {corrupt, good.left(good.size() / 2), withClaimedSize(good, 9000, 9000),
                                  QByteArray(500, '\0')};
        quint32 seq = 0;
        // Each bad input is followed by the same good one, giving eight results in which even
        // indexes must be null and odd ones must hold a picture.
        for (const QByteArray& b : bad) {
            decoder.decode(frameOf(++seq, b));
            decoder.decode(frameOf(++seq, good));
        }
        QTRY_COMPARE(results.size(), 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(results[i].picture.isNull(), i % 2 == 0);
    }

    // Frames beyond the queue limit lose their picture but not their answer: each of the hundred
    // sequence numbers must still come back, in order, with a null image where the bytes were let
    // go.
    void floodIsBoundedAndStillAnsweredInOrder()
    {
        JpegDecoder decoder;
        QList<Result> results;
        connect(&decoder, &JpegDecoder::decoded, this, [&](quint32 seq, const QImage& p) {
            results.append({seq, p});
        });
        const QByteArray big = makeJpeg(1920, 1080, Qt::darkCyan);
        constexpr int count = 100;
        for (int i = 0; i < count; ++i)
            decoder.decode(frameOf(quint32(i), big));
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), count, 20000);
        int failed = 0;
        for (int i = 0; i < count; ++i) {
            QCOMPARE(results[i].seq, quint32(i));
            // A bool adds as 0 or 1, so this counts the frames answered without a picture.
            failed += results[i].picture.isNull();
        }
        // At most maxQueuedFrames wait with their bytes (plus the few the worker took meanwhile).
        QVERIFY2(failed >= count - JpegDecoder::maxQueuedFrames - 4, qPrintable(QString::number(failed)));
        QVERIFY(!results.first().picture.isNull());
    }

    void eventLoopRunsWhileDecoding()
    {
        JpegDecoder decoder;
        QImage picture;
        bool done = false;
        connect(&decoder, &JpegDecoder::decoded, this, [&](quint32, const QImage& p) {
            picture = p;
            done = true;
        });
        // The largest picture allowed: tens of milliseconds of decoding.
        QImage source(7680, 4320, QImage::Format_RGB888);
        source.fill(Qt::yellow);
        const QByteArray jpeg = makeJpeg(source, 95);
        int ticks = 0;
        QTimer tick;
        tick.setInterval(1);
        // Ticks after the result has arrived say nothing about decoding, so they are not counted.
        connect(&tick, &QTimer::timeout, this, [&] { ticks += done ? 0 : 1; });
        tick.start();
        QElapsedTimer clock;
        clock.start();
        decoder.decode(frameOf(1, jpeg));
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QCOMPARE(picture.size(), QSize(7680, 4320));
        // The timer kept firing while the picture was being decoded.
        QVERIFY2(ticks >= 3, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(clock.elapsed())));
    }

    void destroyedWithWorkQueuedDeliversNothing()
    {
        // The counter lives outside the inner scope because the decoder is destroyed at the end of
        // it with frames still queued.
        int delivered = 0;
        {
            JpegDecoder decoder;
            connect(&decoder, &JpegDecoder::decoded, this, [&] { ++delivered; });
            const QByteArray big = makeJpeg(1920, 1080, Qt::gray);
            for (int i = 0; i < 10; ++i)
                decoder.decode(frameOf(quint32(i), big));
        }
        // Gives anything already posted to this thread the chance to arrive before the count is
        // checked.
        QTest::qWait(50);
        QCOMPARE(delivered, 0);
    }
};

QTEST_GUILESS_MAIN(JpegDecoderTest)
#include "test_jpeg_decoder.moc"
