#include "cli/command_line.h"

#include "cli/commands.h"
#include "core/log_categories.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

namespace tavro::CommandLine {

namespace {
// Must agree with the branches in `dispatch`: a name listed here without a branch there would
// print the usage text and return 0.
const QStringList commandNames = {QStringLiteral("host"),    QStringLiteral("trusted"),
                                  QStringLiteral("devices"), QStringLiteral("send"),
                                  QStringLiteral("watch"),   QStringLiteral("wake")};

const QString verboseOption = QStringLiteral("--verbose");

const char* overview =
    "usage: kelvane-tavro [--background]\n"
    "       kelvane-tavro COMMAND [--help] [--verbose] ...\n"
    "       kelvane-tavro --help | --version\n"
    "\n"
    "Without a command the interactive program starts (--background: window hidden).\n"
    "--verbose, with or without a command, writes every line of the log on standard error.\n"
    "Commands:\n"
    "  host                    host this device without a window; answer access requests on stdin\n"
    "  trusted [--forget ID]   list the trusted devices, or forget one\n"
    "  devices [--wait S] [--json]  discover devices on the network and list the remembered ones\n"
    "  send ADDRESS[:PORT]|NAME FILE...   send files to a host\n"
    "  watch ADDRESS[:PORT]|NAME [--frames N] [--preset NAME] [--json]  measure a host's stream\n"
    "  wake NAME|ID|ADDRESS       wake a sleeping remembered device (Wake-on-LAN)\n";

// The status of a command line that cannot be run as written, as getopt-style tools use it.
constexpr int usageStatus = 2;
// How much of an unknown argument the usage error repeats.
constexpr qsizetype maxShownArgumentChars = 60;

// Qt's own options that the application object takes from the command line (QGuiApplication's and
// QApplication's), with a value and without; "--name" is taken as "-name".
const QStringList qtOptionsWithValue = {
    QStringLiteral("-platform"),        QStringLiteral("-platformpluginpath"),
    QStringLiteral("-platformtheme"),   QStringLiteral("-plugin"),
    QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowtitle"),
    QStringLiteral("-qwindowicon"),     QStringLiteral("-session"),
    QStringLiteral("-display"),         QStringLiteral("-style"),
    QStringLiteral("-stylesheet"),      QStringLiteral("-name"),
    QStringLiteral("-title"),           QStringLiteral("-visual"),
    QStringLiteral("-geometry")};
const QStringList qtSwitches = {QStringLiteral("-reverse"), QStringLiteral("-nograb"),
                                QStringLiteral("-dograb"), QStringLiteral("-sync"),
                                QStringLiteral("-widgetcount")};

QString qtOptionName(const QString& argument)
{
    return argument.startsWith(QLatin1String("--")) ? argument.mid(1) : argument;
}

// The argument as a line of the usage error may show it: printable, quoted, bounded.
QString shown(const QString& argument)
{
    QString text;
    for (const QChar c : argument.left(maxShownArgumentChars))
        text += c.isPrint() ? c : u'?';
    if (argument.size() > maxShownArgumentChars)
        text += QStringLiteral("…");
    return u'"' + text + u'"';
}

// The arguments as the commands read them: the program's path, then all but "--verbose".
QStringList withoutVerbose(const QStringList& arguments)
{
    QStringList kept = arguments.mid(0, 1);
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i] != verboseOption)
            kept.append(arguments[i]);
    return kept;
}

// What a command shows on standard error besides its own lines. `host` runs for long, often as a service
// whose standard error is the journal: it logs like the program. The other commands are a report that
// scripts read: their log stays below warnings unless asked for. QT_LOGGING_RULES overrides either.
void chooseLogLines(const QString& command, bool verbose)
{
    if (verbose)
        Log::enableVerbose();
    else if (command != QLatin1String("host"))
        QLoggingCategory::setFilterRules(QStringLiteral("tavro.*.info=false"));
}

QCoro::Task<int> dispatch(QStringList arguments)
{
    const QString command = arguments.value(1);
    const QStringList rest = arguments.mid(2);
    qCDebug(Log::cli, "running the command %s with %d arguments", qUtf8Printable(command), int(rest.size()));
    if (command == QLatin1String("host"))
        co_return co_await Commands::host(rest);
    if (command == QLatin1String("trusted"))
        co_return co_await Commands::trusted(rest);
    if (command == QLatin1String("devices"))
        co_return co_await Commands::devices(rest);
    if (command == QLatin1String("send"))
        co_return co_await Commands::send(rest);
    if (command == QLatin1String("watch"))
        co_return co_await Commands::watch(rest);
    if (command == QLatin1String("wake"))
        co_return co_await Commands::wake(rest);
    co_return runQuery(arguments);
}
} // namespace

bool wantsVerbose(const QStringList& arguments)
{
    return arguments.indexOf(verboseOption, 1) > 0;
}

bool isQuery(const QStringList& arguments)
{
    const QString first = withoutVerbose(arguments).value(1);
    return first == QLatin1String("--help") || first == QLatin1String("-h") ||
           first == QLatin1String("--version");
}

int runQuery(const QStringList& arguments)
{
    if (withoutVerbose(arguments).value(1) == QLatin1String("--version"))
        Commands::out() << "kelvane-tavro " << TAVRO_VERSION << '\n';
    else
        Commands::out() << overview;
    Commands::out().flush();
    return 0;
}

bool isCommand(const QStringList& arguments)
{
    return commandNames.contains(withoutVerbose(arguments).value(1));
}

bool wantsGui(const QStringList& arguments)
{
    // The host reads the clipboard for the file grab, which needs the display through Qt when there is one.
    return withoutVerbose(arguments).value(1) == QLatin1String("host") &&
           (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

Result<> checkProgramArguments(const QStringList& arguments)
{
    const QStringList plain = withoutVerbose(arguments);
    for (qsizetype i = 1; i < plain.size(); ++i) {
        const QString& a = plain[i];
        const QString qtName = qtOptionName(a);
        if (a == QLatin1String("--background") || qtSwitches.contains(qtName) ||
            a.startsWith(QLatin1String("-qmljsdebugger=")))
            continue;
        if (qtOptionsWithValue.contains(qtName)) {
            if (i + 1 >= plain.size())
                return Error(QStringLiteral("the option %1 needs a value").arg(shown(a)));
            ++i;
            continue;
        }
        if (a.startsWith(u'-'))
            return Error(QStringLiteral("unknown option %1").arg(shown(a)));
        return Error(QStringLiteral("unknown command %1").arg(shown(a)));
    }
    return {};
}

int runUsageError(const Error& error)
{
    Commands::err() << "kelvane-tavro: " << error.text() << '\n' << overview;
    Commands::err().flush();
    return usageStatus;
}

int run(QCoreApplication& app, const QStringList& arguments)
{
    const QStringList plain = withoutVerbose(arguments);
    chooseLogLines(plain.value(1), wantsVerbose(arguments));
    int status = 0;
    bool finished = false;
    auto body = [&]() -> QCoro::Task<> {
        status = co_await dispatch(plain);
        finished = true;
        QCoreApplication::exit(status);
    };
    QTimer::singleShot(0, &app, [&] { body(); });
    const int loopStatus = app.exec();
    return finished ? status : loopStatus;
}

} // namespace tavro::CommandLine
