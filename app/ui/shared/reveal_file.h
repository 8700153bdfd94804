#pragma once

#include <QString>

namespace tavro {

// Shows the file selected in the desktop's file manager, the "Show in folder" action of received files and
// saved snapshots. Asks the file manager over the session bus (org.freedesktop.FileManager1.ShowItems);
// when there is no bus, or the call fails, opens the containing folder with "xdg-open" instead, started
// detached with the folder as its one argument (no shell). Returns at once; the outcome is not reported and
// a failure of either way is ignored. Main thread.
void revealFile(const QString& path);

} // namespace tavro
