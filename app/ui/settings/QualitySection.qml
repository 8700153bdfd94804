import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavro

// "Default stream quality": one segment per preset, exactly one selected (the stored one).
SectionCard {
    id: root

    property SettingsViewModel settings

    title: "Default stream quality"
    icon: "hq"

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 46
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: Theme.outline
        clip: true

        Row {
            anchors.fill: parent

            Repeater {
                model: root.settings ? root.settings.qualityLabels : []

                AbstractButton {
                    id: segment
                    required property string modelData
                    required property int index
                    readonly property bool selected: root.settings && root.settings.qualityIndex === index
                    objectName: "quality" + modelData
                    width: parent.width / 4
                    height: parent.height
                    checkable: false
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: modelData
                    Accessible.checked: selected
                    onClicked: root.settings.setQualityIndex(index)

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }

                    background: Rectangle {
                        color: segment.selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.35)
                             : segment.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                        Rectangle {
                            visible: segment.index > 0
                            width: 1
                            height: parent.height
                            color: Theme.outline
                        }
                    }
                    contentItem: Text {
                        text: segment.modelData
                        color: segment.selected ? Theme.text : Theme.mutedText
                        font.pixelSize: Theme.labelLargeSize
                        font.weight: Font.DemiBold
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
    BodyText {
        small: true
        text: "Auto lowers JPEG quality when the Wi-Fi gets slow and restores it when it recovers."
        Layout.fillWidth: true
    }
}
