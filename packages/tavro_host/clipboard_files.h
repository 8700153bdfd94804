#pragma once

// The files a user copied: the local file URIs ("text/uri-list") on the clipboard of the display the
// program's GUI application runs on. Read through Qt's clipboard, which talks to the display's clipboard
// owner; without a QGuiApplication there is no clipboard to read.
//
// Threads: main thread only (Qt's clipboard lives there).

#include <QStringList>

namespace tavro::ClipboardFiles {

// One answer lists at most this many paths: the clipboard's owner is another program and may offer any
// number of URIs.
constexpr int maxPaths = 200;

// Whether a clipboard can be read in this process.
bool available();
// The absolute paths of the local files on the clipboard, in the owner's order, at most maxPaths; empty
// when the clipboard holds no file URIs or nothing at all.
QStringList read();
// Empties the clipboard, so that the next read shows only what is copied after this call.
void clear();

} // namespace tavro::ClipboardFiles
