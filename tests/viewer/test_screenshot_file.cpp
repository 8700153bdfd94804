// Saving what the viewer shows: the file holds the picture losslessly, its name keeps a hostile peer name
// harmless, and an existing file is never replaced.

#include "viewer/screenshot_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;

// Checks file naming apart from saving: names() feeds peer names to fileName with a fixed time,
// and the other tests call save on real temporary directories. Passing the time in makes the names
// predictable and lets two saves collide on purpose. Failures are expected as an error in the
// Result.
class ScreenshotFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Separators, dots and control characters vanish from the peer name, "host" stands in when
    // nothing is left, and the name is cut to 48 characters before it goes into the pattern. The
    // 200 letters in the last row therefore become 48.
    void names_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << QStringLiteral("Studio PC")
                               << QStringLiteral("Screenshot of Studio PC 2027-01-05 10.20.30.png");
        QTest::newRow("path parts") << QStringLiteral("../../etc/passwd")
                                    << QStringLiteral("Screenshot of etcpasswd 2027-01-05 10.20.30.png");
        QTest::newRow("controls and slashes")
            << QStringLiteral("a\nb/\\c\x1b[31m")
            << QStringLiteral("Screenshot of abc31m 2027-01-05 10.20.30.png");
        QTest::newRow("nothing left")
            << QStringLiteral("/././") << QStringLiteral("Screenshot of host 2027-01-05 10.20.30.png");
        QTest::newRow("long")
            << QString(200, u'x')
            << QStringLiteral("Screenshot of %1 2027-01-05 10.20.30.png").arg(QString(48, u'x'));
    }
    void names()
    {
        QFETCH(QString, peer);
        QFETCH(QString, file);
        const QDateTime when(QDate(2027, 1, 5), QTime(10, 20, 30));
        QCOMPARE(ScreenshotFile::fileName(peer, when), file);
    }

    void savesExactlyAndNeverReplaces()
    {
        QTemporaryDir dir;
        QImage picture(97, 31, QImage::Format_RGB32);
        // Gives neighbouring pixels unlike colours, so lossy saving would show. The shift binds
        // tighter than the or, so the product fills the low 24 bits and alpha stays ff: x = 1, y =
        // 0 gives 0xff9e3779.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, 0xff000000u | quint32(x * 2654435761u + y * 40503u) >> 8);
        const QDateTime when(QDate(2027, 1, 5), QTime(10, 20, 30));
        const Result<QString> first = ScreenshotFile::save(picture, QStringLiteral("Host"), dir.path(), when);
        QVERIFY(first);
        // The same name and second as before, so save has to find a free name by adding (2).
        const Result<QString> second =
            ScreenshotFile::save(picture, QStringLiteral("Host"), dir.path(), when);
        QVERIFY(second);
        QVERIFY(first.value() != second.value());
        QCOMPARE(QFileInfo(second.value()).fileName(),
                 QStringLiteral("Screenshot of Host 2027-01-05 10.20.30 (2).png"));
        // Exactly two files also means that no temporary file stays behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
        // QImage comparison takes the format into account, and a PNG may load in another one,
        // hence the conversion.
        QCOMPARE(QImage(first.value()).convertToFormat(QImage::Format_RGB32), picture);
    }

    void failuresAreSaid()
    {
        QTemporaryDir dir;
        QVERIFY(!ScreenshotFile::save(QImage(), QStringLiteral("Host"), dir.path()));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(0xff808080u);
        // The folder does not exist, and save reports this instead of creating it.
        const Result<QString> missing =
            ScreenshotFile::save(picture, QStringLiteral("Host"), dir.filePath(QStringLiteral("no/such")));
        QVERIFY(!missing);
        QVERIFY(missing.error().text().startsWith(QStringLiteral("Could not write")));
    }
};

QTEST_GUILESS_MAIN(ScreenshotFileTest)
#include "test_screenshot_file.moc"
