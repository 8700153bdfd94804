/*
 * Builds the three rows with the same request and relaunch hooks and hands grants and reasons on
 * to them; the rows are children of this object and are deleted with it.
 */
#include "ui/settings/permissions_model.h"

#include "ui/ui_hooks.h"

namespace tavro {

PermissionsModel::PermissionsModel(const UiHooks& hooks, QObject* parent)
    : QObject(parent), m_capture(new PermissionRowModel(PermissionRowModel::Kind::Capture,
                                                        hooks.requestPermission, hooks.relaunchApp, this)),
      m_input(new PermissionRowModel(PermissionRowModel::Kind::Input, hooks.requestPermission,
                                     hooks.relaunchApp, this)),
      m_camera(new PermissionRowModel(PermissionRowModel::Kind::Camera, hooks.requestPermission,
                                      hooks.relaunchApp, this))
{
}

// Each row signals only when its own value differs, so the full set can be passed every time.
void PermissionsModel::setGrants(bool capture, bool input, bool camera)
{
    m_capture->setGranted(capture);
    m_input->setGranted(input);
    m_camera->setGranted(camera);
}

void PermissionsModel::setReasons(const QString& capture, const QString& input)
{
    m_capture->setReason(capture);
    m_input->setReason(input);
}

} // namespace tavro
