import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Tavro

// The floating bar at the top of the viewer page: connection status, view and quality controls, keyboard,
// files, pointer, full screen and disconnect. It shows what the page tells it and calls the page's actions
// through its signals. Narrow windows (under 560) drop the peer's identity and the button labels; the
// collapsed bar keeps only back, "Show controls" and the compact status. The row scrolls sideways when the
// window is too small for it.
FloatingBar {
    id: root

    required property ViewerPageModel page
    property bool collapsed: false
    property bool showTrackpadToggle: false
    property bool showPointerToggle: true
    readonly property alias texts: texts

    signal backRequested
    signal scaleRequested
    signal qualityChosen(string name)
    signal keyboardRequested
    signal getFileRequested
    signal sendFilesRequested
    signal trackpadRequested
    signal pointerRequested
    signal fullscreenRequested

    rowWidth: collapsed ? collapsedRow.implicitWidth : fullRow.implicitWidth

    ControlBarModel {
        id: texts
        state: root.page.state
        fps: root.page.fps
        rttMs: root.page.rttMs
        kbps: root.page.kbps
        preset: root.page.preset
        peerName: root.page.peerName
        peerOs: root.page.peerOs
        oneToOne: root.page.oneToOne
        trackpad: root.page.trackpad
        hideCursor: root.page.hideCursor
        fullscreen: root.page.fullscreen
        windowWidth: root.Window.width > 0 ? root.Window.width : 1024
        collapsed: root.collapsed
    }

    // Collapsed: back, show controls, the compact status.
    Row {
        id: collapsedRow
        visible: root.collapsed
        height: parent.height
        spacing: 2

        Btn {
            objectName: "barBackCollapsed"
            icon: "arrow_back"
            tooltip: "Back (disconnect)"
            onTapped: root.backRequested()
        }
        Btn {
            objectName: "barShow"
            icon: "chevron_down"
            tooltip: "Show controls"
            onTapped: root.collapsed = false
        }
        Item {
            width: pillCompact.implicitWidth + 8
            height: parent.height

            StatusPill {
                id: pillCompact
                anchors.centerIn: parent
                label: texts.pillText
                color: texts.pillColor
                pulse: texts.pillPulse
            }
        }
    }

    // Full row.
    Row {
        id: fullRow
        visible: !root.collapsed
        height: parent.height
        spacing: 2

        Btn {
            objectName: "barBack"
            icon: "arrow_back"
            tooltip: "Back (disconnect)"
            onTapped: root.backRequested()
        }
        Btn {
            objectName: "barHide"
            icon: "chevron_up"
            tooltip: "Hide controls"
            onTapped: root.collapsed = true
        }
        Item {
            objectName: "barIdentity"
            visible: !texts.narrow
            width: identity.implicitWidth + 16
            height: parent.height

            Row {
                id: identity
                anchors.centerIn: parent
                spacing: 8

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    name: texts.osIcon
                    color: Theme.accent
                }
                Text {
                    objectName: "barPeerName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, 160)
                    text: root.page.peerName
                    color: Theme.text
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Icon {
                    objectName: "barLock"
                    visible: root.page.encrypted
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    name: "shield"
                    color: Theme.success
                    Accessible.name: root.page.security
                }
                Text {
                    objectName: "barNotEncrypted"
                    visible: !root.page.encrypted && root.page.security !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.page.security
                    color: Theme.warning
                    font.pixelSize: Theme.smallSize
                }
            }
        }
        Item {
            width: pill.implicitWidth + 8
            height: parent.height

            StatusPill {
                id: pill
                objectName: "barPill"
                anchors.centerIn: parent
                label: texts.pillText
                color: texts.pillColor
                pulse: texts.pillPulse
            }
        }
        Sep {
            anchors.verticalCenter: parent.verticalCenter
        }
        Btn {
            objectName: "barScale"
            icon: texts.scaleIcon
            tooltip: texts.scaleTooltip
            label: texts.narrow ? "" : texts.scaleLabel
            onTapped: root.scaleRequested()
        }
        Btn {
            id: qualityButton
            objectName: "barQuality"
            icon: "hq"
            tooltip: "Quality / FPS"
            label: texts.narrow ? "" : texts.qualityLabel
            active: qualityMenu.opened
            onTapped: qualityMenu.open()

            QualityMenu {
                id: qualityMenu
                objectName: "qualityMenu"
                y: qualityButton.height + 8
                entries: texts.qualityEntries
                onChosen: name => root.qualityChosen(name)
            }
        }
        Btn {
            objectName: "barKeyboard"
            icon: "keyboard"
            tooltip: "Keyboard"
            active: root.page.keyboardOn
            onTapped: root.keyboardRequested()
        }
        Btn {
            objectName: "barGetFile"
            icon: "download"
            tooltip: texts.getFileTooltip
            label: texts.narrow ? "" : "Get file"
            onTapped: root.getFileRequested()
        }
        Btn {
            objectName: "barSend"
            icon: "upload"
            tooltip: texts.sendTooltip
            onTapped: root.sendFilesRequested()
        }
        Btn {
            objectName: "barTrackpad"
            visible: root.showTrackpadToggle
            icon: texts.trackpadIcon
            tooltip: texts.trackpadTooltip
            onTapped: root.trackpadRequested()
        }
        Btn {
            objectName: "barPointer"
            visible: root.showPointerToggle
            icon: texts.pointerIcon
            tooltip: texts.pointerTooltip
            label: texts.narrow ? "" : texts.pointerLabel
            active: root.page.hideCursor
            onTapped: root.pointerRequested()
        }
        Btn {
            objectName: "barFullscreen"
            icon: texts.fullscreenIcon
            tooltip: texts.fullscreenTooltip
            onTapped: root.fullscreenRequested()
        }
        Sep {
            anchors.verticalCenter: parent.verticalCenter
        }
        Btn {
            objectName: "barDisconnect"
            icon: "power"
            tooltip: "Disconnect"
            label: texts.narrow ? "" : "Disconnect"
            color: "#EF4444"
            onTapped: root.backRequested()
        }
    }
}
