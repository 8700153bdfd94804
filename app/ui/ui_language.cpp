#include "ui/ui_language.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

namespace tavro::UiLanguage {

namespace {
const QString translationsDir = QStringLiteral(":/i18n");
const QString programFile = QStringLiteral("kelvane-tavro");
} // namespace

const QStringList& shipped()
{
    static const QStringList codes{QStringLiteral("de"),    QStringLiteral("fr"), QStringLiteral("es"),
                                   QStringLiteral("pt_BR"), QStringLiteral("it"), QStringLiteral("pl"),
                                   QStringLiteral("zh_CN"), QStringLiteral("ja")};
    return codes;
}

QString nativeName(const QString& code)
{
    // Written out rather than asked of QLocale, whose names carry a region ("español de España") or leave out
    // the variant a user looks for ("português", "中文").
    static const QHash<QString, QString> names{
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("fr"), QStringLiteral("Français")},
        {QStringLiteral("es"), QStringLiteral("Español")},
        {QStringLiteral("pt_BR"), QStringLiteral("Português (Brasil)")},
        {QStringLiteral("it"), QStringLiteral("Italiano")},
        {QStringLiteral("pl"), QStringLiteral("Polski")},
        {QStringLiteral("zh_CN"), QStringLiteral("简体中文")},
        {QStringLiteral("ja"), QStringLiteral("日本語")},
    };
    return names.value(code);
}

QLocale localeFor(const QString& code, const QLocale& system)
{
    if (code == QLatin1String("en"))
        return QLocale(QLocale::English, QLocale::UnitedStates);
    if (shipped().contains(code))
        return QLocale(code);
    return system;
}

QString install(QCoreApplication& app, const QLocale& locale)
{
    QLocale::setDefault(locale);
    // Qt's translations come from the system (Debian's qt6-translations-l10n); without them the dialogs'
    // buttons stay English, nothing else changes.
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    // English first in the user's list means English, even when a shipped language comes after it.
    const QStringList wanted = locale.uiLanguages();
    if (wanted.isEmpty() || wanted.constFirst().startsWith(QLatin1String("en")))
        return {};
    auto* own = new QTranslator(&app);
    if (!own->load(locale, programFile, QStringLiteral("_"), translationsDir)) {
        delete own;
        return {};
    }
    QCoreApplication::installTranslator(own);
    // The file's own code ("pt_BR"), not the locale's full name ("pt_BR", but also "de_DE" for "de").
    const QString file = QFileInfo(own->filePath()).completeBaseName();
    return file.mid(programFile.size() + 1);
}

} // namespace tavro::UiLanguage
