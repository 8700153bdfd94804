#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace tavro {

// The languages the window's texts are shipped in, and putting one of them in place. The translations are
// built into the program (":/i18n/kelvane-tavro_<code>.qm"); English is the source and needs none. The
// command line never installs a translator: its output stays English for the scripts that read it.
namespace UiLanguage {

// The shipped translations by locale name, in the order Settings lists them after English.
const QStringList& shipped();
// A language's name in that language ("Deutsch", "日本語"); "English" for "en", empty for an unknown code.
QString nativeName(const QString& code);
// The locale the texts follow for a stored choice: the system's for an empty or unknown code.
QLocale localeFor(const QString& code, const QLocale& system = QLocale::system());

// Installs on `app` the program's translation for `locale` and Qt's own (the buttons of the standard
// dialogs), and makes `locale` the default for numbers and dates. Main thread, once, before the first window
// is made: texts made earlier stay as they were. Returns the shipped language now shown ("de", "pt_BR"), or
// empty when the texts stay English.
QString install(QCoreApplication& app, const QLocale& locale);

} // namespace UiLanguage

} // namespace tavro
