#pragma once

// The files a user copied: the local files among the URLs of the clipboard's URI list ("text/uri-list",
// else GNOME's "x-special/gnome-copied-files"), on the clipboard of the display the program's GUI
// application runs on, in the owner's order. Text, pictures and URLs of other kinds (http, files of other
// machines) are not files. Read through Qt's clipboard, which talks to the display's clipboard owner; without
// a QGuiApplication there is no clipboard to read.
//
// Threads: main thread only (Qt's clipboard lives there).

#include <QStringList>

class QMimeData;

namespace tavro::ClipboardFiles {

// One answer lists at most this many paths: the clipboard's owner is another program and may offer any
// number of URIs.
constexpr int maxPaths = 200;

// Whether a clipboard can be read in this process.
bool available();
// The absolute paths of the local files on the clipboard, at most maxPaths; empty when the clipboard holds
// no file URIs or nothing at all.
QStringList read();

// The absolute paths of the first maxPaths local files named by `data`.
QStringList fromMimeData(const QMimeData& data);

} // namespace tavro::ClipboardFiles
