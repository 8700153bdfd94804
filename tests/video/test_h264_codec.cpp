// The host's H.264 encoder and the viewer's decoder together: known pictures go in, the stream is decoded,
// and what comes out is compared with what was painted.

#include "encode/h264_encoder.h"
#include "viewer/h264_decoder.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using namespace tavro;

Q_DECLARE_METATYPE(H264Encoder::Params)

namespace {

using Error = H264Decoder::Error;

// A desktop-like picture (gradient, light panels with title bars, rows of dark glyphs) larger than any
// picture taken from it, so that moving pictures are windows onto it at growing offsets.
QImage desktop(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(40, 70, 120));
    sky.setColorAt(1, QColor(200, 120, 60));
    p.fillRect(image.rect(), sky);
    QRandomGenerator random(3);
    for (int panel = 0; panel < 6; ++panel) {
        const QRect r(random.bounded(size.width() / 2), random.bounded(size.height() / 2), size.width() / 3,
                      size.height() / 3);
        p.fillRect(r, QColor(245, 245, 245));
        p.fillRect(r.x(), r.y(), r.width(), 20, QColor::fromHsv(random.bounded(360), 120, 200));
        for (int y = r.y() + 28; y < r.bottom() - 12; y += 14)
            for (int x = r.x() + 6; x < r.right() - 8; x += 6)
                if (random.bounded(5))
                    p.fillRect(x, y + random.bounded(2), 4, 7 + random.bounded(3), QColor(30, 30, 30));
    }
    return image;
}

// Picture `n` of a scene that moves by (2, 1) pixels a picture over `desktop`.
QImage moving(const QImage& desktop, int n, QSize size)
{
    return desktop.copy(QRect(QPoint(2 * n % 64, n % 64), size));
}

// Picture `n` of a scene that changes all over: `desktop` moving, under rectangles of colour that are new in
// every picture. No picture is cheap to encode.
QImage busy(const QImage& desktop, int n, QSize size)
{
    QImage picture = moving(desktop, n, size);
    QPainter p(&picture);
    QRandomGenerator random{quint32(n)};
    for (int i = 0; i < 60; ++i)
        p.fillRect(random.bounded(size.width()), random.bounded(size.height()), 8 + random.bounded(80),
                   8 + random.bounded(60), QColor::fromRgb(random.generate()));
    return picture;
}

// Peak signal-to-noise ratio of `b` against `a` over the three colours, in dB.
double psnr(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int dr = qRed(pa[x]) - qRed(pb[x]), dg = qGreen(pa[x]) - qGreen(pb[x]),
                      db = qBlue(pa[x]) - qBlue(pb[x]);
            sum += dr * dr + dg * dg + db * db;
        }
    }
    const double mse = sum / (3.0 * a.width() * a.height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

std::optional<H264Encoder::Frame> encode(H264Encoder& encoder, const QImage& picture, bool keyframe = false)
{
    return encoder.encode(picture.constBits(), picture.width(), picture.height(), int(picture.bytesPerLine()),
                          keyframe);
}

H264Encoder::Params params(int crf = 23, int maxKbps = 200000)
{
    H264Encoder::Params p;
    p.crf = crf;
    p.maxKbps = maxKbps;
    return p;
}

// The error as a number (QTest prints it), -1 for a picture.
int errorOf(const H264Decoder::Result& r)
{
    return r.error ? int(*r.error) : -1;
}

QString describe(const H264Decoder::Result& r)
{
    return r.ok() ? QStringLiteral("a picture") : QStringLiteral("error %1").arg(int(*r.error));
}

// Encodes and decodes `count` moving pictures of `size`, checking each on the way; false on the first
// picture that does not come back right.
struct Stream {
    H264Encoder encoder;
    H264Decoder decoder;
    QImage source;

    explicit Stream(const H264Encoder::Params& p = params(), QSize sourceSize = {704, 424})
        : source(desktop(sourceSize))
    {
        encoder.configure(p);
    }
    std::optional<H264Encoder::Frame> next(int n, QSize size = {640, 360}, bool keyframe = false)
    {
        return encode(encoder, moving(source, n, size), keyframe);
    }
};

// The least PSNR a decoded picture has against its source at CRF 23; a range or matrix mix-up between the
// two ends, or a picture predicted from the wrong reference, falls far below it.
constexpr double goodPsnr = 36;

} // namespace

class H264CodecTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void movingPicturesComeBackAsPainted()
    {
        Stream s;
        const QSize size(640, 360);
        for (int n = 0; n < 30; ++n) {
            const QImage painted = moving(s.source, n, size);
            const auto frame = encode(s.encoder, painted);
            QVERIFY(frame);
            QCOMPARE(frame->keyframe, n == 0);
            QCOMPARE(frame->size, size);
            const auto decoded = s.decoder.decode(frame->bytes);
            QVERIFY2(decoded.ok(), qPrintable(describe(decoded)));
            QCOMPARE(decoded.picture.size(), size);
            QCOMPARE(decoded.picture.format(), QImage::Format_RGB32);
            const double quality = psnr(painted, decoded.picture);
            QVERIFY2(quality >= goodPsnr,
                     qPrintable(QStringLiteral("picture %1: %2 dB").arg(n).arg(quality)));
        }
    }

    // Full range on both ends: black stays black and white stays white (a range mismatch moves them by 16),
    // and the matrix keeps colours where they were.
    void coloursKeepTheirValues_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::newRow("black") << QColor(0, 0, 0);
        QTest::newRow("white") << QColor(255, 255, 255);
        QTest::newRow("grey") << QColor(128, 128, 128);
        QTest::newRow("red") << QColor(220, 20, 30);
        QTest::newRow("green") << QColor(20, 200, 40);
        QTest::newRow("blue") << QColor(30, 40, 230);
        QTest::newRow("near white") << QColor(250, 248, 245);
        QTest::newRow("near black") << QColor(6, 8, 10);
    }
    void coloursKeepTheirValues()
    {
        QFETCH(QColor, colour);
        H264Encoder encoder;
        QVERIFY(encoder.configure(params(18)));
        H264Decoder decoder;
        QImage picture(128, 96, QImage::Format_RGB32);
        picture.fill(colour);
        const auto frame = encode(encoder, picture);
        QVERIFY(frame);
        const auto decoded = decoder.decode(frame->bytes);
        QVERIFY2(decoded.ok(), qPrintable(describe(decoded)));
        const QRgb got = decoded.picture.pixel(64, 48);
        const int error =
            std::max({std::abs(qRed(got) - colour.red()), std::abs(qGreen(got) - colour.green()),
                      std::abs(qBlue(got) - colour.blue())});
        QVERIFY2(
            error <= 4,
            qPrintable(QStringLiteral("got %1, %2, %3").arg(qRed(got)).arg(qGreen(got)).arg(qBlue(got))));
        QCOMPARE(qAlpha(got), 255);
    }

    void forcedKeyframeStartsADecoder()
    {
        Stream s;
        QVERIFY(s.next(0));
        QVERIFY(s.next(1));
        const auto forced = s.next(2, {640, 360}, true);
        QVERIFY(forced);
        QVERIFY(forced->keyframe);
        const auto after = s.next(3);
        QVERIFY(after);
        QVERIFY(!after->keyframe);
        // A decoder that never saw the pictures before the forced one decodes from it on.
        H264Decoder late;
        const auto first = late.decode(forced->bytes);
        QVERIFY2(first.ok(), qPrintable(describe(first)));
        QVERIFY(psnr(moving(s.source, 2, {640, 360}), first.picture) >= goodPsnr);
        const auto second = late.decode(after->bytes);
        QVERIFY2(second.ok(), qPrintable(describe(second)));
        QVERIFY(psnr(moving(s.source, 3, {640, 360}), second.picture) >= goodPsnr);
    }

    void sizeChangeStartsWithKeyframe_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("smaller, not a multiple of 16") << QSize(640, 360) << QSize(482, 270);
        QTest::newRow("larger") << QSize(320, 180) << QSize(640, 400);
        QTest::newRow("width only") << QSize(640, 360) << QSize(600, 360);
    }
    void sizeChangeStartsWithKeyframe()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        Stream s;
        for (int n = 0; n < 4; ++n) {
            const auto frame = s.next(n, from);
            QVERIFY(frame);
            QVERIFY(s.decoder.decode(frame->bytes).ok());
        }
        for (int n = 4; n < 8; ++n) {
            const auto frame = s.next(n, to);
            QVERIFY(frame);
            QCOMPARE(frame->keyframe, n == 4);
            QCOMPARE(frame->size, to);
            const auto decoded = s.decoder.decode(frame->bytes);
            QVERIFY2(decoded.ok(), qPrintable(describe(decoded)));
            QCOMPARE(decoded.picture.size(), to);
            QVERIFY(psnr(moving(s.source, n, to), decoded.picture) >= goodPsnr);
        }
    }

    // What changes of parameters cost: a new frame rate or intra refresh starts a new stream with a keyframe,
    // a new quality or rate limit goes on without one.
    void parameterChanges_data()
    {
        QTest::addColumn<H264Encoder::Params>("changed");
        QTest::addColumn<bool>("keyframe");
        H264Encoder::Params p = params();
        p.crf = 30;
        QTest::newRow("quality") << p << false;
        p = params();
        p.maxKbps = 3000;
        QTest::newRow("rate limit") << p << false;
        p = params();
        p.bufferMs = 500;
        QTest::newRow("rate buffer") << p << false;
        p = params();
        p.fps = 60;
        QTest::newRow("frame rate") << p << true;
        p = params();
        p.intraRefresh = true;
        QTest::newRow("intra refresh") << p << true;
        QTest::newRow("the same") << params() << false;
    }
    void parameterChanges()
    {
        QFETCH(H264Encoder::Params, changed);
        QFETCH(bool, keyframe);
        Stream s;
        for (int n = 0; n < 3; ++n)
            QVERIFY(s.decoder.decode(s.next(n)->bytes).ok());
        QVERIFY(s.encoder.configure(changed));
        QCOMPARE(s.encoder.params(), changed);
        for (int n = 3; n < 6; ++n) {
            const auto frame = s.next(n);
            QVERIFY(frame);
            QCOMPARE(frame->keyframe, keyframe && n == 3);
            const auto decoded = s.decoder.decode(frame->bytes);
            QVERIFY2(decoded.ok(), qPrintable(describe(decoded)));
        }
    }

    // A picture lost on the way: the next one is reported corrupt (libavcodec alone would show it, predicted
    // from the wrong picture), and the ones after it wait for a keyframe, which decodes as painted.
    void lostPictureIsReportedUntilKeyframe_data()
    {
        QTest::addColumn<int>("lost");
        QTest::newRow("the first after the keyframe") << 1;
        QTest::newRow("mid-stream") << 5;
        QTest::newRow("two in a row") << -5; // pictures 5 and 6
    }
    void lostPictureIsReportedUntilKeyframe()
    {
        QFETCH(int, lost);
        const int first = std::abs(lost), last = lost < 0 ? first + 1 : first;
        Stream s;
        for (int n = 0; n < first; ++n)
            QVERIFY(s.decoder.decode(s.next(n)->bytes).ok());
        for (int n = first; n <= last; ++n)
            QVERIFY(s.next(n));
        QCOMPARE(errorOf(s.decoder.decode(s.next(last + 1)->bytes)), int(Error::Corrupt));
        QCOMPARE(errorOf(s.decoder.decode(s.next(last + 2)->bytes)), int(Error::NeedKeyframe));
        QCOMPARE(errorOf(s.decoder.decode(s.next(last + 3)->bytes)), int(Error::NeedKeyframe));
        const auto keyframe = s.next(last + 4, {640, 360}, true);
        const auto decoded = s.decoder.decode(keyframe->bytes);
        QVERIFY2(decoded.ok(), qPrintable(describe(decoded)));
        QVERIFY(psnr(moving(s.source, last + 4, {640, 360}), decoded.picture) >= goodPsnr);
        const auto next = s.decoder.decode(s.next(last + 5)->bytes);
        QVERIFY2(next.ok(), qPrintable(describe(next)));
        QVERIFY(psnr(moving(s.source, last + 5, {640, 360}), next.picture) >= goodPsnr);
    }

    void decodingStartsOnlyAtKeyframe()
    {
        Stream s;
        const auto keyframe = s.next(0);
        const auto predicted = s.next(1);
        H264Decoder decoder;
        QCOMPARE(errorOf(decoder.decode(predicted->bytes)), int(Error::NeedKeyframe));
        QVERIFY(decoder.decode(keyframe->bytes).ok());
        QVERIFY(decoder.decode(predicted->bytes).ok());
    }

    // Frame numbers wrap around within the stream (soon with intra refresh, whose sweep period bounds them);
    // a long stream must not be taken for one with a gap. The sweeps are not keyframes.
    void longIntraRefreshStreamDecodesThroughout()
    {
        H264Encoder::Params p = params();
        p.intraRefresh = true;
        p.fps = 10;
        Stream s(p);
        int keyframes = 0;
        for (int n = 0; n < 300; ++n) {
            const auto frame = s.next(n);
            QVERIFY(frame);
            keyframes += frame->keyframe;
            const auto decoded = s.decoder.decode(frame->bytes);
            QVERIFY2(decoded.ok(),
                     qPrintable(QStringLiteral("picture %1: %2").arg(n).arg(describe(decoded))));
            if (n % 50 == 49)
                QVERIFY(psnr(moving(s.source, n, {640, 360}), decoded.picture) >= goodPsnr);
        }
        QCOMPARE(keyframes, 1);
    }

    void badBytesAreErrorsAndAKeyframeRecovers_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        Stream s;
        const QByteArray keyframe = s.next(0)->bytes;
        const QByteArray predicted = s.next(1)->bytes;
        QTest::newRow("empty") << QByteArray() << int(Error::Corrupt);
        QTest::newRow("text") << QByteArray("not a video stream, just words") << int(Error::Corrupt);
        QTest::newRow("zeros") << QByteArray(4096, '\0') << int(Error::Corrupt);
        QTest::newRow("start codes and noise")
            << QByteArray::fromHex("00000001658877665544332211000001") << int(Error::Corrupt);
        QTest::newRow("keyframe, first half") << keyframe.left(keyframe.size() / 2) << int(Error::Corrupt);
        QByteArray corrupt = keyframe;
        for (qsizetype i = corrupt.size() / 2; i < corrupt.size(); i += 3)
            corrupt[i] = char(0xff);
        QTest::newRow("keyframe, second half overwritten") << corrupt << int(Error::Corrupt);
        QTest::newRow("two pictures in one") << predicted + s.next(2)->bytes << int(Error::Corrupt);
        QTest::newRow("too many bytes")
            << keyframe + QByteArray(H264Decoder::maxInputBytes, '\0') << int(Error::TooLarge);
        // Each NAL unit costs libavcodec a few KiB however small it is.
        const QByteArray emptyNalUnits =
            QByteArray::fromHex("00000100").repeated(H264UnitReader::maxNalUnits + 1);
        QTest::newRow("empty NAL units") << emptyNalUnits << int(Error::TooLarge);
        QTest::newRow("a keyframe among too many NAL units")
            << keyframe + emptyNalUnits << int(Error::TooLarge);
        QRandomGenerator noise(5);
        QByteArray random(20000, Qt::Uninitialized);
        for (auto& c : random)
            c = char(noise.bounded(256));
        QTest::newRow("random bytes after a keyframe's headers")
            << keyframe.left(keyframe.indexOf(QByteArray::fromHex("00000165")) + 4) + random
            << int(Error::Corrupt);
    }
    void badBytesAreErrorsAndAKeyframeRecovers()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        Stream s;
        const auto keyframe = s.next(0);
        QVERIFY(s.decoder.decode(keyframe->bytes).ok());
        const auto result = s.decoder.decode(bytes);
        QVERIFY(result.picture.isNull());
        QCOMPARE(errorOf(result), error);
        // The decoder has forgotten its reference: the next predicted picture waits for a keyframe, which
        // decodes as painted.
        QCOMPARE(errorOf(s.decoder.decode(s.next(1)->bytes)), int(Error::NeedKeyframe));
        const auto again = s.next(2, {640, 360}, true);
        const auto decoded = s.decoder.decode(again->bytes);
        QVERIFY2(decoded.ok(), qPrintable(describe(decoded)));
        QVERIFY(psnr(moving(s.source, 2, {640, 360}), decoded.picture) >= goodPsnr);
    }

    // A stream whose pictures are larger than the decoder takes is refused before a picture is made.
    void refusesPictureLargerThanLimit()
    {
        H264Encoder encoder;
        QVERIFY(encoder.configure(params(40)));
        const QSize size(8192, 4096); // more pixels than an 8K display
        QVERIFY(qint64(size.width()) * size.height() > H264Decoder::maxPixels);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const auto frame = encode(encoder, picture);
        QVERIFY(frame);
        H264Decoder decoder;
        const auto result = decoder.decode(frame->bytes);
        QVERIFY(result.picture.isNull());
        QCOMPARE(errorOf(result), int(Error::TooLarge));
    }

    void encoderRefusesWhatItCannotEncode_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("strideExtra");
        QTest::newRow("odd width") << QSize(641, 360) << 0;
        QTest::newRow("odd height") << QSize(640, 361) << 0;
        QTest::newRow("empty") << QSize(0, 0) << 0;
        QTest::newRow("too wide") << QSize(H264Encoder::maxWidth + 2, 16) << 0;
        QTest::newRow("too high") << QSize(16, H264Encoder::maxHeight + 2) << 0;
        QTest::newRow("stride shorter than a row") << QSize(64, 64) << -4;
    }
    void encoderRefusesWhatItCannotEncode()
    {
        QFETCH(QSize, size);
        QFETCH(int, strideExtra);
        H264Encoder encoder;
        QVERIFY(encoder.configure(params()));
        std::vector<uint8_t> pixels(size_t(std::max(size.width(), 1)) * 4 *
                                    size_t(std::max(size.height(), 1)));
        QVERIFY(!encoder.encode(pixels.data(), size.width(), size.height(), size.width() * 4 + strideExtra,
                                false));
        // The encoder is still of use.
        QImage fine(64, 64, QImage::Format_RGB32);
        fine.fill(Qt::gray);
        const auto frame = encode(encoder, fine);
        QVERIFY(frame);
        QVERIFY(frame->keyframe);
    }

    void encoderRefusesBadParams_data()
    {
        QTest::addColumn<H264Encoder::Params>("bad");
        H264Encoder::Params p = params();
        p.fps = 0;
        QTest::newRow("no frame rate") << p;
        p = params();
        p.crf = 52;
        QTest::newRow("quality beyond 51") << p;
        p = params();
        p.crf = -1;
        QTest::newRow("negative quality") << p;
        p = params();
        p.maxKbps = 0;
        QTest::newRow("no rate") << p;
        p = params();
        p.bufferMs = -1;
        QTest::newRow("negative buffer") << p;
    }
    void encoderRefusesBadParams()
    {
        QFETCH(H264Encoder::Params, bad);
        H264Encoder encoder;
        QVERIFY(encoder.configure(params(30)));
        QVERIFY(!encoder.configure(bad));
        QCOMPARE(encoder.params(), params(30));
    }

    // A new quality ceiling mid-stream changes what the pictures after it cost, with no keyframe.
    void qualityChangeTakesEffect()
    {
        const QSize size(640, 360);
        H264Encoder::Params p = params(18);
        Stream s(p);
        QVERIFY(s.next(0, size));
        auto bytesOf = [&](int from) {
            qsizetype total = 0;
            for (int n = from; n < from + 10; ++n) {
                const auto frame = encode(s.encoder, busy(s.source, n, size));
                if (!frame || frame->keyframe)
                    return qsizetype(-1);
                total += frame->bytes.size();
            }
            return total;
        };
        const qsizetype fine = bytesOf(1);
        p.crf = 40;
        QVERIFY(s.encoder.configure(p));
        const qsizetype coarse = bytesOf(11);
        // Less than the 6-steps-a-half rule would say: block types and motion vectors of a busy picture stay.
        QVERIFY2(coarse > 0 && coarse * 2 < fine,
                 qPrintable(QStringLiteral("%1 B, then %2 B").arg(fine).arg(coarse)));
    }

    // A lower rate limit set mid-stream holds the pictures after it near the new bound, with no keyframe;
    // a higher one lets quality come back.
    void rateLimitHoldsPicturesNearTheBound()
    {
        const QSize size(960, 540);
        H264Encoder::Params p = params(18, 100000);
        Stream s(p, {1024, 604});
        auto frameBytes = [&](int from, int count, qsizetype* largest) {
            qsizetype total = 0;
            *largest = 0;
            for (int n = from; n < from + count; ++n) {
                const auto frame = encode(s.encoder, busy(s.source, n, size));
                if (!frame || frame->keyframe)
                    return qsizetype(-1);
                total += frame->bytes.size();
                *largest = std::max(*largest, frame->bytes.size());
            }
            return total / count;
        };
        QVERIFY(s.next(0, size));
        qsizetype largest = 0;
        const qsizetype free = frameBytes(1, 20, &largest);
        // 12500 bytes a picture at 30 fps: a bound this material can keep to (at quantiser 51 its pictures
        // still take 7-8 KB).
        p.maxKbps = 3000;
        QVERIFY(s.encoder.configure(p));
        qsizetype largestLimited = 0;
        const qsizetype limited = frameBytes(21, 30, &largestLimited);
        const qsizetype bound = p.maxKbps * 1000 / 8 / p.fps;
        const QString figures = QStringLiteral("free %1 B, limited %2 B (largest %3 B), bound %4 B")
                                    .arg(free)
                                    .arg(limited)
                                    .arg(largestLimited)
                                    .arg(bound);
        QVERIFY2(free > 2 * bound, qPrintable(figures)); // the limit had something to do
        QVERIFY2(limited > 0 && limited <= bound * 11 / 10, qPrintable(figures));
        QVERIFY2(largestLimited <= bound * 3 / 2, qPrintable(figures));
        p.maxKbps = 100000;
        QVERIFY(s.encoder.configure(p));
        const qsizetype freeAgain = frameBytes(51, 10, &largest);
        QVERIFY2(freeAgain > 2 * limited,
                 qPrintable(figures + QStringLiteral(", free again %1 B").arg(freeAgain)));
    }

    // On a link too slow for a keyframe at the quality ceiling the keyframe comes coarse, and the pictures
    // after it refine it within their share of the link, rather than one of them redrawing all the detail.
    void slowLinkStartsCoarseAndRefines()
    {
        const QSize size(960, 540);
        const H264Encoder::Params p = params(20, 2000);
        const qsizetype share = p.maxKbps * 1000 / 8 / p.fps; // 8333 bytes a picture
        Stream s(p, {1024, 604});
        const QImage still = moving(s.source, 0, size);
        QList<qsizetype> sizes;
        QList<double> quality;
        for (int n = 0; n < 40; ++n) {
            const auto frame = encode(s.encoder, still);
            QVERIFY(frame);
            QCOMPARE(frame->keyframe, n == 0);
            const auto decoded = s.decoder.decode(frame->bytes);
            QVERIFY2(decoded.ok(), qPrintable(describe(decoded)));
            sizes.append(frame->bytes.size());
            quality.append(psnr(still, decoded.picture));
        }
        QString figures;
        for (int n = 0; n < sizes.size(); ++n)
            figures += QStringLiteral("%1 B %2 dB, ").arg(sizes[n]).arg(quality[n], 0, 'f', 1);
        QVERIFY2(*std::max_element(sizes.begin() + 1, sizes.end()) <= share * 3 / 2, qPrintable(figures));
        QVERIFY2(quality.last() >= quality.first() + 6, qPrintable(figures));
        QVERIFY2(quality.last() >= goodPsnr, qPrintable(figures));
    }
};

QTEST_GUILESS_MAIN(H264CodecTest)
#include "test_h264_codec.moc"
