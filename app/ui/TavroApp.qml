import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Window
import Tavro

// The root of the views: the main window in the one dark theme. It shows the one-time setup page until setup
// is done and then the shell, switching as soon as the setting changes. Pages pushed later (viewer, camera)
// go on the navigator above the shell; the overlay layer lies above every page, dialog and sheet.
ApplicationWindow {
    id: window

    // Set by the program entry once the services run; the window shows empty until then.
    property TavroAppModel app: null
    // Set by the program entry before the host starts: the prompt for viewers that are not trusted.
    property ApprovalPromptModel approvals: null
    readonly property alias overlayLayer: overlayLayer
    // How far the transfers panel reaches up from the bottom (0 without rows); notices rise above it.
    readonly property real transfersInset: transfersOverlay.inset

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

    // The program's shortcuts. While the viewer has the keyboard they are the remote's keys: its escape
    // chord gives them back.
    Shortcut {
        objectName: "quitShortcut"
        sequence: "Ctrl+Q"
        // Quits, whatever the close button would do; without the program's services (a view test) it closes
        // the window.
        onActivated: {
            if (!window.app || !window.app.quit())
                window.close()
        }
    }
    Shortcut {
        objectName: "fullscreenShortcut"
        sequence: "F11"
        onActivated: window.toggleFullscreen()
    }

    // The page on top leaves or enters full screen itself when it can (the viewer keeps its own state).
    function toggleFullscreen() {
        const navigator = content.item
        const page = navigator && navigator.currentItem ? navigator.currentItem : null
        if (page && page.toggleFullscreen) {
            page.toggleFullscreen()
            return
        }
        window.visibility = window.visibility === Window.FullScreen ? Window.Windowed : Window.FullScreen
    }

    BackgroundNote {
        id: backgroundNote
        objectName: "backgroundNote"
        app: window.app
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        z: 1
    }

    Loader {
        id: content
        objectName: "content"
        anchors.fill: parent
        anchors.topMargin: backgroundNote.visible ? backgroundNote.height : 0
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

            // Viewer and camera pages grow from 97 % while they fade in (380 ms), and shrink back while they
            // fade out (240 ms); the page underneath stays as it is.
            pushEnter: Transition {
                ParallelAnimation {
                    NumberAnimation { property: "opacity"; from: 0; to: 1; duration: AppMotion.of(380); easing.type: Easing.OutCubic }
                    NumberAnimation { property: "scale"; from: 0.97; to: 1; duration: AppMotion.of(380); easing.type: Easing.OutCubic }
                }
            }
            pushExit: Transition {
                PauseAnimation { duration: AppMotion.of(380) }
            }
            popEnter: Transition {
                PauseAnimation { duration: AppMotion.of(240) }
            }
            popExit: Transition {
                ParallelAnimation {
                    NumberAnimation { property: "opacity"; from: 1; to: 0; duration: AppMotion.of(240); easing.type: Easing.OutCubic }
                    NumberAnimation { property: "scale"; from: 1; to: 0.97; duration: AppMotion.of(240); easing.type: Easing.OutCubic }
                }
            }
        }
    }

    Component {
        id: connectSheetComponent

        ConnectSheet {}
    }

    // Asks whether to open `peer` ({id, name, os, address, port}) by its screen or its camera, then opens
    // that page over the current one. Dismissing the sheet opens nothing. Returns the sheet.
    function showConnectSheet(peer) {
        const sheet = connectSheetComponent.createObject(window, { peer: peer, destroyOnClose: true })
        sheet.chosen.connect(mode => window.openPeer(peer, mode))
        sheet.open()
        return sheet
    }

    // Pushes the page for `mode` ("screen": the viewer page, "camera": the camera page) for `peer` on the
    // navigator; returns it, or null when there is no navigator (setup is showing) or no page for the mode.
    function openPeer(peer, mode) {
        const navigator = content.item
        if (!navigator || !navigator.push)
            return null
        if (mode === "screen")
            return navigator.push(viewerPageComponent, { app: window.app, peer: peer })
        if (mode === "camera")
            return navigator.push(cameraPageComponent, { app: window.app, peer: peer })
        return null
    }

    Component {
        id: viewerPageComponent

        ViewerPage {}
    }

    Component {
        id: cameraPageComponent

        CameraPage {}
    }

    ApprovalWindow {
        objectName: "approvalWindow"
        model: window.approvals
        host: window
    }

    // Above pages and popups alike: the transfers overlay is placed here.
    Item {
        id: overlayLayer
        objectName: "overlayLayer"
        parent: T.Overlay.overlay
        anchors.fill: parent
        z: 1000

        TransfersOverlay {
            id: transfersOverlay
            objectName: "transfersOverlay"
            anchors.fill: parent
            model: window.app ? window.app.transfers : null
        }
    }
}
