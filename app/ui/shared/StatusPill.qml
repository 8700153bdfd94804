import QtQuick
import Tavro

// A capsule tinted with `color`: a dot (pulsing when `pulse`) and the label, on one line. Made narrower than
// it would be, it cuts the label with an ellipsis.
Item {
    id: root

    property string label
    property color color: Theme.success
    property bool pulse: false

    // The dot, the gap and the padding: everything but the label.
    readonly property real chrome: 7 + row.spacing + 24
    implicitWidth: chrome + labelText.implicitWidth
    implicitHeight: Math.max(28, row.implicitHeight + 10)

    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.12)
        border.width: 1
        border.color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.35)
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 7

        PulseDot {
            visible: root.pulse
            color: root.color
            anchors.verticalCenter: parent.verticalCenter
        }
        Dot {
            visible: !root.pulse
            color: root.color
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: labelText
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, root.width - root.chrome))
            elide: Text.ElideRight
            text: root.label
            color: root.color
            font.pixelSize: 13
            font.weight: Font.DemiBold
            font.letterSpacing: 0.2
            wrapMode: Text.NoWrap
            maximumLineCount: 1
        }
    }
}
