// Cutting text to a bound in UTF-8 bytes, as names and attributes on the network are bounded.

#include "core/outside_text.h"

#include <QTest>

using namespace tavro;

class FitUtf8Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cutsBetweenCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QString>("expected");
        const QString euro = QString::fromUtf8("\xE2\x82\xAC");     // 3 bytes
        const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80"); // 4 bytes, a surrogate pair
        QTest::newRow("fits") << QStringLiteral("Desk") << 4 << QStringLiteral("Desk");
        QTest::newRow("ASCII cut") << QStringLiteral("Desk PC") << 4 << QStringLiteral("Desk");
        QTest::newRow("not inside a 3-byte character")
            << (QStringLiteral("ab") + euro) << 4 << QStringLiteral("ab");
        QTest::newRow("a 3-byte character that fits")
            << (QStringLiteral("a") + euro) << 4 << (QStringLiteral("a") + euro);
        QTest::newRow("not inside a 4-byte character")
            << (QStringLiteral("a") + grin) << 4 << QStringLiteral("a");
        QTest::newRow("nothing fits") << grin << 3 << QString();
        QTest::newRow("a bound of zero") << QStringLiteral("a") << 0 << QString();
        QTest::newRow("a bound below zero") << QStringLiteral("a") << -5 << QString();
    }
    void cutsBetweenCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, maxBytes);
        QFETCH(QString, expected);
        const QByteArray cut = OutsideText::fitUtf8(text.toUtf8(), maxBytes);
        QCOMPARE(QString::fromUtf8(cut), expected);
        QVERIFY(cut.size() <= std::max(maxBytes, 0));
    }
};

QTEST_GUILESS_MAIN(FitUtf8Test)
#include "test_fit_utf8.moc"
