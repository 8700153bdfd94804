import QtQuick
import QtQuick.Controls.Basic
import Tavro

// A filled button in the primary colour (or `fill`), at least 44 by 46, with an optional icon before or
// after the label.
Button {
    id: control

    property string iconName
    property bool iconAfter: false
    property color fill: Theme.primary

    implicitWidth: Math.max(Theme.buttonMinWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.filledButtonMinHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: iconName !== "" && !iconAfter ? 18 : 22
    rightPadding: iconName !== "" && iconAfter ? 18 : 22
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
            layoutDirection: control.iconAfter ? Qt.RightToLeft : Qt.LeftToRight

            Icon {
                visible: control.iconName !== ""
                name: control.iconName
                color: Theme.onPrimary
                width: 18
                height: 18
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: control.text
                font: control.font
                color: Theme.onPrimary
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    background: Rectangle {
        implicitWidth: Theme.buttonMinWidth
        implicitHeight: Theme.filledButtonMinHeight
        radius: height / 2
        color: !control.enabled ? Qt.rgba(1, 1, 1, 0.12)
             : control.down ? Qt.darker(control.fill, 1.18)
             : control.hovered ? Qt.lighter(control.fill, 1.12)
             : control.fill
        opacity: control.enabled ? 1 : 0.7

        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            color: "transparent"
            border.width: 2
            border.color: Theme.accent
            visible: control.visualFocus
        }
    }
}
