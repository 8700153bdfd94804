import QtQuick
import Tavro

// A transient notice at the bottom of a page for 4 seconds, optionally with one action ("Show"): `show`
// puts it up (replacing any notice shown), the action runs once when tapped and closes the notice.
Rectangle {
    id: notice

    property string text
    property string actionText
    property var action: null

    function show(t, label, callback) {
        text = t
        actionText = label || ""
        action = callback || null
        visible = true
        noticeTimer.restart()
    }

    readonly property real maxWidth: (parent ? parent.width : 400) - 32
    // How far the application window's transfers panel reaches up from the bottom: pages lift the notice
    // by it, so that the panel never covers it.
    readonly property real transfersInset: Window.window && Window.window.transfersInset ? Window.window.transfersInset : 0

    visible: false
    width: Math.min(content.implicitWidth + 40, maxWidth)
    height: Math.max(noticeText.implicitHeight, actionButton.visible ? actionButton.implicitHeight : 0) + 24
    radius: 12
    color: Theme.raisedSurface
    border.width: 1
    border.color: Theme.outline

    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 12

        Text {
            id: noticeText
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth,
                            notice.maxWidth - 40 - (actionButton.visible ? actionButton.implicitWidth + 12 : 0))
            text: notice.text
            color: Theme.text
            font.pixelSize: Theme.smallSize + 1
            wrapMode: Text.Wrap
        }

        TextButton {
            id: actionButton
            objectName: "noticeAction"
            anchors.verticalCenter: parent.verticalCenter
            visible: notice.actionText !== ""
            text: notice.actionText
            onClicked: {
                const run = notice.action
                notice.visible = false
                if (run)
                    run()
            }
        }
    }

    Timer {
        id: noticeTimer
        interval: 4000
        onTriggered: notice.visible = false
    }
}
