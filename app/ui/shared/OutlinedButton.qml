import QtQuick
import QtQuick.Controls.Basic
import Tavro

// An outlined button, at least 44 by 46, with an optional leading icon; text and icon in `tint`.
Button {
    id: control

    property string iconName
    property color tint: Theme.accent

    implicitWidth: Math.max(Theme.buttonMinWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.filledButtonMinHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: iconName !== "" ? 16 : 20
    rightPadding: 20
    font.pixelSize: Theme.labelLargeSize
    font.weight: Font.DemiBold
    font.letterSpacing: Theme.labelLargeSpacing

    // Enter and Return press the focused button as Space does.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Accessible.name: text

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8

            Icon {
                visible: control.iconName !== ""
                name: control.iconName
                color: control.tint
                width: 18
                height: 18
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: control.text
                font: control.font
                color: control.enabled ? control.tint : Theme.mutedText
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    background: Rectangle {
        implicitWidth: Theme.buttonMinWidth
        implicitHeight: Theme.filledButtonMinHeight
        radius: height / 2
        color: control.down ? Qt.rgba(control.tint.r, control.tint.g, control.tint.b, 0.16)
             : control.hovered ? Qt.rgba(control.tint.r, control.tint.g, control.tint.b, 0.08)
             : "transparent"
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? Theme.accent : Theme.outline
    }
}
