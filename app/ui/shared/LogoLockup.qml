import QtQuick
import Tavro

// The logo followed by the wordmark, the first letter of the product word in sky blue.
Row {
    id: root

    property real size: 36

    spacing: 0.33 * size

    Accessible.role: Accessible.Graphic
    Accessible.name: "KELVANE TAVRO"

    LogoMark {
        size: root.size
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.StyledText
        text: "KELVANE <font color=\"#F238BDF8\">T</font>AVRO"
        color: Theme.text
        font.pixelSize: 0.46 * root.size
        font.weight: Font.ExtraBold
        font.letterSpacing: 1.6
    }
}
