import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavro

// The root of the views: the main window in the one dark theme. It shows the one-time setup page until setup
// is done and then the shell, switching as soon as the setting changes. Pages pushed later (viewer, camera)
// go on the navigator above the shell; the overlay layer lies above every page, dialog and sheet.
ApplicationWindow {
    id: window

    // Set by the program entry once the services run; the window shows empty until then.
    property TavroAppModel app: null
    readonly property alias overlayLayer: overlayLayer

    title: "KELVANE TAVRO"
    width: 1100
    height: 720
    minimumWidth: 360
    minimumHeight: 480
    color: Theme.background
    font.pixelSize: Theme.bodySize
    locale: Qt.locale("en_US")

    palette.window: Theme.background
    palette.windowText: Theme.text
    palette.base: Theme.raisedSurface
    palette.alternateBase: Theme.surface
    palette.text: Theme.text
    palette.button: Theme.raisedSurface
    palette.buttonText: Theme.text
    palette.highlight: Theme.primary
    palette.highlightedText: Theme.onPrimary
    palette.placeholderText: Theme.mutedText
    palette.toolTipBase: Theme.raisedSurface
    palette.toolTipText: Theme.text
    palette.mid: Theme.outline
    palette.dark: Theme.mutedText
    palette.light: Theme.raisedSurface
    palette.link: Theme.accent

    Loader {
        id: content
        objectName: "content"
        anchors.fill: parent
        sourceComponent: !window.app ? null : window.app.setupDone ? shellComponent : setupComponent
    }

    Component {
        id: setupComponent

        SetupPage {
            objectName: "setupPage"
            app: window.app
        }
    }

    Component {
        id: shellComponent

        StackView {
            objectName: "navigator"
            initialItem: Shell {
                objectName: "shell"
                app: window.app
            }

            pushEnter: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: AppMotion.of(240); easing.type: Easing.OutCubic }
            }
            pushExit: Transition {
                NumberAnimation { property: "opacity"; from: 1; to: 0; duration: AppMotion.of(240) }
            }
            popEnter: Transition {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: AppMotion.of(240); easing.type: Easing.OutCubic }
            }
            popExit: Transition {
                NumberAnimation { property: "opacity"; from: 1; to: 0; duration: AppMotion.of(240) }
            }
        }
    }

    // Above pages and popups alike: the transfers overlay lies here.
    Item {
        id: overlayLayer
        objectName: "overlayLayer"
        parent: T.Overlay.overlay
        anchors.fill: parent
        z: 1000

        TransfersOverlay {
            objectName: "transfersOverlay"
            anchors.fill: parent
            model: window.app ? window.app.transfers : null
        }
    }
}
