import QtQuick
import Tavro

// One destination of the navigation rail or bar: an icon on an indicator pill (primary at 20 % while
// selected) and its label, always shown.
Item {
    id: root

    property string icon
    property string label
    property bool selected: false
    signal activated

    implicitWidth: 80
    implicitHeight: 64
    activeFocusOnTab: true

    Accessible.role: Accessible.PageTab
    Accessible.name: label
    Accessible.selected: selected
    Accessible.onPressAction: root.activated()
    Keys.onSpacePressed: root.activated()
    Keys.onReturnPressed: root.activated()
    Keys.onEnterPressed: root.activated()

    Column {
        anchors.centerIn: parent
        spacing: 4

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 32
            radius: 16
            color: root.selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.2)
                 : mouse.containsMouse ? Qt.rgba(1, 1, 1, 0.05)
                                       : Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0)
            border.width: root.activeFocus ? 2 : 0
            border.color: Theme.accent

            Behavior on color {
                ColorAnimation {
                    duration: AppMotion.of(160)
                }
            }

            Icon {
                anchors.centerIn: parent
                width: 24
                height: 24
                name: root.icon
                color: root.selected ? Theme.accent : Theme.mutedText
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label
            color: root.selected ? Theme.text : Theme.mutedText
            font.pixelSize: 13
            font.weight: root.selected ? Font.DemiBold : Font.Medium
            font.letterSpacing: 0.2
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
    }
}
