import QtQuick
import Tavro

// The toolbar button: BtnBody with a tap action and a hover tooltip that is also its accessibility label.
BtnBody {
    id: root

    property string tooltip
    // The bar turns tooltips off while one of its menus is open: a tooltip would cover the menu.
    property bool tipAllowed: true
    // A press hides the tooltip until the pointer leaves: the user knows what the button does by then.
    property bool tipDismissed: false
    signal tapped

    hovered: mouse.containsMouse

    // Reached by Tab; Enter, Return and Space press it as a click does.
    activeFocusOnTab: enabled
    Keys.onReturnPressed: root.tapped()
    Keys.onEnterPressed: root.tapped()
    Keys.onSpacePressed: root.tapped()

    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    // A label that says less than the tooltip (or differs from it) is told as well: it is what shows.
    Accessible.description: label !== tooltip ? label : ""
    Accessible.focusable: true
    Accessible.onPressAction: root.tapped()

    Rectangle {
        objectName: "btnFocusRing"
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: 2
        border.color: Theme.accent
        visible: root.activeFocus
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onPressed: root.tipDismissed = true
        onContainsMouseChanged: {
            if (!containsMouse)
                root.tipDismissed = false
        }
        onClicked: root.tapped()
    }

    Tip {
        objectName: "btnTip"
        visible: root.tooltip !== "" && (mouse.containsMouse || root.activeFocus) && root.tipAllowed
                 && !root.tipDismissed
        text: root.tooltip
    }
}
