import QtQuick
import QtQuick.Controls.Basic
import Tavro

// The main frame after setup: Devices and Settings, with a navigation rail on the left when the window is
// at least 760 wide and a bottom navigation bar below that. The selection survives layout changes and
// starts on Devices each time a shell is made. Pages cross-fade when the selection changes.
Item {
    id: shell

    property TavroAppModel app
    property int currentIndex: 0
    readonly property bool railMode: UiLayout.useRail(width)
    readonly property var destinations: [
        { key: "Devices", label: qsTr("Devices"), icon: "radar" },
        { key: "Settings", label: qsTr("Settings"), icon: "tune" }
    ]

    function select(index) {
        currentIndex = index
    }

    Rectangle {
        id: rail
        objectName: "navigationRail"
        visible: shell.railMode
        width: UiLayout.railWidth
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: Theme.surface

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 24
            spacing: 12

            Repeater {
                model: shell.destinations

                NavDestination {
                    required property var modelData
                    required property int index
                    objectName: "rail" + modelData.key
                    icon: modelData.icon
                    label: modelData.label
                    selected: shell.currentIndex === index
                    onActivated: shell.select(index)
                }
            }
        }
    }

    Rectangle {
        id: railDivider
        visible: shell.railMode
        anchors.left: rail.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 1
        color: Theme.divider
    }

    Item {
        id: pages
        objectName: "pages"
        anchors.left: shell.railMode ? railDivider.right : parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: shell.railMode ? parent.bottom : bar.top

        PageFade {
            objectName: "devicesPage"
            anchors.fill: parent
            selected: shell.currentIndex === 0

            HomePage {
                objectName: "homePage"
                anchors.fill: parent
                app: shell.app
                // Files dropped onto a page pushed above the shell are that page's.
                acceptDrops: shell.StackView.view ? shell.StackView.status === StackView.Active : true
            }
        }

        PageFade {
            objectName: "settingsPage"
            anchors.fill: parent
            selected: shell.currentIndex === 1

            SettingsPage {
                anchors.fill: parent
                app: shell.app
            }
        }
    }

    Rectangle {
        id: bar
        objectName: "navigationBar"
        visible: !shell.railMode
        height: UiLayout.barHeight
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: Theme.surface

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 1
            color: Theme.divider
        }

        Row {
            anchors.fill: parent

            Repeater {
                model: shell.destinations

                NavDestination {
                    required property var modelData
                    required property int index
                    objectName: "bar" + modelData.key
                    width: bar.width / shell.destinations.length
                    height: bar.height
                    icon: modelData.icon
                    label: modelData.label
                    selected: shell.currentIndex === index
                    onActivated: shell.select(index)
                }
            }
        }
    }
}
