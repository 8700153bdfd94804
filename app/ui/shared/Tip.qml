import QtQuick
import QtQuick.Controls.Basic
import Tavro

// The program's one tooltip: what a control does, in a raised box under the control after a short hover.
// Under it, not above: the bars sit at the window's top edge, where a tooltip above would be pushed down over
// the control and over the menu the control opens. Long texts wrap.
ToolTip {
    id: tip

    // The widest a tooltip gets before its text wraps.
    readonly property real maxWidth: 340

    delay: 500
    // Above the overlay layer that may hold its control.
    z: 2000
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? parent.height + 6 : 0
    margins: 8
    width: Math.min(implicitWidth, maxWidth)
    padding: 8

    contentItem: Text {
        objectName: "tipText"
        text: tip.text
        color: Theme.text
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        objectName: "tipBackground"
        color: Theme.raisedSurface
        radius: 8
        border.width: 1
        border.color: Theme.outline
    }
}
