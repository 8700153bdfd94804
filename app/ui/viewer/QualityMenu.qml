import QtQuick
import QtQuick.Controls.Basic
import Tavro

// The quality menu of the viewer's and the camera's bars (and the viewer's monitor menu): one entry per preset
// with a radio mark (unless `marks` is off), the preset's label and a grey detail (none when empty); choosing
// one emits `chosen` with the preset's name and closes the menu.
Popup {
    id: root

    property var entries: []
    property bool marks: true
    property string entryPrefix: "quality_"
    signal chosen(string name)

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
                required property int index

                objectName: root.entryPrefix + modelData.name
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
                Accessible.name: modelData.detail === "" ? modelData.label : modelData.label + ", " + modelData.detail
                Accessible.checked: modelData.current
                Accessible.focusable: true
                Accessible.onPressAction: pick()

                function pick() {
                    const name = modelData.name
                    root.close()
                    root.chosen(name)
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
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12

                    // The radio mark: filled indigo for the current preset, an empty grey ring otherwise.
                    Rectangle {
                        visible: root.marks
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18
                        radius: 9
                        color: "transparent"
                        border.width: 2
                        border.color: entry.modelData.current ? Theme.accent : Theme.mutedText

                        Rectangle {
                            anchors.centerIn: parent
                            visible: entry.modelData.current
                            width: 8
                            height: 8
                            radius: 4
                            color: Theme.accent
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.label
                        color: Theme.text
                        font.pixelSize: 14
                        font.weight: entry.modelData.current ? Font.DemiBold : Font.Normal
                    }
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.modelData.detail
                    color: Theme.mutedText
                    font.pixelSize: 12
                }
            }
        }
    }
}
