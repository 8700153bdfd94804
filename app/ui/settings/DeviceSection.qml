import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavro

// "This device": the display-name field, saved when submitted and when it loses the focus. The field keeps
// what the user typed.
SectionCard {
    id: root

    property DeviceSectionModel device
    readonly property alias fieldText: field.text

    // Saves what the field holds now (also used by a page action that must not lose a pending edit).
    function commit() {
        if (root.device)
            root.device.save(field.text)
    }

    title: qsTr("This device")
    icon: "badge"

    ColumnLayout {
        spacing: 6
        Layout.fillWidth: true

        Text {
            text: qsTr("Display name")
            color: field.activeFocus ? Theme.accent : Theme.mutedText
            font.pixelSize: 13
            font.weight: Font.DemiBold
            font.letterSpacing: 0.2
        }

        TextField {
            id: field
            objectName: "displayNameField"
            Layout.fillWidth: true
            implicitHeight: 50
            leftPadding: 44
            rightPadding: 14
            color: Theme.text
            selectionColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.6)
            selectedTextColor: Theme.text
            placeholderTextColor: Theme.mutedText
            font.pixelSize: Theme.bodySize
            EnterKey.type: Qt.EnterKeyDone
            Accessible.name: qsTr("Display name")
            onEditingFinished: root.commit()

            background: Rectangle {
                color: Theme.raisedSurface
                radius: Theme.fieldRadius
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? Theme.accent : Theme.divider

                Icon {
                    name: "edit"
                    color: field.activeFocus ? Theme.accent : Theme.mutedText
                    width: 20
                    height: 20
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            Component.onCompleted: text = root.device ? root.device.storedName : ""
        }

        BodyText {
            small: true
            text: qsTr("Shown to other devices on your Wi-Fi")
            Layout.fillWidth: true
        }
    }
}
