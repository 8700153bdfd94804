import QtQuick
import QtQuick.Controls.Basic
import Tavro

// One segment per label, exactly one selected (`index`, the stored value); a tap reports chosen(index) and
// the selection then follows the store. Segments share the width equally, so every label keeps its room.
// Each segment is named `segmentPrefix` + its label.
Rectangle {
    id: root

    property var labels: []
    property int index: 0
    property string segmentPrefix
    signal chosen(int index)

    implicitHeight: 46
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: Theme.outline
    clip: true

    Row {
        anchors.fill: parent

        Repeater {
            model: root.labels

            AbstractButton {
                id: segment
                required property string modelData
                required property int index
                readonly property bool selected: root.index === index
                objectName: root.segmentPrefix + modelData
                width: parent.width / Math.max(1, root.labels.length)
                height: parent.height
                checkable: false
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData
                Accessible.checked: selected
                Keys.onReturnPressed: segment.clicked()
                Keys.onEnterPressed: segment.clicked()
                onClicked: root.chosen(index)

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }

                background: Rectangle {
                    color: segment.selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.35)
                         : segment.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                    border.width: segment.visualFocus ? 2 : 0
                    border.color: Theme.accent
                    Rectangle {
                        visible: segment.index > 0
                        width: 1
                        height: parent.height
                        color: Theme.outline
                    }
                }
                contentItem: Text {
                    text: segment.modelData
                    color: segment.selected ? Theme.text : Theme.mutedText
                    font.pixelSize: Theme.labelLargeSize
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}
