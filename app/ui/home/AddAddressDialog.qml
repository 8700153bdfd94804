import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Tavro

// "Add by address": one field for a device discovery cannot see (host, host:port, IPv4, IPv6 or a name).
// Enter or the main button checks it; once the device answered, its name and system show and the button
// reads "Add {name}" (Enter adds it too). A failure shows its exact text. Escape, Cancel or a press outside
// close it and forget what was typed.
Popup {
    id: dialog

    property AddAddressModel model
    readonly property int stage: model ? model.stage : AddAddressModel.Editing

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    width: Math.min(500, (parent ? parent.width : 500) - 32)
    x: Math.round(((parent ? parent.width : 0) - width) / 2)
    y: Math.round(((parent ? parent.height : 0) - height) / 2)

    onOpened: {
        field.text = ""
        field.forceActiveFocus()
    }
    onClosed: if (model) model.reset()

    Connections {
        target: dialog.model
        function onAdded(name) { dialog.close() }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.6)
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: AppMotion.of(200); easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: AppMotion.of(160) }
    }

    background: Rectangle {
        color: Theme.surface
        radius: 22
        border.width: 1
        border.color: Theme.outline
    }

    contentItem: ColumnLayout {
        spacing: 14

        Text {
            text: qsTr("Add by address")
            color: Theme.text
            font.pixelSize: Theme.titleLargeSize
            font.weight: Font.Bold
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        BodyText {
            small: true
            text: qsTr("For a device that does not show up by itself: type its address or name, such as 192.168.1.23, 192.168.1.23:47800, studio.local or an IPv6 address.")
            Layout.fillWidth: true
        }

        TextField {
            id: field
            objectName: "addressField"
            Layout.fillWidth: true
            implicitHeight: 50
            leftPadding: 44
            rightPadding: 14
            color: Theme.text
            selectionColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.6)
            selectedTextColor: Theme.text
            placeholderText: qsTr("192.168.1.23 or studio.local")
            placeholderTextColor: Theme.mutedText
            font.pixelSize: Theme.bodySize
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhUrlCharactersOnly
            EnterKey.type: Qt.EnterKeyGo
            Accessible.name: qsTr("Address")
            onTextEdited: if (dialog.model) dialog.model.edited()
            onAccepted: if (dialog.model) dialog.model.submit(text)

            background: Rectangle {
                color: Theme.raisedSurface
                radius: Theme.fieldRadius
                border.width: field.activeFocus ? 2 : 1
                border.color: dialog.stage === AddAddressModel.Failed ? Theme.error
                            : field.activeFocus ? Theme.accent : Theme.divider

                Icon {
                    name: "wifi"
                    color: field.activeFocus ? Theme.accent : Theme.mutedText
                    width: 20
                    height: 20
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        // Checking, or why the check failed.
        RowLayout {
            visible: dialog.stage === AddAddressModel.Checking || dialog.stage === AddAddressModel.Failed
            spacing: 10
            Layout.fillWidth: true

            Icon {
                name: dialog.stage === AddAddressModel.Failed ? "error" : "network_check"
                color: dialog.stage === AddAddressModel.Failed ? Theme.error : Theme.accent
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                Layout.alignment: Qt.AlignTop
            }
            Text {
                objectName: "addMessage"
                text: dialog.model ? dialog.model.message : ""
                color: dialog.stage === AddAddressModel.Failed ? Theme.text : Theme.mutedText
                font.pixelSize: Theme.bodySize
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }

        // The device that answered.
        RowLayout {
            objectName: "addFound"
            visible: dialog.stage === AddAddressModel.Found
            spacing: 14
            Layout.fillWidth: true

            OsTile {
                icon: dialog.model ? dialog.model.foundOsIcon : "os_unknown"
                size: 46
            }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true

                Text {
                    objectName: "foundName"
                    text: dialog.model ? dialog.model.foundName : ""
                    color: Theme.text
                    font.pixelSize: Theme.titleMediumSize
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Text {
                    objectName: "foundDetail"
                    text: dialog.model ? dialog.model.foundDetail : ""
                    color: Theme.mutedText
                    font.pixelSize: Theme.smallSize
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    Layout.fillWidth: true
                }
            }
        }

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Layout.topMargin: 4

            Item {
                Layout.fillWidth: true
            }
            TextButton {
                objectName: "addCancel"
                text: qsTr("Cancel")
                onClicked: dialog.close()
            }
            FilledButton {
                objectName: "addAction"
                text: dialog.model ? dialog.model.actionText : qsTr("Check")
                iconName: dialog.stage === AddAddressModel.Found ? "add" : ""
                enabled: field.text.trim() !== "" && dialog.stage !== AddAddressModel.Checking
                Layout.maximumWidth: dialog.availableWidth - 120
                onClicked: if (dialog.model) dialog.model.submit(field.text)
            }
        }
    }
}
