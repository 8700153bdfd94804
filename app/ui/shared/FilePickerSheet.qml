import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Tavro

// The file chooser: a modal sheet from the bottom of the window with three choices that lead to the
// system's open panels. pickFiles() shows it; picked() reports the outcome exactly once per pickFiles(),
// with no files when the sheet was closed without a choice or the panel was cancelled.
Popup {
    id: sheet

    signal picked(var files)
    property bool choiceMade: false

    function pickFiles() {
        choiceMade = false
        open()
    }

    function choose(choice, window) {
        choiceMade = true
        close()
        pickers.pick(choice, window)
    }

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(parent ? parent.width : 0, 560)
    x: ((parent ? parent.width : 0) - width) / 2
    y: (parent ? parent.height : 0) - height
    topPadding: 10
    bottomPadding: 16
    leftPadding: 12
    rightPadding: 12

    onClosed: {
        if (!choiceMade)
            picked([])
    }

    FilePickers {
        id: pickers
        onPicked: files => sheet.picked(files)
    }

    // The sheet slides by a translation of what it draws, not by its y: an exit animation of y left the
    // popup's item below the window on the next opening, although y read right.
    property real slide: 0

    enter: Transition {
        NumberAnimation {
            property: "slide"
            from: sheet.height
            to: 0
            duration: AppMotion.of(240)
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "slide"
            from: 0
            to: sheet.height
            duration: AppMotion.of(200)
            easing.type: Easing.InCubic
        }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.55)
    }

    // Rounded at the top only: the lower corners reach below the window's edge.
    background: Item {
        transform: Translate {
            y: sheet.slide
        }

        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -radius
            radius: 20
            color: Theme.surface
            border.width: 1
            border.color: Theme.divider
        }
    }

    contentItem: ColumnLayout {
        spacing: 6
        transform: Translate {
            y: sheet.slide
        }

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 8
            implicitWidth: 36
            implicitHeight: 4
            radius: 2
            color: Qt.rgba(Theme.mutedText.r, Theme.mutedText.g, Theme.mutedText.b, 0.4)
        }

        Repeater {
            model: pickers.choices

            PickerChoice {
                required property var modelData
                objectName: "choice_" + modelData.choice
                Layout.fillWidth: true
                iconName: modelData.icon
                title: modelData.title
                explanation: modelData.explanation
                onClicked: sheet.choose(modelData.choice, Window.window)
            }
        }
    }
}
