#pragma once

// Answers discovery probes on 127.0.0.1 the way a hosting device does (a beacon straight back to the
// sender), from a port of its own, and keeps every probe it got.

#include "core/messages.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

namespace tavro {

class BeaconAnswerer {
public:
    explicit BeaconAnswerer(QString id = QStringLiteral("beacon-id"),
                            QString name = QStringLiteral("Beacon Name"))
        : m_id(std::move(id)), m_name(std::move(name))
    {
        QVERIFY(m_socket.bind(QHostAddress::LocalHost, 0));
        QObject::connect(&m_socket, &QUdpSocket::readyRead, &m_socket, [this] {
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram probe = m_socket.receiveDatagram();
                probes.append(probe.data());
                if (!answering)
                    continue;
                const Json beacon = Messages::discoveryBeacon({m_id, m_name, DeviceOs::Linux, 47800});
                m_socket.writeDatagram(QByteArray::fromStdString(beacon.dump()), probe.senderAddress(),
                                       quint16(probe.senderPort()));
            }
        });
    }
    quint16 port() const { return m_socket.localPort(); }

    QList<QByteArray> probes;
    bool answering = true; // false: it keeps the probes and answers none, like a device that went away

private:
    const QString m_id;
    const QString m_name;
    QUdpSocket m_socket;
};

} // namespace tavro
