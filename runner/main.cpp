#include "channel/native_host.h"
#include "channel/native_sound.h"
#include "cli/command_line.h"
#include "core/log_categories.h"
#include "core/native_host_layer.h"
#include "shell/program_entry.h"
#include "sound/pipewire_sound.h"

#include <QApplication>
#include <QGuiApplication>
#include <memory>

namespace {
// Registers the native host layer as the program's host channel for as long as it lives. In an X session
// without a display the program still runs: the channel then gives the neutral answers.
class NativeLayer {
public:
    NativeLayer() : m_host(tavro::NativeHostLayer::createForSession())
    {
        if (m_host)
            tavro::NativeHost::setShared(m_host.get());
        tavro::NativeSound::setShared(&m_sound);
    }
    ~NativeLayer()
    {
        tavro::NativeSound::setShared(nullptr);
        tavro::NativeHost::setShared(nullptr);
    }

private:
    std::unique_ptr<tavro::NativeHostLayer> m_host;
    // Sound needs no display: it is there in every session that runs PipeWire.
    tavro::PipeWireSound m_sound;
};
} // namespace

int main(int argc, char** argv)
{
    tavro::Log::useCategoryPattern();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    if (tavro::CommandLine::isQuery(arguments))
        return tavro::CommandLine::runQuery(arguments);

    if (tavro::CommandLine::isCommand(arguments)) {
        // Commands run without a window; a headless machine has no display to open.
        std::unique_ptr<QCoreApplication> app;
        if (tavro::CommandLine::wantsGui(arguments))
            app = std::make_unique<QGuiApplication>(argc, argv);
        else
            app = std::make_unique<QCoreApplication>(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("kelvane-tavro"));
        NativeLayer native;
        return tavro::CommandLine::run(*app, arguments);
    }

    // A mistyped command must not open the window and start hosting: it is answered before anything is made.
    if (const tavro::Result<> usable = tavro::CommandLine::checkProgramArguments(arguments); !usable)
        return tavro::CommandLine::runUsageError(usable.error());
    if (tavro::CommandLine::wantsVerbose(arguments))
        tavro::Log::enableVerbose();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvane-tavro"));
    QApplication::setApplicationDisplayName(QStringLiteral("KELVANE TAVRO"));
    NativeLayer native;
    return tavro::runProgram(app, app.arguments());
}
