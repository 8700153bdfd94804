import QtQuick
import QtQuick.Layouts
import Tavro

// "Allow viewing from a web browser": the switch, and while it is on the address to type on another device,
// its QR code for phones and the certificate's fingerprint to compare with the browser's warning.
ColumnLayout {
    id: root

    property WebViewingModel model

    spacing: 8

    SwitchRow {
        objectName: "webViewingRow"
        title: qsTr("Allow viewing from a web browser")
        subtitle: root.model ? root.model.subtitle : ""
        checked: root.model ? root.model.on : false
        onToggled: on => root.model.setOn(on)
        Layout.fillWidth: true
    }
    RowLayout {
        visible: root.model !== null && root.model.on && root.model.address !== ""
        spacing: 16
        Layout.fillWidth: true

        QrCodeItem {
            objectName: "webViewingQr"
            text: root.model ? root.model.address : ""
            implicitWidth: 132
            implicitHeight: 132
        }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true

            Text {
                objectName: "webViewingAddress"
                text: root.model ? root.model.address : ""
                color: Theme.accent
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
                wrapMode: Text.WrapAnywhere
                Layout.fillWidth: true
            }
            BodyText {
                small: true
                text: qsTr("Certificate fingerprint (SHA-256)")
                Layout.fillWidth: true
            }
            Text {
                objectName: "webViewingFingerprint"
                text: root.model ? root.model.fingerprint : ""
                color: Theme.text
                font.family: "monospace"
                font.pixelSize: Theme.bodySize - 2
                wrapMode: Text.WrapAnywhere
                Layout.fillWidth: true
            }
        }
    }
}
