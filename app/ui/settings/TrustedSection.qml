import QtQuick
import QtQuick.Layouts
import Tavro

// "Trusted devices": the viewers admitted without asking because "Always allow" was chosen for them. Forget
// one and it is asked about again the next time it connects.
SectionCard {
    id: root

    property SettingsViewModel settings
    readonly property int count: settings ? settings.trustedDevices.length : 0

    title: qsTr("Trusted devices")
    icon: "shield"

    BodyText {
        small: true
        visible: root.count === 0
        text: qsTr("None yet. Devices you answer with \"Always allow\" are listed here.")
        Layout.fillWidth: true
    }
    Repeater {
        model: root.settings ? root.settings.trustedDevices : []

        RowLayout {
            required property var modelData
            spacing: 12
            Layout.fillWidth: true

            Icon {
                name: "verified"
                color: Theme.success
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
            }
            ColumnLayout {
                spacing: 0
                Layout.fillWidth: true

                Text {
                    text: modelData.name
                    color: Theme.text
                    font.pixelSize: Theme.bodySize
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Text {
                    text: modelData.id
                    color: Theme.mutedText
                    font.family: Theme.monoFamily
                    font.pixelSize: Theme.smallSize
                    elide: Text.ElideMiddle
                    Layout.fillWidth: true
                }
                Text {
                    objectName: "fingerprint_" + modelData.id
                    text: modelData.fingerprint
                    color: Theme.mutedText
                    font.family: Theme.monoFamily
                    font.pixelSize: Theme.smallSize
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
            }
            TextButton {
                objectName: "forget_" + modelData.id
                text: qsTr("Forget")
                tint: Theme.error
                Accessible.name: qsTr("Forget %1").arg(modelData.name)
                onClicked: root.settings.forgetTrusted(modelData.id)
            }
        }
    }
}
