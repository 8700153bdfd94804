import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavro

// The Settings destination. One scrolling column, centred and at most 760 wide.
Item {
    id: page

    property TavroAppModel app
    readonly property bool wide: UiLayout.wide(width)

    Flickable {
        id: flick
        anchors.fill: parent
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
            width: UiLayout.column(page.width, UiLayout.wideFrom, UiLayout.margin(page.width))
            x: (page.width - width) / 2
            y: page.wide ? 40 : 24
            spacing: 18

            Text {
                text: qsTr("Settings")
                color: Theme.text
                font.pixelSize: Theme.headlineSize
                font.weight: Font.Bold
                font.letterSpacing: Theme.titleLargeSpacing
                Layout.bottomMargin: 4
            }

            DeviceSection {
                device: page.app ? page.app.device : null
                Layout.fillWidth: true
            }

            HostingSection {
                objectName: "hostingSection"
                permissions: page.app ? page.app.permissions : null
                settings: page.app ? page.app.settingsPage : null
                compact: false
                Layout.fillWidth: true
            }

            LanguageSection {
                objectName: "languageSection"
                language: page.app ? page.app.language : null
                Layout.fillWidth: true
            }

            QualitySection {
                objectName: "qualitySection"
                settings: page.app ? page.app.settingsPage : null
                Layout.fillWidth: true
            }

            DiagnosticsSection {
                objectName: "diagnosticsSection"
                settings: page.app ? page.app.settingsPage : null
                Layout.fillWidth: true
            }

            TrustedSection {
                objectName: "trustedSection"
                settings: page.app ? page.app.settingsPage : null
                Layout.fillWidth: true
            }

            LogoLockup {
                size: 26
                opacity: 0.7
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 18
            }
            BodyText {
                small: true
                text: qsTr("Offline LAN remote desktop · protocol v2")
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
        }
    }
}
