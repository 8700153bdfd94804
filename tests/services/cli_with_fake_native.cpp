// The command line with the fake native layer registered as the program's host channel, as the runner
// registers the real one.

#include "channel/native_host.h"
#include "cli/command_line.h"
#include "fake_native_host.h"
#include "isolation_guard.h"
#include "lan_guard.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Inside the test LAN it may talk to the other simulated hosts; anywhere else only to itself.
    if (qEnvironmentVariableIsSet("TAVRO_LAN"))
        tavro::test::requireTestLan();
    else
        tavro::requireIsolatedNetwork();
    tavro::FakeNativeHost fake;
    fake.setH264(true); // as the real layer: the fast path is what two copies of the program use
    // A host whose screen cannot be captured, for the tests of what a viewer is told then.
    if (qEnvironmentVariableIsSet("TAVRO_TEST_CAPTURE_ERROR"))
        fake.failStartCapture(qEnvironmentVariable("TAVRO_TEST_CAPTURE_ERROR"));
    tavro::NativeHost::setShared(&fake);
    const int status = tavro::CommandLine::run(app, app.arguments());
    tavro::NativeHost::setShared(nullptr);
    return status;
}
