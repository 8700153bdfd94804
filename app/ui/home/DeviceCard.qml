import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavro

// One discovered device: the whole card opens the connect sheet; its upload button (or "Send files" when
// compact) asks for files to send; files dropped onto it are sent. Looks follow hover and drag over 160 ms.
Item {
    id: card

    property string peerId
    property string name
    property string osIcon: "os_unknown"
    property string subtitle
    property string latencyText
    property color latencyColor: Theme.mutedText
    property string accessibleLabel
    property string sendTooltip
    property string dropText
    property bool compact: false
    property bool acceptDrops: true
    readonly property bool hovered: hover.hovered
    readonly property bool dragging: drop.containsDrag

    signal activated()
    signal sendRequested()
    signal filesDropped(var urls)

    Accessible.role: Accessible.Button
    Accessible.name: accessibleLabel
    Accessible.onPressAction: card.activated()

    Rectangle {
        id: body
        anchors.fill: parent
        radius: Theme.cardRadius
        color: card.hovered || card.dragging ? Theme.raisedSurface : Theme.surface
        border.width: card.dragging ? 2 : 1
        border.color: card.dragging ? Theme.sky
                    : card.hovered ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.55)
                    : Theme.divider

        Behavior on color {
            ColorAnimation { duration: AppMotion.of(160); easing.type: Easing.OutCubic }
        }
        Behavior on border.color {
            ColorAnimation { duration: AppMotion.of(160); easing.type: Easing.OutCubic }
        }
    }

    // The soft indigo shadow while hovered or dragged over.
    Rectangle {
        z: -1
        anchors.fill: body
        anchors.margins: -4
        radius: body.radius + 4
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14)
        opacity: card.hovered || card.dragging ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: AppMotion.of(160); easing.type: Easing.OutCubic }
        }
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }

    // Beneath the contents, so that the send button keeps its own clicks.
    MouseArea {
        anchors.fill: parent
        onClicked: card.activated()
    }

    // Wide: tile, texts and pill, upload button, arrow in one row.
    RowLayout {
        visible: !card.compact
        anchors.fill: parent
        anchors.margins: 18
        spacing: 14

        OsTile {
            objectName: "osTile"
            icon: card.osIcon
            size: 52
        }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true

            Text {
                text: card.name
                color: Theme.text
                font.pixelSize: Theme.titleMediumSize
                font.weight: Font.Bold
                elide: Text.ElideRight
                maximumLineCount: 1
                Layout.fillWidth: true
            }
            Text {
                text: card.subtitle
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            StatusPill {
                label: card.latencyText
                color: card.latencyColor
                Layout.topMargin: 4
            }
        }
        ToolButton {
            objectName: "sendButton"
            implicitWidth: 44
            implicitHeight: 44
            Accessible.name: card.sendTooltip
            Tip {
                visible: parent.hovered
                text: card.sendTooltip
            }
            onClicked: card.sendRequested()
            contentItem: Item {
                Icon {
                    anchors.centerIn: parent
                    name: "upload"
                    color: Theme.accent
                    width: 20
                    height: 20
                }
            }
            background: Rectangle {
                radius: 12
                color: parent.hovered ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.12) : "transparent"
            }
        }
        Icon {
            name: "arrow_forward"
            color: Theme.mutedText
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            transform: Translate {
                x: card.hovered ? 3 : 0
                Behavior on x {
                    NumberAnimation { duration: AppMotion.of(160); easing.type: Easing.OutCubic }
                }
            }
        }
    }

    // Compact: tile, name (two lines), subtitle and arrow; below, the pill and "Send files".
    ColumnLayout {
        visible: card.compact
        anchors.fill: parent
        anchors.margins: 14
        spacing: 8

        RowLayout {
            spacing: 12
            Layout.fillWidth: true

            OsTile {
                icon: card.osIcon
                size: 46
            }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true

                Text {
                    text: card.name
                    color: Theme.text
                    font.pixelSize: Theme.titleMediumSize
                    font.weight: Font.Bold
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    Layout.fillWidth: true
                }
                Text {
                    text: card.subtitle
                    color: Theme.mutedText
                    font.pixelSize: Theme.smallSize
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
            }
            Icon {
                name: "arrow_forward"
                color: Theme.mutedText
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                transform: Translate {
                    x: card.hovered ? 3 : 0
                    Behavior on x {
                        NumberAnimation { duration: AppMotion.of(160); easing.type: Easing.OutCubic }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true

            StatusPill {
                label: card.latencyText
                color: card.latencyColor
            }
            Item {
                Layout.fillWidth: true
            }
            TextButton {
                objectName: "sendFilesButton"
                text: "Send files"
                iconName: "upload"
                implicitHeight: 36
                onClicked: card.sendRequested()
            }
        }
    }

    // While files are dragged over: a dark cover with the drop hint; it takes no pointer input.
    Rectangle {
        objectName: "dropCover"
        anchors.fill: parent
        radius: Theme.cardRadius
        color: Qt.rgba(Theme.background.r, Theme.background.g, Theme.background.b, 0.82)
        visible: card.dragging
        enabled: false

        Column {
            anchors.centerIn: parent
            spacing: 6
            width: parent.width - 24

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "download"
                color: Theme.sky
                width: 26
                height: 26
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: card.dropText
                color: Theme.sky
                font.pixelSize: Theme.bodySize
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
        }
    }

    DropArea {
        id: drop
        anchors.fill: parent
        enabled: card.acceptDrops
        keys: ["text/uri-list"]
        onDropped: d => {
            if (d.hasUrls) {
                d.acceptProposedAction()
                card.filesDropped(d.urls)
            }
        }
    }
}
