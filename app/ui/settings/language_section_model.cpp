/*
 * Maps the rows of the language list to stored codes and back: codes() fixes the order that
 * names(), index() and choose() share, and the settings' change signal makes the index and the
 * note be read again.
 */
#include "ui/settings/language_section_model.h"

#include "core/app_settings.h"
#include "ui/ui_language.h"

namespace tavro {

LanguageSectionModel::LanguageSectionModel(AppSettings& settings, QString startedWith, QObject* parent)
    : QObject(parent), m_settings(settings), m_startedWith(std::move(startedWith))
{
    connect(&m_settings, &AppSettings::changed, this, &LanguageSectionModel::changed);
}

QStringList LanguageSectionModel::codes()
{
    return QStringList{QString(), QStringLiteral("en")} + UiLanguage::shipped();
}

QStringList LanguageSectionModel::names() const
{
    QStringList out{tr("System default")};
    const QStringList all = codes();
    // Starts at 1: row 0, the empty code, already has its translated text.
    for (qsizetype i = 1; i < all.size(); ++i)
        out << UiLanguage::nativeName(all.at(i));
    return out;
}

int LanguageSectionModel::index() const
{
    const int i = int(codes().indexOf(m_settings.language()));
    // A stored code outside the list shows as row 0; the setting itself stays untouched.
    return i < 0 ? 0 : i;
}

QString LanguageSectionModel::note() const
{
    return codes().at(index()) == m_startedWith ? QString() : tr("Applies after a restart");
}

void LanguageSectionModel::choose(int i)
{
    const QStringList all = codes();
    if (i < 0 || i >= all.size())
        return;
    m_settings.setLanguage(all.at(i));
}

} // namespace tavro
