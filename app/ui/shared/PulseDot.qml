import QtQuick
import Tavro

// A dot over a halo that grows to 2.6 times its size while fading out, every 1.4 seconds. Under reduced
// motion the halo stops where it stands (a dot made under reduced motion shows it at its own size, 45 %).
Item {
    id: root

    property color color: Theme.success
    readonly property alias haloScale: halo.scale
    readonly property alias haloOpacity: halo.opacity
    readonly property alias pulsing: pulse.running

    implicitWidth: 7
    implicitHeight: 7

    Rectangle {
        id: halo
        anchors.centerIn: parent
        width: 7
        height: 7
        radius: 3.5
        color: root.color
        opacity: 0.45
    }

    Dot {
        anchors.centerIn: parent
        color: root.color
    }

    // Reduced motion stops the pulse instead of shortening it: an endless animation of length 0 would end
    // itself and not come back when motion is allowed again.
    ParallelAnimation {
        id: pulse
        running: !AppMotion.reduced && root.visible
        loops: Animation.Infinite

        NumberAnimation {
            target: halo
            property: "scale"
            from: 1
            to: 2.6
            duration: 1400
        }
        NumberAnimation {
            target: halo
            property: "opacity"
            from: 0.45
            to: 0
            duration: 1400
        }
    }
}
