import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavro

// "Language": the language of the window's texts, "System default" first. The choice is stored at once and
// shown after a restart, which the note under the list says.
SectionCard {
    id: root

    property LanguageSectionModel language

    title: qsTr("Language")
    icon: "badge"

    ComboBox {
        id: choice
        objectName: "languageChoice"
        model: root.language ? root.language.names : []
        currentIndex: root.language ? root.language.index : 0
        onActivated: i => root.language.choose(i)
        Accessible.name: qsTr("Language")
        implicitHeight: 46
        Layout.fillWidth: true

        contentItem: Text {
            leftPadding: 16
            rightPadding: choice.indicator.width + 8
            text: choice.displayText
            color: Theme.text
            font.pixelSize: Theme.bodySize
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            radius: Theme.fieldRadius
            color: "transparent"
            border.width: 1
            border.color: choice.activeFocus ? Theme.accent : Theme.outline
        }
        delegate: ItemDelegate {
            required property string modelData
            required property int index
            width: choice.width
            highlighted: choice.highlightedIndex === index
            contentItem: Text {
                text: modelData
                color: Theme.text
                font.pixelSize: Theme.bodySize
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                color: highlighted ? Theme.raisedSurface : Theme.surface
            }
        }
    }
    BodyText {
        objectName: "languageNote"
        small: true
        visible: text !== ""
        text: root.language ? root.language.note : ""
        Layout.fillWidth: true
    }
}
