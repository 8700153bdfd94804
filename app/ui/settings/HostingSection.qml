import QtQuick
import QtQuick.Layouts
import Tavro

// Hosting: the permission rows that hosting needs. Compact (on the setup page) it is titled "Allow remote
// control of this device" and holds only these rows; the full form adds the hosting, camera and power
// switches around them.
SectionCard {
    id: root

    property PermissionsModel permissions
    property bool compact: false

    title: compact ? "Allow remote control of this device" : "Hosting & power"
    icon: "cast"

    PermissionRow {
        objectName: "captureRow"
        row: root.permissions ? root.permissions.capture : null
        Layout.fillWidth: true
    }
    Rectangle {
        color: Theme.divider
        implicitHeight: 1
        Layout.fillWidth: true
    }
    PermissionRow {
        objectName: "inputRow"
        row: root.permissions ? root.permissions.input : null
        Layout.fillWidth: true
    }
    Rectangle {
        color: Theme.divider
        implicitHeight: 1
        Layout.fillWidth: true
    }
    PermissionRow {
        objectName: "cameraRow"
        row: root.permissions ? root.permissions.camera : null
        Layout.fillWidth: true
    }
}
