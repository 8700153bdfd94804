/*
 * Opens and closes the browser viewer's port on demand, remembers the last failure to listen, and
 * tags sockets through a dynamic property.
 */
#include "host/web_port.h"

#include "core/log_categories.h"

#include <QVariant>

namespace tavro {

namespace {
constexpr const char* markName = "tavroFromWebPort";
}

bool WebPort::follow(bool wanted, const QHostAddress& address)
{
    // While the port is open, a different address has no effect: it has to be closed first.
    if (wanted == listening())
        return false;
    if (!wanted) {
        m_listener.close();
        qCInfo(Log::host, "The browser viewer's port is closed");
        return true;
    }
    if (m_listener.listen(address, m_port)) {
        m_error.clear();
        qCInfo(Log::host, "Serving the browser viewer on %s port %d", qUtf8Printable(address.toString()),
               int(port()));
        return true;
    }
    const QString error =
        QStringLiteral("Could not listen on :%1 (%2)").arg(m_port).arg(m_listener.errorString());
    // A caller may retry often; the same failure again is neither logged nor reported as a change.
    if (error == m_error)
        return false;
    m_error = error;
    qCWarning(Log::host, "%s", qUtf8Printable(m_error));
    return true;
}

void WebPort::mark(QObject* socket)
{
    socket->setProperty(markName, true);
}

bool WebPort::marked(const QObject* socket)
{
    return socket && socket->property(markName).toBool();
}

} // namespace tavro
