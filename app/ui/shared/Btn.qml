import QtQuick
import QtQuick.Controls.Basic
import Tavro

// The toolbar button: BtnBody with a tap action and a hover tooltip that is also its accessibility label.
BtnBody {
    id: root

    property string tooltip
    signal tapped

    hovered: mouse.containsMouse

    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.onPressAction: root.tapped()

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }

    ToolTip {
        id: tip
        visible: root.tooltip !== "" && mouse.containsMouse
        delay: 500
        text: root.tooltip
        contentItem: Text {
            text: tip.text
            color: Theme.text
            font.pixelSize: 13
        }
        background: Rectangle {
            color: Theme.raisedSurface
            radius: 8
            border.width: 1
            border.color: Theme.outline
        }
    }
}
