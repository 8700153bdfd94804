import QtQuick
import QtQuick.Controls.Basic
import Tavro

// A text button in the accent colour, at least 44 by 44, with an optional leading icon.
Button {
    id: control

    property string iconName
    property color tint: Theme.accent

    implicitWidth: Math.max(Theme.buttonMinWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.textButtonMinHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 12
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
        implicitHeight: Theme.textButtonMinHeight
        radius: height / 2
        color: control.down ? Qt.rgba(control.tint.r, control.tint.g, control.tint.b, 0.16)
             : control.hovered ? Qt.rgba(control.tint.r, control.tint.g, control.tint.b, 0.08)
             : "transparent"
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.accent
    }
}
