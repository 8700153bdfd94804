#pragma once

// Start at sign-in: the XDG autostart entry "kelvane-tavro.desktop" in the "autostart" folder of the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config). Desktop sessions that follow the XDG autostart
// convention start its Exec line when the user signs in: the program's executable with "--background"; its
// icon is the one the installed program puts in the hicolor theme.
//
// The entry holds no state of its own: the file is there exactly while start at sign-in is on. Main thread.

#include <QString>

namespace tavro {

class AutostartEntry {
public:
    static inline const QString fileName = QStringLiteral("kelvane-tavro.desktop");

    // `configDir` empty: the user's configuration folder; `executable` empty: this program's absolute path.
    explicit AutostartEntry(QString configDir = {}, QString executable = {});

    // Writes the entry (whole, replacing any earlier one) or removes it. True when afterwards the entry is
    // there (on) or is not (off). False for "on" when the executable's path is not absolute or holds a line
    // break.
    bool set(bool on);

    // The entry's path.
    QString path() const;

    // The entry's text for `executable`.
    static QByteArray contents(const QString& executable);

    // `argument` as one argument of a desktop entry's Exec line, quoted when it needs to be, and escaped for
    // the entry's string syntax.
    static QString execArgument(const QString& argument);

private:
    const QString m_configDir;
    const QString m_executable;
};

} // namespace tavro
