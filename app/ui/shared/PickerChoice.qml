import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavro

// One choice of the file chooser sheet: an accent icon on a tinted tile, a title and a line of explanation.
AbstractButton {
    id: control

    property string iconName
    property string title
    property string explanation

    implicitHeight: Math.max(68, layout.implicitHeight + 20)
    focusPolicy: Qt.StrongFocus

    // Enter and Return press the focused button as Space does.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: explanation

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: 14
        color: control.down ? Qt.rgba(1, 1, 1, 0.08) : control.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.accent
    }

    contentItem: RowLayout {
        id: layout
        spacing: 14

        Rectangle {
            Layout.leftMargin: 10
            implicitWidth: 44
            implicitHeight: 44
            radius: 12
            color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.14)

            Icon {
                anchors.centerIn: parent
                width: 22
                height: 22
                name: control.iconName
                color: Theme.accent
            }
        }

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true

            Text {
                text: control.title
                color: Theme.text
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Text {
                text: control.explanation
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }
}
