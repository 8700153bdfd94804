#pragma once

// Test programs that send anything beyond 127.0.0.1 (broadcasts, multicast DNS, the full program) call
// requireTestLan() first. It ends the process loudly unless it runs inside a host of the test LAN
// (tests/lan/lan): the variable the script sets, and no network interface but loopback and one interface
// whose IPv4 addresses all lie in 192.168.77.0/24. This machine's own network must never see test traffic.

#include <QHostAddress>
#include <QNetworkInterface>
#include <QString>
#include <QtTest>
#include <cstdio>
#include <cstdlib>

namespace tavro::test {

[[noreturn]] inline void refuseOutsideTestLan(const QString& why)
{
    std::fprintf(
        stderr,
        "\n*** REFUSING TO RUN: %s.\n*** This program sends broadcasts and multicast; it runs only inside "
        "the test LAN:\n***   tests/lan/lan run --hosts N -- %s\n\n",
        qPrintable(why), "<this program>");
    std::fflush(stderr);
    std::exit(3);
}

inline void requireTestLan()
{
    if (qEnvironmentVariable("TAVRO_LAN") != QLatin1String("1"))
        refuseOutsideTestLan(QStringLiteral("TAVRO_LAN is not set, so this is not a test-LAN host"));
    const QHostAddress lanNet(QStringLiteral("192.168.77.0"));
    int lanInterfaces = 0;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        if (iface.flags() & QNetworkInterface::IsLoopBack)
            continue;
        ++lanInterfaces;
        bool hasLanAddress = false;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && ip.isInSubnet(lanNet, 24))
                hasLanAddress = true;
            else if (!(ip.protocol() == QAbstractSocket::IPv6Protocol && ip.isLinkLocal()))
                refuseOutsideTestLan(QStringLiteral("interface %1 has the address %2, outside the test LAN")
                                         .arg(iface.name(), ip.toString()));
        }
        if (!hasLanAddress)
            refuseOutsideTestLan(QStringLiteral("interface %1 has no test-LAN address").arg(iface.name()));
    }
    if (lanInterfaces != 1)
        refuseOutsideTestLan(
            QStringLiteral("%1 non-loopback interfaces instead of the one test-LAN veth").arg(lanInterfaces));
}

} // namespace tavro::test

// QTEST_GUILESS_MAIN with the test-LAN guard before anything runs.
#define TAVRO_LAN_TEST_MAIN(TestObject)                                                                      \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        QCoreApplication app(argc, argv);                                                                    \
        tavro::test::requireTestLan();                                                                       \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
