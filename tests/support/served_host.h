#pragma once

// Tests on the test LAN whose host is the test program itself, started again with "--serve" in LAN host 2:
// a real HostServer (TestHost) with the fake native layer, in a home of its own, listening where the other
// hosts reach it. The viewer is the test, in LAN host 1. Test code only.

#include "lan_guard.h"
#include "lan_program.h"
#include "test_home.h"
#include "test_host.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTest>
#include <cstdio>
#include <memory>

namespace tavro::test {

// Where the viewer reaches the served host.
inline const QString servedHostAddress = QStringLiteral("192.168.77.2");

// The host side, made on the main thread once the application is: a fresh home for this process and a
// TestHost listening on the test LAN. The serving code sets it up further, then calls sayServing().
struct ServedHost {
    TestHome home;
    TestHost host;

    ServedHost() { host.listenOnTestLan(); }
    // Prints "serving" for the test that waits for it, or why the server does not listen.
    void sayServing() const
    {
        std::printf("%s\n", host.server->listening() ? "serving" : qPrintable(host.server->lastError()));
        std::fflush(stdout);
    }
};

// The test side: this program with "--serve" and `arguments` in LAN host 2. The test waits for "serving".
inline std::unique_ptr<LanProgram> startServedHost(const QStringList& arguments = {})
{
    return std::make_unique<LanProgram>(2, QCoreApplication::applicationFilePath(),
                                        QStringList{QStringLiteral("--serve")} + arguments,
                                        QProcessEnvironment::systemEnvironment());
}

// The main of such a test: with "--serve" it runs `serve` under a QCoreApplication, else the test object
// under `Application`; both only inside the test LAN.
template <typename Test, typename Application = QCoreApplication>
int servedHostTestMain(int argc, char** argv, int (*serve)(int argc, char** argv))
{
    if (argc > 1 && QByteArray(argv[1]) == "--serve") {
        QCoreApplication app(argc, argv);
        requireTestLan();
        return serve(argc, argv);
    }
    Application app(argc, argv);
    requireTestLan();
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace tavro::test
