#pragma once

#include <QStringList>

namespace tavro {

// The regular files behind the paths a file grab found on the clipboard, in order: a path to a regular
// file (symbolic links followed) is taken as it is; a folder is listed recursively, following symbolic links
// but never entering the same folder twice; a folder that cannot be listed and anything else are skipped.
// Stops at `limit` files.
QStringList collectSelectedFiles(const QStringList& paths, int limit);

} // namespace tavro
