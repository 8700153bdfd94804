import QtQuick
import Tavro

// A device's operating-system icon (IconPainter.osIcon names) in a rounded, indigo-tinted square tile.
Rectangle {
    id: root

    property string icon: "os_unknown"
    property real size: 52
    property color tint: Theme.accent

    implicitWidth: size
    implicitHeight: size
    radius: Math.round(size * 0.3)
    color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.18)
    border.width: 1
    border.color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.28)

    Icon {
        anchors.centerIn: parent
        width: Math.round(root.size * 0.5)
        height: width
        name: root.icon
        color: root.tint
    }
}
