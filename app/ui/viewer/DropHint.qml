import QtQuick
import Tavro

// Files are dragged over the viewer page: the page dims and a card says where they will go. Takes no
// pointer input.
Rectangle {
    id: root

    property string title
    property string detail

    color: Qt.rgba(0.02, 0.024, 0.04, 0.7)

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(360, root.width - 48)
        height: column.implicitHeight + 56
        radius: 20
        color: Theme.surface
        border.width: 2
        border.color: Theme.sky

        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 10

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56
                height: 56
                radius: 16
                color: Qt.rgba(Theme.sky.r, Theme.sky.g, Theme.sky.b, 0.14)

                Icon {
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    name: "download"
                    color: Theme.sky
                }
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.title
                color: Theme.text
                font.pixelSize: Theme.titleMediumSize + 1
                font.weight: Font.Bold
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.detail
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
                wrapMode: Text.Wrap
            }
        }
    }
}
