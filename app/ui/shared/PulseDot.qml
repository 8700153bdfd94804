import QtQuick
import Tavro

// A dot over a halo that grows to 2.6 times its size while fading out, every 1.4 seconds, `pulses` times
// each time it comes into sight (or motion is allowed again); then the dot rests alone. An endless pulse kept
// a window open all day redrawing at every frame: with the software renderers of machines without a GPU,
// half a core. It stops where it stands under reduced motion and while the dot or its window is not to be
// seen (a dot made under reduced motion shows the halo at its own size, 45 %).
Item {
    id: root

    property color color: Theme.success
    property int pulses: 3
    readonly property alias haloScale: halo.scale
    readonly property alias haloOpacity: halo.opacity
    readonly property alias pulsing: pulse.running
    readonly property bool windowShown: Window.window !== null && Window.visibility !== Window.Hidden
        && Window.visibility !== Window.Minimized
    readonly property bool shown: root.visible && windowShown && !AppMotion.reduced
    property bool rested: false

    onShownChanged: if (shown) rested = false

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
        running: root.shown && !root.rested
        loops: root.pulses
        onFinished: root.rested = true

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
