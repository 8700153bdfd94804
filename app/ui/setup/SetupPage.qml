import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavro

// The one-time setup: welcome, the display name, the permissions hosting needs, and "Finish setup". Nothing
// on it is mandatory. The steps scroll; "Finish setup" stays in a bar at the bottom, in view at any window
// height (at the default size it used to be below the fold, where a new user did not find it).
Item {
    id: page

    property TavroAppModel app

    Flickable {
        id: flick
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * column.y
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        FocusFollower {
            flickable: flick
        }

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
                text: qsTr("Welcome to KELVANE TAVRO")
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
                text: qsTr("One-time setup. Everything stays on your Wi-Fi: no account, no cloud, no internet.")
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
        }
    }

    Rectangle {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: footerColumn.implicitHeight + 32
        color: Theme.surface

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.outline
        }

        ColumnLayout {
            id: footerColumn
            width: column.width
            x: column.x
            y: 16
            spacing: 0

            FilledButton {
                objectName: "finishButton"
                text: qsTr("Finish setup")
                iconName: "arrow_forward"
                iconAfter: true
                enabled: page.app ? !page.app.setup.finishing : false
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(column.width, Math.max(implicitWidth, 240))
                onClicked: {
                    // A name typed but not yet submitted is saved first.
                    deviceSection.commit()
                    page.app.setup.finish()
                }
            }

            BodyText {
                small: true
                text: qsTr("You can skip permissions now and grant them later in Settings.")
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Layout.topMargin: 10
            }
        }
    }
}
