#pragma once

#include "core/result.h"

#include <QDateTime>
#include <QImage>
#include <QString>

namespace tavro {

// Saves the picture a viewer shows as a PNG file, as the user's "Save screenshot" does.
class ScreenshotFile {
public:
    // A peer's name goes into the file name cut to this many characters.
    static constexpr int maxNameLength = 48;

    // The file name for a screenshot of `peerName` taken at `when`: "Screenshot of NAME YYYY-MM-DD
    // HH.MM.SS.png", the name (outside input) kept to letters, digits, spaces, '-' and '_' and cut to
    // `maxNameLength`; "host" when nothing is left.
    static QString fileName(const QString& peerName, const QDateTime& when);
    // The folder screenshots go to: the user's pictures folder, else the home folder.
    static QString folder();
    // Writes `picture` losslessly into `folder` under fileName(); never replaces a file (a number is added
    // to the name). The path written, or why nothing was.
    static Result<QString> save(const QImage& picture, const QString& peerName, const QString& folder,
                                const QDateTime& when = QDateTime::currentDateTime());
};

} // namespace tavro
