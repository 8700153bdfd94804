import QtQuick
import Tavro

// The connect sheet's content: who the device is, and the two ways to open it (its screen or its camera).
// `chosen` gives "screen" or "camera"; an unavailable choice gives nothing.
Item {
    id: root

    property alias peerName: chooser.peerName
    property alias peerOs: chooser.peerOs
    property alias peerAddress: chooser.peerAddress
    property alias windowWidth: chooser.windowWidth
    readonly property alias model: chooser
    signal chosen(string mode)

    implicitWidth: 480
    implicitHeight: header.height + 20 + cards.height

    ConnectChooserModel {
        id: chooser
        onChosen: mode => root.chosen(mode)
    }

    Row {
        id: header
        width: parent.width
        spacing: 14

        OsTile {
            id: tile
            size: 48
            icon: chooser.osIcon
        }
        Column {
            anchors.verticalCenter: tile.verticalCenter
            width: parent.width - tile.width - parent.spacing
            spacing: 3

            Text {
                objectName: "chooserName"
                width: parent.width
                text: chooser.peerName
                color: Theme.text
                font.pixelSize: Theme.titleLargeSize - 2
                font.weight: Font.Bold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "chooserSubtitle"
                width: parent.width
                text: chooser.subtitle
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
                elide: Text.ElideRight
            }
        }
    }

    // Side by side with equal width and height, or stacked 12 apart.
    Item {
        id: cards
        objectName: "chooserCards"

        readonly property real gap: 12
        readonly property real cardWidth: chooser.sideBySide ? (width - gap) / 2 : width
        readonly property real rowHeight: Math.max(screenCard.implicitHeight, cameraCard.implicitHeight)

        y: header.height + 20
        width: parent.width
        height: chooser.sideBySide ? rowHeight : screenCard.implicitHeight + gap + cameraCard.implicitHeight

        ConnectOption {
            id: screenCard
            objectName: "screenOption"
            x: 0
            y: 0
            width: cards.cardWidth
            height: chooser.sideBySide ? cards.rowHeight : implicitHeight
            icon: "screen_share"
            accent: Theme.accent
            title: chooser.screenTitle
            description: chooser.screenDescription
            accessibleName: chooser.screenAccessible
            available: chooser.screenEnabled
            onPicked: chooser.choose("screen")
        }
        ConnectOption {
            id: cameraCard
            objectName: "cameraOption"
            x: chooser.sideBySide ? cards.cardWidth + cards.gap : 0
            y: chooser.sideBySide ? 0 : screenCard.implicitHeight + cards.gap
            width: cards.cardWidth
            height: chooser.sideBySide ? cards.rowHeight : implicitHeight
            icon: "videocam"
            accent: Theme.success
            title: chooser.cameraTitle
            description: chooser.cameraDescription
            accessibleName: chooser.cameraAccessible
            onPicked: chooser.choose("camera")
        }
    }
}
