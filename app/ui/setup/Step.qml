import QtQuick
import Tavro

// Decorates a section card with its step number: a light-indigo number in a faint indigo circle laid over
// the card's top right corner. The card should be as wide as this item (width: parent.width).
Item {
    id: root

    property int number: 1
    default property alias content: holder.data

    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        width: root.width
        height: childrenRect.height
    }

    Rectangle {
        objectName: "stepBadge"
        z: 1
        width: 26
        height: 26
        radius: 13
        anchors.top: parent.top
        anchors.topMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.25)

        Text {
            anchors.centerIn: parent
            text: root.number
            color: Theme.accent
            font.pixelSize: 13
            font.bold: true
        }
    }
}
