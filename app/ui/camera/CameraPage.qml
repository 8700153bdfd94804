import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Tavro

// One host's camera, live. The page owns its session and its local feed through its model: the picture is
// scaled to fit the page, mirrored and turned as the model says, the status overlay covers the page until
// pictures flow, and the camera bar floats at the top. Pushed on the navigator with `app` and `peer`
// ({id, name, os, address, port}); leaving it stops the feed and disposes the session. It sends no input.
Item {
    id: page

    property TavroAppModel app
    property var peer: ({})
    readonly property CameraPageModel model: vm

    objectName: "cameraPage"
    clip: true

    CameraPageModel {
        id: vm
        app: page.app
        peerId: page.peer.id || ""
        peerName: page.peer.name || ""
        peerOs: page.peer.os || "unknown"
        peerAddress: page.peer.address || ""
        peerPort: page.peer.port || vm.defaultPort
        windowWidth: page.Window.width > 0 ? page.Window.width : 1024

        onLeave: page.leave()
        onSnapshotSaved: path => notice.show(qsTr("Snapshot saved"), qsTr("Show"), () => vm.reveal(path))
        onFeedHelpWanted: feedHelp.open()
    }

    Component.onCompleted: {
        vm.setViewport(width, height)
        if (page.app)
            vm.open()
    }
    onWidthChanged: vm.setViewport(width, height)
    onHeightChanged: vm.setViewport(width, height)

    function leave() {
        feedHelp.close()
        if (page.StackView.view && page.StackView.status === StackView.Active)
            page.StackView.view.pop()
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    // 1. The video: scaled to fit, mirrored first, then turned clockwise about its centre.
    RemoteImage {
        id: picture
        objectName: "remoteImage"
        session: vm.session
        visible: vm.hasPicture
        x: vm.pictureRect.x
        y: vm.pictureRect.y
        width: vm.pictureRect.width
        height: vm.pictureRect.height
        transform: [
            Scale {
                origin.x: picture.width / 2
                origin.y: picture.height / 2
                xScale: vm.mirror ? -1 : 1
            },
            Rotation {
                origin.x: picture.width / 2
                origin.y: picture.height / 2
                angle: vm.quarterTurns * 90
            }
        ]
    }

    // Tells a screen reader how the connection stands.
    Announcement {
        objectName: "connectionAnnouncement"
        text: vm.overlayShown ? [vm.overlayTitle, vm.overlaySubtitle].filter(t => t !== "").join("\n")
                              : vm.peerName
    }

    // 3. The camera bar: above the overlay, yet before it for Tab, as it is read first.
    CameraBar {
        objectName: "cameraBar"
        z: 1
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        maxWidth: page.width - 20
        page: vm
        onBackRequested: vm.back()
    }

    // 2. The status overlay, until pictures flow; it takes every pointer event meanwhile.
    StatusOverlay {
        objectName: "statusOverlay"
        anchors.fill: parent
        visible: vm.overlayShown
        title: vm.overlayTitle
        subtitle: vm.overlaySubtitle
        failed: vm.failed
        icon: vm.overlayIcon
        iconColor: vm.overlayIconColor
        progress: vm.overlayProgress
        errorMark: false
        logo: false
        onBack: vm.back()
        onRetry: vm.retry()
    }

    // "Snapshot saved", with "Show".
    Notice {
        id: notice
        objectName: "notice"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24 + notice.transfersInset
    }

    FeedHelpDialog {
        id: feedHelp
        objectName: "feedHelp"
        url: vm.feedUrl
        onCopyRequested: vm.copyFeedUrl()
    }
}
