#pragma once

#include "core/result.h"

#include <QStringList>

class QCoreApplication;

namespace tavro::CommandLine {

// Every function here takes the whole argument list, the program's path first. The exact argument
// "--verbose" may stand anywhere after the path, for the interactive program and every command alike; no
// command sees it.

// True when "--verbose" is given: the caller turns on the debug lines (Log::enableVerbose) of the
// interactive program; `run` does it for a command.
bool wantsVerbose(const QStringList& arguments);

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

// For arguments that name neither a query nor a command: whether the interactive program may start with
// them. It takes "--background", "--verbose" and Qt's own standard options ("-platform NAME", "-display
// NAME", "-session ID", "-reverse"...); anything else is a mistyped command or an unknown option, and the
// error names it, bounded and escaped. The runner decides this before it makes an application object, the
// native layer or any service, so that a typo never opens the window nor starts hosting.
Result<> checkProgramArguments(const QStringList& arguments);

// Prints "kelvane-tavro: ERROR" and the overview on standard error; returns the status for usage errors (2).
int runUsageError(const Error& error);

// Runs the command on an application the caller created; returns the exit status. Errors are one line on
// standard error and a non-zero status. The log goes to standard error too, never to standard output: with
// "--verbose" every line of ours, debug included; without it `host` logs info and above like the program,
// and the other commands only warnings, so that their standard error stays their own lines. QT_LOGGING_RULES
// overrides both.
int run(QCoreApplication& app, const QStringList& arguments);

} // namespace tavro::CommandLine
