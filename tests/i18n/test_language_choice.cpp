/*
 * Drives the language section of the settings against a real settings file, checking which row is
 * selected, what gets stored and when the restart note shows. Each test starts from an empty
 * temporary directory, so the model, the settings object and the file agree before the first
 * choice. The model's second argument is the language the program started with. The note depends
 * on whether the stored code differs from it.
 */
#include "core/app_settings.h"
#include "ui/settings/language_section_model.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tavro;

class LanguageChoiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after the directory so that it is destroyed first, while its file's directory still
    // exists.
    std::unique_ptr<AppSettings> m_settings;

    QString path() const { return m_dir->filePath(QStringLiteral("settings.ini")); }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_settings = AppSettings::load(path());
        QVERIFY(m_settings);
    }

    void systemDefaultComesFirst()
    {
        LanguageSectionModel model(*m_settings, QString());
        const QStringList names = model.names();
        QCOMPARE(names.size(), 10);
        QCOMPARE(names.at(0), QStringLiteral("System default"));
        QCOMPARE(names.at(1), QStringLiteral("English"));
        QCOMPARE(names.at(2), QStringLiteral("Deutsch"));
        QCOMPARE(names.at(4), QStringLiteral("Español"));
        QCOMPARE(names.at(5), QStringLiteral("Português (Brasil)"));
        QCOMPARE(names.at(8), QStringLiteral("简体中文"));
        QCOMPARE(model.index(), 0);
        QCOMPARE(model.note(), QString());
    }

    // A choice is stored in the settings file at once and read back before the next start's first window;
    // until then the section says that it applies after a restart.
    void choiceIsStoredForTheNextStart()
    {
        LanguageSectionModel model(*m_settings, QString());
        QSignalSpy changed(&model, &LanguageSectionModel::changed);
        model.choose(7); // Polski
        QCOMPARE(m_settings->language(), QStringLiteral("pl"));
        QVERIFY(changed.count() >= 1);
        QCOMPARE(model.index(), 7);
        QCOMPARE(model.note(), QStringLiteral("Applies after a restart"));
        // Reads the file by path rather than through m_settings, which proves the choice reached
        // the disk without a separate save.
        QCOMPARE(AppSettings::storedLanguage(path()), QStringLiteral("pl"));

        model.choose(0);
        QCOMPARE(AppSettings::storedLanguage(path()), QString());
        QCOMPARE(model.note(), QString());
    }

    void startedLanguageHasNoNote()
    {
        QVERIFY(m_settings->setLanguage(QStringLiteral("ja")));
        LanguageSectionModel model(*m_settings, QStringLiteral("ja"));
        QCOMPARE(model.index(), 9);
        QCOMPARE(model.note(), QString());
        // Row 1 is English, so the stored code no longer matches the started "ja" and the note
        // appears.
        model.choose(1);
        QCOMPARE(model.note(), QStringLiteral("Applies after a restart"));
    }

    void outOfRangeChangesNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("negative") << -1;
        // Ten rows make 0 to 9 valid, so 10 is the first index past the end.
        QTest::newRow("past the end") << 10;
    }

    void outOfRangeChangesNothing()
    {
        QFETCH(int, index);
        // A stored code that is not the default makes an accidental reset to row 0 visible.
        QVERIFY(m_settings->setLanguage(QStringLiteral("fr")));
        LanguageSectionModel model(*m_settings, QStringLiteral("fr"));
        model.choose(index);
        QCOMPARE(m_settings->language(), QStringLiteral("fr"));
    }

    // A stored code this version does not ship (written by a newer one, or by hand) shows as the system's.
    void unknownStoredCodeShowsAsSystemDefault()
    {
        QVERIFY(m_settings->setLanguage(QStringLiteral("xx")));
        LanguageSectionModel model(*m_settings, QStringLiteral("xx"));
        QCOMPARE(model.index(), 0);
    }

    void noFileNoLanguage()
    {
        QCOMPARE(AppSettings::storedLanguage(m_dir->filePath(QStringLiteral("absent.ini"))), QString());
        // Looking up the language must not create the file as a side effect.
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("absent.ini"))));
    }
};

QTEST_GUILESS_MAIN(LanguageChoiceTest)
#include "test_language_choice.moc"
