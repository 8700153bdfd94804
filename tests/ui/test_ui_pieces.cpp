/*
 * Checks drawing and layout code without opening a window. Painters draw into images in memory,
 * and single pixels or pixel counts are compared with what the geometry and colours call for, not
 * with a stored picture. The icon tests also gather the names written in the QML resources and
 * draw each one at several sizes. Layout and motion values are checked against small tables of
 * numbers.
 */
#include "artifacts.h"
#include "core/device_os.h"
#include "ui/shared/app_motion.h"
#include "ui/shared/icon_painter.h"
#include "ui/shared/logo_painter.h"
#include "ui/ui_layout.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace tavro;
using tavro::test::artifactPath;

namespace {
constexpr int logoSide = 400;

QImage renderLogo(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    LogoPainter::paint(painter, QRectF(QPointF(0, 0), size));
    return image;
}

// The pixel at a position given as fractions of the logo's side.
QColor at(const QImage& image, double fx, double fy, QPoint origin = {})
{
    // The cast drops the fraction: 0.995 gives column 398, while 1.0 would give 400, one past the
    // last column. The origin is for a logo that does not start at the image's corner.
    return image.pixelColor(origin.x() + int(fx * logoSide), origin.y() + int(fy * logoSide));
}

// Alpha must be exactly 255, whatever the tolerance. A negated check therefore also passes on a
// transparent or half-covered pixel.
bool near(const QColor& actual, const QColor& expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance && actual.alpha() == 255;
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

const QColor indigo(0x63, 0x66, 0xF1);
const QColor sky(0x38, 0xBD, 0xF8);
const QColor green(0x10, 0xB9, 0x81);
} // namespace

// Qt Test runs these private slots as tests. A slot ending in _data only fills the table for its
// namesake, which then runs once per row and reads the columns with QFETCH.
class UiPiecesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void logoFollowsItsGeometry()
    {
        const QImage image = renderLogo(QSize(logoSide, logoSide));
        QVERIFY(image.save(artifactPath(QStringLiteral("logo-400.png"))));

        // Outside the rounded square (corner radius 0.225 s) nothing is drawn; just inside it is opaque.
        QCOMPARE(at(image, 0.005, 0.005).alpha(), 0);
        QCOMPARE(at(image, 0.995, 0.005).alpha(), 0);
        QCOMPARE(at(image, 0.005, 0.995).alpha(), 0);
        // This tells a rounded corner from a square one: pixel (16, 16) is about 105 pixels from
        // the corner circle's centre at (90, 90), beyond the radius of 90. Pixel (48, 48), checked
        // below, is only about 59 away.
        QCOMPARE(at(image, 0.04, 0.04).alpha(), 0);
        QCOMPARE(at(image, 0.5, 0.02).alpha(), 255);
        QCOMPARE(at(image, 0.12, 0.12).alpha(), 255);

        // The first bar runs from indigo at x 0.25 to sky at x 0.75.
        const QColor nearStart = at(image, 0.28, 0.28);
        const QColor nearEnd = at(image, 0.72, 0.72);
        // The blend factor is the distance travelled along the bar: (0.28 - 0.25) / 0.5 is 0.06,
        // and (0.72 - 0.25) / 0.5 is 0.94.
        QVERIFY2(near(nearStart, mix(indigo, sky, 0.06), 10), qPrintable(nearStart.name()));
        QVERIFY2(near(nearEnd, mix(indigo, sky, 0.94), 10), qPrintable(nearEnd.name()));
        // It passes over the centre.
        QVERIFY(near(at(image, 0.5, 0.5), mix(indigo, sky, 0.5), 10));

        // The second bar is white on both sides of the centre...
        QVERIFY(near(at(image, 0.32, 0.68), Qt::white, 4));
        QVERIFY(near(at(image, 0.60, 0.40), Qt::white, 4));
        // ...but cut open next to the first bar (0.0575 to 0.0805 s from the centre along the bar).
        const double gap = 0.069 / std::sqrt(2.0);
        const QColor inGap = at(image, 0.5 + gap, 0.5 - gap);
        // The limits rule out both bars: white has 255 in each channel, and the first bar's green
        // is about 146 at the centre.
        QVERIFY2(inGap.red() < 90 && inGap.green() < 90, qPrintable(inGap.name()));

        // Green arcs at radii 0.105 s and 0.19 s from the bar's end (0.665, 0.335), opening away from it;
        // between them and behind the bar's end there is no green.
        const double d = 1 / std::sqrt(2.0);
        for (const double r : {0.105, 0.19})
            QVERIFY2(near(at(image, 0.665 + r * d, 0.335 - r * d), green, 6), qPrintable(QString::number(r)));
        const QColor between = at(image, 0.665 + 0.1475 * d, 0.335 - 0.1475 * d);
        QVERIFY2(!near(between, green, 40), qPrintable(between.name()));
        // 0.62 rad either side of the direction: inside the span at 0.5 rad, outside at 0.9 rad.
        const double bar = -M_PI / 4;
        // Angles count from the bar's own direction. Image y grows downwards, so -45 degrees
        // points up and to the right, and onArc(0) would be the outer point already checked in the
        // loop.
        const auto onArc = [&](double angle) {
            return at(image, 0.665 + 0.19 * std::cos(bar + angle), 0.335 + 0.19 * std::sin(bar + angle));
        };
        QVERIFY(near(onArc(0.5), green, 12));
        QVERIFY(near(onArc(-0.5), green, 12));
        QVERIFY(!near(onArc(0.9), green, 40));
        QVERIFY(!near(onArc(-0.9), green, 40));
    }

    void logoIsCentredInWideAreas()
    {
        // A 600 × 400 area draws the 400 square in its middle: 100 pixels free on the left.
        const QImage image = renderLogo(QSize(600, 400));
        QCOMPARE(image.pixelColor(50, 200).alpha(), 0);
        QCOMPARE(image.pixelColor(550, 200).alpha(), 0);
        QVERIFY(near(at(image, 0.72, 0.72, QPoint(100, 0)), mix(indigo, sky, 0.94), 10));
        QCOMPARE(LogoPainter::square(QRectF(0, 0, 600, 400)), QRectF(100, 0, 400, 400));
    }

    void everyIconDrawsInItsColour()
    {
        const QStringList names = IconPainter::names();
        for (const QString& name :
             {QStringLiteral("radar"), QStringLiteral("tune"), QStringLiteral("badge"),
              QStringLiteral("cast"), QStringLiteral("check_circle"), QStringLiteral("circle"),
              QStringLiteral("edit"), QStringLiteral("refresh"), QStringLiteral("arrow_forward")})
            QVERIFY2(names.contains(name), qPrintable(name));

        QImage sheet(56 * int(names.size()), 56, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(0x11, 0x14, 0x1F));
        QPainter sheetPainter(&sheet);
        for (int i = 0; i < names.size(); ++i)
            IconPainter::paint(sheetPainter, QRectF(56 * i + 4, 4, 48, 48), names[i],
                               QColor(0xE8, 0xEA, 0xF2));
        sheetPainter.end();
        QVERIFY(sheet.save(artifactPath(QStringLiteral("icons.png"))));

        for (const QString& name : names) {
            QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            IconPainter::paint(painter, QRectF(0, 0, 48, 48), name, QColor(0x10, 0xB9, 0x81));
            painter.end();
            // Counts only pixels of exactly the requested colour at full alpha. Blended edges do
            // not match, so an icon in another colour or drawn as a faint trace fails.
            int solid = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x)
                    if (image.pixelColor(x, y) == QColor(0x10, 0xB9, 0x81))
                        ++solid;
            QVERIFY2(solid > 20, qPrintable(name));
        }

        QImage blank(24, 24, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        QPainter painter(&blank);
        IconPainter::paint(painter, QRectF(0, 0, 24, 24), QStringLiteral("no-such-icon"), Qt::white);
        painter.end();
        QCOMPARE(blank, [] {
            QImage empty(24, 24, QImage::Format_ARGB32_Premultiplied);
            empty.fill(Qt::transparent);
            return empty;
        }());
    }

    // Every icon name written in the views' QML (an icon or iconName property, an Icon's name) and every
    // operating system's icon is one of the SVG files, and draws at each size the views give icons.
    void everyIconTheViewsNameIsDrawn_data()
    {
        QTest::addColumn<QString>("name");
        QSet<QString> used;
        // Takes the binding up to a comma, a closing brace or the line's end, so that a whole
        // expression is caught. From icon: on ? "a" : "b" the literal pattern then pulls out both
        // a and b.
        const QRegularExpression iconProperty(QStringLiteral("\\b(?:icon|iconName)\\s*:\\s*([^,}\\n]*)"));
        const QRegularExpression iconName(QStringLiteral("\\bIcon\\s*\\{[^}]*?\\bname\\s*:\\s*([^\\n]*)"));
        const QRegularExpression literal(QStringLiteral("\"([^\"]+)\""));
        QDirIterator qml(QStringLiteral(":/qt/qml/Tavro/ui"), {QStringLiteral("*.qml")}, QDir::Files,
                         QDirIterator::Subdirectories);
        int files = 0;
        while (qml.hasNext()) {
            QFile file(qml.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++files;
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpression* expression : {&iconProperty, &iconName})
                for (const QRegularExpressionMatch& binding : expression->globalMatch(text))
                    for (const QRegularExpressionMatch& name : literal.globalMatch(binding.captured(1)))
                        used << name.captured(1);
        }
        // These floors keep the test from passing on nothing. With the QML missing, or the
        // patterns no longer matching, only the operating systems' icons added below would be left
        // to draw.
        QVERIFY2(files > 40, "the views' QML is not in the resources");
        QVERIFY2(used.size() > 30, qPrintable(QStringList(used.begin(), used.end()).join(u' ')));
        for (const DeviceOs os : {DeviceOs::Windows, DeviceOs::Macos, DeviceOs::Android, DeviceOs::Ios,
                                  DeviceOs::Linux, DeviceOs::Unknown})
            used << IconPainter::osIcon(os);
        QStringList names(used.begin(), used.end());
        names.sort();
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyIconTheViewsNameIsDrawn()
    {
        QFETCH(QString, name);
        QVERIFY(IconPainter::names().contains(name));
        for (const int side : {16, 18, 20, 22, 24, 26, 28, 48}) {
            QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            IconPainter::paint(painter, QRectF(0, 0, side, side), name, green);
            painter.end();
            // Small icons can consist largely of blended edges, so half-covered pixels count here
            // too, not just the exact colour. The floor grows with the size in whole numbers: 4
            // pixels at 16, 6 at 26, 12 at 48.
            int covered = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    if (image.pixelColor(x, y).alpha() >= 128)
                        ++covered;
            QVERIFY2(covered >= side / 4,
                     qPrintable(QStringLiteral("%1 px: %2 pixels").arg(side).arg(covered)));
        }
    }

    void railFromSevenHundredSixty_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("rail");
        QTest::newRow("359") << 359.0 << false;
        QTest::newRow("759") << 759.0 << false;
        // Would come out as wide if the width were rounded to a whole number before the
        // comparison.
        QTest::newRow("759.5") << 759.5 << false;
        QTest::newRow("760") << 760.0 << true;
        QTest::newRow("1400") << 1400.0 << true;
    }
    void railFromSevenHundredSixty()
    {
        QFETCH(double, width);
        QFETCH(bool, rail);
        QCOMPARE(UiLayout::isWide(width), rail);
        QCOMPARE(UiLayout().useRail(width), rail);
    }

    void staggerDuration_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("ms");
        // The rows follow 260 + 50 × index, with the index held between 0 and 8: -3 counts as 0,
        // and 9 and 20 both give the 660 of index 8.
        QTest::newRow("negative") << -3 << 260;
        QTest::newRow("0") << 0 << 260;
        QTest::newRow("1") << 1 << 310;
        QTest::newRow("8") << 8 << 660;
        QTest::newRow("9") << 9 << 660;
        QTest::newRow("20") << 20 << 660;
    }
    void staggerDuration()
    {
        QFETCH(int, index);
        QFETCH(int, ms);
        QCOMPARE(UiLayout::staggerMs(index), ms);
    }

    void columnWidth()
    {
        // The margin comes off both sides and the result stays between 0 and the maximum: 1100 -
        // 40 is cut to 620, 400 - 40 is 360, and 30 - 40 becomes 0.
        QCOMPARE(UiLayout::columnWidth(1100, 620, 20), 620.0);
        QCOMPARE(UiLayout::columnWidth(400, 620, 20), 360.0);
        QCOMPARE(UiLayout::columnWidth(30, 620, 20), 0.0);
    }

    void motionOverride_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("reduced");
        QTest::newRow("reduced") << QByteArray("1") << true;
        QTest::newRow("full") << QByteArray("0") << false;
    }
    void motionOverride()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, reduced);
        // The variable is set only while the object is built, and reduced() is asked after it has
        // gone, so the override has to be taken in by the constructor. Unsetting it before the
        // checks also matters because a failed check returns at once and would leave it set for
        // later tests.
        qputenv(AppMotion::overrideVariable, value);
        AppMotion motion;
        qunsetenv(AppMotion::overrideVariable);
        QCOMPARE(motion.reduced(), reduced);
        for (const int ms : {160, 240, 260, 660, 1400, 3000})
            QCOMPARE(motion.of(ms), reduced ? 0 : ms);
    }
};

// Runs with a QCoreApplication only. Painting into a QImage works that way, but a test that needs
// a window or a QPixmap would need a GUI application.
QTEST_GUILESS_MAIN(UiPiecesTest)
#include "test_ui_pieces.moc"
