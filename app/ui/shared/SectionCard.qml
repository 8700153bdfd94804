import QtQuick
import QtQuick.Layouts
import Tavro

// A card whose first row is an accent icon and the title; the children follow in a column. Children that
// should span the card set Layout.fillWidth.
Rectangle {
    id: root

    property string title
    property string icon
    property int padding: 20
    default property alias content: body.data

    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: column.implicitHeight + 2 * padding
    color: Theme.surface
    radius: Theme.cardRadius
    border.width: 1
    border.color: Theme.divider

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: root.padding
        spacing: 16

        RowLayout {
            spacing: 10
            Layout.fillWidth: true

            Icon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 2
                name: root.icon
                color: Theme.accent
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
            }
            Text {
                text: root.title
                color: Theme.text
                font.pixelSize: Theme.titleMediumSize
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.rightMargin: 36 // keeps clear of a step badge laid over the corner
            }
        }

        ColumnLayout {
            id: body
            spacing: 14
            Layout.fillWidth: true
        }
    }
}
