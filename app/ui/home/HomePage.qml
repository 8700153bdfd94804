import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavro

// The Devices destination: hosting status and "Add by address", the scan panel with the radar, the
// camera-in-use banner and the send-to-viewer panel while viewers use this device, and the grid of devices,
// discovered ones first, then remembered ones (or the empty state). Everything shown comes from the home
// view-model; cards open the connect sheet of the frame. The view-model learns whether the page is seen, so
// that remembered devices are probed only then.
Item {
    id: page

    property TavroAppModel app
    readonly property HomeViewModel home: app ? app.home : null
    // Drops are caught only while this page is the topmost one (no viewer page pushed above it).
    property bool acceptDrops: true
    readonly property bool wide: UiLayout.wide(width)
    readonly property bool compactCards: home ? home.compactCards(width) : false
    readonly property int peerCount: home ? home.peerCount : 0
    readonly property int cardCount: home ? home.cardCount : 0
    // Seen: the window is shown and this page is the current one, with no page pushed above it.
    readonly property bool windowShown: Window.window !== null && Window.visibility !== Window.Hidden
        && Window.visibility !== Window.Minimized
    readonly property bool seen: visible && windowShown && acceptDrops
    onSeenChanged: if (home) home.pageSeen = seen
    onHomeChanged: if (home) home.pageSeen = seen
    Component.onCompleted: if (home) home.pageSeen = seen
    Component.onDestruction: if (home) home.pageSeen = false

    // Where the chosen files go: a row of the device grid, or -1 for the controlling viewer.
    property int pickTarget: -1

    function pickFor(target) {
        pickTarget = target
        picker.pickFiles()
    }

    function openPeer(row) {
        const window = page.Window.window
        if (window && window.showConnectSheet)
            window.showConnectSheet(home.peers.peerMap(row))
    }

    function addByAddress() {
        addDialog.open()
    }

    function showMessage(text) {
        snack.text = text
        snack.opacity = 1
        snackTimer.restart()
    }

    FilePickerSheet {
        id: picker
        objectName: "homeFilePicker"
        onPicked: files => {
            if (!page.home || files.length === 0)
                return
            if (page.pickTarget < 0)
                page.home.sendToController(files)
            else
                page.home.sendToPeer(page.pickTarget, files)
        }
    }

    Connections {
        target: page.home
        function onSendFailed(message) { page.showMessage(message) }
        function onWakeFailed(message) { page.showMessage(message) }
        function onWakeSucceeded(message) { page.showMessage(message) }
    }

    AddAddressDialog {
        id: addDialog
        objectName: "addAddressDialog"
        model: page.home ? page.home.addDialog : null
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * column.y
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: page.width - 2 * x
            x: UiLayout.margin(page.width)
            y: page.wide ? 32 : 20
            spacing: 20

            // Header: the lockup and the hosting pill, at both ends; below each other when too narrow.
            Flow {
                Layout.fillWidth: true
                spacing: 12

                LogoLockup {
                    id: lockup
                    size: 36
                }
                Item {
                    width: Math.max(0, column.width - lockup.width - headerEnd.width - 24)
                    height: 1
                    visible: width > 0
                }
                // The pill goes under "Add by address" when both do not fit on one line.
                Flow {
                    id: headerEnd
                    width: Math.min(column.width, addButton.implicitWidth + spacing + hostingPill.implicitWidth)
                    spacing: 12

                    TextButton {
                        id: addButton
                        objectName: "addByAddressButton"
                        text: qsTr("Add by address")
                        iconName: "add"
                        onClicked: page.addByAddress()
                    }
                    Item {
                        width: hostingPill.implicitWidth
                        height: Math.max(hostingPill.implicitHeight, addButton.height)

                        StatusPill {
                            id: hostingPill
                            objectName: "hostingPill"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, column.width)
                            label: page.home ? page.home.pillText : ""
                            color: page.home ? page.home.pillColor : Theme.mutedText
                            pulse: page.home ? page.home.pillPulse : false
                        }
                    }
                }
            }

            // Scan panel.
            Rectangle {
                objectName: "scanPanel"
                Layout.fillWidth: true
                implicitHeight: scanLayout.implicitHeight + 48
                color: Theme.surface
                radius: Theme.cardRadius
                border.width: 1
                border.color: Theme.divider

                GridLayout {
                    id: scanLayout
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 24
                    columns: page.wide ? 2 : 1
                    columnSpacing: 28
                    rowSpacing: 16

                    Radar {
                        objectName: "radar"
                        size: page.home ? page.home.radarSize(page.wide, page.peerCount > 0) : 190
                        targets: page.home ? page.home.radarTargets : []
                        label: page.home ? page.home.radarLabel : ""
                        Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                    }
                    ColumnLayout {
                        spacing: 8
                        Layout.fillWidth: true

                        Text {
                            objectName: "scanTitle"
                            text: page.home ? page.home.scanTitle : ""
                            color: Theme.text
                            font.pixelSize: Theme.titleLargeSize
                            font.weight: Font.Bold
                            font.letterSpacing: Theme.titleLargeSpacing
                            wrapMode: Text.Wrap
                            horizontalAlignment: page.wide ? Text.AlignLeft : Text.AlignHCenter
                            Layout.fillWidth: true
                        }
                        BodyText {
                            objectName: "scanSubtitle"
                            small: true
                            text: page.home ? page.home.scanSubtitle : ""
                            horizontalAlignment: page.wide ? Text.AlignLeft : Text.AlignHCenter
                            Layout.fillWidth: true
                        }
                        OutlinedButton {
                            objectName: "rescanButton"
                            text: qsTr("Rescan")
                            iconName: "refresh"
                            Layout.topMargin: 6
                            Layout.alignment: page.wide ? Qt.AlignLeft : Qt.AlignHCenter
                            onClicked: page.home.rescan()
                        }
                    }
                }
            }

            // Camera-in-use banner.
            Rectangle {
                objectName: "cameraBanner"
                visible: page.home ? page.home.cameraBannerVisible : false
                Layout.fillWidth: true
                implicitHeight: bannerRow.implicitHeight + 32
                radius: 14
                color: Qt.rgba(Theme.error.r, Theme.error.g, Theme.error.b, 0.10)
                border.width: 1
                border.color: Qt.rgba(Theme.error.r, Theme.error.g, Theme.error.b, 0.55)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: bannerText.text

                RowLayout {
                    id: bannerRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 16
                    spacing: 12

                    Icon {
                        name: "videocam"
                        color: Theme.error
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                    }
                    Text {
                        id: bannerText
                        text: page.home ? page.home.cameraBannerText : ""
                        color: Theme.text
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.Bold
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    FilledButton {
                        objectName: "stopSharingButton"
                        text: qsTr("Stop sharing")
                        iconName: "videocam_off"
                        fill: Theme.error
                        onClicked: page.home.stopCameraSharing()
                    }
                }
            }

            // Send-to-viewer panel.
            Rectangle {
                id: controlPanel
                objectName: "controlPanel"
                readonly property bool dragging: panelDrop.containsDrag
                visible: page.home ? page.home.controlPanelVisible : false
                Layout.fillWidth: true
                implicitHeight: panelRow.implicitHeight + 32
                radius: 14
                color: dragging ? Qt.rgba(Theme.sky.r, Theme.sky.g, Theme.sky.b, 0.10) : Theme.surface
                border.width: dragging ? 2 : 1
                border.color: dragging ? Theme.sky : Qt.rgba(Theme.warning.r, Theme.warning.g, Theme.warning.b, 0.45)

                Behavior on color {
                    ColorAnimation { duration: AppMotion.of(160) }
                }
                Behavior on border.color {
                    ColorAnimation { duration: AppMotion.of(160) }
                }

                // The buttons go under the texts, one per line, when they would leave the texts too little
                // room (narrow windows, long names and languages with long words).
                GridLayout {
                    id: panelRow
                    readonly property bool stacked: panelButtons.implicitWidth + 24 + 240 + 2 * columnSpacing > width
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 16
                    columns: stacked ? 2 : 3
                    columnSpacing: 12
                    rowSpacing: 12

                    Icon {
                        name: "swap"
                        color: Theme.warning
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                    }
                    ColumnLayout {
                        spacing: 2
                        Layout.fillWidth: true

                        Text {
                            text: page.home ? page.home.controlPanelTitle : ""
                            color: Theme.text
                            font.pixelSize: Theme.bodySize
                            font.weight: Font.Bold
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                        BodyText {
                            small: true
                            text: page.home ? page.home.controlPanelHint : ""
                            Layout.fillWidth: true
                        }
                    }
                    GridLayout {
                        id: panelButtons
                        columns: panelRow.stacked ? 1 : 2
                        columnSpacing: 12
                        rowSpacing: 8
                        Layout.columnSpan: panelRow.stacked ? 2 : 1

                        OutlinedButton {
                            objectName: "chooseFilesButton"
                            text: qsTr("Choose files")
                            iconName: "upload"
                            onClicked: page.pickFor(-1)
                        }
                        FilledButton {
                            objectName: "disconnectControllerButton"
                            text: page.home ? page.home.disconnectLabel : ""
                            iconName: "power"
                            fill: Theme.error
                            onClicked: page.home.disconnectController()
                        }
                    }
                }

                DropArea {
                    id: panelDrop
                    anchors.fill: parent
                    enabled: page.acceptDrops && controlPanel.visible
                    keys: ["text/uri-list"]
                    onDropped: d => {
                        if (!d.hasUrls)
                            return
                        d.acceptProposedAction()
                        const files = pickers.dropped(d.urls)
                        if (files.length > 0)
                            page.home.sendToController(files)
                    }
                }
            }

            // The devices.
            RowLayout {
                spacing: 12
                Layout.fillWidth: true
                Layout.topMargin: 4

                Text {
                    objectName: "devicesHeading"
                    text: page.home ? page.home.devicesHeading : ""
                    color: Theme.text
                    font.pixelSize: Theme.titleMediumSize
                    font.weight: Font.DemiBold
                }
                StatusPill {
                    objectName: "countPill"
                    visible: page.peerCount > 0
                    label: String(page.peerCount)
                    color: Theme.accent
                }
            }

            Grid {
                id: grid
                objectName: "deviceGrid"
                visible: page.cardCount > 0
                readonly property real cardWidth: page.home ? Math.floor(page.home.cardWidth(column.width)) : 380
                columns: page.home ? page.home.gridColumns(column.width) : 1
                spacing: 14
                Layout.fillWidth: true

                Repeater {
                    model: page.home ? page.home.peers : null

                    Item {
                        id: entry
                        required property int index
                        required property string peerId
                        required property string name
                        required property string osIcon
                        required property string subtitle
                        required property string stateText
                        required property color stateColor
                        required property bool statePulse
                        required property string accessibleLabel
                        required property string sendTooltip
                        required property string wakeTooltip
                        required property string wakeHint
                        required property string forgetTooltip
                        required property string dropText
                        required property bool online
                        required property bool remembered
                        required property bool canWake

                        width: grid.cardWidth
                        height: page.home ? page.home.cardHeight(page.width) : 132

                        StaggerIn {
                            anchors.fill: parent
                            index: entry.index

                            DeviceCard {
                                objectName: "card_" + entry.peerId
                                anchors.fill: parent
                                peerId: entry.peerId
                                name: entry.name
                                osIcon: entry.osIcon
                                subtitle: entry.subtitle
                                stateText: entry.stateText
                                stateColor: entry.stateColor
                                statePulse: entry.statePulse
                                accessibleLabel: entry.accessibleLabel
                                sendTooltip: entry.sendTooltip
                                wakeTooltip: entry.wakeTooltip
                                wakeHint: entry.wakeHint
                                forgetTooltip: entry.forgetTooltip
                                dropText: entry.dropText
                                online: entry.online
                                remembered: entry.remembered
                                canWake: entry.canWake
                                compact: page.compactCards
                                acceptDrops: page.acceptDrops
                                onActivated: page.openPeer(entry.index)
                                onSendRequested: page.pickFor(entry.index)
                                onWakeRequested: page.home.wake(entry.index)
                                onWakeHintRequested: page.showMessage(entry.wakeHint)
                                onForgetRequested: page.home.forget(entry.index)
                                onFilesDropped: urls => {
                                    const files = pickers.dropped(urls)
                                    if (files.length > 0)
                                        page.home.sendToPeer(entry.index, files)
                                }
                            }
                        }
                    }
                }
            }

            // Empty state.
            Rectangle {
                objectName: "emptyState"
                visible: page.cardCount === 0
                Layout.fillWidth: true
                implicitHeight: tips.implicitHeight + 48
                color: Theme.surface
                radius: Theme.cardRadius
                border.width: 1
                border.color: Theme.divider

                ColumnLayout {
                    id: tips
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 24
                    spacing: 14

                    Text {
                        text: qsTr("No devices yet")
                        color: Theme.text
                        font.pixelSize: Theme.titleMediumSize
                        font.weight: Font.DemiBold
                    }
                    Repeater {
                        model: [
                            { icon: "wifi", text: qsTr("Open KELVANE TAVRO on the other device and keep both on the same Wi-Fi.") },
                            { icon: "key", text: qsTr("Keep \"Allow this device to be controlled\" on in Settings on the other device.") },
                            { icon: "shield", text: qsTr("Guest or \"client isolation\" Wi-Fi networks block device-to-device traffic.") }
                        ]

                        RowLayout {
                            required property var modelData
                            spacing: 12
                            Layout.fillWidth: true

                            Icon {
                                name: modelData.icon
                                color: Theme.accent
                                Layout.preferredWidth: 20
                                Layout.preferredHeight: 20
                                Layout.alignment: Qt.AlignTop
                            }
                            BodyText {
                                small: true
                                text: modelData.text
                                Layout.fillWidth: true
                            }
                        }
                    }
                    BodyText {
                        small: true
                        text: qsTr("Still not found? Add it by its address, shown on its own Devices page next to its name.")
                        Layout.fillWidth: true
                    }
                    OutlinedButton {
                        objectName: "emptyAddButton"
                        text: qsTr("Add by address")
                        iconName: "add"
                        onClicked: page.addByAddress()
                    }
                }
            }
        }
    }

    FilePickers {
        id: pickers
    }

    FocusFollower {
        flickable: flick
    }

    // The snack bar: floats above the bottom for 4 seconds.
    Rectangle {
        id: snack
        objectName: "snackBar"
        property alias text: snackText.text
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        // Above the transfers panel, never under it.
        anchors.bottomMargin: 20 + (Window.window && Window.window.transfersInset ? Window.window.transfersInset : 0)
        width: Math.min(parent.width - 32, snackText.implicitWidth + 40)
        height: snackText.implicitHeight + 28
        radius: 12
        color: Theme.raisedSurface
        border.width: 1
        border.color: Theme.outline
        opacity: 0
        visible: opacity > 0
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text

        Behavior on opacity {
            NumberAnimation { duration: AppMotion.of(160) }
        }

        Text {
            id: snackText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, snack.parent.width - 72)
            color: Theme.text
            font.pixelSize: Theme.bodySize
            wrapMode: Text.Wrap
        }

        Timer {
            id: snackTimer
            interval: 4000
            onTriggered: snack.opacity = 0
        }
    }
}
