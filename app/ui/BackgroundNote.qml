import QtQuick
import QtQuick.Layouts
import Tavro

// Across the top of the window when it came back after hosting with the window closed: says so, with "Quit"
// (the program ends) and "Keep hosting" (the note goes).
Rectangle {
    id: root

    property TavroAppModel app: null

    visible: app !== null && app.backgroundNote !== ""
    implicitHeight: row.implicitHeight + 20
    color: Theme.raisedSurface
    border.width: 1
    border.color: Theme.outline
    Accessible.role: Accessible.AlertMessage
    Accessible.name: app ? app.backgroundNote : ""

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 12
        spacing: 12

        BodyText {
            objectName: "backgroundNoteText"
            text: root.app ? root.app.backgroundNote : ""
            Layout.fillWidth: true
        }
        TextButton {
            objectName: "backgroundNoteKeep"
            text: qsTr("Keep hosting")
            onClicked: root.app.dismissBackgroundNote()
        }
        FilledButton {
            objectName: "backgroundNoteQuit"
            text: qsTr("Quit")
            onClicked: root.app.quit()
        }
    }
}
