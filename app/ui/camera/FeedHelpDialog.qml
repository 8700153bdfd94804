import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavro

// Tells how to use the local camera feed once it runs: its address with a copy button, how to turn it into
// a webcam for meeting apps, and that only this computer can reach it. "Got it" closes it.
Popup {
    id: dialog

    property string url
    signal copyRequested

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 24
    width: Math.min(460, (parent ? parent.width : 500) - 48)
    x: Math.round(((parent ? parent.width : 0) - width) / 2)
    y: Math.round(((parent ? parent.height : 0) - height) / 2)

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.6)
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: AppMotion.of(200); easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: AppMotion.of(160) }
    }

    background: Rectangle {
        objectName: "feedHelpBackground"
        color: Theme.surface
        radius: 22
        border.width: 1
        border.color: Theme.outline
    }

    contentItem: Column {
        spacing: 12

        Text {
            objectName: "feedHelpTitle"
            width: parent.width
            text: qsTr("Virtual camera feed is live")
            color: Theme.text
            font.pixelSize: Theme.titleLargeSize
            font.weight: Font.Bold
            font.letterSpacing: Theme.titleLargeSpacing
            wrapMode: Text.Wrap
        }
        BodyText {
            width: parent.width
            text: qsTr("Use this camera in any app that accepts a camera URL:")
        }

        // The address, selectable, with its copy button.
        Rectangle {
            width: parent.width
            height: 48
            radius: 12
            color: Theme.raisedSurface
            border.width: 1
            border.color: Theme.outline

            TextEdit {
                objectName: "feedHelpUrl"
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.right: copyButton.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                text: dialog.url
                readOnly: true
                selectByMouse: true
                color: Theme.text
                selectionColor: Theme.primary
                selectedTextColor: Theme.onPrimary
                font.family: Theme.monoFamily
                font.pixelSize: Theme.monoSize
                wrapMode: TextEdit.WrapAnywhere
            }
            Btn {
                id: copyButton
                objectName: "feedHelpCopy"
                anchors.right: parent.right
                anchors.rightMargin: 2
                anchors.verticalCenter: parent.verticalCenter
                icon: "content_copy"
                tooltip: qsTr("Copy URL")
                onTapped: dialog.copyRequested()
            }
        }

        Text {
            width: parent.width
            topPadding: 6
            text: qsTr("Use as a webcam in Zoom, Meet or Teams")
            color: Theme.text
            font.pixelSize: Theme.titleMediumSize
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        Repeater {
            model: [qsTr("1. In OBS Studio: Sources → + → Media Source → uncheck \"Local File\" → paste the URL."),
                    qsTr("2. Click \"Start Virtual Camera\" in OBS."),
                    qsTr("3. In your meeting app, pick \"OBS Virtual Camera\".")]

            delegate: BodyText {
                required property string modelData
                width: parent.width
                text: modelData
            }
        }
        Text {
            width: parent.width
            topPadding: 4
            text: qsTr("The feed is only reachable from this computer (127.0.0.1).")
            color: Theme.mutedText
            font.pixelSize: Theme.smallSize
            wrapMode: Text.Wrap
        }
        Item {
            width: parent.width
            height: gotIt.implicitHeight

            FilledButton {
                id: gotIt
                objectName: "feedHelpDone"
                anchors.right: parent.right
                text: qsTr("Got it")
                onClicked: dialog.close()
            }
        }
    }
}
