import QtQuick
import Tavro

// A vertical line between groups of toolbar buttons, with 6 pixels of space on each side.
Item {
    implicitWidth: 13
    implicitHeight: 24

    Rectangle {
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: 24
        color: Theme.outline
    }
}
