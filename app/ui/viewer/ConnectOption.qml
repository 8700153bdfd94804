import QtQuick
import Tavro

// One choice of the connect sheet: the icon in a tile tinted with the card's accent, the title and a grey
// description. Hovering lightens the card and gives its border the accent colour, also when the choice is
// unavailable; an unavailable card is faded, keeps the normal pointer and ignores taps. Screen readers hear
// "{title}. {description}" as a button that is enabled or not.
Item {
    id: root

    property string icon
    property color accent: Theme.accent
    property string title
    property string description
    property string accessibleName
    property bool available: true
    readonly property bool hovered: hover.hovered
    signal picked

    // Reached by Tab; Enter, Return and Space choose it as a tap does.
    activeFocusOnTab: root.available
    Keys.onReturnPressed: root.picked()
    Keys.onEnterPressed: root.picked()
    Keys.onSpacePressed: root.picked()
    Accessible.role: Accessible.Button
    Accessible.name: root.accessibleName
    Accessible.focusable: true
    Accessible.onPressAction: {
        if (root.available)
            root.picked()
    }

    implicitWidth: 240
    implicitHeight: content.implicitHeight + 36

    HoverHandler {
        id: hover
        cursorShape: root.available ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    Rectangle {
        id: card
        objectName: "optionCard"
        anchors.fill: parent
        enabled: root.available
        opacity: root.available ? 1 : 0.45
        radius: Theme.cardRadius
        color: root.hovered ? Qt.rgba(1, 1, 1, 0.07) : Qt.rgba(1, 1, 1, 0.03)
        border.width: root.activeFocus ? 2 : 1
        border.color: root.hovered || root.activeFocus ? root.accent : Theme.divider

        Behavior on color {
            ColorAnimation { duration: AppMotion.of(160) }
        }
        Behavior on border.color {
            ColorAnimation { duration: AppMotion.of(160) }
        }

        TapHandler {
            onTapped: root.picked()
        }

        Column {
            id: content
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 18
            spacing: 12

            Rectangle {
                width: 44
                height: 44
                radius: 12
                color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.16)

                Icon {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    name: root.icon
                    color: root.accent
                }
            }
            Text {
                width: parent.width
                text: root.title
                color: Theme.text
                font.pixelSize: Theme.titleMediumSize
                font.weight: Font.Bold
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: root.description
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
                lineHeight: Theme.smallLineHeight
                wrapMode: Text.Wrap
            }
        }
    }
}
