import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavro

// The approval prompt: a window of its own that stays on top. While the main window (`host`) is shown it is
// that window's dialog, centred over it; while the main window is hidden (tray, start in the background) it
// shows alone in the middle of the screen. It is visible exactly while the model has a request; closing it
// answers "Deny", as does Escape.
//
// Its height follows its content (texts wrap with the width), and the size hints it gives the window manager
// never contradict the size it asks for: the hint that would block the change moves first. A window manager
// that honours the hints would otherwise keep the first, too small height and cut the buttons off.
Window {
    id: prompt

    property ApprovalPromptModel model
    property Window host
    readonly property bool hostShown: host !== null && host.visible && host.visibility !== Window.Minimized

    title: qsTr("Access request")
    flags: Qt.Dialog | Qt.WindowStaysOnTopHint
    transientParent: hostShown ? host : null
    visible: model !== null && model.active
    color: Theme.surface
    width: 480
    minimumWidth: 360
    readonly property int neededHeight: Math.ceil(content.implicitHeight + 2 * content.anchors.margins)

    function fitContent() {
        const h = neededHeight
        if (h > maximumHeight) {
            maximumHeight = h
            minimumHeight = h
        } else {
            minimumHeight = h
            maximumHeight = h
        }
        height = h
    }

    onNeededHeightChanged: fitContent()
    Component.onCompleted: fitContent()

    function place() {
        if (hostShown) {
            x = host.x + (host.width - width) / 2
            y = host.y + (host.height - height) / 2
        } else if (screen) {
            x = screen.virtualX + (screen.width - width) / 2
            y = screen.virtualY + (screen.height - height) / 2
        }
    }

    function bringForward() {
        fitContent()
        place()
        raise()
        requestActivate()
        if (prompt.model && prompt.model.confirming)
            differentCodeButton.forceActiveFocus()
        else
            denyButton.forceActiveFocus()
    }

    onVisibleChanged: if (visible) bringForward()
    onClosing: close => {
        close.accepted = false
        if (model)
            model.deny()
    }

    Connections {
        target: prompt.model
        function onShownChanged() {
            if (prompt.visible)
                prompt.bringForward()
        }
    }

    Shortcut {
        sequence: StandardKey.Cancel
        enabled: prompt.visible
        onActivated: prompt.model.deny()
    }

    ColumnLayout {
        id: content
        objectName: "approvalContent"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        spacing: 14

        RowLayout {
            spacing: 14
            Layout.fillWidth: true

            Rectangle {
                implicitWidth: 48
                implicitHeight: 48
                radius: 14
                color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.2)
                Layout.alignment: Qt.AlignTop

                Icon {
                    anchors.centerIn: parent
                    width: 26
                    height: 26
                    name: prompt.model ? prompt.model.modeIcon : ""
                    color: Theme.accent
                }
            }

            ColumnLayout {
                spacing: 4
                Layout.fillWidth: true

                Text {
                    objectName: "approvalHeadline"
                    text: prompt.model ? prompt.model.headline : ""
                    color: prompt.model && prompt.model.warning ? Theme.warning : Theme.text
                    font.pixelSize: Theme.titleMediumSize + 2
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                Text {
                    objectName: "approvalDetail"
                    text: prompt.model ? prompt.model.detail : ""
                    color: Theme.mutedText
                    font.family: Theme.monoFamily
                    font.pixelSize: Theme.smallSize
                    wrapMode: Text.WrapAnywhere
                    Layout.fillWidth: true
                }
                Text {
                    objectName: "approvalSecurity"
                    text: prompt.model ? prompt.model.security : ""
                    color: prompt.model && prompt.model.encrypted ? Theme.success : Theme.warning
                    font.pixelSize: Theme.smallSize
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }

        BodyText {
            small: true
            text: qsTr("Only allow devices you know. \"Always allow\" lets this device in again without asking; you can forget it in Settings.")
            Layout.fillWidth: true
        }

        ColumnLayout {
            spacing: 6
            Layout.fillWidth: true

            Text {
                objectName: "approvalCountdown"
                text: prompt.model ? prompt.model.countdownText : ""
                color: Theme.warning
                font.pixelSize: Theme.smallSize
                font.weight: Font.DemiBold
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 4
                radius: 2
                color: Theme.raisedSurface

                Rectangle {
                    width: parent.width * (prompt.model ? prompt.model.remainingFraction : 0)
                    height: parent.height
                    radius: 2
                    color: Theme.warning
                }
            }
            Text {
                objectName: "approvalWaiting"
                visible: text !== ""
                text: prompt.model ? prompt.model.waitingText : ""
                color: Theme.mutedText
                font.pixelSize: Theme.smallSize
            }
        }

        // "Always allow" on a request with a code: the user confirms that the viewer shows the same digits.
        ColumnLayout {
            objectName: "approvalConfirm"
            visible: prompt.model !== null && prompt.model.confirming
            spacing: 10
            Layout.fillWidth: true

            Text {
                objectName: "approvalConfirmText"
                text: prompt.model ? prompt.model.confirmText : ""
                color: Theme.text
                font.pixelSize: Theme.titleMediumSize
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Text {
                objectName: "approvalCode"
                text: prompt.model ? prompt.model.code : ""
                color: Theme.accent
                font.family: Theme.monoFamily
                font.pixelSize: 40
                font.weight: Font.Bold
                Layout.alignment: Qt.AlignHCenter
                Accessible.name: text
            }
            Flow {
                spacing: 10
                layoutDirection: Qt.RightToLeft
                Layout.fillWidth: true

                FilledButton {
                    id: sameCodeButton
                    objectName: "approvalSameCode"
                    KeyNavigation.tab: differentCodeButton
                    KeyNavigation.backtab: differentCodeButton
                    text: prompt.model ? prompt.model.sameCodeLabel : ""
                    onClicked: prompt.model.sameCode()
                }
                OutlinedButton {
                    id: differentCodeButton
                    objectName: "approvalDifferentCode"
                    KeyNavigation.tab: sameCodeButton
                    KeyNavigation.backtab: sameCodeButton
                    text: prompt.model ? prompt.model.differentCodeLabel : ""
                    tint: Theme.text
                    onClicked: prompt.model.differentCode()
                }
            }
        }

        // Over TLS a viewer without a verification code can be a relay that removed the viewer's offer of it.
        BodyText {
            objectName: "approvalPairingNote"
            visible: text !== ""
            small: true
            text: prompt.model ? prompt.model.pairingNote : ""
            Layout.fillWidth: true
        }

        Flow {
            visible: prompt.model === null || !prompt.model.confirming
            spacing: 10
            layoutDirection: Qt.RightToLeft
            Layout.fillWidth: true
            Layout.topMargin: 4

            FilledButton {
                id: alwaysButton
                objectName: "approvalAlways"
                KeyNavigation.tab: denyButton
                KeyNavigation.backtab: onceButton
                visible: prompt.model === null || prompt.model.canPair
                text: prompt.model ? prompt.model.alwaysAllowLabel : ""
                onClicked: prompt.model.alwaysAllow()
            }
            OutlinedButton {
                id: onceButton
                objectName: "approvalOnce"
                KeyNavigation.tab: alwaysButton
                KeyNavigation.backtab: denyButton
                text: prompt.model ? prompt.model.allowOnceLabel : ""
                onClicked: prompt.model.allowOnce()
            }
            OutlinedButton {
                id: denyButton
                objectName: "approvalDeny"
                KeyNavigation.tab: onceButton
                KeyNavigation.backtab: alwaysButton
                text: prompt.model ? prompt.model.denyLabel : ""
                tint: Theme.text
                onClicked: prompt.model.deny()
            }
        }
    }
}
