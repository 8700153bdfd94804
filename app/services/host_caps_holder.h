#pragma once

#include "channel/host_caps.h"

#include <QObject>

namespace tavro {

// The latest host capabilities, for views. Notifies only when a new value differs from the held one.
class HostCapsHolder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const HostCaps& value() const { return m_value; }
    void set(const HostCaps& caps)
    {
        if (caps == m_value)
            return;
        m_value = caps;
        Q_EMIT changed();
    }
    // Every permission the host needs is granted.
    bool allGranted() const { return m_value.canCapture && m_value.canInput && m_value.canCamera; }

    bool supported() const { return m_value.supported; }
    int screenW() const { return m_value.screenW; }
    int screenH() const { return m_value.screenH; }
    bool canCapture() const { return m_value.canCapture; }
    bool canInput() const { return m_value.canInput; }
    bool canCamera() const { return m_value.canCamera; }

Q_SIGNALS:
    void changed();

private:
    HostCaps m_value;
};

} // namespace tavro
