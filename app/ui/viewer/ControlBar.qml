import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Tavro

// The floating bar at the top of the viewer page: connection status, view and quality controls, keyboard,
// files, pointer, full screen and disconnect. It shows what the page tells it and calls the page's actions
// through its signals. Narrow windows (under 560) drop the peer's identity and the button labels; the
// collapsed bar keeps only back, "Show controls" and the compact status.
//
// Back, the device, the statistics, Send, the overflow button and Disconnect always show; the statistics keep one
// width whatever their figures, so that no button moves under the pointer. The optional buttons follow in
// order while they fit; the ones that do not fit are entries of the overflow menu instead.
FloatingBar {
    id: root

    required property ViewerPageModel page
    property bool collapsed: false
    property bool showTrackpadToggle: false
    property bool showPointerToggle: true
    readonly property alias texts: texts

    signal backRequested
    signal scaleRequested
    signal qualityChosen(string name)
    signal monitorChosen(string name)
    signal clipboardRequested
    signal keyboardRequested
    signal getFileRequested
    signal screenshotRequested
    signal sendFilesRequested
    signal trackpadRequested
    signal pointerRequested
    signal fullscreenRequested
    // A system shortcut for the host, by ViewerPageModel::sendShortcut's names.
    signal shortcutRequested(string name)
    // Gives the keyboard back to this device (as the escape chord does).
    signal releaseRequested

    // Tooltips stay hidden while one of the bar's menus is open, which they would cover.
    readonly property bool menuOpen: qualityMenu.opened || monitorMenu.opened || moreMenu.opened

    rowWidth: collapsed ? collapsedRow.implicitWidth : fullRow.implicitWidth

    // The optional buttons in bar order (the ones the page leaves out are not counted), how many of them fit
    // beside the ones that always show, and the rest, for the overflow menu.
    readonly property var optionalButtons: [scaleButton, qualityButton, monitorButton, clipboardButton, keyboardButton, getFileButton,
        trackpadButton, pointerButton, fullscreenButton, soundButton].filter(b => b.wanted)
    // Which looks of the parts that always show fit (texts.barLayout), from the widths each look would take.
    readonly property real nameNatural: Math.min(peerNameText.implicitWidth, 160)
    readonly property real identityNatural: osIconItem.width + identity.spacing + nameNatural
        + (root.page.encrypted ? identity.spacing + lockIcon.width : 0)
        + (!root.page.encrypted && root.page.security !== "" ? identity.spacing + notEncryptedText.implicitWidth : 0)
        + 16 + fullRow.spacing
    readonly property var barLayout: texts.layoutFor(maxWidth - 2 * padding, {
        fixed: backButton.implicitWidth + hideButton.implicitWidth + firstSep.width + sendButton.implicitWidth
            + moreButton.implicitWidth + lastSep.width + 7 * fullRow.spacing,
        identity: identityNatural,
        identityMin: identityNatural - nameNatural + Math.min(nameNatural, 24),
        widePill: widestPill.implicitWidth + 8,
        compactPill: compactPillMeasure.implicitWidth + 8,
        labelledDisconnect: disconnectMeasure.implicitWidth,
        iconDisconnect: disconnectIconMeasure.implicitWidth
    }, texts.narrow)
    readonly property real fixedWidth: barLayout.used
    readonly property int fitting: texts.fittingCount(maxWidth - 2 * padding - fixedWidth,
        optionalButtons.map(b => b.implicitWidth), fullRow.spacing)
    readonly property var overflowed: optionalButtons.slice(fitting)

    // One entry of the overflow menu: icon and label, the label wrapped over as many lines as it needs; a tap
    // closes the menu, then emits `picked`, so that a sheet that the entry's action opens is not taken for a
    // press outside the menu.
    component MoreEntry: Rectangle {
        id: entry

        // The menu it is an entry of (an inline component does not see the bar's ids).
        property var menu: null
        property string icon
        property string label
        signal picked

        width: menu ? menu.availableWidth : 0
        height: Math.max(40, entryText.implicitHeight + 16)
        radius: 10
        color: entryMouse.containsMouse ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
        border.width: activeFocus ? 2 : 0
        border.color: Theme.accent

        // Reached by Tab; Enter, Return and Space choose it as a tap does.
        activeFocusOnTab: true
        Keys.onReturnPressed: pick()
        Keys.onEnterPressed: pick()
        Keys.onSpacePressed: pick()

        Accessible.role: Accessible.MenuItem
        Accessible.name: label
        Accessible.focusable: true
        Accessible.onPressAction: pick()

        function pick() {
            menu.chosen = entry
            menu.close()
        }

        // A MouseArea, not a TapHandler: the menu closes at once under the tap, and a handler would be left
        // looking for a window that its item no longer has.
        MouseArea {
            id: entryMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: entry.pick()
        }

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                name: entry.icon
                color: Theme.text
            }
            Text {
                id: entryText
                objectName: "moreEntryText"
                anchors.verticalCenter: parent.verticalCenter
                width: entry.width - 54
                text: entry.label
                color: Theme.text
                font.pixelSize: 14
                wrapMode: Text.Wrap
            }
        }
    }

    ControlBarModel {
        id: texts
        state: root.page.state
        fps: root.page.fps
        rttMs: root.page.rttMs
        stalled: root.page.stalled
        kbps: root.page.kbps
        preset: root.page.preset
        h264: root.page.codec === "h264"
        peerName: root.page.peerName
        peerOs: root.page.peerOs
        oneToOne: root.page.oneToOne
        trackpad: root.page.trackpad
        hideCursor: root.page.hideCursor
        fullscreen: root.page.fullscreen
        windowWidth: root.Window.width > 0 ? root.Window.width : 1024
        collapsed: root.collapsed
        compactPill: !root.barLayout.widePill
    }

    // Not shown: Disconnect with and without its label, for the widths of those looks.
    BtnBody {
        id: disconnectMeasure
        visible: false
        icon: "power"
        label: qsTr("Disconnect")
    }
    BtnBody {
        id: disconnectIconMeasure
        visible: false
        icon: "power"
    }

    // Collapsed: back, show controls, the compact status.
    Row {
        id: collapsedRow
        visible: root.collapsed
        height: parent.height
        spacing: 2

        Btn {
            objectName: "barBackCollapsed"
            icon: "arrow_back"
            tooltip: qsTr("Back (disconnect)")
            tipAllowed: !root.menuOpen
            onTapped: root.backRequested()
        }
        Btn {
            objectName: "barShow"
            icon: "chevron_down"
            tooltip: qsTr("Show controls")
            tipAllowed: !root.menuOpen
            onTapped: root.collapsed = false
        }
        Item {
            width: pillCompact.implicitWidth + 8
            height: parent.height

            StatusPill {
                id: pillCompact
                anchors.centerIn: parent
                label: texts.pillText
                color: texts.pillColor
                pulse: texts.pillPulse
            }
        }
    }

    // Full row.
    Row {
        id: fullRow
        visible: !root.collapsed
        height: parent.height
        spacing: 2

        Btn {
            id: backButton
            objectName: "barBack"
            icon: "arrow_back"
            tooltip: qsTr("Back (disconnect)")
            tipAllowed: !root.menuOpen
            onTapped: root.backRequested()
        }
        Btn {
            id: hideButton
            objectName: "barHide"
            icon: "chevron_up"
            tooltip: qsTr("Hide controls")
            tipAllowed: !root.menuOpen
            onTapped: root.collapsed = true
        }
        Item {
            id: identitySlot
            objectName: "barIdentity"
            visible: root.barLayout.identity
            width: identity.implicitWidth + 16
            height: parent.height

            Row {
                id: identity
                anchors.centerIn: parent
                spacing: 8

                Icon {
                    id: osIconItem
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    name: texts.osIcon
                    color: Theme.accent
                }
                Text {
                    id: peerNameText
                    objectName: "barPeerName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, root.nameNatural - root.barLayout.identityCut)
                    text: root.page.peerName
                    color: Theme.text
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Icon {
                    id: lockIcon
                    objectName: "barLock"
                    visible: root.page.encrypted
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    name: "shield"
                    color: Theme.success
                    Accessible.role: Accessible.Graphic
                    Accessible.name: root.page.security
                }
                Text {
                    id: notEncryptedText
                    objectName: "barNotEncrypted"
                    visible: !root.page.encrypted && root.page.security !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.page.security
                    color: Theme.warning
                    font.pixelSize: Theme.smallSize
                }
            }
        }
        Item {
            id: pillSlot
            width: (root.barLayout.widePill ? widestPill.implicitWidth : pill.implicitWidth) + 8
            height: parent.height

            // Not shown: the pill with the widest statistics, for the slot's width.
            StatusPill {
                id: widestPill
                visible: false
                label: texts.pillWidestText
                pulse: true
            }
            // Not shown: the pill with its compact text.
            StatusPill {
                id: compactPillMeasure
                visible: false
                label: texts.pillCompactText
                pulse: true
            }
            StatusPill {
                id: pill
                objectName: "barPill"
                anchors.centerIn: parent
                width: root.barLayout.widePill ? widestPill.implicitWidth : implicitWidth
                label: texts.pillText
                color: texts.pillColor
                pulse: texts.pillPulse
            }
        }
        Sep {
            id: firstSep
            anchors.verticalCenter: parent.verticalCenter
        }
        Btn {
            id: scaleButton
            readonly property bool wanted: true
            visible: wanted && root.optionalButtons.indexOf(scaleButton) < root.fitting
            objectName: "barScale"
            icon: texts.scaleIcon
            tooltip: texts.scaleTooltip
            tipAllowed: !root.menuOpen
            label: texts.narrow ? "" : texts.scaleLabel
            onTapped: root.scaleRequested()
        }
        Btn {
            id: qualityButton
            readonly property bool wanted: true
            visible: wanted && root.optionalButtons.indexOf(qualityButton) < root.fitting
            objectName: "barQuality"
            icon: "hq"
            tooltip: qsTr("Quality / FPS")
            tipAllowed: !root.menuOpen
            label: texts.narrow ? "" : texts.qualityLabel
            active: qualityMenu.opened
            onTapped: qualityMenu.open()
        }
        Btn {
            id: monitorButton
            // Only for a host of several monitors that lets this viewer choose.
            readonly property bool wanted: root.page.monitorEntries.length > 0
            visible: wanted && root.optionalButtons.indexOf(monitorButton) < root.fitting
            objectName: "barMonitor"
            icon: "screen_share"
            tooltip: qsTr("Monitor")
            tipAllowed: !root.menuOpen
            active: monitorMenu.opened
            onTapped: monitorMenu.open()
        }
        Btn {
            id: clipboardButton
            // Only when the host shares clipboards with this session.
            readonly property bool wanted: root.page.clipboardOffered
            visible: wanted && root.optionalButtons.indexOf(clipboardButton) < root.fitting
            objectName: "barClipboard"
            icon: "content_copy"
            tooltip: root.page.clipboardOn ? qsTr("Shared clipboard: on") : qsTr("Shared clipboard: off")
            tipAllowed: !root.menuOpen
            active: root.page.clipboardOn
            onTapped: root.clipboardRequested()
        }
        Btn {
            id: soundButton
            // Only when the host sends its sound to this session; where it cannot play, it says why.
            readonly property bool wanted: root.page.soundOffered
            visible: wanted && root.optionalButtons.indexOf(soundButton) < root.fitting
            objectName: "barSound"
            icon: root.page.soundOn && root.page.soundReason.length === 0 ? "volume_up" : "volume_off"
            tooltip: root.page.soundReason !== "" ? root.page.soundReason
                : root.page.soundOn ? qsTr("Sound: on") : qsTr("Sound: off")
            tipAllowed: !root.menuOpen
            active: root.page.soundOn && root.page.soundReason === ""
            onTapped: root.page.toggleSound()
            // The wheel sets the volume, in steps of a tenth.
            WheelHandler {
                onWheel: event => root.page.setSoundVolume(root.page.soundVolume + (event.angleDelta.y > 0 ? 10 : -10))
            }
        }
        Btn {
            id: keyboardButton
            readonly property bool wanted: true
            visible: wanted && root.optionalButtons.indexOf(keyboardButton) < root.fitting
            objectName: "barKeyboard"
            icon: "keyboard"
            tooltip: texts.keyboardTooltip
            tipAllowed: !root.menuOpen
            active: root.page.keyboardOn
            onTapped: root.keyboardRequested()
        }
        Btn {
            id: getFileButton
            readonly property bool wanted: true
            visible: wanted && root.optionalButtons.indexOf(getFileButton) < root.fitting
            objectName: "barGetFile"
            icon: "download"
            tooltip: texts.getFileTooltip
            tipAllowed: !root.menuOpen
            label: texts.narrow ? "" : qsTr("Get file")
            onTapped: root.getFileRequested()
        }
        Btn {
            id: sendButton
            objectName: "barSend"
            icon: "upload"
            tooltip: texts.sendTooltip
            tipAllowed: !root.menuOpen
            onTapped: root.sendFilesRequested()
        }
        Btn {
            id: trackpadButton
            readonly property bool wanted: root.showTrackpadToggle
            visible: wanted && root.optionalButtons.indexOf(trackpadButton) < root.fitting
            objectName: "barTrackpad"
            icon: texts.trackpadIcon
            tooltip: texts.trackpadTooltip
            tipAllowed: !root.menuOpen
            onTapped: root.trackpadRequested()
        }
        Btn {
            id: pointerButton
            readonly property bool wanted: root.showPointerToggle
            visible: wanted && root.optionalButtons.indexOf(pointerButton) < root.fitting
            objectName: "barPointer"
            icon: texts.pointerIcon
            tooltip: texts.pointerTooltip
            tipAllowed: !root.menuOpen
            // A quiet toggle: the icon says which way it is, without a label or the accent colour.
            active: root.page.hideCursor
            activeColor: Theme.mutedText
            onTapped: root.pointerRequested()
        }
        Btn {
            id: fullscreenButton
            readonly property bool wanted: true
            visible: wanted && root.optionalButtons.indexOf(fullscreenButton) < root.fitting
            objectName: "barFullscreen"
            icon: texts.fullscreenIcon
            tooltip: texts.fullscreenTooltip
            tipAllowed: !root.menuOpen
            onTapped: root.fullscreenRequested()
        }
        Btn {
            id: moreButton
            objectName: "barMore"
            icon: "more_vert"
            tooltip: qsTr("More")
            tipAllowed: !root.menuOpen
            active: moreMenu.opened
            onTapped: moreMenu.open()
        }
        Sep {
            id: lastSep
            anchors.verticalCenter: parent.verticalCenter
        }
        Btn {
            id: disconnectButton
            objectName: "barDisconnect"
            icon: "power"
            tooltip: qsTr("Disconnect")
            tipAllowed: !root.menuOpen
            label: root.barLayout.disconnectLabel ? qsTr("Disconnect") : ""
            color: "#EF4444"
            onTapped: root.backRequested()
        }

        QualityMenu {
            id: qualityMenu
            objectName: "qualityMenu"
            // Under its button; from the overflow menu, right-aligned under that menu's button as the menu
            // was, since the bar's right end is the window's (a left edge there opened it off the window).
            x: qualityButton.visible ? qualityButton.x : moreButton.x + moreButton.width - width
            y: parent.height + 8
            margins: 8 // never past the window's edges
            entries: texts.qualityEntries
            onChosen: name => root.qualityChosen(name)
        }

        QualityMenu {
            id: monitorMenu
            objectName: "monitorMenu"
            entryPrefix: "monitor_"
            x: monitorButton.visible ? monitorButton.x : moreButton.x
            y: parent.height + 8
            entries: root.page.monitorEntries
            onChosen: name => root.monitorChosen(name)
        }

        Popup {
            id: moreMenu
            objectName: "barMoreMenu"
            // The entry chosen: it acts once the menu has closed.
            property var chosen: null
            onClosed: {
                const entry = chosen
                chosen = null
                if (entry)
                    entry.picked()
            }
            // Its right edge under the overflow button's, so that it opens into the window.
            x: moreButton.x + moreButton.width - width
            y: parent.height + 8
            padding: 6
            margins: 8 // never past the window's edges
            // Wide enough for most labels on one line, never wider than the window.
            width: Math.min(360, (root.Window.width > 0 ? root.Window.width : 1024) - 16)
            focus: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

            background: Rectangle {
                radius: 14
                color: Theme.raisedSurface
                border.width: 1
                border.color: Theme.outline
            }

            contentItem: Column {
                spacing: 2

                // The bar's buttons that did not fit.
                Repeater {
                    model: root.overflowed

                    delegate: MoreEntry {
                        required property var modelData

                        menu: moreMenu
                        objectName: "more_" + modelData.objectName
                        icon: modelData.icon
                        label: modelData.tooltip
                        onPicked: modelData.tapped()
                    }
                }
                Text {
                    visible: root.overflowed.length === 0
                    leftPadding: 12
                    topPadding: 8
                    bottomPadding: 8
                    text: qsTr("Every control shows in the bar")
                    color: Theme.mutedText
                    font.pixelSize: 13
                }
                Rectangle {
                    width: moreMenu.availableWidth
                    height: 1
                    color: Theme.divider
                }
                // Keys this device's own system would take for itself, and the way back to it.
                Repeater {
                    model: texts.shortcutEntries

                    delegate: MoreEntry {
                        required property var modelData

                        menu: moreMenu
                        objectName: "more_" + modelData.name
                        icon: modelData.icon
                        label: modelData.label
                        onPicked: root.shortcutRequested(modelData.name)
                    }
                }
                MoreEntry {
                    objectName: "saveScreenshot"
                    menu: moreMenu
                    icon: "photo_camera"
                    label: qsTr("Save screenshot")
                    onPicked: root.screenshotRequested()
                }
                MoreEntry {
                    objectName: "more_releaseKeyboard"
                    menu: moreMenu
                    icon: "keyboard"
                    label: texts.releaseLabel
                    onPicked: root.releaseRequested()
                }
            }
        }
    }
}
