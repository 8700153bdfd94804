import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavro

// A setting with a switch: title, subtitle and the switch, which always shows `checked` (the stored value).
// A flip is reported by toggled(on); the switch then follows the store, so a change the store or the
// system refuses springs back.
Item {
    id: root

    property string title
    property string subtitle
    property color subtitleColor: Theme.mutedText
    property bool checked: false
    signal toggled(bool on)

    implicitHeight: Math.max(texts.implicitHeight, control.implicitHeight)

    RowLayout {
        anchors.fill: parent
        spacing: 14

        ColumnLayout {
            id: texts
            spacing: 2
            Layout.fillWidth: true

            Text {
                text: root.title
                color: Theme.text
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            BodyText {
                small: true
                text: root.subtitle
                color: root.subtitleColor
                Layout.fillWidth: true
            }
        }

        Switch {
            id: control
            objectName: root.objectName + "Switch"
            checked: root.checked
            Accessible.name: root.title
            Accessible.description: root.subtitle
            // Enter and Return flip it as Space does.
            Keys.onReturnPressed: control.flip()
            Keys.onEnterPressed: control.flip()

            function flip() {
                control.toggle()
                control.toggled()
            }

            onToggled: {
                const on = checked
                checked = Qt.binding(() => root.checked)
                root.toggled(on)
            }

            indicator: Rectangle {
                implicitWidth: 46
                implicitHeight: 28
                x: control.leftPadding
                y: parent.height / 2 - height / 2
                radius: height / 2
                color: control.checked ? Theme.primary : Theme.raisedSurface
                border.width: control.visualFocus ? 2 : control.checked ? 0 : 1
                border.color: control.visualFocus ? Theme.accent : Theme.outline

                Rectangle {
                    width: 20
                    height: 20
                    radius: 10
                    y: 4
                    x: control.checked ? parent.width - width - 4 : 4
                    color: control.checked ? Theme.onPrimary : Theme.mutedText

                    Behavior on x {
                        NumberAnimation { duration: AppMotion.of(160); easing.type: Easing.OutCubic }
                    }
                }
            }
        }
    }
}
