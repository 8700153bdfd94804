import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavro

// Asks whether to open a device's screen or its camera: a centred dialog (at most 560 wide) in windows from
// 760 logical pixels wide, a sheet rising from the bottom edge in narrower ones. `chosen` carries the mode;
// dismissing it (Escape, a press outside) chooses nothing. `peer` is {id, name, os, address, port}.
Popup {
    id: sheet

    property var peer: ({})
    readonly property bool asDialog: chooser.model.asDialog
    signal chosen(string mode)

    // A sheet made for one question goes once it has closed.
    property bool destroyOnClose: false
    onClosed: {
        if (destroyOnClose)
            sheet.destroy()
    }

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: asDialog ? 24 : 20
    topPadding: asDialog ? 24 : 12

    width: asDialog ? Math.min(chooser.model.dialogMaxWidth, (parent ? parent.width : 800) - 48)
                    : (parent ? parent.width : 400)
    x: asDialog ? Math.round(((parent ? parent.width : 0) - width) / 2) : 0
    y: asDialog ? Math.round(((parent ? parent.height : 0) - height) / 2)
                : (parent ? parent.height : 0) - height

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.6)
    }

    enter: Transition {
        ParallelAnimation {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: AppMotion.of(200); easing.type: Easing.OutCubic }
            NumberAnimation {
                property: "scale"
                from: sheet.asDialog ? 0.96 : 1
                to: 1
                duration: AppMotion.of(240)
                easing.type: Easing.OutCubic
            }
        }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: AppMotion.of(160) }
    }

    background: Rectangle {
        objectName: "sheetBackground"
        color: Theme.surface
        radius: 22
        border.width: 1
        border.color: Theme.outline

        // The bottom sheet is square at the window's edge.
        Rectangle {
            visible: !sheet.asDialog
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: Theme.surface
        }
    }

    contentItem: Item {
        implicitWidth: chooser.implicitWidth
        implicitHeight: (handle.visible ? handle.height + 14 : 0) + chooser.height

        // The bottom sheet's grab handle.
        Rectangle {
            id: handle
            visible: !sheet.asDialog
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 4
            radius: 2
            color: Theme.outline
        }

        ConnectChooser {
            id: chooser
            objectName: "connectChooser"
            y: handle.visible ? handle.height + 14 : 0
            width: parent.width
            height: implicitHeight
            peerName: sheet.peer.name || ""
            peerOs: sheet.peer.os || "unknown"
            peerAddress: sheet.peer.address || ""
            windowWidth: sheet.parent ? sheet.parent.width : 1024
            onChosen: mode => {
                sheet.chosen(mode)
                sheet.close()
            }
        }
    }
}
