import QtQuick
import Tavro

// The drawn toolbar button: icon and optional label on a rounded area tinted with `activeColor` (primary
// unless the bar says otherwise) while active. A disabled button is faded.
Item {
    id: root

    property string icon
    property string label
    property bool active: false
    property bool hovered: false
    property color color: Theme.text
    property color activeColor: Theme.primary

    implicitWidth: Math.max(44, row.implicitWidth + (label === "" ? 20 : 24))
    implicitHeight: 44
    opacity: enabled ? 1 : 0.4

    Rectangle {
        objectName: "btnBackground"
        anchors.fill: parent
        radius: 12
        color: root.active ? Qt.rgba(root.activeColor.r, root.activeColor.g, root.activeColor.b, 0.35)
                           : root.hovered ? Qt.rgba(1, 1, 1, 0.06)
                                          : Qt.rgba(root.activeColor.r, root.activeColor.g, root.activeColor.b, 0)

        Behavior on color {
            ColorAnimation {
                duration: AppMotion.of(160)
            }
        }
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        Icon {
            visible: root.icon !== ""
            name: root.icon
            color: root.color
            width: 20
            height: 20
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: root.label !== ""
            text: root.label
            color: root.color
            font.pixelSize: 14
            font.weight: Font.DemiBold
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
