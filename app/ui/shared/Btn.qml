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

    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.onPressAction: root.tapped()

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
        visible: root.tooltip !== "" && mouse.containsMouse && root.tipAllowed && !root.tipDismissed
        text: root.tooltip
    }
}
