import QtQuick
import QtQuick.Templates as T
import Tavro

// The transfers overlay: a floating panel with the newest transfers, in the bottom-right corner of wide
// windows and across narrow ones, lifted above the bottom navigation bar and any on-screen keyboard. It takes
// no space without transfers; appearing, disappearing and every change of height animate the panel's size,
// anchored at its bottom-right corner. Only the panel takes pointer input: the rest of the layer lets
// everything through to the page below.
//
// `inset` is how far from the window's bottom the panel reaches, with a gap: notices and snack bars rise
// by it so that the panel never covers them. The pointer over the panel holds its finished rows.
Item {
    id: overlay

    property TransfersOverlayModel model
    readonly property int rows: model ? model.count : 0
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    readonly property real panelWidth: model ? model.panelWidth(width) : 0
    readonly property real rightEdge: width - (model ? model.rightMargin(width) : 0)
    readonly property real bottomEdge: height - (model ? model.bottomMargin(width) : 0) - keyboardHeight
    readonly property real inset: rows > 0 ? height - bottomEdge + content.implicitHeight + 12 : 0

    // Where the panel is and how large, animated; the popup below draws it there.
    Item {
        id: panel
        objectName: "transfersPanel"
        width: overlay.rows > 0 ? overlay.panelWidth : 0
        height: overlay.rows > 0 ? content.implicitHeight : 0
        x: overlay.rightEdge - width
        y: overlay.bottomEdge - height
        visible: width > 0 && height > 0

        Behavior on width {
            NumberAnimation {
                duration: AppMotion.of(240)
                easing.type: Easing.OutCubic
            }
        }
        Behavior on height {
            NumberAnimation {
                duration: AppMotion.of(240)
                easing.type: Easing.OutCubic
            }
        }
    }

    // A popup of its own, stacked above every other popup, so that modal dialogs and sheets neither cover
    // the panel nor block its buttons. It stays open, at the panel's size (nothing while there are no rows),
    // so that the rows are laid out and measured before the panel grows around them.
    T.Popup {
        id: holder
        x: panel.x
        y: panel.y
        width: panel.width
        height: panel.height
        z: 1000
        padding: 0
        modal: false
        dim: false
        focus: false
        closePolicy: T.Popup.NoAutoClose
        visible: true
        background: null
        enter: null
        exit: null

        contentItem: Item {
            HoverHandler {
                objectName: "transfersHover"
                onHoveredChanged: if (overlay.model) overlay.model.held = hovered
            }

            // The soft shadow: rings of faint black that widen and fade, a little lower than the panel.
            Repeater {
                model: 10

                Rectangle {
                    required property int index
                    readonly property real spread: 2 + 2 * index
                    visible: panel.visible
                    x: -spread
                    y: -spread + 6
                    width: panel.width + 2 * spread
                    height: panel.height + 2 * spread
                    radius: 16 + spread
                    color: "#000000"
                    opacity: 0.045
                }
            }

            Rectangle {
                anchors.fill: parent
                color: Theme.raisedSurface
                radius: 16
                border.width: 1
                border.color: Theme.outline
                clip: true

                // Laid out at the full width and pinned to the bottom-right corner, so that the rows keep
                // their layout while the panel grows or shrinks around them.
                Column {
                    id: content
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    width: overlay.panelWidth
                    topPadding: 6
                    bottomPadding: 6

                    Repeater {
                        model: overlay.model

                        TransferRow {
                            width: content.width
                            rows: overlay.model
                        }
                    }
                }
            }
        }
    }
}
