import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavro

// The one-time setup: welcome, the display name, the permissions hosting needs, and "Finish setup". Nothing
// on it is mandatory.
Item {
    id: page

    property TavroAppModel app

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * column.y
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: UiLayout.column(page.width, UiLayout.setupMaxWidth, 20)
            x: (page.width - width) / 2
            y: UiLayout.wide(page.width) ? 56 : 32
            spacing: 0

            LogoMark {
                size: 88
                Layout.alignment: Qt.AlignHCenter
            }

            Text {
                text: "Welcome to KELVANE TAVRO"
                color: Theme.text
                font.pixelSize: Theme.headlineSize
                font.weight: Font.ExtraBold
                font.letterSpacing: Theme.titleLargeSpacing
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.topMargin: 18
            }

            BodyText {
                text: "One-time setup. Everything stays on your Wi-Fi: no account, no cloud, no internet."
                color: Theme.mutedText
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Layout.topMargin: 8
            }

            Step {
                number: 1
                Layout.fillWidth: true
                Layout.topMargin: 28

                DeviceSection {
                    id: deviceSection
                    width: parent.width
                    device: page.app ? page.app.device : null
                }
            }

            Step {
                number: 2
                Layout.fillWidth: true
                Layout.topMargin: 14

                HostingSection {
                    width: parent.width
                    compact: true
                    permissions: page.app ? page.app.permissions : null
                }
            }

            FilledButton {
                objectName: "finishButton"
                text: "Finish setup"
                iconName: "arrow_forward"
                iconAfter: true
                enabled: page.app ? !page.app.setup.finishing : false
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
                Layout.preferredWidth: Math.min(column.width, Math.max(implicitWidth, 240))
                onClicked: {
                    // A name typed but not yet submitted is saved first.
                    deviceSection.commit()
                    page.app.setup.finish()
                }
            }

            BodyText {
                small: true
                text: "You can skip permissions now and grant them later in Settings."
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Layout.topMargin: 10
            }
        }
    }
}
