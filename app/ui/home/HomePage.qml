import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavro

// The Devices destination: for now the header and the scanning state; the radar, the device grid and the
// hosting panels come here.
Item {
    id: page

    property TavroAppModel app
    readonly property bool wide: UiLayout.wide(width)

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * column.y
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: page.width - 2 * x
            x: UiLayout.margin(page.width)
            y: page.wide ? 32 : 20
            spacing: 20

            LogoLockup {
                size: 36
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: scanText.implicitHeight + 48
                color: Theme.surface
                radius: Theme.cardRadius
                border.width: 1
                border.color: Theme.divider

                ColumnLayout {
                    id: scanText
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 24
                    spacing: 6

                    Text {
                        text: "Scanning your Wi-Fi…"
                        color: Theme.text
                        font.pixelSize: Theme.titleLargeSize
                        font.weight: Font.Bold
                        font.letterSpacing: Theme.titleLargeSpacing
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                    }
                    BodyText {
                        small: true
                        text: page.app ? page.app.device.storedName : ""
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
