import QtQuick
import Tavro

// The logo in a square of side `size`.
Item {
    property real size: 88

    implicitWidth: size
    implicitHeight: size

    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("KELVANE TAVRO logo")

    LogoItem {
        anchors.fill: parent
    }
}
