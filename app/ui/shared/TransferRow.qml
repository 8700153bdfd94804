import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavro

// One transfer of the overlay: status icon, file name, subtitle, a progress bar while unfinished, and the
// row's actions. Everything shown comes from the model's roles.
Item {
    id: row

    property TransfersOverlayModel rows
    required property int index
    required property string name
    required property string subtitle
    required property string icon
    required property color iconColor
    required property bool finished
    required property real progress
    required property string progressLabel
    required property string progressValue
    required property string accessibleName
    required property bool canReveal
    required property bool canDismiss
    required property bool canCancel

    objectName: "transferRow" + index
    implicitHeight: layout.implicitHeight + 16

    Accessible.role: Accessible.ListItem
    Accessible.name: accessibleName

    // A transfer that ends (done, failed, cancelled) is told to a screen reader.
    Announcement {
        objectName: "transferAnnouncement"
        text: row.finished ? row.accessibleName : ""
    }

    Rectangle {
        visible: row.index > 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        height: 1
        color: Theme.divider
    }

    RowLayout {
        id: layout
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 6
        spacing: 12

        Icon {
            objectName: "statusIcon"
            name: row.icon
            color: row.iconColor
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            Layout.alignment: Qt.AlignVCenter
        }

        ColumnLayout {
            spacing: 3
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            Text {
                objectName: "nameText"
                text: row.name
                color: Theme.text
                font.pixelSize: 14
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
                Layout.fillWidth: true
            }
            Text {
                objectName: "subtitleText"
                text: row.subtitle
                color: Theme.mutedText
                font.pixelSize: 13
                // Two lines, so that the rate and the time left at its end are never cut in a narrow panel.
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                elide: Text.ElideRight
                maximumLineCount: 2
                Layout.fillWidth: true
            }
            ProgressBar {
                id: bar
                objectName: "progressBar"
                visible: !row.finished
                from: 0
                to: 1
                value: row.progress
                Layout.fillWidth: true
                Layout.topMargin: 5
                Layout.preferredHeight: 4

                Accessible.name: row.progressLabel
                Accessible.description: row.progressValue

                background: Rectangle {
                    implicitHeight: 4
                    radius: 2
                    color: Theme.surface
                }
                contentItem: Item {
                    implicitHeight: 4

                    Rectangle {
                        objectName: "progressFill"
                        width: bar.visualPosition * parent.width
                        height: parent.height
                        radius: 2
                        color: Theme.accent
                    }
                }
            }
        }

        Row {
            spacing: 0
            Layout.alignment: Qt.AlignVCenter

            RowAction {
                objectName: "showInFolderButton"
                visible: row.canReveal
                iconName: "folder_open"
                label: qsTr("Show in folder")
                onClicked: row.rows.showInFolder(row.index)
            }
            RowAction {
                objectName: "dismissButton"
                visible: row.canDismiss
                iconName: "close"
                label: qsTr("Dismiss")
                onClicked: row.rows.dismiss(row.index)
            }
            RowAction {
                objectName: "cancelButton"
                visible: row.canCancel
                iconName: "close"
                label: qsTr("Cancel transfer")
                onClicked: row.rows.cancel(row.index)
            }
        }
    }
}
