#pragma once

// A screen cast of headless mutter's monitor through mutter's own D-Bus API (no portal, no dialog): the
// PipeWire node of the stream, for reading it the way the Wayland backend reads the portal's stream.

#include "wayland_desktop.h"

#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QTest>

namespace tavro::test {

class MutterScreenCast : public QObject {
    Q_OBJECT
public:
    // Starts the cast of the primary monitor with the cursor as metadata. `error()` says why it did not.
    explicit MutterScreenCast(WaylandDesktop& desktop) : m_bus(desktop.bus())
    {
        QDBusInterface screenCast(service(), QStringLiteral("/org/gnome/Mutter/ScreenCast"), service(),
                                  m_bus);
        const QDBusReply<QDBusObjectPath> created =
            screenCast.call(QStringLiteral("CreateSession"), QVariantMap());
        if (!created.isValid()) {
            m_error = created.error().message();
            return;
        }
        m_session = created.value().path();
        const QDBusReply<QDBusObjectPath> stream =
            session().call(QStringLiteral("RecordMonitor"), QString(),
                           QVariantMap{{QStringLiteral("cursor-mode"), uint(2)}});
        if (!stream.isValid()) {
            m_error = stream.error().message();
            return;
        }
        m_bus.connect(service(), stream.value().path(), service() + QStringLiteral(".Stream"),
                      QStringLiteral("PipeWireStreamAdded"), this, SLOT(added(uint)));
        const QDBusMessage started = session().call(QStringLiteral("Start"));
        if (started.type() == QDBusMessage::ErrorMessage) {
            m_error = started.errorMessage();
            return;
        }
        if (!QTest::qWaitFor([this] { return m_node != 0; }, 10000))
            m_error = QStringLiteral("mutter announced no PipeWire stream");
    }

    const QString& error() const { return m_error; }
    quint32 node() const { return m_node; }
    void stop() { session().call(QStringLiteral("Stop")); }

private Q_SLOTS:
    void added(uint node) { m_node = node; }

private:
    static QString service() { return QStringLiteral("org.gnome.Mutter.ScreenCast"); }
    QDBusInterface session() const
    {
        return QDBusInterface(service(), m_session, service() + QStringLiteral(".Session"), m_bus);
    }

    QDBusConnection m_bus;
    QString m_session;
    QString m_error;
    quint32 m_node = 0;
};

} // namespace tavro::test
