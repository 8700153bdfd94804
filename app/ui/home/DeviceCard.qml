import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavro

// One device: the whole card opens the connect sheet (screen or camera); its actions send files (the upload
// button, or "Send files" when compact), wake it (while it sleeps and can be woken) and forget it (when it is
// remembered); files dropped onto it are sent. The name gives way first: the address is never cut, it wraps.
// Looks follow hover and drag over 160 ms.
Item {
    id: card

    property string peerId
    property string name
    property string osIcon: "os_unknown"
    property string subtitle
    // The pill: latency of a discovered device, state of a remembered one.
    property string stateText
    property color stateColor: Theme.mutedText
    property bool statePulse: false
    property string accessibleLabel
    property string sendTooltip
    property string wakeTooltip
    // Why an offline remembered device offers no Wake; empty otherwise.
    property string wakeHint
    signal wakeHintRequested()
    property string forgetTooltip
    property string dropText
    property bool online: true
    property bool remembered: false
    property bool canWake: false
    property bool compact: false
    property bool acceptDrops: true
    readonly property bool hovered: hover.hovered
    readonly property bool dragging: drop.containsDrag

    signal activated()
    signal sendRequested()
    signal wakeRequested()
    signal forgetRequested()
    signal filesDropped(var urls)

    Accessible.role: Accessible.Button
    Accessible.name: accessibleLabel
    Accessible.onPressAction: card.activated()

    // Reached by Tab before its own actions; Enter, Return and Space open the connect sheet as a click does.
    activeFocusOnTab: true
    Keys.onReturnPressed: card.activated()
    Keys.onEnterPressed: card.activated()
    Keys.onSpacePressed: card.activated()

    Rectangle {
        id: body
        anchors.fill: parent
        radius: Theme.cardRadius
        color: card.hovered || card.dragging ? Theme.raisedSurface : Theme.surface
        border.width: card.dragging || card.activeFocus ? 2 : 1
        border.color: card.dragging ? Theme.sky
                    : card.activeFocus ? Theme.accent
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

    // Beneath the contents, so that the action buttons keep their own clicks.
    MouseArea {
        anchors.fill: parent
        onClicked: card.activated()
    }

    // Tile, name and subtitle, arrow; below, the pill and the actions.
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: card.compact ? 14 : 16
        spacing: card.compact ? 8 : 6

        RowLayout {
            spacing: card.compact ? 12 : 14
            Layout.fillWidth: true

            OsTile {
                objectName: "osTile"
                icon: card.osIcon
                size: card.compact ? 46 : 52
                Layout.alignment: Qt.AlignTop
            }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true

                Text {
                    objectName: "cardName"
                    text: card.name
                    color: Theme.text
                    font.pixelSize: Theme.titleMediumSize
                    font.weight: Font.Bold
                    wrapMode: card.compact ? Text.Wrap : Text.NoWrap
                    elide: Text.ElideRight
                    maximumLineCount: card.compact ? 2 : 1
                    Layout.fillWidth: true
                }
                // "{system} · {address}": wraps between the two, and inside an address longer than the card.
                Text {
                    objectName: "cardSubtitle"
                    text: card.subtitle
                    color: Theme.mutedText
                    font.pixelSize: Theme.smallSize
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    maximumLineCount: card.compact ? 1 : 2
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
            spacing: 2
            Layout.fillWidth: true

            StatusPill {
                objectName: "cardState"
                label: card.stateText
                color: card.stateColor
                pulse: card.statePulse
                // Shrinks, its label cut, before the actions do.
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                // A short state ("Online", "12 ms") is never cut.
                Layout.minimumWidth: Math.min(implicitWidth, 96)
            }
            Item {
                Layout.fillWidth: true
            }
            RowAction {
                objectName: "forgetButton"
                // Not while it is being woken (the pill pulses): "Waking {name}…" takes the room. Left of Wake and
                // Send, so that the device coming online never puts it under the pointer.
                visible: card.remembered && !card.statePulse
                iconName: "close"
                label: card.forgetTooltip
                implicitHeight: 40
                onClicked: card.forgetRequested()
            }
            RowAction {
                objectName: "wakeButton"
                visible: card.canWake
                iconName: "power"
                label: card.wakeTooltip
                implicitHeight: 40
                onClicked: card.wakeRequested()
            }
            // Where Wake would be, dimmed: says why it cannot be woken yet.
            RowAction {
                objectName: "noWakeButton"
                visible: !card.canWake && card.wakeHint !== ""
                opacity: 0.45
                iconName: "power"
                label: card.wakeHint
                implicitHeight: 40
                onClicked: card.wakeHintRequested()
            }
            RowAction {
                objectName: "sendButton"
                visible: !card.compact && card.online
                iconName: "upload"
                label: card.sendTooltip
                implicitHeight: 40
                onClicked: card.sendRequested()
            }
            TextButton {
                objectName: "sendFilesButton"
                visible: card.compact && card.online
                text: qsTr("Send files")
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
        enabled: card.acceptDrops && card.online
        keys: ["text/uri-list"]
        onDropped: d => {
            if (d.hasUrls) {
                d.acceptProposedAction()
                card.filesDropped(d.urls)
            }
        }
    }
}
