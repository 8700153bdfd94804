import QtQuick
import QtQuick.Layouts
import Tavro

// "Default stream quality": one segment per preset, exactly one selected (the stored one).
SectionCard {
    id: root

    property SettingsViewModel settings

    title: qsTr("Default stream quality")
    icon: "hq"

    SegmentedChoice {
        objectName: "qualityChoice"
        labels: root.settings ? root.settings.qualityLabels : []
        index: root.settings ? root.settings.qualityIndex : 0
        segmentPrefix: "quality"
        onChosen: i => root.settings.setQualityIndex(i)
        Layout.fillWidth: true
    }
    BodyText {
        small: true
        objectName: "qualityNote"
        text: root.settings ? root.settings.qualityNote : ""
        Layout.fillWidth: true
    }
}
