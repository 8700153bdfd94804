import QtQuick
import QtQuick.Controls.Basic
import Tavro

// An icon-only action of a list row: a muted icon of 20 on a 44 by 44 area with rounded corners, announced
// and shown on hover by its label.
AbstractButton {
    id: control

    property string iconName
    property string label

    implicitWidth: 44
    implicitHeight: 44
    focusPolicy: Qt.TabFocus

    // Enter and Return press the focused button as Space does.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Accessible.role: Accessible.Button
    Accessible.name: label

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            width: 20
            height: 20
            name: control.iconName
            color: control.hovered ? Theme.text : Theme.mutedText
        }
    }

    background: Rectangle {
        radius: 10
        color: control.down ? Qt.rgba(1, 1, 1, 0.12) : control.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    Tip {
        visible: control.hovered && control.label !== ""
        text: control.label
    }
}
