import QtQuick
import Tavro

// Holds one top-level page of the shell and cross-fades it: in over 240 ms with an ease-out cubic curve
// when selected, out linearly when not, at once under reduced motion. The page should fill this item.
Item {
    id: root

    property bool selected: false

    opacity: 0
    visible: opacity > 0
    z: selected ? 1 : 0

    states: State {
        name: "shown"
        when: root.selected
        PropertyChanges {
            target: root
            opacity: 1
        }
    }

    transitions: [
        Transition {
            to: "shown"
            NumberAnimation {
                property: "opacity"
                duration: AppMotion.of(240)
                easing.type: Easing.OutCubic
            }
        },
        Transition {
            from: "shown"
            NumberAnimation {
                property: "opacity"
                duration: AppMotion.of(240)
                easing.type: Easing.Linear
            }
        }
    ]
}
