#pragma once

#include <QStringList>

class QCoreApplication;

namespace tavro::CommandLine {

// True for "--help", "-h" and "--version" as the first argument: they only print, so the runner answers them
// before it makes an application object, the native layer or any service (nothing touches the network).
bool isQuery(const QStringList& arguments);

// Prints the overview or "kelvane-tavro VERSION" on standard output; returns the exit status.
int runQuery(const QStringList& arguments);

// True when the arguments name a command ("host", "trusted", "devices", "send", "watch") rather than the
// interactive program.
bool isCommand(const QStringList& arguments);

// Whether the command needs a GUI application object (it reads the clipboard or the X display through Qt).
bool wantsGui(const QStringList& arguments);

// Runs the command on an application the caller created; returns the exit status. Errors are one line on
// standard error and a non-zero status.
int run(QCoreApplication& app, const QStringList& arguments);

} // namespace tavro::CommandLine
