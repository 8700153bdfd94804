import QtQuick
import Tavro

// The scan radar of `targets` (the home view-model's radarTargets), `size` pixels square. The beam turns once
// every 3 seconds; under reduced motion it stops where it stands and goes on when motion is allowed again.
Item {
    id: root

    property var targets: []
    property string label
    property real size: 190
    readonly property alias t: painter.t
    readonly property bool moving: root.visible && !AppMotion.reduced

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Animation
    Accessible.name: label

    RadarItem {
        id: painter
        anchors.fill: parent
        targets: root.targets
    }

    NumberAnimation {
        id: sweep
        target: painter
        property: "t"
        from: 0
        to: 1
        duration: 3000
        loops: Animation.Infinite
    }

    function follow() {
        if (moving) {
            if (sweep.paused)
                sweep.resume()
            else if (!sweep.running)
                sweep.start()
        } else if (sweep.running && !sweep.paused) {
            sweep.pause()
        }
    }

    onMovingChanged: follow()
    Component.onCompleted: follow()
}
