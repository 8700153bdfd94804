import QtQuick
import Tavro

// The scan radar of `targets` (the home view-model's radarTargets), `size` pixels square. The beam turns once
// every 3 seconds in steps of 1/15 s: the page may stay open all day, and a smooth turn redrawn at every frame
// of the software renderer took a sixth of a core. It stops where it stands under reduced motion and while
// the radar or its window is not to be seen (hidden, minimised), and goes on from there.
Item {
    id: root

    property var targets: []
    property string label
    property real size: 190
    readonly property alias t: painter.t
    readonly property bool windowShown: Window.window !== null && Window.visibility !== Window.Hidden
        && Window.visibility !== Window.Minimized
    readonly property bool moving: root.visible && windowShown && !AppMotion.reduced

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Animation
    Accessible.name: label

    RadarItem {
        id: painter
        anchors.fill: parent
        targets: root.targets
    }

    Timer {
        id: sweep
        readonly property int turnMs: 3000
        interval: 66
        repeat: true
        running: root.moving
        onTriggered: painter.t = (painter.t + interval / turnMs) % 1
    }
}
