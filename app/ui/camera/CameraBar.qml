import QtQuick
import QtQuick.Controls.Basic
import Tavro

// The floating bar at the top of the camera page: back, the peer, the status, the camera and quality
// menus, mirror, snapshot and the local feed. It shows what the page's model tells it and calls its actions.
// Narrow windows (under 600) drop the peer's name and the button labels; the row scrolls sideways when the
// window is too small for it. Active buttons are tinted green.
FloatingBar {
    id: root

    required property CameraPageModel page
    // Tooltips stay hidden while one of the bar's menus is open, which they would cover.
    readonly property bool menuOpen: cameraMenu.opened || qualityMenu.opened
    signal backRequested

    rowWidth: row.implicitWidth

    Row {
        id: row
        height: parent.height
        spacing: 2

        Btn {
            objectName: "camBack"
            icon: "arrow_back"
            tooltip: qsTr("Back")
            tipAllowed: !root.menuOpen
            onTapped: root.backRequested()
        }
        Item {
            objectName: "camIdentity"
            visible: !root.page.narrow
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
                    name: "videocam"
                    color: Theme.success
                }
                Text {
                    objectName: "camPeerName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, 170)
                    text: root.page.peerName
                    color: Theme.text
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
        Item {
            width: pill.implicitWidth + 8
            height: parent.height

            StatusPill {
                id: pill
                objectName: "camPill"
                anchors.centerIn: parent
                label: root.page.pillText
                color: root.page.pillColor
                pulse: root.page.pillPulse
            }
        }
        Btn {
            id: cameraButton
            objectName: "camSwitch"
            visible: root.page.cameraMenuShown
            icon: "cameraswitch"
            tooltip: qsTr("Switch camera")
            tipAllowed: !root.menuOpen
            label: root.page.narrow ? "" : root.page.cameraLabel
            onTapped: cameraMenu.open()

            CameraMenu {
                id: cameraMenu
                objectName: "cameraMenu"
                y: cameraButton.height + 8
                entries: root.page.cameraEntries
                onChosen: cameraId => root.page.selectCamera(cameraId)
            }
        }
        Btn {
            id: qualityButton
            objectName: "camQuality"
            icon: "hq"
            tooltip: qsTr("Quality")
            tipAllowed: !root.menuOpen
            label: root.page.narrow ? "" : root.page.qualityLabel
            onTapped: qualityMenu.open()

            QualityMenu {
                id: qualityMenu
                objectName: "qualityMenu"
                y: qualityButton.height + 8
                width: 200
                marks: false
                entries: root.page.qualityEntries
                onChosen: name => root.page.choosePreset(name)
            }
        }
        Btn {
            objectName: "camMirror"
            icon: "flip"
            tooltip: qsTr("Mirror")
            tipAllowed: !root.menuOpen
            active: root.page.mirror
            activeColor: Theme.success
            onTapped: root.page.toggleMirror()
        }
        Btn {
            objectName: "camSnapshot"
            icon: "photo_camera"
            tooltip: qsTr("Save snapshot")
            tipAllowed: !root.menuOpen
            enabled: root.page.canSnapshot
            onTapped: root.page.snapshot()
        }
        Btn {
            objectName: "camFeed"
            icon: "camera_front"
            tooltip: root.page.feedTooltip
            tipAllowed: !root.menuOpen
            label: root.page.narrow ? "" : root.page.feedLabel
            active: root.page.feedRunning
            activeColor: Theme.success
            color: root.page.feedRunning ? Theme.success : Theme.text
            onTapped: root.page.toggleFeed()
        }
    }
}
