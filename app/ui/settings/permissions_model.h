#pragma once

#include "ui/settings/permission_row_model.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tavro {

struct UiHooks;

// The three permission rows of the hosting section (screen recording, accessibility, camera), shared by the
// settings and setup pages. The capabilities reach it through setGrants, called by whoever holds them
// whenever they change; it starts with nothing granted, as the capabilities do before the native layer
// answers. Main thread only.
class PermissionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(tavro::PermissionRowModel* capture READ capture CONSTANT)
    Q_PROPERTY(tavro::PermissionRowModel* input READ input CONSTANT)
    Q_PROPERTY(tavro::PermissionRowModel* camera READ camera CONSTANT)
    // The rows in the order they are shown.
    Q_PROPERTY(QList<QObject*> rows READ rows CONSTANT)
public:
    explicit PermissionsModel(const UiHooks& hooks, QObject* parent = nullptr);

    PermissionRowModel* capture() const { return m_capture; }
    PermissionRowModel* input() const { return m_input; }
    PermissionRowModel* camera() const { return m_camera; }
    QList<QObject*> rows() const { return {m_capture, m_input, m_camera}; }

    void setGrants(bool capture, bool input, bool camera);
    // The system's reasons for screen recording and input not being granted (empty: none given).
    void setReasons(const QString& capture, const QString& input);

private:
    PermissionRowModel* m_capture;
    PermissionRowModel* m_input;
    PermissionRowModel* m_camera;
};

} // namespace tavro
