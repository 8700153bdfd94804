#pragma once

// The commands of the command line, each built on the same services the interactive program uses.

#include <QCoroTask>
#include <QStringList>
#include <QTextStream>

namespace tavro {
class AppSettings;
}

namespace tavro::Commands {

// The last line of every command's --help.
inline constexpr const char* verboseHelp =
    "With --verbose the log on standard error has every line, debug ones included.\n";

// Standard output and standard error, flushed after every line.
QTextStream& out();
QTextStream& err();

// Each takes the arguments after the command's name and completes with the exit status.
QCoro::Task<int> host(QStringList args);
QCoro::Task<int> trusted(QStringList args);
QCoro::Task<int> devices(QStringList args);
QCoro::Task<int> send(QStringList args);
QCoro::Task<int> watch(QStringList args);
QCoro::Task<int> wake(QStringList args);

// "ADDRESS[:PORT]" with an IPv4 address (port 47800 when none is given); false when it is not one. Prints
// nothing: the caller says what was wrong.
bool parseTarget(const QString& text, QString& address, quint16& port);
// `parseTarget` (with `hostId` empty), else the address, port and device id of the remembered device with
// that id or name (see RememberedDevices::find); false when neither. A session to a device named so must
// expect `hostId` (RemoteSession::Options::expectedHostId), so that whoever answers at its address needs the
// certificate pinned for it.
bool findTarget(const QString& text, const AppSettings& settings, QString& address, quint16& port,
                QString& hostId);
// Says on standard error that `address`:`port` is reached by its address alone: whoever answers there is
// checked against a pin only when it claims the id of a device paired with this one.
void noteAddressOnly(const QString& command, const QString& address, quint16 port);
// Prints "kelvane-tavro {command}: {message}" on standard error and returns 2.
int usageError(const QString& command, const QString& message);

} // namespace tavro::Commands
