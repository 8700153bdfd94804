import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavro

// "Local network diagnostics": label and value rows (values selectable, to copy them) and "Re-run checks".
SectionCard {
    id: root

    property SettingsViewModel settings

    title: qsTr("Local network diagnostics")
    icon: "network_check"

    Repeater {
        model: root.settings ? root.settings.diagnostics : []

        RowLayout {
            required property var modelData
            spacing: 10
            Layout.fillWidth: true

            // Label and value share a baseline: their fonts differ, so their tops do not.
            BodyText {
                objectName: "diagLabel_" + modelData.label
                small: true
                text: modelData.label
                Layout.preferredWidth: 150
                Layout.alignment: Qt.AlignBaseline
            }
            TextEdit {
                objectName: "diag_" + modelData.label
                text: modelData.value
                color: modelData.color
                font.family: Theme.monoFamily
                font.pixelSize: Theme.monoSize
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAnywhere
                selectionColor: Theme.primary
                selectedTextColor: Theme.onPrimary
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignBaseline
            }
        }
    }
    TextButton {
        objectName: "rerunButton"
        text: qsTr("Re-run checks")
        iconName: "refresh"
        onClicked: root.settings.rerunChecks()
    }
}
