import QtQuick
import QtQuick.Layouts
import Tavro

// Hosting: the permission rows that hosting needs. Compact (on the setup page) it is titled "Allow remote
// control of this device" and holds only these rows; the full form adds the hosting switch before them and
// the camera, sign-in and power switches after them.
SectionCard {
    id: root

    property PermissionsModel permissions
    property SettingsViewModel settings
    property bool compact: false
    readonly property bool full: !compact && settings !== null

    title: compact ? qsTr("Allow remote control of this device") : qsTr("Hosting & power")
    icon: "cast"

    SwitchRow {
        objectName: "hostingRow"
        visible: root.full
        title: qsTr("Allow this device to be controlled")
        subtitle: root.settings ? root.settings.hostingSubtitle : ""
        checked: root.settings ? root.settings.hostEnabled : false
        onToggled: on => root.settings.setHostEnabled(on)
        Layout.fillWidth: true
    }
    Rectangle {
        visible: root.full
        color: Theme.divider
        implicitHeight: 1
        Layout.fillWidth: true
    }
    PermissionRow {
        objectName: "captureRow"
        row: root.permissions ? root.permissions.capture : null
        Layout.fillWidth: true
    }
    Rectangle {
        color: Theme.divider
        implicitHeight: 1
        Layout.fillWidth: true
    }
    PermissionRow {
        objectName: "inputRow"
        row: root.permissions ? root.permissions.input : null
        Layout.fillWidth: true
    }
    Rectangle {
        color: Theme.divider
        implicitHeight: 1
        Layout.fillWidth: true
    }
    PermissionRow {
        objectName: "cameraRow"
        row: root.permissions ? root.permissions.camera : null
        Layout.fillWidth: true
    }
    Rectangle {
        visible: root.full
        color: Theme.divider
        implicitHeight: 1
        Layout.fillWidth: true
    }
    SwitchRow {
        objectName: "allowCameraRow"
        visible: root.full
        title: qsTr("Allow camera access")
        subtitle: qsTr("Paired devices can open this device's camera. A red banner shows whenever it is in use.")
        checked: root.settings ? root.settings.allowCamera : false
        onToggled: on => root.settings.setAllowCamera(on)
        Layout.fillWidth: true
    }
    SwitchRow {
        objectName: "shareClipboardRow"
        visible: root.full
        title: qsTr("Share the clipboard")
        subtitle: qsTr("Copy on one side and paste on the other while a device controls this one")
        checked: root.settings ? root.settings.shareClipboard : false
        onToggled: on => root.settings.setShareClipboard(on)
        Layout.fillWidth: true
    }
    WebViewingRow {
        visible: root.full
        model: root.settings ? root.settings.web : null
        Layout.fillWidth: true
    }
    SwitchRow {
        objectName: "shareSoundRow"
        visible: root.full
        title: qsTr("Share sound")
        subtitle: qsTr("A device that controls this one hears what this computer plays")
        checked: root.settings ? root.settings.shareSound : false
        onToggled: on => root.settings.setShareSound(on)
        Layout.fillWidth: true
    }
    SwitchRow {
        objectName: "autoStartRow"
        visible: root.full
        title: qsTr("Start at sign-in")
        subtitle: qsTr("Starts in the background (tray / menu bar) when you sign in")
        checked: root.settings ? root.settings.autoStart : false
        onToggled: on => root.settings.setAutoStart(on)
        Layout.fillWidth: true
    }
    ColumnLayout {
        objectName: "closeAnswerRow"
        visible: root.full
        spacing: 8
        Layout.fillWidth: true

        Text {
            text: qsTr("When the window is closed while hosting")
            color: Theme.text
            font.pixelSize: Theme.bodySize
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        BodyText {
            small: true
            text: root.settings ? root.settings.closeAnswerSubtitle : ""
            Layout.fillWidth: true
        }
        SegmentedChoice {
            objectName: "closeAnswerChoice"
            labels: root.settings ? root.settings.closeAnswerLabels : []
            index: root.settings ? root.settings.closeAnswerIndex : 0
            segmentPrefix: "closeAnswer"
            onChosen: i => root.settings.setCloseAnswerIndex(i)
            Layout.fillWidth: true
        }
    }
    SwitchRow {
        objectName: "keepAwakeRow"
        visible: root.full
        title: qsTr("Prevent sleep while hosting")
        subtitle: root.settings && root.settings.keepAwakeRefusal !== "" ? root.settings.keepAwakeRefusal
                                                                          : qsTr("Keeps the device reachable")
        subtitleColor: root.settings && root.settings.keepAwakeRefusal !== "" ? Theme.warning : Theme.mutedText
        checked: root.settings ? root.settings.keepAwake : false
        onToggled: on => root.settings.setKeepAwake(on)
        Layout.fillWidth: true
    }
    SwitchRow {
        objectName: "lidClosedRow"
        visible: root.full
        title: qsTr("Stay awake with lid closed")
        subtitle: root.settings && root.settings.lidClosedRefusal !== "" ? root.settings.lidClosedRefusal
                                                                          : qsTr("Needs AC power. The system asks for your password once.")
        subtitleColor: root.settings && root.settings.lidClosedRefusal !== "" ? Theme.warning : Theme.mutedText
        checked: root.settings ? root.settings.lidClosedAwake : false
        onToggled: on => root.settings.setLidClosedAwake(on)
        Layout.fillWidth: true
    }
}
