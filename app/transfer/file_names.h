#pragma once

#include <QString>
#include <optional>

namespace tavro {

// Where received files go and what they are called: names from another device made safe, names that take
// nothing already there, the ".part" name a file has until it is complete. Works on the file system only;
// any thread.
class FileNames {
public:
    // A safe file name: no folders, no reserved or control characters, no leading dots, not a reserved device
    // name, at most 180 UTF-16 units and short enough in UTF-8 for any Linux file system. Never ends in
    // ".part" (that dot becomes "_"): the ending is kept for the files partPath names.
    static QString sanitize(const QString& name);
    // "{directory}/{name}", or "{base} ({n}){extension}" for the first n >= 1 such that neither the candidate
    // nor its partPath exists.
    static QString uniquePath(const QString& directory, const QString& name);
    // The name a file has while it is being received: "{path}.part".
    static QString partPath(const QString& path);
    // Deletes the files in `dir` (not in its subfolders) whose names end in exactly ".part": no sanitised
    // name does, so they are unfinished files of this program, never received ones. Returns how many were
    // deleted.
    static int removeStaleParts(const QString& dir);
    // The folder for received files: "KELVANE TAVRO" in the user's downloads folder (documents folder when
    // there is none), created with its parents when missing.
    static QString defaultSaveDir();
    // "{HOME}/Desktop" when HOME is set and that folder exists; none otherwise.
    static std::optional<QString> desktopDirectory();
    // `dir`, created when missing; none with the reason in `error` when it cannot be made.
    static std::optional<QString> ensureFolder(const QString& dir, QString* error);
};

} // namespace tavro
