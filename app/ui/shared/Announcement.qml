import QtQuick

// Tells a screen reader `text` each time it changes to another text that is not empty: an alert that is shown
// anew for each text (AT-SPI's readers speak an alert when it starts showing). It draws nothing and takes no
// input; an empty text says nothing.
Item {
    id: root

    property string text

    width: 1
    height: 1
    visible: false
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.text

    function reveal() {
        root.visible = root.text !== ""
    }

    onTextChanged: {
        root.visible = false
        Qt.callLater(root.reveal)
    }
    Component.onCompleted: Qt.callLater(root.reveal)
}
