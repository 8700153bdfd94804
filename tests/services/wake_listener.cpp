// Listens on UDP port 9 (Wake-on-LAN) of the test-LAN host it runs in and prints the first datagram as hex,
// with the address it came from, then exits. Exits with 1 when nothing arrives in 30 s.

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QUdpSocket socket;
    if (!socket.bind(QHostAddress::AnyIPv4, 9)) {
        std::fprintf(stderr, "wake_listener: cannot bind UDP 9: %s\n", qPrintable(socket.errorString()));
        return 2;
    }
    std::printf("listening\n");
    std::fflush(stdout);
    QObject::connect(&socket, &QUdpSocket::readyRead, &app, [&] {
        const QNetworkDatagram d = socket.receiveDatagram(4096);
        std::printf("%s %s\n", d.data().toHex().constData(), qPrintable(d.destinationAddress().toString()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(1); });
    return app.exec();
}
