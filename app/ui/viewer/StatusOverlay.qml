import QtQuick
import QtQuick.Controls.Basic
import Tavro

// What the viewer and camera pages show until pictures flow: an icon in a tile, progress or (after a failure
// on the viewer page) the error mark, the state's title and subtitle, "Back" and, after a failure, "Retry".
// Opaque, or a 72 % veil over the last picture when `veil` is set. It takes every pointer event while shown.
Rectangle {
    id: root

    property string title
    property string subtitle
    // While the host asks its user: the verification code, large, for its user to compare.
    property string code
    property bool failed: false
    property bool veil: false
    property string icon: "os_unknown"
    property color iconColor: Theme.accent
    property bool progress: !failed
    property bool errorMark: failed
    property bool logo: failed
    // After a changed host identity: the action that drops the pairing and asks the host's user again.
    property string forgetLabel
    signal back
    signal retry
    signal forget

    color: Qt.rgba(0.02, 0.024, 0.04, veil ? 0.72 : 1)

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(420, root.width - 48)
        spacing: 0

        OsTile {
            objectName: "overlayOsTile"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 72
            icon: root.icon
            tint: root.iconColor
        }

        Item {
            width: 1
            height: 26
        }

        // Progress, or the error mark after a failure.
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            visible: root.progress || root.errorMark
            height: root.errorMark ? 30 : 4

            Rectangle {
                id: track
                visible: root.progress
                anchors.fill: parent
                radius: 2
                color: Qt.rgba(1, 1, 1, 0.08)
                clip: true

                Rectangle {
                    id: runner
                    width: 56
                    height: parent.height
                    radius: 2
                    color: Theme.accent
                    x: AppMotion.reduced ? (track.width - width) / 2 : -width

                    NumberAnimation on x {
                        running: track.visible && !AppMotion.reduced
                        loops: Animation.Infinite
                        from: -runner.width
                        to: track.width
                        duration: 1300
                        easing.type: Easing.InOutQuad
                    }
                }
            }

            Icon {
                id: errorIcon
                objectName: "overlayError"
                visible: root.errorMark
                anchors.centerIn: parent
                width: 30
                height: 30
                name: "error"
                color: Theme.error
            }
        }

        Item {
            width: 1
            height: 22
        }

        Text {
            objectName: "overlayTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            color: Theme.text
            font.pixelSize: Theme.titleLargeSize
            font.weight: Font.Bold
            font.letterSpacing: Theme.titleLargeSpacing
            wrapMode: Text.Wrap
        }

        Item {
            width: 1
            height: 8
        }

        Text {
            objectName: "overlaySubtitle"
            visible: text !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.subtitle
            color: Theme.mutedText
            font.pixelSize: Theme.bodySize
            lineHeight: Theme.bodyLineHeight
            wrapMode: Text.Wrap
        }

        Text {
            objectName: "overlayCode"
            visible: text !== ""
            width: parent.width
            topPadding: 16
            horizontalAlignment: Text.AlignHCenter
            text: root.code
            color: Theme.accent
            font.family: Theme.monoFamily
            font.pixelSize: 48
            font.weight: Font.Bold
            Accessible.name: text
        }

        Item {
            width: 1
            height: 24
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12

            TextButton {
                objectName: "overlayBack"
                text: qsTr("Back")
                iconName: "arrow_back"
                onClicked: root.back()
            }
            OutlinedButton {
                objectName: "overlayForget"
                visible: root.failed && root.forgetLabel !== ""
                text: root.forgetLabel
                iconName: "key"
                onClicked: root.forget()
            }
            FilledButton {
                objectName: "overlayRetry"
                visible: root.failed && root.forgetLabel === ""
                text: qsTr("Retry")
                iconName: "refresh"
                onClicked: root.retry()
            }
        }

        Item {
            visible: root.logo
            width: 1
            height: 28
        }

        LogoMark {
            visible: root.logo
            anchors.horizontalCenter: parent.horizontalCenter
            size: 40
            opacity: 0.3
        }
    }
}
