/*
 * Checks the shipped translations at each stage: the .ts files in the source tree, the translators
 * installed into the running program, and the desktop and metainfo files. Most tests take their
 * codes from UiLanguage::shipped(), so a newly shipped language is checked without a new row. The
 * file checks need the source directory from the environment, and one of them runs lupdate.
 * Installing a language changes the whole process, so the translators and the default locale are
 * reset after each test.
 */
#include "ts_file.h"
#include "ui/home/home_texts.h"
#include "ui/ui_language.h"
#include "ui/viewer/viewer_texts.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace tavro;

namespace {

QString sourceDir()
{
    // When the variable is unset this is empty, and the paths built from it start at the file
    // system's root, where the files are not found.
    return qEnvironmentVariable("TAVRO_SOURCE_DIR");
}

QString tsPath(const QString& code)
{
    return sourceDir() + QStringLiteral("/translations/kelvane-tavro_") + code + QStringLiteral(".ts");
}

// How many plural forms Qt's rules give each shipped language (lrelease writes as many).
int pluralForms(const QString& code)
{
    if (code == QLatin1String("zh_CN") || code == QLatin1String("ja"))
        return 1;
    if (code == QLatin1String("pl"))
        return 3;
    // The fallback for a language not named above. One with another number of forms needs its own
    // case here, or its plural entries are reported as wrong.
    return 2;
}

QString shown(const TsEntry& e)
{
    // Serves both as the label in failure messages and as the key when sets of entries are
    // compared, so entries with equal context and source count as one.
    return e.context + QStringLiteral(": \"") + e.source + QLatin1Char('"');
}

QString translationOf(const TsFile& file, const QString& context, const QString& source)
{
    // Gives the first form of the first match. An unknown text, or an entry without forms, gives
    // an empty string, which cannot equal a text that is really shown.
    for (const TsEntry& e : file.entries)
        if (e.context == context && e.source == source)
            return e.forms.value(0);
    return {};
}

void removeTranslators()
{
    // findChildren returns a separate list, so deleting the translators in the loop does not
    // disturb the walk. Only those parented under the application object are found.
    const auto translators = QCoreApplication::instance()->findChildren<QTranslator*>();
    for (QTranslator* t : translators) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // Runs after every data row, also a failed one, so one language cannot leak into the next
        // row's texts or number formats.
        removeTranslators();
        QLocale::setDefault(QLocale::c());
    }

    void everyEntryIsTranslated_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString& code : UiLanguage::shipped())
            QTest::newRow(qPrintable(code)) << code;
    }

    // Finished, not empty, the same placeholders as the source in every form, and as many plural forms as
    // the language has. The failure names every entry that is not.
    void everyEntryIsTranslated()
    {
        QFETCH(QString, code);
        const TsFile file = readTsFile(tsPath(code));
        QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
        // lupdate names the language in full ("de_DE" for kelvane-tavro_de.ts).
        QCOMPARE(QLocale(file.language).name(), QLocale(code).name());
        // Guards against a file that parses to almost nothing, for which the loop below would find
        // no problem and pass.
        QVERIFY(file.entries.size() > 300);
        QStringList problems;
        for (const TsEntry& e : file.entries) {
            // lupdate keeps these entries for texts that have left the sources. They are no longer
            // shown, so their state does not matter.
            if (e.type == QLatin1String("vanished") || e.type == QLatin1String("obsolete"))
                continue;
            if (e.type == QLatin1String("unfinished")) {
                problems << shown(e) + QStringLiteral(" is unfinished");
                // One report is enough: an unfinished entry would often also be listed for empty
                // or missing forms.
                continue;
            }
            // Only counted texts have several forms. A Polish entry with two forms is reported as
            // "has 2 plural forms, not 3".
            if (e.numerus && e.forms.size() != pluralForms(code))
                problems << shown(e) + QStringLiteral(" has %1 plural forms, not %2")
                                           .arg(e.forms.size())
                                           .arg(pluralForms(code));
            // Each form is compared with the source on its own, so a %2 dropped from just one
            // plural form is still found.
            const QStringList wanted = placeholders(e.source);
            for (const QString& form : e.forms) {
                if (form.trimmed().isEmpty())
                    problems << shown(e) + QStringLiteral(" has an empty translation");
                else if (placeholders(form) != wanted)
                    problems << shown(e) + QStringLiteral(" -> \"") + form + QStringLiteral("\" has ") +
                                    placeholders(form).join(QLatin1Char(' ')) + QStringLiteral(", not ") +
                                    wanted.join(QLatin1Char(' '));
            }
        }
        // Checked after the loop so that a single run lists everything a translator has to do.
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 entries of %2 need a translator:\n  ")
                                                    .arg(problems.size())
                                                    .arg(tsPath(code)) +
                                                problems.join(QStringLiteral("\n  "))));
    }

    // The .ts files hold exactly the texts of today's sources: lupdate over the application finds no text
    // they lack and none they keep for nothing.
    void filesFollowTheSources()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The file does not exist yet, so lupdate has no earlier entries to merge and writes just
        // the texts it finds now.
        const QString fresh = dir.filePath(QStringLiteral("kelvane-tavro_de.ts"));
        QProcess lupdate;
        lupdate.start(QStringLiteral(TAVRO_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                       // The browser page's scripts are not the window's texts (and not QML's JavaScript).
                       QStringLiteral("-extensions"), QStringLiteral("cpp,h,qml"),
                       sourceDir() + QStringLiteral("/app"), QStringLiteral("-ts"), fresh});
        // Also false when lupdate could not be started. The exit code below means something only
        // once the process has finished.
        QVERIFY(lupdate.waitForFinished(50000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());
        // Unfinished entries stay in the set, because the fresh file has no translations at all.
        // Only entries already marked as gone are left out.
        const auto keys = [](const TsFile& f) {
            QSet<QString> out;
            for (const TsEntry& e : f.entries)
                if (e.type != QLatin1String("vanished") && e.type != QLatin1String("obsolete"))
                    out.insert(shown(e));
            return out;
        };
        const QSet<QString> now = keys(readTsFile(fresh));
        for (const QString& code : UiLanguage::shipped()) {
            const QSet<QString> shipped = keys(readTsFile(tsPath(code)));
            // A reworded text shows up twice: its new wording is missing from the shipped file and
            // its old wording is stale there.
            QStringList missing = (now - shipped).values();
            QStringList stale = (shipped - now).values();
            // QSet has no fixed order; sorting keeps the failure message the same from run to run.
            missing.sort();
            stale.sort();
            QVERIFY2(missing.isEmpty() && stale.isEmpty(),
                     qPrintable(QStringLiteral("%1 does not follow the sources; run ./dev translations.\n"
                                               "  new: %2\n  gone: %3")
                                    .arg(tsPath(code), missing.join(QStringLiteral("; ")),
                                         stale.join(QStringLiteral("; ")))));
        }
        // Two empty sets would agree with each other, so this makes sure that lupdate really found
        // the application's texts.
        QVERIFY(now.size() > 300);
    }

    void installedLanguageIsShown_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString& code : UiLanguage::shipped())
            QTest::newRow(qPrintable(code)) << code;
    }

    // The compiled translation is built into the program and reaches the text tables (their contexts are
    // the ones lupdate wrote), plurals included.
    void installedLanguageIsShown()
    {
        QFETCH(QString, code);
        const TsFile file = readTsFile(tsPath(code));
        QCOMPARE(UiLanguage::install(*QCoreApplication::instance(), UiLanguage::localeFor(code)), code);
        const QString title = HomeTexts::scanTitle(false);
        // The expected text comes from the .ts file rather than from this test, so a translator
        // can reword it freely. A compiled translation older than the .ts file fails here if this
        // text changed.
        QCOMPARE(title,
                 translationOf(file, QStringLiteral("HomeTexts"), QStringLiteral("Scanning your Wi-Fi…")));
        // Rules out a lookup that fell back to the source text. This holds for every row only
        // because English is not among the shipped codes.
        QVERIFY(title != QStringLiteral("Scanning your Wi-Fi…"));
        // Five needs the third form in Polish and the plural in German. The number must have
        // replaced %n, and the result must not be the English sentence.
        const QString five = HomeTexts::radarLabel(5);
        QVERIFY2(five.contains(QLatin1Char('5')) && !five.contains(QStringLiteral("%n")), qPrintable(five));
        QVERIFY(five != QStringLiteral("Scanning. 5 devices found"));
        // The default locale must follow the language too. Only the language part is compared, as
        // name() adds a territory: "de" becomes "de_DE".
        QCOMPARE(QLocale().name().left(2), code.left(2));
    }

    // English stays the source text, whether chosen, first in the system's list, or the fallback for a
    // language that is not shipped.
    void englishNeedsNoTranslation_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QLocale>("system");
        // The German system locale shows that a stored choice wins over the system's.
        QTest::newRow("chosen") << QStringLiteral("en") << QLocale(QLocale::German);
        QTest::newRow("system English") << QString() << QLocale(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("system not shipped") << QString() << QLocale(QLocale::Swahili);
        QTest::newRow("unknown stored code") << QStringLiteral("xx") << QLocale(QLocale::English);
    }

    void englishNeedsNoTranslation()
    {
        QFETCH(QString, stored);
        QFETCH(QLocale, system);
        // An empty result means that no translation was installed, in contrast to the code
        // returned for a shipped language.
        QCOMPARE(UiLanguage::install(*QCoreApplication::instance(), UiLanguage::localeFor(stored, system)),
                 QString());
        QCOMPARE(HomeTexts::scanTitle(false), QStringLiteral("Scanning your Wi-Fi…"));
        // Singular and plural must both read correctly in English, although install reported no
        // language.
        QCOMPARE(HomeTexts::radarLabel(1), QStringLiteral("Scanning. 1 device found"));
        QCOMPARE(HomeTexts::radarLabel(3), QStringLiteral("Scanning. 3 devices found"));
        QCOMPARE(ViewerTexts::grabNotice(2, QStringLiteral("studio"), QString(), true),
                 QStringLiteral("Copying 2 files to your Desktop…"));
    }

    // With nothing stored the system's locale decides; a regional variant finds its language.
    void systemLocaleIsFollowed_data()
    {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<QString>("shown");
        QTest::newRow("de_AT") << QLocale(QLocale::German, QLocale::Austria) << QStringLiteral("de");
        QTest::newRow("fr_CA") << QLocale(QLocale::French, QLocale::Canada) << QStringLiteral("fr");
        // The region stays in the expected code because this language is shipped as "pt_BR",
        // whereas de_AT and fr_CA are reduced to the bare language.
        QTest::newRow("pt_BR") << QLocale(QLocale::Portuguese, QLocale::Brazil) << QStringLiteral("pt_BR");
        QTest::newRow("ja_JP") << QLocale(QLocale::Japanese, QLocale::Japan) << QStringLiteral("ja");
    }

    void systemLocaleIsFollowed()
    {
        QFETCH(QLocale, system);
        // Within this function the name hides the helper shown() above.
        QFETCH(QString, shown);
        QCOMPARE(UiLanguage::install(*QCoreApplication::instance(), UiLanguage::localeFor(QString(), system)),
                 shown);
    }

    // The menu entry and the software centre's description speak the same languages as the window.
    void desktopFilesCarryEveryLanguage()
    {
        QFile desktop(sourceDir() + QStringLiteral("/dist/kelvane-tavro.desktop"));
        QVERIFY(desktop.open(QIODevice::ReadOnly));
        const QString entry = QString::fromUtf8(desktop.readAll());
        QFile metainfo(sourceDir() + QStringLiteral("/dist/io.kelvane.tavro.metainfo.xml.in"));
        QVERIFY(metainfo.open(QIODevice::ReadOnly));
        const QString meta = QString::fromUtf8(metainfo.readAll());
        // The component's own texts: the summary, the description's paragraphs and items, the captions; the
        // release notes stay English.
        const QString component = meta.left(meta.indexOf(QStringLiteral("<releases>")));
        // Matches opening tags without attributes, which are the English originals. A translated
        // element carries xml:lang and is therefore not counted.
        static const QRegularExpression english(QStringLiteral(R"(<(summary|p|li|caption)>)"));
        const qsizetype texts = component.count(english);
        // With no originals found, a file without any translation would satisfy the count below as
        // 0 of 0.
        QVERIFY(texts >= 10);
        for (const QString& code : UiLanguage::shipped()) {
            for (const char* key : {"GenericName", "Comment", "Keywords"}) {
                const QString line = QLatin1String(key) + QLatin1Char('[') + code + QStringLiteral("]=");
                // The newline ties the key to the start of a line, so "Comment[de]=" is not found
                // in the middle of another entry.
                QVERIFY2(entry.contains(QLatin1Char('\n') + line), qPrintable(line));
            }
            const QString lang = QStringLiteral("xml:lang=\"%1\"").arg(code);
            QVERIFY2(
                component.count(lang) == texts,
                qPrintable(
                    QStringLiteral("%1: %2 of %3 texts").arg(code).arg(component.count(lang)).arg(texts)));
        }
    }

    void everyLanguageHasItsOwnName()
    {
        QSet<QString> names;
        for (const QString& code : UiLanguage::shipped()) {
            const QString name = UiLanguage::nativeName(code);
            QVERIFY2(!name.isEmpty(), qPrintable(code));
            names.insert(name);
        }
        // The set drops duplicates, so two codes sharing a name would make it smaller than the
        // list.
        QCOMPARE(names.size(), UiLanguage::shipped().size());
        QCOMPARE(UiLanguage::nativeName(QStringLiteral("de")), QStringLiteral("Deutsch"));
        QCOMPARE(UiLanguage::nativeName(QStringLiteral("ja")), QStringLiteral("日本語"));
        // An unknown code gives an empty name, which is what lets the loop above notice a shipped
        // language without one.
        QCOMPARE(UiLanguage::nativeName(QStringLiteral("xx")), QString());
    }
};

QTEST_GUILESS_MAIN(TranslationsTest)
#include "test_translations.moc"
