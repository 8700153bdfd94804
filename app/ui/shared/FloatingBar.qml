import QtQuick
import QtQuick.Controls.Basic
import Tavro

// The floating bar at the top of the viewer and camera pages: a translucent rounded panel as wide as the row
// of buttons it holds (at most maxWidth). The row scrolls sideways, by dragging or by the wheel, when it does
// not fit, with faded edges where it continues. Presses, hovers and wheels on the bar stay on the bar.
// The children are the rows; `rowWidth` is the implicit width of the one shown.
Item {
    id: root

    property real maxWidth: 800
    property real rowWidth: 0
    readonly property real padding: 6
    readonly property color panelColor: Qt.rgba(0.067, 0.078, 0.122, 1)
    default property alias content: scroller.flickableData

    width: Math.min(maxWidth, rowWidth + 2 * padding)
    height: 56

    Behavior on width {
        NumberAnimation {
            duration: AppMotion.of(240)
            easing.type: Easing.OutCubic
        }
    }

    // Edges that fade out where the row continues beyond the bar.
    component EdgeFade: Rectangle {
        property bool leading: true
        width: 28
        radius: 0
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: leading ? root.panelColor : "transparent" }
            GradientStop { position: 1; color: leading ? "transparent" : root.panelColor }
        }
    }

    // The translucent panel.
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Qt.rgba(root.panelColor.r, root.panelColor.g, root.panelColor.b, 0.88)
        border.width: 1
        border.color: Theme.outline

        // A soft shadow line under the panel.
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: -3
            radius: parent.radius
            color: Qt.rgba(0, 0, 0, 0.35)
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.margins: root.padding
        contentWidth: root.rowWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        clip: true

        // A mouse wheel moves the row sideways.
        WheelHandler {
            target: null
            enabled: scroller.interactive
            onWheel: event => {
                const step = event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x
                const end = Math.max(0, scroller.contentWidth - scroller.width)
                scroller.contentX = Math.max(0, Math.min(end, scroller.contentX - step))
            }
        }

        ScrollBar.horizontal: ScrollBar {
            policy: scroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            height: 4
        }
    }

    EdgeFade {
        objectName: "barFadeLeft"
        leading: true
        visible: scroller.interactive && scroller.contentX > 1
        anchors.left: scroller.left
        anchors.top: scroller.top
        anchors.bottom: scroller.bottom
    }
    EdgeFade {
        objectName: "barFadeRight"
        leading: false
        visible: scroller.interactive && scroller.contentX < scroller.contentWidth - scroller.width - 1
        anchors.right: scroller.right
        anchors.top: scroller.top
        anchors.bottom: scroller.bottom
    }
}
