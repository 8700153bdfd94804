import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Tavro

// One host's screen, live, under the user's control. The page owns its session through its model: the
// picture is drawn in the model's imageRect, input goes through the viewport, the status overlay covers the
// page until pictures flow, and the control bar floats at the top. Pushed on the navigator with `app` and
// `peer` ({id, name, os, address, port}); leaving it disposes the session. A focus scope: when the page gets
// the focus, its key catcher has it.
FocusScope {
    id: page

    property TavroAppModel app
    property var peer: ({})
    readonly property ViewerPageModel model: vm
    property int visibilityBefore: Window.Windowed
    property Window pageWindow: null

    signal leaveRequested

    objectName: "viewerPage"
    clip: true

    ViewerPageModel {
        id: vm
        app: page.app
        peerId: page.peer.id || ""
        peerName: page.peer.name || ""
        peerOs: page.peer.os || "unknown"
        peerAddress: page.peer.address || ""
        peerPort: page.peer.port || vm.defaultPort

        onLeave: page.leave()
        onNotice: text => notice.show(text)
        onKeyboardReleaseWanted: page.releaseKeyboard()
        onKeyboardFocusWanted: on => {
            if (on) {
                softField.forceActiveFocus()
            } else {
                viewport.forceActiveFocus()
            }
        }
    }

    Component.onCompleted: {
        pageWindow = Window.window
        if (page.app)
            vm.open()
        viewport.forceActiveFocus()
    }
    Component.onDestruction: restoreWindow()
    // The page-wide key catcher takes focus whenever the page comes on top.
    StackView.onActivated: viewport.forceActiveFocus()

    function leave() {
        restoreWindow()
        page.leaveRequested()
        if (page.StackView.view && page.StackView.status === StackView.Active)
            page.StackView.view.pop()
    }

    function restoreWindow() {
        if (vm.fullscreen && pageWindow) {
            pageWindow.visibility = page.visibilityBefore
            vm.fullscreen = false
        }
    }

    // Asked by the model (escape chord, menu): keys stop going to the remote (the program's shortcuts work
    // again) and full screen ends. A click on the picture gives the keyboard to the remote again.
    function releaseKeyboard() {
        keyboardParking.forceActiveFocus()
        if (vm.fullscreen)
            toggleFullscreen()
    }

    function toggleFullscreen() {
        const w = pageWindow || Window.window
        if (!w)
            return
        if (!vm.fullscreen) {
            page.visibilityBefore = w.visibility === Window.FullScreen ? Window.Windowed : w.visibility
            w.showFullScreen()
        } else {
            w.visibility = page.visibilityBefore
        }
        vm.fullscreen = !vm.fullscreen
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    // 1. The viewport: the picture and all pointer and key input.
    RemoteViewport {
        id: viewport
        objectName: "viewport"
        anchors.fill: parent
        page: vm
        focus: true
        // While the file sheet is open no key reaches the remote, whoever holds the focus; the keys still
        // down are let go there as the focus leaves.
        enabled: !filePicker.visible
        hidePointer: vm.hideCursor && vm.hasPicture
        // Reached by Tab: from there on, keys (Tab too) are the remote's until the escape chord.
        activeFocusOnTab: true
        Accessible.role: Accessible.Canvas
        Accessible.name: vm.peerName
        Accessible.description: bar.texts.releaseLabel
        Accessible.focusable: true

        onWidthChanged: vm.setViewport(width, height, Screen.devicePixelRatio)
        onHeightChanged: vm.setViewport(width, height, Screen.devicePixelRatio)
        Component.onCompleted: vm.setViewport(width, height, Screen.devicePixelRatio)

        RemoteImage {
            id: picture
            objectName: "remoteImage"
            session: vm.session
            x: vm.imageRect.x
            y: vm.imageRect.y
            width: vm.imageRect.width
            height: vm.imageRect.height
        }
    }

    // Files dragged from the system: the hint while they hover, the transfer when they land.
    DropArea {
        anchors.fill: parent
        onEntered: drag => {
            vm.dropping = drag.hasUrls
        }
        onExited: vm.dropping = false
        onDropped: drop => {
            vm.dropUrls(drop.urls)
            drop.accept()
        }
    }

    // Holds the focus while the keyboard is released: it takes no keys, so they reach the program. Just before
    // the bar, so that Tab goes on to the bar's first button.
    Item {
        id: keyboardParking
        objectName: "keyboardParking"
        // Not a Tab stop itself: Tab and Shift+Tab go on from here, not from the window's first item.
        Keys.onTabPressed: keyboardParking.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        Keys.onBacktabPressed: keyboardParking.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    }

    // Tells a screen reader how the connection stands.
    Announcement {
        objectName: "connectionAnnouncement"
        text: vm.overlayShown ? [vm.overlayTitle, vm.overlaySubtitle].filter(t => t !== "").join("\n")
            : vm.stalled ? bar.texts.pillText
            : [vm.peerName, vm.security].filter(t => t !== "").join(", ")
    }

    // 4. The control bar: above the overlay and the drop hint, yet before them for Tab, as it is read first.
    ControlBar {
        id: bar
        objectName: "controlBar"
        z: 1
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        maxWidth: page.width - 20
        page: vm
        onBackRequested: vm.disconnect()
        onScaleRequested: vm.toggleScale()
        onQualityChosen: name => vm.choosePreset(name)
        onMonitorChosen: name => vm.chooseMonitor(name)
        onClipboardRequested: vm.toggleClipboard()
        onKeyboardRequested: vm.toggleKeyboard()
        onGetFileRequested: vm.getFile()
        onScreenshotRequested: vm.saveScreenshot()
        onSendFilesRequested: filePicker.pickFiles()
        onTrackpadRequested: vm.toggleTrackpad()
        onPointerRequested: vm.toggleCursor()
        onFullscreenRequested: page.toggleFullscreen()
        onShortcutRequested: name => vm.sendShortcut(name)
        onReleaseRequested: vm.releaseKeyboard()
    }

    // 2. The status overlay, until pictures flow; it takes every pointer event meanwhile.
    StatusOverlay {
        objectName: "statusOverlay"
        anchors.fill: parent
        visible: vm.overlayShown
        veil: vm.hasPicture
        title: vm.overlayTitle
        subtitle: vm.overlaySubtitle
        code: vm.overlayCode
        failed: vm.failed
        icon: vm.osIcon
        forgetLabel: vm.forgetLabel
        onBack: vm.disconnect()
        onRetry: vm.retry()
        onForget: vm.forgetAndRetry()
    }

    // 3. The drop hint.
    DropHint {
        objectName: "dropHint"
        anchors.fill: parent
        visible: vm.dropping
        title: vm.dropTitle
        detail: vm.dropDetail
    }

    // Transient notices ("Get file" answers).
    Notice {
        id: notice
        objectName: "notice"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24 + notice.transfersInset
    }

    // 5. The on-screen keyboard's hidden field: what it types is sent and the field is reset at once.
    TextEdit {
        id: softField
        objectName: "softField"
        x: 0
        y: page.height - 1
        width: 1
        height: 1
        opacity: 0
        text: vm.softSentinel
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhMultiLine
        onTextChanged: {
            if (text === vm.softSentinel)
                return
            const reset = vm.softChanged(text)
            text = reset
            cursorPosition = reset.length
        }
        Component.onCompleted: cursorPosition = text.length
    }

    FilePickerSheet {
        id: filePicker
        objectName: "filePicker"
        onPicked: files => vm.sendFiles(files)
    }
}
