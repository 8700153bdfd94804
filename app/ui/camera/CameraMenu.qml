import QtQuick
import QtQuick.Controls.Basic
import Tavro

// The camera menu of the camera bar: one entry per camera of the host, in its order, with an icon by facing
// (green for the selected camera, grey for the others) and the camera's name. Choosing one emits `chosen`
// with the camera's id and closes the menu. `entries` are {id, name, icon, selected}.
Popup {
    id: root

    property var entries: []
    signal chosen(string cameraId)

    padding: 6
    width: 260
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: AppMotion.of(120) }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: AppMotion.of(100) }
    }

    background: Rectangle {
        radius: 14
        color: Theme.raisedSurface
        border.width: 1
        border.color: Theme.outline
    }

    contentItem: Column {
        spacing: 2

        Repeater {
            model: root.entries

            delegate: Rectangle {
                id: entry

                required property var modelData

                objectName: "camera_" + modelData.id
                width: root.availableWidth
                height: 48
                radius: 10
                color: hover.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
                border.width: activeFocus ? 2 : 0
                border.color: Theme.accent

                // Reached by Tab; Enter, Return and Space choose it as a tap does.
                activeFocusOnTab: true
                Keys.onReturnPressed: pick()
                Keys.onEnterPressed: pick()
                Keys.onSpacePressed: pick()

                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.name
                Accessible.checked: modelData.selected
                Accessible.focusable: true
                Accessible.onPressAction: pick()

                function pick() {
                    const cameraId = modelData.id
                    root.close()
                    root.chosen(cameraId)
                }

                HoverHandler {
                    id: hover
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    onTapped: entry.pick()
                }

                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12

                    Icon {
                        objectName: "cameraIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        name: entry.modelData.icon
                        color: entry.modelData.selected ? Theme.success : Theme.mutedText
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 32
                        text: entry.modelData.name
                        color: Theme.text
                        font.pixelSize: 14
                        font.weight: entry.modelData.selected ? Font.DemiBold : Font.Normal
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
