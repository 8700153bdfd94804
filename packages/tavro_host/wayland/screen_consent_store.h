#pragma once

// Keeps the desktop portal's restore token beside the program's settings, so that later starts (and
// `--background` starts) reuse the screen sharing the user allowed, without a dialog. The file is readable by
// this user only: the token lets this user's programs skip the dialog.

#include <QString>

namespace tavro {

class ScreenConsentStore {
public:
    // `filePath` empty: `defaultFilePath()`.
    explicit ScreenConsentStore(QString filePath = {});

    // "screen-consent.ini" in the folder of the program's settings.
    static QString defaultFilePath();

    // The stored token, empty when there is none or it cannot be read.
    QString token() const;
    // Stores `token` (empty forgets it). False when it could not be written.
    bool setToken(const QString& token);

private:
    QString m_path;
};

} // namespace tavro
