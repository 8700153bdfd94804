import QtQuick
import Tavro

// Text in the body style (15, line height 1.45), or with `small` the muted small style (13, 1.4).
Text {
    property bool small: false

    color: small ? Theme.mutedText : Theme.text
    font.pixelSize: small ? Theme.smallSize : Theme.bodySize
    lineHeight: small ? Theme.smallLineHeight : Theme.bodyLineHeight
    wrapMode: Text.Wrap
}
