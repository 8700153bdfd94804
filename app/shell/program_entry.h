#pragma once

#include <QStringList>

class QApplication;

namespace tavro {

// Runs the interactive program on an application the runner created and returns its exit status: the main
// window is shown at once (unless the exact argument "--background" is given), then the services start,
// then the desktop shell takes over the window's close and the tray, then the views get the services.
int runProgram(QApplication& app, const QStringList& arguments);

// The exact, whole, case-sensitive switch; "--Background" or "--background=1" do not count.
bool startsInBackground(const QStringList& arguments);

} // namespace tavro
