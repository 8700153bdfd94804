#include "host/host_channel.h"
#include "program_entry.h"
#include "tavro_host_plugin.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvane-tavro"));
    QApplication::setApplicationDisplayName(QStringLiteral("KELVANE TAVRO"));
    // Without an X display the program still runs: the host channel then answers every call not-implemented.
    const std::unique_ptr<tavro::TavroHostPlugin> host = tavro::TavroHostPlugin::create();
    if (host)
        tavro::HostChannel::shared().setHandler(host.get());
    const int result = tavro::runProgram(app, app.arguments());
    tavro::HostChannel::shared().setHandler(nullptr);
    return result;
}
