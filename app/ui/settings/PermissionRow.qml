import QtQuick
import QtQuick.Layouts
import Tavro

// One permission: a state icon, title and subtitle, and either the green "✓ Granted" pill or the "Grant"
// button (with "Restart" for screen recording). Icon and trailing part are exchanged with a short scale and
// fade when the state changes. Narrow rows put the buttons under the texts.
Item {
    id: root

    property PermissionRowModel row
    readonly property bool granted: row ? row.granted : false
    readonly property bool stacked: width < UiLayout.permissionRowStackBelow

    implicitHeight: grid.implicitHeight
    implicitWidth: grid.implicitWidth

    Accessible.role: Accessible.ListItem
    Accessible.name: row ? row.accessibleName : ""

    onGrantedChanged: exchange.restart()

    GridLayout {
        id: grid
        anchors.left: parent.left
        anchors.right: parent.right
        columns: root.stacked ? 2 : 3
        columnSpacing: 14
        rowSpacing: 10

        Icon {
            id: stateIcon
            name: root.granted ? "check_circle" : "circle"
            color: root.granted ? Theme.success : Theme.warning
            Layout.preferredWidth: 26
            Layout.preferredHeight: 26
            Layout.alignment: root.stacked ? Qt.AlignTop : Qt.AlignVCenter
        }

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true

            Text {
                text: root.row ? root.row.title : ""
                color: Theme.text
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
                Layout.fillWidth: true
                elide: Text.ElideRight
            }
            BodyText {
                small: true
                text: root.row ? root.row.subtitle : ""
                Layout.fillWidth: true
            }
        }

        Item {
            id: trailing
            implicitWidth: root.granted ? pill.implicitWidth : buttons.implicitWidth
            implicitHeight: root.granted ? pill.implicitHeight : buttons.implicitHeight
            Layout.columnSpan: root.stacked ? 2 : 1
            Layout.leftMargin: root.stacked ? 40 : 0
            Layout.alignment: root.stacked ? Qt.AlignLeft : (Qt.AlignRight | Qt.AlignVCenter)

            StatusPill {
                id: pill
                visible: root.granted
                label: qsTr("✓ Granted")
                color: Theme.success
                pulse: false
            }

            Row {
                id: buttons
                visible: !root.granted
                spacing: 6

                TextButton {
                    objectName: "restartButton"
                    visible: root.row ? root.row.offersRestart : false
                    text: qsTr("Restart")
                    onClicked: root.row.restart()
                }
                FilledButton {
                    objectName: "grantButton"
                    text: qsTr("Grant")
                    enabled: root.row ? !root.row.requesting : false
                    onClicked: root.row.grant()
                }
            }
        }
    }

    ParallelAnimation {
        id: exchange

        NumberAnimation {
            targets: [stateIcon, trailing]
            property: "scale"
            from: 0.6
            to: 1
            duration: AppMotion.of(240)
            easing.type: Easing.OutBack
        }
        NumberAnimation {
            targets: [stateIcon, trailing]
            property: "opacity"
            from: 0
            to: 1
            duration: AppMotion.of(240)
            easing.type: Easing.OutCubic
        }
    }
}
